#include "engine/base/base_file.h"

#include "platform/text/runtime_error.h"

#include <bit>
#include <cstring>

// A base file is a header line, then each chain in order. Numbers are little-endian; a text is its length and
// its bytes; a value is its form followed by its parts.

namespace kavel::engine {

namespace {

constexpr std::string_view entête = "KAVEL BASE 1\n";
constexpr int code_fichier_invalide = 6110;
constexpr std::uint32_t plus_grand_nombre = 1u << 28; ///< No chain or text is that long.

class Écriture {
public:
    void u8(std::uint8_t n) { octets_ += static_cast<char>(n); }
    void u32(std::uint32_t n)
    {
        for (int i = 0; i < 4; ++i)
            octets_ += static_cast<char>((n >> (8 * i)) & 0xFF);
    }
    void i32(std::int32_t n) { u32(static_cast<std::uint32_t>(n)); }
    void réel(double d)
    {
        const auto bits = std::bit_cast<std::uint64_t>(d);
        u32(static_cast<std::uint32_t>(bits));
        u32(static_cast<std::uint32_t>(bits >> 32));
    }
    void texte(std::string_view t)
    {
        u32(static_cast<std::uint32_t>(t.size()));
        octets_ += t;
    }
    template<typename Ref>
    void ref(Ref r)
    {
        u32(r.number());
    }
    template<typename T, typename F>
    void liste(const std::vector<T>& éléments, F&& un)
    {
        u32(static_cast<std::uint32_t>(éléments.size()));
        for (const T& e : éléments)
            un(e);
    }
    void valeur(const Valeur& v);
    void refstring(const RefString& p)
    {
        if (const auto* e = std::get_if<EntitéRef>(&p)) {
            u8(0);
            ref(*e);
        } else {
            u8(1);
            texte(std::get<std::string>(p));
        }
    }
    std::string& octets() { return octets_; }

private:
    std::string octets_;
};

void Écriture::valeur(const Valeur& v)
{
    u8(static_cast<std::uint8_t>(v.forme()));
    switch (v.forme()) {
    case Forme::sy: ref(v.symbole()); return;
    case Forme::r: réel(v.réel()); return;
    case Forme::l: liste(v.symboles(), [&](SymboleRef s) { ref(s); }); return;
    case Forme::da:
    case Forme::he:
    case Forme::red:
    case Forme::as:
    case Forme::rs:
    case Forme::entity: texte(v.texte()); return;
    case Forme::y:
    case Forme::rech:
    case Forme::vr:
    case Forme::fo:
    case Forme::c:
    case Forme::ic:
    case Forme::im:
    case Forme::id: ref(v.entité()); return;
    case Forme::é:
    case Forme::di:
    case Forme::inf:
    case Forme::inf_é:
    case Forme::sup:
    case Forme::sup_é:
        ref(v.entité());
        valeur(v.opérande());
        return;
    case Forme::cl: valeur(v.opérande()); return;
    case Forme::plus:
    case Forme::moins:
    case Forme::mult:
    case Forme::div:
        valeur(v.gauche());
        valeur(v.droite());
        return;
    case Forme::proc:
        texte(v.procédure().nom);
        liste(v.procédure().paramètres, [&](const RefString& p) { refstring(p); });
        liste(v.procédure().résultats, [&](EntitéRef e) { ref(e); });
        return;
    default: return;
    }
}

class Lecture {
public:
    Lecture(std::string_view octets, const std::string& fichier) : reste_(octets), fichier_(fichier) {}

