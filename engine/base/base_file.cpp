/*
 * Turns a BaseContents into the bytes of a database and back. On the way out, encode_base obtains
 * a database reference for each entity, rule and symbol, then Écriture packs entities and rules
 * into terms, replacing ranks by those references. On the way in, decode_base numbers the
 * references of each chain, then Lecture unpacks the terms and replaces references by ranks. The
 * terms carry no field names, so both sides must handle the same fields in the same order and
 * width, and a change to one needs the same change to the other.
 */
#include "engine/base/base_file.h"

#include "platform/database/database.h"
#include "platform/database/term.h"
#include "platform/text/runtime_error.h"

#include <algorithm>
#include <unordered_map>

// A base file is a database of named chains: one record per entity in "chain_o", per rule in "chain_r", per
// symbol text in "chain_s", the initial propositions in "begbegbeg", the saved facts in "chain_v", and the
// tree "DICO". Records point at each other by their database references; in memory a record's reference is
// its rank in its chain.

namespace kavel::engine {

namespace {

constexpr int code_fichier_invalide = 6110;

namespace chaîne {
constexpr std::string_view entités = "chain_o";
constexpr std::string_view règles = "chain_r";
constexpr std::string_view symboles = "chain_s";
constexpr std::string_view propositions = "begbegbeg";
constexpr std::string_view faits = "chain_v";
} // namespace chaîne

namespace genre {
// The same label accompanies a record when it is inserted, replaced and read back.
constexpr std::string_view entité = "o";
constexpr std::string_view règle = "r";
constexpr std::string_view symbole = "s";
constexpr std::string_view proposition = "begbeg";
constexpr std::string_view fait = "sav";
} // namespace genre

constexpr std::string_view arbre = "DICO";

/// The database references of the records of each kind, by rank.
struct Références {
    // Index k holds the reference given to record k of BaseContents, and référence_stockée relies
    // on that order.
    std::vector<database::Ref> entités, règles, symboles;
};

/// A reference below the first record's is a marker and is stored as it is.
template<typename Ref>
database::Ref référence_stockée(const std::vector<database::Ref>& par_rang, Ref r)
{
    // Record numbers start at 0x10000: the reference 0x10002 has rank 2 and becomes par_rang[2],
    // while 0 and 0xFFFF go out unchanged. The second test keeps the index inside the vector.
    if (r.number() < Ref::at_rank(0).number() || r.rank() >= par_rang.size())
        return database::Ref(r.number());
    return par_rang[r.rank()];
}

// Packs one record: a new object is made for each, filled field by field and emptied by prend. It
// keeps only a reference to refs, which must outlive it. Its call operators let parties hand it
// the parts of a value directly.
class Écriture {
public:
    explicit Écriture(const Références& refs) : refs_(refs) {}

    void u8(std::uint8_t n) { w_.byte(n); }
    // Negative counts are stored modulo 2^32: -1 is written as 0xFFFFFFFF, and Lecture::i32 turns
    // it back into -1.
    void i32(std::int32_t n) { w_.u32(static_cast<std::uint32_t>(n)); }
    void texte(std::string_view t) { w_.text(t); }
    void ref(EntitéRef r) { w_.ref(référence_stockée(refs_.entités, r)); }
    void ref(RègleRef r) { w_.ref(référence_stockée(refs_.règles, r)); }
    void ref(SymboleRef r) { w_.ref(référence_stockée(refs_.symboles, r)); }
    template<typename T, typename F>
    void liste(const std::vector<T>& éléments, F&& un)
    {
        // The count comes first because Lecture::liste sizes its vector from it before reading an
        // element.
        w_.count(éléments.size());
        for (const T& e : éléments)
            un(e);
    }
    void valeur(const Valeur& v);
    void refstring(const RefString& p)
    {
        // One byte tells the alternatives apart: 0 for an entity, 1 for a text.
        if (const auto* e = std::get_if<EntitéRef>(&p)) {
            u8(0);
            ref(*e);
        } else {
            u8(1);
            texte(std::get<std::string>(p));
        }
    }
    std::string prend() { return w_.take(); }

