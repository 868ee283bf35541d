/*
 * Turns the terms read from a knowledge base source into the entities, rules, propositions and
 * facts of a BaseContents, and gathers warnings about legal but doubtful input. A first pass
 * declares the entities, so that attributes and rules may name one that stands later in the
 * source; a second pass reads everything else. A last step derives the indexes and counters from
 * the finished rules. References are ranks in the vectors of the base, so elements are only ever
 * appended. The first error throws and ends the compilation.
 */
#include "tools/kvtool/compiler.h"

#include "engine/base/term.h"
#include "platform/text/case.h"
#include "platform/text/runtime_error.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <set>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace kavel::kvtool {

using namespace engine;

namespace {

constexpr int code_source = 6200;

/// Saved facts that an author may give; any other is refused.
constexpr std::string_view faits_permis[] = {
    "chaînage_arrière_entité",
    "tf",
    "date_origine",
    "numérique_double",
    "transmission_intégrale",
    "indétermination_globalement_interdite",
    "réponse_indéterminée_attendue",
    "redirection_contradictoire_non_expliquée",
};

class Compilateur {
public:
    // Keeps a reference to the file name, not a copy, so the caller's string must outlive the
    // object.
    Compilateur(const std::string& fichier) : fichier_(fichier) {}

    Compilation compile(const std::vector<Terme>& termes);

private:
    [[noreturn]] void erreur(const Terme& t, const std::string& message) const
    {
        throw RuntimeError(code_source, fichier_ + ":" + std::to_string(t.ligne) + ": " + message);
    }
    // Stores the line alone; whoever prints the warnings adds the file name.
    void avertit(const Terme& t, std::string message) { warnings_.push_back({t.ligne, std::move(message)}); }

    const std::string& texte(const Terme& t, const char* rôle) const
    {
        if (t.genre != Terme::Genre::texte)
            erreur(t, std::string(rôle) + ": texte entre guillemets attendu");
        return t.texte;
    }
    const std::vector<Terme>& liste(const Terme& t, const char* rôle) const
    {
        if (t.genre != Terme::Genre::liste)
            erreur(t, std::string(rôle) + ": liste attendue");
        return t.arguments;
    }
    // Matches the exact spelling. Since an unknown name throws, a reference returned here has a
    // record in base_.entités, and record() may index with it unchecked.
    EntitéRef entité(const Terme& t)
    {
        const std::string& nom = texte(t, "nom d'entité");
        auto found = par_nom_.find(nom);
        if (found == par_nom_.end())
            erreur(t, "entité inconnue « " + nom + " »");
        return found->second;
    }
    // Gives equal texts the same reference. The rank is the size of the table before the text is
    // appended: "rouge" gets 0, "bleu" gets 1, and "rouge" again gives 0 and appends nothing. The
    // append must stay tied to the insertion, or later ranks would point at the wrong text.
    SymboleRef symbole(const std::string& texte)
    {
        auto [place, nouveau] = symboles_.try_emplace(texte, SymboleRef::at_rank(base_.symboles.size()));
        if (nouveau)
            base_.symboles.push_back(texte);
        return place->second;
    }
    // The reference it returns would dangle if base_.entités grew. That happens only in the first
    // pass, which never calls this.
    Entité& record(EntitéRef e) { return base_.entités[e.rank()]; }

    void déclare_entité(const Terme& t);
    void complète_entité(const Terme& t);
    Valeur valeur(const Terme& t);
    Valeur relation(const Terme& t, Forme forme);
    void règle(const Terme& t);
    void fait(const Terme& t);
    void dérive();
    void vérifie_type(const Terme& t, EntitéRef e, const Valeur& opérande);

