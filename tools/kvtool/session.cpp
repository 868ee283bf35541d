/*
 * Drives one consultation from text while the engine calls back into the same object. Callbacks
 * such as note and pose_question store what they are given; étape then turns it into printable
 * lines, and répond or revient passes the next input to the engine. réponses_ links the two
 * directions: pose_question fills it, étape prints it and répond looks the typed text up in it.
 * transcription chains these calls and expects démarre to have run.
 */
#include "tools/kvtool/session.h"

#include "engine/control/subexpertise.h"
#include "engine/engine.h"
#include "engine/texts/messages.h"
#include "engine/texts/value_texts.h"
#include "platform/text/real.h"

#include <algorithm>

namespace kavel::kvtool {

using namespace engine;

void Session::note(std::string_view titre, std::string_view texte)
{
    notes_.push_back("! " + std::string(titre) + ": " + std::string(texte));
}

void Session::note_contradiction()
{
    note("Contradiction", "Contradiction dans le raisonnement de Kavel. Consulter Selvane");
}

// The list is rebuilt from nothing, so no answer survives from an earlier question. A kind that is
// neither boolean nor symbolic leaves it empty, and répond then has only its number parsing to go
// by. For a symbolic question the last choice comes from message 51 and is left out when that
// message is not found.
void Session::pose_question(GenreQuestion genre, bool sans_indéterminé)
{
    réponses_.clear();
    const QuestionPosée* question = consultation.mémoire.consultation.question_posée.first();
    const std::string* ne_sais_pas = consultation.messages.find(51);
    if (genre == GenreQuestion::booléenne) {
        réponses_ = {"OUI", "NON"};
        if (!sans_indéterminé)
            réponses_.push_back("JE NE SAIS PAS");
    } else if (genre == GenreQuestion::symbolique && question != nullptr) {
        réponses_ = question->réponses;
        if (!sans_indéterminé && ne_sais_pas != nullptr)
            réponses_.push_back(*ne_sais_pas);
    }
}

void Session::démarre(const std::string& dossier, const std::string& nom, const std::string& chemin)
{
    consultation.mémoire.assistant.répertoire_exe = dossier;
    // A question still pending belongs to the consultation being replaced, as in the shell.
    consultation.mémoire.assistant.question_à_poser.clear();
    démarre_application(consultation, nom, chemin);
}

std::vector<std::string> Session::étape()
{
    std::vector<std::string> lignes;
    const auto déductions = consultation.mémoire.assistant.déduc.all();
    // déductions_vues_ counts what was already listed: with 3 seen and 5 now in the table, entries
    // 3 and 4 are printed and the mark becomes 5. If the table has shrunk, nothing is printed and
    // the mark drops with it.
    for (std::size_t k = déductions_vues_; k < déductions.size(); ++k)
        lignes.push_back("= " + déductions[k].nom);
    déductions_vues_ = déductions.size();
    lignes.insert(lignes.end(), notes_.begin(), notes_.end());
    notes_.clear();
    const QuestionPosée* question = consultation.mémoire.consultation.question_posée.first();
    // A question record is not enough: question_à_poser must be filled too. répond makes the same
    // test, so a state shown as "." takes no answer.
    if (question == nullptr || consultation.mémoire.assistant.question_à_poser.empty()) {
        lignes.emplace_back(".");
        return lignes;
    }
    std::string ligne = "? " + question->texte + " [";
    for (std::size_t k = 0; k < réponses_.size(); ++k)
        ligne += (k == 0 ? "" : "|") + réponses_[k];
    lignes.push_back(ligne + "]");
    return lignes;
}

bool Session::répond(std::string_view réponse)
{
    const QuestionPosée* question = consultation.mémoire.consultation.question_posée.first();
    if (question == nullptr || consultation.mémoire.assistant.question_à_poser.empty())
        return false;
    const Entité& entité = base(consultation).entité(question->entité);
    std::optional<Valeur> valeur;
    const std::string* ne_sais_pas = consultation.messages.find(51);
    // Only an exact match counts. For a symbolic entity, the position of the text in the
    // question's answers then picks the symbol at the same index in références.
    const bool offerte = std::ranges::find(réponses_, réponse) != réponses_.end();
    // This test comes before the type, because the boolean branch below turns every offered text
    // other than OUI into false.
    if (offerte && (réponse == "JE NE SAIS PAS" || (ne_sais_pas != nullptr && réponse == *ne_sais_pas)))
        valeur = Valeur::ind();
    else if (offerte && entité.type == Type::booléen)
        valeur = réponse == "OUI" ? Valeur::v() : Valeur::f();
    else if (offerte)
        for (std::size_t k = 0; k < question->réponses.size(); ++k)
            if (question->réponses[k] == réponse)
                valeur = Valeur::sy(question->références[k]);
    // A text that matched no offered answer can still be a number for a real entity. If it does
    // not parse, valeur stays empty and the engine is not called.
    if (!valeur && entité.type == Type::réel)
        if (const auto x = text::parse_real(réponse))
            valeur = Valeur::r(*x);
    if (!valeur)
        return false;
    return réponse_donnée(consultation, *valeur);
}

bool Session::revient()
{
    if (!reviens_sur_la_dernière_réponse(consultation))
        return false;
    // A call or a return that going back left asked for is made now, as after any other input.
    if (appel_ou_retour_en_attente(consultation))
        tente_interprète_cr(consultation);
    return true;
}

std::vector<std::string> Session::valeurs_connues()
{
    std::vector<std::string> lignes;
    if (!consultation.base)
        return lignes;
    for (const Connue& b : consultation.mémoire.consultation.b) {
        std::string texte;
        switch (b.valeur.forme()) {
        case Forme::v: texte = "v"; break;
        case Forme::f: texte = "f"; break;
        case Forme::ind: texte = "ind"; break;
        case Forme::sy: texte = consultation.base->texte(b.valeur.symbole()); break;
        case Forme::r: texte = text::real_text(b.valeur.réel()); break;
        case Forme::da:
        case Forme::he: texte = b.valeur.texte(); break;
        default: texte = "?"; break;
        }
        lignes.push_back("# " + consultation.base->entité(b.entité).nom + "=" + texte);
    }
    return lignes;
}

std::string Session::transcription(const std::vector<std::string>& entrées)
{
    std::string sortie;
    const auto écris = [&](const std::vector<std::string>& lignes) {
        for (const std::string& l : lignes)
            sortie += l + "\n";
    };
    écris(étape());
    for (const std::string& entrée : entrées) {
        sortie += "> " + entrée + "\n";
        if (entrée == "#") {
            écris(valeurs_connues());
            continue;
        }
        if (entrée == "<" ? !revient() : !répond(entrée)) {
            sortie += "?? " + entrée + "\n";
            continue;
        }
        écris(étape());
    }
    return sortie;
}

} // namespace kavel::kvtool