    // The parts of a value, as `parties` hands them over.
    void operator()(SymboleRef s) { ref(s); }
    void operator()(EntitéRef e) { ref(e); }
    void operator()(double réel) { w_.real(réel); }
    void operator()(const std::string& t) { texte(t); }
    void operator()(const std::vector<SymboleRef>& symboles)
    {
        liste(symboles, [&](SymboleRef s) { ref(s); });
    }
    void operator()(const Valeur& v) { valeur(v); }
    void operator()(const Procédure& p)
    {
        texte(p.nom);
        liste(p.paramètres, [&](const RefString& r) { refstring(r); });
        liste(p.résultats, [&](EntitéRef e) { ref(e); });
    }

private:
    const Références& refs_;
    database::TermWriter w_;
};

// Writes the form byte, then the parts without tags. The reader works out what follows from
// composition(forme) alone, so the order in which parties delivers the parts has to agree with the
// switch in Lecture::valeur. A nested value comes back here through the call operator.
void Écriture::valeur(const Valeur& v)
{
    u8(static_cast<std::uint8_t>(v.forme()));
    parties(v, *this);
}

/// The rank of each record of a kind, by its database reference.
using Rangs = std::unordered_map<std::uint32_t, std::uint32_t>;

// Kept apart by kind, so that a field naming a rule is looked up among the rules only.
struct RangsParGenre {
    Rangs entités, règles, symboles;
};

// Reads the term of one record, mirroring Écriture. It keeps references to the file name, used in
// error messages, and to the rank maps, so both must outlive it.
class Lecture {
public:
    Lecture(std::string_view octets, const std::string& fichier, const RangsParGenre& rangs)
        : r_(octets, fichier), fichier_(fichier), rangs_(rangs)
    {
    }

