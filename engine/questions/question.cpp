/*
 * Decides whether the user is asked about an entity, and prepares that question. question2 turns
 * away a second question while one is pending, then question3_init works out the wording and the
 * symbols still open; after that the question is marked pending and passed to the host. When it
 * cannot be asked, an expected indeterminate answer may be entered in its place.
 * chainage_avant_pur_simple empties the queue of forward chaining once a value has come in.
 */
#include "engine/engine.h"
#include "engine/inference/inference.h"
#include "engine/memory/lookups.h"
#include "engine/texts/messages.h"
#include "platform/text/case.h"

#include <algorithm>

// Putting a question: `question_posée` describes it, `question_à_poser` marks it pending, and the shell
// shows it and hands the answer back through `insère_base`.

namespace kavel::engine {

namespace {

bool sans_mot(std::string_view texte)
{
    return texte.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

std::string premier_mot(std::string_view texte)
{
    const std::size_t début = texte.find_first_not_of(' ');
    if (début == std::string_view::npos)
        return {};
    // With "  la date" the word runs from 2 to 4 and gives "la"; without a later blank, the rest
    // of the text is taken.
    const std::size_t fin = texte.find(' ', début);
    return std::string(texte.substr(début, fin == std::string_view::npos ? fin : fin - début));
}

std::optional<std::string> texte_de_question(Consultation& c, EntitéRef e)
{
    const Entité entité = base(c).entité(e);
    const std::string& nom = entité.nom;
    auto& fichiers = c.hôte.fichiers();
    if (c.mémoire.parole_wav && fichiers.exists("wav\\" + nom + ".wav"))
        return nom + ".wav";
    // Tried without its first byte, and whether or not parole_wav is set.
    if (nom.starts_with('\xAE') && fichiers.exists("wav\\" + nom.substr(1) + ".wav"))
        return nom.substr(1) + ".wav";
    if (!sans_mot(entité.question))
        return entité.question;
    // A name such as "orage" takes message 192, other initials message 65; if the message is
    // missing, the general wordings below still apply.
    if (entité.type == Type::booléen) {
        const char initiale = nom.empty() ? ' ' : text::upper(nom.substr(0, 1))[0];
        if (std::string_view("AEIOUY").find(initiale) != std::string_view::npos)
            if (auto m = le_wxy(c, 192))
                return *m + nom + " ?";
        if (auto m = le_wxy(c, 65))
            return *m + nom + " ?";
    }
    const std::string mot = text::upper(premier_mot(nom));
    if (mot == "LA" || mot == "UNE")
        return "Quelle est " + nom + " ?";
    if (auto m = le_wxy(c, 66))
        return *m + nom + " ?";
    return std::nullopt;
}

/// Describes the question in `question_posée`; false when there is nothing to ask.
bool question3_init(Consultation& c, EntitéRef e)
{
    auto& mc = c.mémoire.consultation;
    if (!mc.nom_du_se)
        return false;
    // Emptied before the remaining tests, so a refusal from here on leaves no earlier question to
    // be answered by mistake.
    mc.question_posée.clear();
    const Entité entité = base(c).entité(e);
    if (!entité.commentaires.question)
        return false;
    c.hôte.la_trace("q3a");
    c.hôte.la_trace(entité.nom);
    const auto texte = texte_de_question(c, e);
    if (!texte)
        return false;
    QuestionPosée q{.entité = e,
                    .texte = *texte,
                    .contraintes = entité.contraintes,
                    .fichier_son = *entité.commentaires.question};
    if (entité.type == Type::symbolique) {
        for (const SymboleRef s : entité.valeurs) {
            const Valeur v = Valeur::sy(s);
            // Symbols that the entity is already known to differ from are not offered: with the
            // second of three excluded, the first and third remain.
            const bool exclue =
                std::ranges::any_of(mc.ds.ids_with(e), [&](auto id) { return mc.ds.find(id)->valeur == v; });
            if (exclue)
                continue;
            // Both lists grow together, so a position in one names the same symbol in the other.
            q.réponses.push_back(base(c).texte(s));
            q.références.push_back(s);
        }
    }
    c.hôte.la_trace("assertz(question_posée");
    c.hôte.la_trace(q.texte);
    // Built before q is moved into the table, as its text is gone from q afterwards.
    const std::string ligne = *mc.nom_du_se + " : " + q.texte;
    mc.question_posée.append(std::move(q));
    if (!c.mémoire.assistant.modifannul)
        c.hôte.écrire_wnd(ligne, e);
    return true;
}

bool indétermination_interdite(const Consultation& c, const std::vector<Contrainte>& contraintes)
{
    const bool interdite = std::ranges::any_of(contraintes, [](const Contrainte& k) {
        return k.genre == Contrainte::Genre::d && k.valeur.is(Forme::ind, Forme::inc);
    });
    return interdite || c.mémoire.consultation.indétermination_globalement_interdite;
}

// Type::autre would also fall under réelle, but question2 filters it out first.
GenreQuestion genre(Type type)
{
    switch (type) {
    case Type::booléen: return GenreQuestion::booléenne;
    case Type::symbolique: return GenreQuestion::symbolique;
    default: return GenreQuestion::réelle;
    }
}

} // namespace

bool question2(Consultation& c, EntitéRef e)
{
    auto& mc = c.mémoire.consultation;
    if (!c.mémoire.assistant.modifannul && question_en_attente(c)) {
        c.hôte.la_trace("Q2 déjà posée");
        return false;
    }
    const bool préparée = question3_init(c, e);
    // With modifannul set, only the preparation is done: nothing is marked pending, and the result
    // does not tell whether it succeeded.
    if (c.mémoire.assistant.modifannul)
        return true;
    const Type type = base(c).entité(e).type;
    if (préparée && mc.porque && type != Type::autre) {
        c.hôte.la_trace("Q2");
        mc.porque_mem = mc.porque;
        const std::vector<Contrainte> contraintes = base(c).entité(e).contraintes;
        const bool interdite = !contraintes.empty() && indétermination_interdite(c, contraintes);
        const GenreQuestion g = genre(type);
        // Marked before pose_question: if the host answered within that call, réponse_donnée would
        // clear the mark, and one added afterwards would stay.
        c.mémoire.assistant.question_à_poser.append({static_cast<std::int16_t>(g), interdite ? 1 : 0});
        mc.interruption_utilisateur.asserte();
        c.hôte.trace("lire_question_et_réponse " + std::to_string(static_cast<int>(g)) + " " +
                     std::to_string(interdite ? 1 : 0));
        c.hôte.pose_question(g, interdite);
        return true;
    }
    if (mc.réponse_indéterminée_attendue && !une_contradiction(c)) {
        insère_base(c, e, Valeur::ind(), Origine::i, ref_bidon);
        // This record lets annulation_entité1_suite put the indeterminate answer back when a value
        // deduced later is withdrawn.
        mc.réponse_indéterminée.append({e});
        chainage_avant_pur_simple(c);
        return true;
    }
    return false;
}

void chainage_avant_pur_simple(Consultation& c)
{
    if (!c.mémoire.consultation.dbo_ouvert)
        return;
    // Each entity leaves the queue before it is processed, so those queued meanwhile are handled
    // by the same loop.
    while (auto e = c.mémoire.consultation.entité_chainage_avant_pur.retract_first()) {
        // Tested on each turn, as the previous step may have left no base; the entity just taken
        // out is then dropped.
        if (!c.base)
            return;
        chainage_avant_pur1(c, e->entité);
    }
}

} // namespace kavel::engine