    [[noreturn]] void échec(const char* quoi) const
    {
        throw RuntimeError(code_fichier_invalide, fichier_ + ": fichier de base invalide (" + quoi + ")");
    }
    std::string_view prend(std::size_t n)
    {
        if (reste_.size() < n)
            échec("fin inattendue");
        std::string_view morceau = reste_.substr(0, n);
        reste_.remove_prefix(n);
        return morceau;
    }
    std::uint8_t u8() { return static_cast<std::uint8_t>(prend(1)[0]); }
    std::uint32_t u32()
    {
        const std::string_view o = prend(4);
        std::uint32_t n = 0;
        for (int i = 3; i >= 0; --i)
            n = (n << 8) | static_cast<std::uint8_t>(o[i]);
        return n;
    }
    std::int32_t i32() { return static_cast<std::int32_t>(u32()); }
    double réel()
    {
        const std::uint64_t bas = u32();
        const std::uint64_t haut = u32();
        return std::bit_cast<double>(bas | (haut << 32));
    }
    std::uint32_t nombre()
    {
        const std::uint32_t n = u32();
        if (n > plus_grand_nombre || n > reste_.size())
            échec("longueur");
        return n;
    }
    std::string texte() { return std::string(prend(nombre())); }
    template<typename Ref>
    Ref ref()
    {
        return Ref(u32());
    }
    template<typename T, typename F>
    std::vector<T> liste(F&& un)
    {
        std::vector<T> éléments(nombre());
        for (T& e : éléments)
            e = un();
        return éléments;
    }
    Valeur valeur(int profondeur = 0);
    RefString refstring()
    {
        if (u8() == 0)
            return ref<EntitéRef>();
        return texte();
    }
    bool fini() const { return reste_.empty(); }

private:
    std::string_view reste_;
    const std::string& fichier_;
};

Valeur Lecture::valeur(int profondeur)
{
    if (profondeur > 1000)
        échec("valeur trop imbriquée");
    const std::uint8_t octet = u8();
    if (octet > static_cast<std::uint8_t>(Forme::he))
        échec("forme inconnue");
    const auto forme = static_cast<Forme>(octet);
    switch (forme) {
    case Forme::sy: return Valeur::sy(ref<SymboleRef>());
    case Forme::r: return Valeur::r(réel());
    case Forme::l: return Valeur::l(liste<SymboleRef>([&] { return ref<SymboleRef>(); }));
    case Forme::da:
    case Forme::he:
    case Forme::red:
    case Forme::as:
    case Forme::rs:
    case Forme::entity: return Valeur::of_text(forme, texte());
    case Forme::y:
    case Forme::rech:
    case Forme::vr:
    case Forme::fo:
    case Forme::c:
    case Forme::ic:
    case Forme::im:
    case Forme::id: return Valeur::of_entity(forme, ref<EntitéRef>());
    case Forme::é:
    case Forme::di:
    case Forme::inf:
    case Forme::inf_é:
    case Forme::sup:
    case Forme::sup_é: {
        const auto e = ref<EntitéRef>();
        return Valeur::of_relation(forme, e, valeur(profondeur + 1));
    }
    case Forme::cl: return Valeur::cl(valeur(profondeur + 1));
    case Forme::plus:
    case Forme::moins:
    case Forme::mult:
    case Forme::div: {
        Valeur gauche = valeur(profondeur + 1);
        return Valeur::of_operation(forme, std::move(gauche), valeur(profondeur + 1));
    }
    case Forme::proc: {
        Procédure p;
        p.nom = texte();
        p.paramètres = liste<RefString>([&] { return refstring(); });
        p.résultats = liste<EntitéRef>([&] { return ref<EntitéRef>(); });
        return Valeur::proc(std::move(p));
    }
    default: return Valeur::of_state(forme);
    }
}

void écris_entité(Écriture& w, const Entité& e)
{
    w.texte(e.nom);
    w.texte(e.négation);
    const auto optionnel = [&](const std::optional<std::string>& t) {
        w.u8(t ? 1 : 0);
        if (t)
            w.texte(*t);
    };
    optionnel(e.commentaires.question);
    optionnel(e.commentaires.valeur);
    w.u8(e.commentaires.par_valeur ? 1 : 0);
    if (e.commentaires.par_valeur)
        w.liste(*e.commentaires.par_valeur, [&](const CommentaireDeValeur& cv) {
            w.valeur(cv.valeur);
            w.liste(cv.morceaux, [&](const RefString& m) { w.refstring(m); });
        });
    w.liste(e.contraintes, [&](const Contrainte& k) {
        w.u8(static_cast<std::uint8_t>(k.genre));
        w.valeur(k.valeur);
        w.texte(k.texte);
    });
    w.texte(e.question);
    w.u8(static_cast<std::uint8_t>(e.type));
    w.texte(e.option);
    w.liste(e.valeurs, [&](SymboleRef s) { w.ref(s); });
    w.liste(e.concluantes, [&](const Concluante& x) {
        w.valeur(x.valeur);
        w.ref(x.règle);
    });
    w.liste(e.utilisatrices, [&](RègleRef r) { w.ref(r); });
    w.liste(e.candidates, [&](const Groupe& g) {
        w.valeur(g.prémisse);
        w.liste(g.règles, [&](RègleRef r) { w.ref(r); });
    });
}

Entité lis_entité(Lecture& l)
{
    Entité e;
    e.nom = l.texte();
    e.négation = l.texte();
    const auto optionnel = [&]() -> std::optional<std::string> {
        if (l.u8() == 0)
            return std::nullopt;
        return l.texte();
    };
    e.commentaires.question = optionnel();
    e.commentaires.valeur = optionnel();
    if (l.u8() != 0)
        e.commentaires.par_valeur = l.liste<CommentaireDeValeur>([&] {
            CommentaireDeValeur cv;
            cv.valeur = l.valeur();
            cv.morceaux = l.liste<RefString>([&] { return l.refstring(); });
            return cv;
        });
    e.contraintes = l.liste<Contrainte>([&] {
        Contrainte k;
        const std::uint8_t genre = l.u8();
        if (genre > static_cast<std::uint8_t>(Contrainte::Genre::cbdt))
            l.échec("contrainte");
        k.genre = static_cast<Contrainte::Genre>(genre);
        k.valeur = l.valeur();
        k.texte = l.texte();
        return k;
    });
    e.question = l.texte();
    const std::uint8_t type = l.u8();
    if (type > static_cast<std::uint8_t>(Type::autre))
        l.échec("type");
    e.type = static_cast<Type>(type);
    e.option = l.texte();
    e.valeurs = l.liste<SymboleRef>([&] { return l.ref<SymboleRef>(); });
    e.concluantes = l.liste<Concluante>([&] {
        Concluante x;
        x.valeur = l.valeur();
        x.règle = l.ref<RègleRef>();
        return x;
    });
    e.utilisatrices = l.liste<RègleRef>([&] { return l.ref<RègleRef>(); });
    e.candidates = l.liste<Groupe>([&] {
        Groupe g;
        g.prémisse = l.valeur();
        g.règles = l.liste<RègleRef>([&] { return l.ref<RègleRef>(); });
        return g;
    });
    return e;
}

} // namespace

std::string encode_base(const BaseContents& contents)
{
    Écriture w;
    w.octets() += entête;
    w.liste(contents.entités, [&](const Entité& e) { écris_entité(w, e); });
    w.liste(contents.règles, [&](const Règle& r) {
        w.texte(r.nom);
        w.liste(r.conclusions, [&](const Valeur& v) { w.valeur(v); });
        w.liste(r.prémisses, [&](const Valeur& v) { w.valeur(v); });
        w.i32(r.total);
        w.u8(static_cast<std::uint8_t>(r.compteurs.état));
        w.i32(r.compteurs.inconnues);
        w.i32(r.compteurs.inconnues_dm);
        w.i32(r.compteurs.catégorie);
    });
    w.u32(static_cast<std::uint32_t>(contents.symboles.size()));
    for (const std::string& s : contents.symboles)
        w.texte(s);
    w.liste(contents.propositions, [&](const std::string& p) { w.texte(p); });
    w.liste(contents.faits, [&](const std::string& f) { w.texte(f); });
    return std::move(w.octets());
}

BaseContents decode_base(std::string_view bytes, const std::string& file_name)
{
    Lecture l(bytes, file_name);
    if (!bytes.starts_with(entête))
        l.échec("en-tête");
    l.prend(entête.size());
    BaseContents contents;
    contents.entités = l.liste<Entité>([&] { return lis_entité(l); });
    contents.règles = l.liste<Règle>([&] {
        Règle r;
        r.nom = l.texte();
        r.conclusions = l.liste<Valeur>([&] { return l.valeur(); });
        r.prémisses = l.liste<Valeur>([&] { return l.valeur(); });
        r.total = l.i32();
        const std::uint8_t état = l.u8();
        if (état > static_cast<std::uint8_t>(État::sélectionnable))
            l.échec("état de règle");
        r.compteurs.état = static_cast<État>(état);
        r.compteurs.inconnues = l.i32();
        r.compteurs.inconnues_dm = l.i32();
        r.compteurs.catégorie = l.i32();
        // A count of entities beyond those that the premises name could only come from a damaged file, and
        // the consultation would count it down past its limits.
        const auto limite = 2 * static_cast<std::int64_t>(r.prémisses.size()) + 1;
        for (const std::int64_t compte : {r.total, r.compteurs.inconnues, r.compteurs.inconnues_dm})
            if (compte < -limite || compte > limite)
                l.échec("comptes de règle");
        return r;
    });
    const std::uint32_t symboles = l.nombre();
    for (std::uint32_t n = 0; n < symboles; ++n)
        contents.symboles.push_back(l.texte());
    contents.propositions = l.liste<std::string>([&] { return l.texte(); });
    contents.faits = l.liste<std::string>([&] { return l.texte(); });
    if (!l.fini())
        l.échec("octets en trop");
    return contents;
}

} // namespace kavel::engine