    [[noreturn]] void échec(const char* quoi) const
    {
        throw RuntimeError(code_fichier_invalide, fichier_ + ": fichier de base invalide (" + quoi + ")");
    }
    std::uint8_t u8() { return r_.byte(); }
    std::int32_t i32() { return static_cast<std::int32_t>(r_.u32()); }
    double réel() { return r_.real(); }
    std::string texte() { return r_.text(); }
    /// A reference to a record of the kind, or a marker.
    template<typename Ref>
    Ref ref()
    {
        // 0x10000 is the border: below it the number is kept as a marker, from there on it must be
        // a key in the map of its kind or the file is refused.
        const std::uint32_t n = r_.u32();
        if (n < Ref::at_rank(0).number())
            return Ref(n);
        // Any type other than EntitéRef and RègleRef falls through to the symbols, so a new kind
        // of reference needs its own branch here.
        const Rangs& rangs = std::is_same_v<Ref, EntitéRef>  ? rangs_.entités
                             : std::is_same_v<Ref, RègleRef> ? rangs_.règles
                                                             : rangs_.symboles;
        const auto trouvé = rangs.find(n);
        if (trouvé == rangs.end())
            échec("référence sans enregistrement");
        return Ref::at_rank(trouvé->second);
    }
    template<typename T, typename F>
    std::vector<T> liste(F&& un)
    {
        // The elements exist, default-built, before the first is read, so T needs a default
        // constructor; un then runs once per element, in file order.
        std::vector<T> éléments(r_.count());
        for (T& e : éléments)
            e = un();
        return éléments;
    }
    Valeur valeur(int profondeur = 0);
    RefString refstring()
    {
        // Any byte but 0 is taken as the mark of a text.
        if (u8() == 0)
            return ref<EntitéRef>();
        return texte();
    }
    void fin() const { r_.expect_end(); }

private:
    database::TermReader r_;
    const std::string& fichier_;
    const RangsParGenre& rangs_;
};

Valeur Lecture::valeur(int profondeur)
{
    // The outermost value has depth 0, so 1000 levels below it are accepted and the next is
    // refused. Without a limit, a damaged file could nest values until the stack ran out.
    if (profondeur > 1000)
        échec("valeur trop imbriquée");
    const std::uint8_t octet = u8();
    // The comparison takes he as the last form; one added after it would be refused until this
    // bound moves.
    if (octet > static_cast<std::uint8_t>(Forme::he))
        échec("forme inconnue");
    const auto forme = static_cast<Forme>(octet);
    switch (composition(forme)) {
    case Composition::rien: return Valeur::of_state(forme);
    case Composition::symbole: return Valeur::sy(ref<SymboleRef>());
    case Composition::réel: return Valeur::r(réel());
    case Composition::symboles: return Valeur::l(liste<SymboleRef>([&] { return ref<SymboleRef>(); }));
    case Composition::texte: return Valeur::of_text(forme, texte());
    case Composition::entité: return Valeur::of_entity(forme, ref<EntitéRef>());
    case Composition::relation: {
        // The entity is read in a statement of its own: C++ leaves the evaluation order of
        // arguments open, so two reads inside one call could take the bytes in the wrong order.
        const auto e = ref<EntitéRef>();
        return Valeur::of_relation(forme, e, valeur(profondeur + 1));
    }
    case Composition::opérande: return Valeur::cl(valeur(profondeur + 1));
    case Composition::opération: {
        // The left operand is read first for the same reason; only the right one may stay inside
        // the call.
        Valeur gauche = valeur(profondeur + 1);
        return Valeur::of_operation(forme, std::move(gauche), valeur(profondeur + 1));
    }
    case Composition::procédure: {
        Procédure p;
        p.nom = texte();
        p.paramètres = liste<RefString>([&] { return refstring(); });
        p.résultats = liste<EntitéRef>([&] { return ref<EntitéRef>(); });
        return Valeur::proc(std::move(p));
    }
    }
    return Valeur::of_state(forme);
}

// Writes the fields in the order in which lis_entité takes them back. A field added to Entité has
// to go in at the same place in both functions.
void écris_entité(Écriture& w, const Entité& e)
{
    w.texte(e.nom);
    w.texte(e.négation);
    // A presence byte keeps an absent text apart from an empty one: absent is the single byte 0,
    // empty is 1 followed by a text without characters.
    const auto optionnel = [&](const std::optional<std::string>& t) {
        w.u8(t ? 1 : 0);
        if (t)
            w.texte(*t);
    };
    optionnel(e.commentaires.question);
    optionnel(e.commentaires.valeur);
    // The list has a presence byte too, so a missing list and a list of zero comments read back
    // differently.
    w.u8(e.commentaires.par_valeur ? 1 : 0);
    if (e.commentaires.par_valeur)
        w.liste(*e.commentaires.par_valeur, [&](const CommentaireDeValeur& cv) {
            w.valeur(cv.valeur);
            w.liste(cv.morceaux, [&](const RefString& m) { w.refstring(m); });
        });
    // All three fields go out whatever the genre, even the operand that unité and cbdt do not use,
    // so the layout is the same for each constraint.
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
        // cbdt here and autre below are the last enumerators of their enums, so the bounds admit
        // declared values only. Extending either enum past them means moving the bound.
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

// Inserts entities and rules as empty records, then fills them through ref_replace with the
// reference kept at the same rank. Index k therefore means the same record in contents and in refs
// throughout.
std::string encode_base(const BaseContents& contents)
{
    database::Database db;
    Références refs;
    // Every record gets its reference first, since entities and rules point at each other.
    for (std::size_t k = 0; k < contents.entités.size(); ++k)
        refs.entités.push_back(db.chain_insertz(chaîne::entités, genre::entité, {}));
    for (std::size_t k = 0; k < contents.règles.size(); ++k)
        refs.règles.push_back(db.chain_insertz(chaîne::règles, genre::règle, {}));
    // Symbols hold no reference, so they can be written whole at once; this must still come before
    // the entities, whose terms need refs.symboles.
    for (const std::string& s : contents.symboles)
        refs.symboles.push_back(
            db.chain_insertz(chaîne::symboles, genre::symbole, database::TermWriter().text(s).take()));
    for (std::size_t k = 0; k < contents.entités.size(); ++k) {
        Écriture w(refs);
        écris_entité(w, contents.entités[k]);
        db.ref_replace(genre::entité, refs.entités[k], w.prend());
    }
    // The loop over r in decode_base reads these fields back in the same order. The state takes
    // one byte, the total and the other counters 32 bits each.
    for (std::size_t k = 0; k < contents.règles.size(); ++k) {
        const Règle& r = contents.règles[k];
        Écriture w(refs);
        w.texte(r.nom);
        w.liste(r.conclusions, [&](const Valeur& v) { w.valeur(v); });
        w.liste(r.prémisses, [&](const Valeur& v) { w.valeur(v); });
        w.i32(r.total);
        w.u8(static_cast<std::uint8_t>(r.compteurs.état));
        w.i32(r.compteurs.inconnues);
        w.i32(r.compteurs.inconnues_dm);
        w.i32(r.compteurs.catégorie);
        db.ref_replace(genre::règle, refs.règles[k], w.prend());
    }
    for (const std::string& p : contents.propositions)
        db.chain_insertz(chaîne::propositions, genre::proposition,
                         database::TermWriter().text(p).ref(database::dummy_ref).take());
    for (const std::string& f : contents.faits)
        db.chain_insertz(chaîne::faits, genre::fait, database::TermWriter().text(f).take());
    const std::pair<std::string_view, std::string_view> chaînes[] = {
        {chaîne::entités, genre::entité},   {chaîne::règles, genre::règle},
        {chaîne::symboles, genre::symbole}, {chaîne::propositions, genre::proposition},
        {chaîne::faits, genre::fait},
    };
    // With no saved facts, for instance, the loop above creates no chain_v. Inserting one empty
    // record brings the chain into being, and deleting it at once leaves it without records.
    for (const auto& [nom, genre] : chaînes)
        if (!db.has_chain(nom)) // every chain exists, even empty
            db.term_delete(nom, db.chain_insertz(nom, genre, {}));
    // The tree gets no entries here, and decode_base does not read it.
    db.create_tree(arbre);
    return database::encode(db);
}

// Numbers the three chains before reading any record, since the first entity may already refer to
// the last rule or symbol. Records are then appended in chain order, which keeps each at the rank
// that numérote gave it.
BaseContents decode_base(std::string_view bytes, const std::string& file_name)
{
    const database::Database db = database::decode(bytes, file_name);
    const auto termes = [&](std::string_view nom) { return db.chain_terms(nom); };
    const auto o = termes(chaîne::entités);
    const auto r = termes(chaîne::règles);
    const auto s = termes(chaîne::symboles);
    RangsParGenre rangs;
    const auto numérote = [](Rangs& rangs, const std::vector<database::Ref>& refs) {
        rangs.reserve(refs.size());
        for (std::size_t k = 0; k < refs.size(); ++k)
            rangs.emplace(refs[k].number(), static_cast<std::uint32_t>(k));
    };
    numérote(rangs.entités, o);
    numérote(rangs.règles, r);
    numérote(rangs.symboles, s);

    BaseContents contents;
    contents.entités.reserve(o.size());
    for (const database::Ref ref : o) {
        Lecture l(db.ref_term(genre::entité, ref), file_name, rangs);
        contents.entités.push_back(lis_entité(l));
        // Bytes left after the last field mean that the term does not have the expected layout, so
        // they count as an error.
        l.fin();
    }
    contents.règles.reserve(r.size());
    for (const database::Ref ref : r) {
        Lecture l(db.ref_term(genre::règle, ref), file_name, rangs);
        // This reference stays valid through the iteration because nothing else is appended to
        // contents.règles before it ends.
        Règle& règle = contents.règles.emplace_back();
        règle.nom = l.texte();
        règle.conclusions = l.liste<Valeur>([&] { return l.valeur(); });
        règle.prémisses = l.liste<Valeur>([&] { return l.valeur(); });
        règle.total = l.i32();
        const std::uint8_t état = l.u8();
        if (état > static_cast<std::uint8_t>(État::sélectionnable))
            l.échec("état de règle");
        règle.compteurs.état = static_cast<État>(état);
        règle.compteurs.inconnues = l.i32();
        règle.compteurs.inconnues_dm = l.i32();
        règle.compteurs.catégorie = l.i32();
        // A count of entities beyond those that the premises name, and those whose value a conclusion copies,
        // could only come from a damaged file, and the consultation would count it down past its limits.
        const auto copies = std::ranges::count_if(
            règle.conclusions, [](const Valeur& c) { return c.is(Forme::é) && c.opérande().is(Forme::y); });
        // Three premises and one copying conclusion give 2 * 3 + 1 + 1 = 8, so each count may run
        // from -8 to 8 and 9 is refused. Working in 64 bits keeps the doubled size clear of 32-bit
        // overflow.
        const auto limite = 2 * static_cast<std::int64_t>(règle.prémisses.size()) + copies + 1;
        for (const std::int64_t compte :
             {règle.total, règle.compteurs.inconnues, règle.compteurs.inconnues_dm})
            if (compte < -limite || compte > limite)
                l.échec("comptes de règle");
        l.fin();
    }
    // Reads only the leading text and does not ask for the end of the term, which lets a
    // proposition carry the dummy reference that encode_base writes after its text.
    const auto un_texte = [&](std::string_view genre, database::Ref ref) {
        database::TermReader t(db.ref_term(genre, ref), file_name);
        return t.text();
    };
    for (const database::Ref ref : s)
        contents.symboles.push_back(un_texte(genre::symbole, ref));
    for (const database::Ref ref : termes(chaîne::propositions))
        contents.propositions.push_back(un_texte(genre::proposition, ref));
    for (const database::Ref ref : termes(chaîne::faits))
        contents.faits.push_back(un_texte(genre::fait, ref));
    return contents;
}

} // namespace kavel::engine