    const std::string& fichier_;
    BaseContents base_;
    std::vector<Warning> warnings_;
    std::unordered_map<std::string, EntitéRef> par_nom_;
    // From the index key of a name to the name first declared with it, so that the error message
    // can quote both spellings.
    std::unordered_map<std::string, std::string> par_clé_;
    std::unordered_map<std::string, SymboleRef> symboles_;
    std::unordered_set<std::string> règles_nommées_;
    // Parallel to base_.règles: the line at a rank belongs to the rule at that rank. It serves the
    // warnings that can be given only after all terms are read.
    std::vector<int> lignes_des_règles_;
    // Held apart until dérive, which puts its own facts in front of them.
    std::vector<std::string> faits_d_auteur_;
};

// Builds a value by descending into the arguments: relations, cl and operations call back here for
// their operands, so nesting can be of any depth that the stack allows. The composition of the
// form says which arguments are expected; a wrong number of them falls through to the final error.
Valeur Compilateur::valeur(const Terme& t)
{
    if (t.genre == Terme::Genre::nombre)
        return Valeur::r(t.nombre);
    if (t.genre != Terme::Genre::nom)
        erreur(t, "valeur attendue");
    const std::string& nom = t.texte;
    const std::optional<Forme> forme = forme_nommée(nom);
    // A name that is no form also gets rien, which is why the tests on parts below check forme as
    // well.
    const Composition parts = forme ? composition(*forme) : Composition::rien;
    // Without arguments only a plain state is possible. Past this block there is at least one
    // argument.
    if (t.arguments.empty()) {
        if (forme && parts == Composition::rien)
            return Valeur::of_state(*forme);
        erreur(t, "valeur inconnue « " + nom + " »");
    }
    if (t.est("sy", 1))
        return Valeur::sy(symbole(texte(t.arguments[0], "symbole")));
    if (t.est("r", 1)) {
        if (t.arguments[0].genre != Terme::Genre::nombre)
            erreur(t, "nombre attendu");
        return Valeur::r(t.arguments[0].nombre);
    }
    if (t.est("l", 1)) {
        std::vector<SymboleRef> symboles;
        for (const Terme& s : liste(t.arguments[0], "liste de symboles"))
            symboles.push_back(symbole(texte(s, "symbole")));
        return Valeur::l(std::move(symboles));
    }
    if (forme && parts == Composition::texte && t.arguments.size() == 1)
        return Valeur::of_text(*forme, texte(t.arguments[0], nom.c_str()));
    if (forme && parts == Composition::entité && t.arguments.size() == 1)
        return Valeur::of_entity(*forme, entité(t.arguments[0]));
    if (forme && parts == Composition::relation && t.arguments.size() == 2)
        return relation(t, *forme);
    if (t.est("cl", 1))
        return Valeur::cl(valeur(t.arguments[0]));
    if (forme && parts == Composition::opération && t.arguments.size() == 2)
        return Valeur::of_operation(*forme, valeur(t.arguments[0]), valeur(t.arguments[1]));
    // The parameters may mix texts and entities and keep their order, while the results can only
    // be entities, since the rule gives them a value.
    if (t.est("proc", 3)) {
        Procédure p;
        p.nom = texte(t.arguments[0], "procédure");
        for (const Terme& a : liste(t.arguments[1], "paramètres")) {
            if (a.genre == Terme::Genre::texte)
                p.paramètres.emplace_back(a.texte);
            else if (a.est("y", 1))
                p.paramètres.emplace_back(entité(a.arguments[0]));
            else
                erreur(a, "paramètre: texte ou y(\"entité\") attendu");
        }
        for (const Terme& r : liste(t.arguments[2], "résultats"))
            p.résultats.push_back(entité(r));
        return Valeur::proc(std::move(p));
    }
    erreur(t, "valeur inconnue « " + nom + " »");
}

// Checks only the forms that reveal their type: sy and l need a symbolic entity, v and f a boolean
// one, and r, da, he and cl a real one. Other forms, such as a reference y to another entity, pass
// without a check.
void Compilateur::vérifie_type(const Terme& t, EntitéRef e, const Valeur& opérande)
{
    const Entité& record = base_.entités[e.rank()];
    const bool symbolique = opérande.is(Forme::sy, Forme::l);
    const bool booléenne = opérande.is(Forme::v, Forme::f);
    const bool réelle = opérande.is(Forme::r, Forme::da, Forme::he, Forme::cl);
    if ((symbolique && record.type != Type::symbolique) || (booléenne && record.type != Type::booléen) ||
        (réelle && record.type != Type::réel))
        erreur(t, "valeur d'un autre type que l'entité « " + record.nom + " »");
}

// Precondition: t has two arguments, which valeur has tested. The left one must be the name of an
// entity, the right one can be any value that the type check lets through.
Valeur Compilateur::relation(const Terme& t, Forme forme)
{
    const EntitéRef e = entité(t.arguments[0]);
    Valeur opérande = valeur(t.arguments[1]);
    vérifie_type(t, e, opérande);
    // Equality and difference suit any type, so only the remaining relations are looked at. An inf
    // against r or y is silent; against a symbol it is kept, with a warning.
    if (forme != Forme::é && forme != Forme::di && !opérande.is(Forme::r, Forme::y))
        avertit(t, "comparaison à autre chose qu'un réel ou une entité");
    return Valeur::of_relation(forme, e, std::move(opérande));
}

// First pass: records the name, type and option, and leaves the attributes for complète_entité,
// because they may mention entities not yet declared.
void Compilateur::déclare_entité(const Terme& t)
{
    if (!t.est("entité", 4))
        erreur(t, "entité(nom, type, option, attributs) attendu");
    const std::string& nom = texte(t.arguments[0], "nom");
    if (par_nom_.contains(nom))
        erreur(t, "entité déclarée deux fois « " + nom + " »");
    // Two names that differ as texts but share an index key are refused too. The exact test comes
    // first so that a plain repetition gets the clearer message.
    const std::string clé = text::index_key(nom);
    if (auto autre = par_clé_.find(clé); autre != par_clé_.end())
        erreur(t, "« " + nom + " » et « " + autre->second + " » ne se distinguent pas");
    par_clé_.emplace(clé, nom);
    Entité e;
    e.nom = nom;
    const std::string& type = texte(t.arguments[1], "type");
    if (type == "b")
        e.type = Type::booléen;
    else if (type == "s")
        e.type = Type::symbolique;
    else if (type == "r")
        e.type = Type::réel;
    else
        erreur(t.arguments[1], "type inconnu « " + type + " » (b, s ou r)");
    e.option = texte(t.arguments[2], "option");
    // All three parts are given, though empty: complète_entité appends through par_valeur and
    // needs a list to be there.
    e.commentaires = Commentaires{std::string(), std::string(), std::vector<CommentaireDeValeur>()};
    // The rank is the size before the append, so it becomes the index of the record pushed just
    // below.
    par_nom_.emplace(nom, EntitéRef::at_rank(base_.entités.size()));
    base_.entités.push_back(std::move(e));
}

// Second pass over the same term. The lookup cannot fail and the four arguments exist, because
// déclare_entité has already accepted this term.
void Compilateur::complète_entité(const Terme& t)
{
    const EntitéRef ref = par_nom_.at(t.arguments[0].texte);
    // Attributes may come in any order and may repeat. A repeated valeurs, commentaire_valeur or
    // contrainte adds to the earlier ones, whereas a repeated question, négation or comment text
    // replaces them.
    for (const Terme& a : liste(t.arguments[3], "attributs")) {
        if (a.est("valeurs", 1)) {
            for (const Terme& s : liste(a.arguments[0], "valeurs"))
                record(ref).valeurs.push_back(symbole(texte(s, "valeur")));
        } else if (a.est("question", 1)) {
            record(ref).question = texte(a.arguments[0], "question");
        } else if (a.est("négation", 1)) {
            record(ref).négation = texte(a.arguments[0], "négation");
        } else if (a.est("commentaire_question", 1)) {
            record(ref).commentaires.question = texte(a.arguments[0], "commentaire");
        } else if (a.est("commentaire", 1)) {
            record(ref).commentaires.valeur = texte(a.arguments[0], "commentaire");
        } else if (a.est("commentaire_valeur", 2)) {
            CommentaireDeValeur cv;
            cv.valeur = valeur(a.arguments[0]);
            for (const Terme& m : liste(a.arguments[1], "morceaux")) {
                // A piece is a text, a named entity, or the bare word valeur. The last is stored
                // as a default EntitéRef, which sets it apart from a reference to a declared
                // entity.
                if (m.genre == Terme::Genre::texte)
                    cv.morceaux.emplace_back(m.texte);
                else if (m.est("y", 1))
                    cv.morceaux.emplace_back(entité(m.arguments[0]));
                else if (m.est("valeur", 0))
                    cv.morceaux.emplace_back(EntitéRef());
                else
                    erreur(m, "morceau de commentaire: texte, y(\"entité\") ou valeur attendu");
            }
            record(ref).commentaires.par_valeur->push_back(std::move(cv));
        } else if (a.est("contrainte", 1)) {
            const Terme& k = a.arguments[0];
            static const std::unordered_map<std::string, Contrainte::Genre> genres = {
                {"d", Contrainte::Genre::d},         {"é", Contrainte::Genre::é},
                {"inf", Contrainte::Genre::inf},     {"inf_é", Contrainte::Genre::inf_é},
                {"sup", Contrainte::Genre::sup},     {"sup_é", Contrainte::Genre::sup_é},
                {"unité", Contrainte::Genre::unité}, {"cbdt", Contrainte::Genre::cbdt},
            };
            // Requiring exactly one argument here is what makes k.arguments[0] valid below. A
            // wrong shape and an unknown name both end as genres.end() and share one error.
            auto genre =
                k.genre == Terme::Genre::nom && k.arguments.size() == 1 ? genres.find(k.texte) : genres.end();
            if (genre == genres.end())
                erreur(k, "contrainte inconnue");
            Contrainte contrainte{.genre = genre->second};
            // unité and cbdt carry a text; the six comparisons carry a value.
            if (genre->second == Contrainte::Genre::unité || genre->second == Contrainte::Genre::cbdt)
                contrainte.texte = texte(k.arguments[0], "contrainte");
            else
                contrainte.valeur = valeur(k.arguments[0]);
            record(ref).contraintes.push_back(std::move(contrainte));
        } else {
            erreur(a, "attribut inconnu « " + a.texte + " »");
        }
    }
    // Done once all attributes are in. An empty valeurs list on a boolean or real entity passes,
    // since it adds nothing.
    if (record(ref).type != Type::symbolique && !record(ref).valeurs.empty())
        erreur(t, "seule une entité symbolique a des valeurs");
}

// Accepts an empty list of premises; compile counts such a rule as a way to start. Names must be
// unique by exact spelling.
void Compilateur::règle(const Terme& t)
{
    if (!t.est("règle", 3))
        erreur(t, "règle(nom, prémisses, conclusions) attendu");
    const std::string& nom = texte(t.arguments[0], "nom de règle");
    if (!règles_nommées_.insert(nom).second)
        erreur(t, "règle déclarée deux fois « " + nom + " »");
    Règle r;
    r.nom = nom;
    for (const Terme& p : liste(t.arguments[1], "prémisses")) {
        Valeur prémisse = valeur(p);
        // The accepted forms all concern an entity. dérive depends on this, as it calls entité()
        // on each premise without testing the form.
        if (!prémisse.is(Forme::é, Forme::di, Forme::inf, Forme::inf_é, Forme::sup, Forme::sup_é, Forme::vr,
                         Forme::fo, Forme::c, Forme::ic, Forme::im, Forme::id))
            erreur(p, "prémisse invalide");
        if (prémisse.is(Forme::vr, Forme::fo) && record(prémisse.entité()).type != Type::booléen)
            avertit(p, "vr ou fo sur une entité qui n'est pas booléenne");
        if (prémisse.is(Forme::im))
            avertit(p, "une prémisse im n'est jamais vraie");
        r.prémisses.push_back(std::move(prémisse));
    }
    for (const Terme& c : liste(t.arguments[2], "conclusions")) {
        Valeur conclusion = valeur(c);
        // Of these forms, only vr, fo, é and proc make dérive index the rule under the entities
        // that it values. The others are stored in the rule and nothing more.
        if (!conclusion.is(Forme::é, Forme::di, Forme::vr, Forme::fo, Forme::proc, Forme::red, Forme::as,
                           Forme::rs, Forme::rech))
            erreur(c, "conclusion invalide");
        r.conclusions.push_back(std::move(conclusion));
    }
    // The two appends go together, and nothing between them can refuse the rule, so both vectors
    // keep the same ranks.
    lignes_des_règles_.push_back(t.ligne);
    base_.règles.push_back(std::move(r));
}

// Rewrites a fact as text, with entity names replaced by references. The caller has checked that t
// holds exactly one argument.
void Compilateur::fait(const Terme& t)
{
    const Terme& f = t.arguments[0];
    if (f.genre != Terme::Genre::nom || std::ranges::find(faits_permis, f.texte) == std::end(faits_permis))
        erreur(t, "fait inconnu");
    std::string ligne = f.texte;
    // Three facts take arguments and each has its own branch. If their count or kind is wrong they
    // reach the last branch, which also refuses arguments given to any other fact.
    if (f.est("chaînage_arrière_entité", 1))
        ligne += "(" + texte_de_référence(entité(f.arguments[0]).number()) + ")";
    else if (f.est("tf", 2) && f.arguments[0].genre == Terme::Genre::nombre)
        ligne += "(" + texte_de_nombre(f.arguments[0].nombre) + "," +
                 texte_de_référence(entité(f.arguments[1]).number()) + ")";
    else if (f.est("date_origine", 1) && f.arguments[0].genre == Terme::Genre::nombre)
        ligne += "(" + texte_de_nombre(f.arguments[0].nombre) + ")";
    else if (!f.arguments.empty() || f.texte == "tf" || f.texte == "date_origine" ||
             f.texte == "chaînage_arrière_entité")
        erreur(t, "arguments invalides pour « " + f.texte + " »");
    faits_d_auteur_.push_back(std::move(ligne));
}

/// What the engine reads from the records besides what the author wrote.
void Compilateur::dérive()
{
    // Collects the i and ndi facts of all the rules, in rule order.
    std::vector<std::string> exemptions;
    for (std::size_t rank = 0; rank < base_.règles.size(); ++rank) {
        Règle& r = base_.règles[rank];
        const RègleRef ref = RègleRef::at_rank(rank);
        // p holds each entity that the rule depends on once, in order of first appearance. hors_ic
        // is the subset that counts as unknown, so p.size() - hors_ic.size() cannot be negative.
        std::vector<EntitéRef> p;
        std::set<EntitéRef> hors_ic;
        std::vector<Valeur> formes_vues;
        // Registers one use of an entity. With the premises é(x, a) and é(x, b), x enters p once
        // and lists the rule once as a user, but gets two candidate groups, one for each premise.
        // Another rule that tests é(x, a) joins the first group instead of making a third.
        const auto ajoute = [&](EntitéRef e, bool ic, const Valeur& forme) {
            if (std::find(p.begin(), p.end(), e) == p.end()) {
                p.push_back(e);
                record(e).utilisatrices.push_back(ref);
            }
            if (!ic)
                hors_ic.insert(e);
            auto& groupes = record(e).candidates;
            auto groupe = std::find_if(groupes.begin(), groupes.end(),
                                       [&](const Groupe& g) { return g.prémisse == forme; });
            if (groupe == groupes.end())
                groupes.push_back(Groupe{forme, {ref}});
            else if (std::find(groupe->règles.begin(), groupe->règles.end(), ref) == groupe->règles.end())
                groupe->règles.push_back(ref);
        };
        for (const Valeur& prémisse : r.prémisses) {
            ajoute(prémisse.entité(), prémisse.is(Forme::ic), prémisse);
            // A premise that compares with another entity depends on both, so the same premise is
            // filed under each. The second entity always counts as unknown, hence the false.
            if (prémisse.opérande().is(Forme::y))
                ajoute(prémisse.opérande().entité(), false, prémisse);
        }
        // A conclusion that copies another entity's value waits for that value like a premise: the rule
        // fires once it is known, and the entity's tests are no premise of the rule. An entity that the
        // rule values itself is not waited for: only the rule would give it.
        std::set<EntitéRef> valuées;
        for (const Valeur& conclusion : r.conclusions) {
            if (conclusion.is(Forme::vr) || conclusion.is(Forme::fo) || conclusion.is(Forme::é))
                valuées.insert(conclusion.entité());
            else if (conclusion.is(Forme::proc))
                valuées.insert(conclusion.procédure().résultats.begin(),
                               conclusion.procédure().résultats.end());
        }
        for (const Valeur& conclusion : r.conclusions) {
            if (!conclusion.is(Forme::é) || !conclusion.opérande().is(Forme::y))
                continue;
            const EntitéRef e = conclusion.opérande().entité();
            if (valuées.contains(e))
                continue;
            if (std::find(p.begin(), p.end(), e) == p.end()) {
                p.push_back(e);
                record(e).utilisatrices.push_back(ref);
            }
            // Done even if an ic premise had already brought the entity into p: having to copy its
            // value makes it count as unknown, and the rule gets no i fact for it.
            hors_ic.insert(e);
        }
        // The number of entities met only in ic premises. If p is {a, b, c} and only a is such an
        // entity, u is 1, the total is 3 and the unknowns start at 2. If b alone has the option
        // dm, dm becomes 1.
        const auto u = static_cast<std::int32_t>(p.size() - hors_ic.size());
        std::int32_t dm = 0;
        for (const EntitéRef e : hors_ic)
            dm += record(e).option_parmi("dm") ? 1 : 0;
        r.total = static_cast<std::int32_t>(p.size());
        r.compteurs = Compteurs{.état = État::en_jeu,
                                .inconnues = r.total - u,
                                .inconnues_dm = dm,
                                .catégorie = catégorie(dm, r.total - u)};
        // In the example above this adds one i fact, for a, and then an ndi fact with the count 1.
        // A rule without such entities adds neither.
        for (const EntitéRef e : p)
            if (!hors_ic.contains(e))
                exemptions.push_back("i(" + texte_de_référence(e.number()) + "," +
                                     texte_de_référence(ref.number()) + ")");
        if (u > 0)
            exemptions.push_back("ndi(" + texte_de_référence(ref.number()) + "," + std::to_string(u) + ")");
        // Files the rule under each entity that it can value, along with the value: v for vr, f
        // for fo, the operand for é. For a proc, the whole conclusion is filed under each of its
        // results, as the value is not known here.
        for (const Valeur& conclusion : r.conclusions) {
            if (conclusion.is(Forme::vr))
                record(conclusion.entité()).concluantes.push_back({Valeur::v(), ref});
            else if (conclusion.is(Forme::fo))
                record(conclusion.entité()).concluantes.push_back({Valeur::f(), ref});
            else if (conclusion.is(Forme::é))
                record(conclusion.entité()).concluantes.push_back({conclusion.opérande(), ref});
            else if (conclusion.is(Forme::proc))
                for (const EntitéRef e : conclusion.procédure().résultats)
                    record(e).concluantes.push_back({conclusion, ref});
        }
    }
    base_.faits = std::move(exemptions);
    base_.faits.insert(base_.faits.end(), faits_d_auteur_.begin(), faits_d_auteur_.end());
}

Compilation Compilateur::compile(const std::vector<Terme>& termes)
{
    // This loop must finish before anything else is read, or a reference to a later entity would
    // be an unknown name.
    for (const Terme& t : termes)
        if (t.genre == Terme::Genre::nom && t.texte == "entité")
            déclare_entité(t);
    // Becomes true with a proposition, a rule without premises or a chaînage_arrière_entité fact.
    // The arguments are read only after règle or fait has accepted the term, so they exist.
    bool peut_commencer = false;
    for (const Terme& t : termes) {
        if (t.genre == Terme::Genre::nom && t.texte == "entité") {
            complète_entité(t);
        } else if (t.genre == Terme::Genre::nom && t.texte == "règle") {
            règle(t);
            peut_commencer = peut_commencer || t.arguments[1].arguments.empty();
        } else if (t.est("proposition", 1)) {
            base_.propositions.push_back(texte(t.arguments[0], "proposition"));
            peut_commencer = true;
        } else if (t.est("fait", 1)) {
            fait(t);
            peut_commencer = peut_commencer || t.arguments[0].texte == "chaînage_arrière_entité";
        } else {
            erreur(t, "entité, règle, proposition ou fait attendu");
        }
    }
    // Needs the complete rules, and must come before the checks on questions below, which read
    // utilisatrices.
    dérive();
    // Waits for the end of the second pass because an entity may stand after the rule that names
    // its values. These warnings therefore follow the earlier ones whatever their line.
    for (std::size_t rank = 0; rank < base_.règles.size(); ++rank)
        for (const Valeur& conclusion : base_.règles[rank].conclusions)
            if (conclusion.is(Forme::é, Forme::di) && conclusion.opérande().is(Forme::sy)) {
                const Entité& e = record(conclusion.entité());
                if (std::find(e.valeurs.begin(), e.valeurs.end(), conclusion.opérande().symbole()) ==
                    e.valeurs.end())
                    warnings_.push_back({lignes_des_règles_[rank],
                                         "« " + base_.symboles[conclusion.opérande().symbole().rank()] +
                                             " » n'est pas une valeur de « " + e.nom + " »"});
            }
    const Terme début{.ligne = 1};
    if (!peut_commencer)
        avertit(début, "la base ne peut rien demander: ni proposition, ni règle sans prémisse, ni but");
    for (const Entité& e : base_.entités) {
        // An entity counts as asked when it lacks the option iva and at least one rule uses it. An
        // unused entity gives no warning here.
        const bool demandée = !e.option_parmi("iva") && !e.utilisatrices.empty();
        if (demandée && e.type == Type::réel)
            avertit(début, "la bulle ne peut pas répondre à la question réelle « " + e.nom + " »");
        if (demandée && e.type == Type::symbolique && e.valeurs.empty())
            avertit(début, "la question « " + e.nom + " » n'offre aucune valeur");
    }
    // Moves the results out, so a Compilateur is good for one call.
    return Compilation{std::move(base_), std::move(warnings_)};
}

} // namespace

// Passes the file name to the term reader as well as to the compilation proper.
Compilation compile(std::string_view source, const std::string& file_name)
{
    return compile(lis_termes(source, file_name), file_name);
}

// A new Compilateur for each call keeps names, symbols and warnings from passing between
// compilations.
Compilation compile(const std::vector<Terme>& termes, const std::string& file_name)
{
    Compilateur compilateur(file_name);
    return compilateur.compile(termes);
}

} // namespace kavel::kvtool
