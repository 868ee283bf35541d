#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "tests/support/fake_files.h"
#include "tests/voiceshell/little_desktop.h"
#include "tests/voiceshell/little_system.h"
#include "voiceshell/shell.h"

namespace kavel::voiceshell {

/// A consultation whose questions are written in advance: each step asks the first question not yet
/// answered, and once all are answered it shows the deduction "fini".
class Scénario : public Moteur {
public:
    // Only the text is required: {"Q ?"} gives a booléenne question with an empty list of answers.
    struct Question {
        std::string texte;
        engine::GenreQuestion genre = engine::GenreQuestion::booléenne;
        bool sans_indéterminé = false;
        std::vector<std::string> réponses = {};
    };
    struct Réponse {
        engine::EntitéRef entité;
        engine::Valeur valeur;
        bool operator==(const Réponse&) const = default;
    };

    // An entity's rank is the index of its question, so reordering the questions changes what the
    // recorded answers refer to.
    static engine::EntitéRef entité(std::size_t i) { return engine::EntitéRef::at_rank(i); }
    static engine::SymboleRef symbole(std::size_t i) { return engine::SymboleRef::at_rank(i); }

    bool démarre(engine::Consultation& c, const std::string& nom, const std::string& chemin) override
    {
        // Recorded before the name is checked, so a refused start is noted too, as "name|path".
        démarrées.push_back(nom + "|" + chemin);
        // The consultation and dialogue memory is emptied even when the base turns out to be
        // refused; the recorded answers are dropped only on an accepted start.
        c.mémoire.consultation = {};
        c.mémoire.dialogue = {};
        if (nom != base)
            return false;
        réponses.clear();
        c.mémoire.consultation.dbo_ouvert.asserte();
        c.mémoire.consultation.ref_bidon.asserte();
        return interprète_cr(c);
    }
    // Each pass starts again from the list of answers rather than from a saved position, so
    // removing an answer is enough to have its question asked again.
    bool interprète_cr(engine::Consultation& c) override
    {
        // At most one pending call is taken per pass, and it is only counted: no sub-expertise is
        // started.
        if (c.mémoire.consultation.faire_appel_expertise.retract_first())
            appels_faits++;
        // The previous question is removed first, so that at most one is posed after a pass.
        c.mémoire.consultation.question_posée.clear();
        c.mémoire.assistant.question_à_poser.clear();
        for (std::size_t i = 0; i < questions.size(); ++i) {
            if (répondue(i))
                continue;
            const Question& q = questions[i];
            std::vector<engine::SymboleRef> refs;
            // Ten ranks are set aside per question: answer 2 of question 1 gets rank 12. An
            // eleventh answer would share its symbol with the first answer of the next question.
            for (std::size_t k = 0; k < q.réponses.size(); ++k)
                refs.push_back(symbole(10 * i + k));
            c.mémoire.consultation.question_posée.append(
                {entité(i), q.texte, engine::Valeur(), {}, q.réponses, refs, ""});
            c.mémoire.assistant.question_à_poser.append({});
            // The host is told last, when the memory already holds the question it is to show.
            c.hôte.pose_question(q.genre, q.sans_indéterminé);
            return true;
        }
        c.mémoire.assistant.déduc.append({"fini"});
        c.hôte.bulle();
        return true;
    }
    void insère_réponse(engine::Consultation&, engine::EntitéRef e, const engine::Valeur& v) override
    {
        // Appended without looking for an earlier answer to the same entity, so the list can hold
        // several for one question.
        réponses.push_back({e, v});
    }
    void chainage_avant_pur_simple(engine::Consultation& c) override
    {
        // The request queued here is carried out by the next interprète_cr, which retracts it and
        // raises appels_faits.
        if (!appel_après_réponse.empty())
            c.mémoire.consultation.faire_appel_expertise.append({appel_après_réponse});
    }
    void chainage_avant(engine::Consultation& c) override { interprète_cr(c); }
    // Takes back every determined answer to this entity, then asks the first open question. An
    // answer of form ind is kept, and when there is nothing else to remove the result is false and
    // no question is asked.
    bool reviens_en_arrière(engine::Consultation& c, engine::EntitéRef e) override
    {
        if (std::erase_if(réponses, [&](const Réponse& r) {
                return r.entité == e && !r.valeur.is(engine::Forme::ind);
            }) == 0)
            return false;
        interprète_cr(c);
        return true;
    }
    void run_fermeture(engine::Consultation& c) override { c.mémoire.consultation.dbo_ouvert.retire_tous(); }
    std::optional<std::string> message(engine::Consultation&, int numéro) override
    {
        if (numéro == message_ne_sait_pas)
            return "Je ne sais pas";
        return std::nullopt;
    }
    std::optional<std::string> correspondance(engine::Consultation&, const engine::Connue& b) override
    {
        if (auto t = textes.find(b.entité.rank()); t != textes.end())
            return t->second;
        return std::nullopt;
    }

    // Any recorded value counts as an answer, an undetermined one included.
    bool répondue(std::size_t i) const
    {
        for (const Réponse& r : réponses)
            if (r.entité == entité(i))
                return true;
        return false;
    }

    std::string base = "kavel";
    std::vector<Question> questions;
    std::vector<Réponse> réponses;
    std::vector<std::string> démarrées;
    /// What each known entity, by its rank, is told as in the deductions.
    std::map<std::size_t, std::string> textes;
    /// A sub-expertise that each answer concludes to call, and how many calls were carried out.
    std::string appel_après_réponse;
    int appels_faits = 0;
};

// Draws nothing: calls are noted in order, and the results that the shell needs come from fields
// that the test sets beforehand.
class ÉcranNoté : public Écran {
public:
    void repeint() override { ++repeints; }
    void titre(std::string_view texte) override { titres.emplace_back(texte); }
    void note(std::string_view titre, std::string_view texte) override
    {
        notes.push_back(std::string(titre) + ": " + std::string(texte));
    }
    engine::RéponsesDuDialogue dialogue_procédure(const engine::DialogueProcédure&) override
    {
        ++dialogues;
        return réponses_du_dialogue;
    }
    void erreur(const RuntimeError& erreur) override { erreurs.push_back(erreur.message()); }
    os::WindowId fenêtre() override { return static_cast<os::WindowId>(1); }
    // The command is noted even when the start is refused. The identifiers follow the number of
    // commands noted: the first start gives application 1 and process 101, and a refused one still
    // uses up its number.
    std::optional<os::Started> démarre(const os::Command& commande) override
    {
        démarrés.push_back(commande);
        if (refuse_de_démarrer)
            return std::nullopt;
        return os::Started{static_cast<os::AppId>(démarrés.size()),
                           static_cast<os::ProcessId>(100 + démarrés.size())};
    }

    void fin_de_la_fermeture() override { ++fins_de_fermeture; }

    /// The timers run on the test's clock; `Banc::attend` fires them.
    unsigned minuterie(int millisecondes) override
    {
        // Numbers start at 1 and are not reused after a timer is stopped, so an old number cannot
        // stop a newer timer.
        const unsigned id = ++dernière_minuterie;
        // The due time is absolute: 250 ms asked for when the clock reads 1000 is due at 1250.
        // With no clock attached, it counts from 0.
        minuteries[id] = {millisecondes, (horloge ? horloge->maintenant : 0) + millisecondes};
        périodes.push_back(millisecondes);
        return id;
    }
    void arrête_minuterie(unsigned id) override { minuteries.erase(id); }
    struct Minuterie {
        int période;
        std::int64_t échéance;
    };
    std::map<unsigned, Minuterie> minuteries;
    /// The period of every timer set, in order.
    std::vector<int> périodes;
    unsigned dernière_minuterie = 0;
    // Not owned; Banc points it at its own clock at the end of its constructor.
    Horloge* horloge = nullptr;

    std::vector<os::Command> démarrés;
    bool refuse_de_démarrer = false;
    int fins_de_fermeture = 0;
    /// What the procedure dialog gives back (nothing: cancelled), and how often it was shown.
    engine::RéponsesDuDialogue réponses_du_dialogue;
    int dialogues = 0;

    int repeints = 0;
    std::vector<std::string> titres, notes;
    /// The messages of the runtime errors reported, in order.
    std::vector<std::string> erreurs;
};

/// Lines 16 high and 6 wide per character.
class Mesure6 : public bulle::Mesure {
public:
    bulle::Taille mesure(bulle::Police, std::string_view texte) const override
    {
        // Size counts char elements, so "OUI" measures 18 by 16; text is never wrapped.
        return {static_cast<int>(texte.size()) * 6, 16};
    }
};

/// A shell with a small vocabulary, on a written consultation or on the engine given.
struct Banc {
    // Without an engine, the shell works on this bench's own scénario, so questions written there
    // after construction are still seen.
    explicit Banc(Moteur* moteur = nullptr) : coquille{système, écran, moteur ? *moteur : scénario}
    {
        // Each row gives category, key, phrase, confirmation and command. Different phrases may
        // share a command, as "Kavel" and "Bonjour Kavel" do.
        for (auto [cat, clé, phrase, confirmation, commande] :
             std::initializer_list<std::array<const char*, 5>>{
                 {"kavel identité", "Identité", "Kavel", "", "Kavel"},
                 {"kavel réveil", "", "Kavel", "", "Kavel"},
                 {"kavel réveil", "", "Bonjour Kavel", "", "Kavel"},
                 {"kavel", "", "Réponse N", "", "Réponse N"},
                 {"kavel", "", "répète", "", "répète"},
                 {"kavel", "", "Reviens en arrière", "", "Reviens en arrière"},
                 {"kavel commande", "", "Kavel tais-toi", "Je me tais.", "Kavel tais-toi"},
                 {"kavel commande", "", "Kavel parle", "", "Kavel parle"},
                 {"kavel commande", "", "Kavel liste des X", "", "Kavel liste X"},
             })
            coquille.vocabulaire().expr_min.append({cat, clé, phrase, confirmation, commande});
        // Comes after the vocabulary is filled; Livré calls it again once it has replaced the
        // entries.
        coquille.prend_son_nom();
        bureau.côté_parole();
        écran.horloge = &horloge;
    }

    /// Lets the time go by, each timer firing when it is due, the earliest first.
    void attend(int millisecondes)
    {
        const std::int64_t fin = horloge.maintenant + millisecondes;
        for (;;) {
            // Searched afresh each round, since a firing timer may set or stop others. Of two due
            // together, the lower number, set first, goes first.
            auto prochaine = std::ranges::min_element(
                écran.minuteries, {}, [](const auto& m) { return std::pair(m.second.échéance, m.first); });
            // A timer due exactly at the end still fires.
            if (prochaine == écran.minuteries.end() || prochaine->second.échéance > fin)
                break;
            // Copied out because the shell may stop this timer while handling it, which would
            // invalidate the iterator.
            const unsigned id = prochaine->first;
            horloge.maintenant = prochaine->second.échéance;
            // Set for its next turn before the shell is called, so that stopping it there holds.
            // With a period of 100 from time 0, attend(250) fires at 100 and 200, leaves 300 as
            // the next due time and ends at 250. The period must be above zero, or the loop would
            // not end.
            prochaine->second.échéance += prochaine->second.période;
            coquille.minuterie(id);
        }
        horloge.maintenant = fin;
    }

    /// Clicks the answer shown with this text, as the mouse does it.
    bool clique(std::string_view réponse)
    {
        bulle::Page page = coquille.page(mesure);
        for (const bulle::Zone& z : page.réponses) {
            if (bulle::phrase_de_la_réponse(z.texte) == réponse) {
                // The press carries no position, so the pointer is first moved onto the top of the
                // answer's zone.
                coquille.survol(200, z.haut);
                return coquille.appui();
            }
        }
        // No answer on the page has this text; the pointer was not moved and nothing was pressed.
        return false;
    }
    std::vector<std::string> offertes() const
    {
        return coquille.question_montrée() ? coquille.question_montrée()->réponses
                                           : std::vector<std::string>{};
    }
    std::string question() const
    {
        return coquille.question_montrée() ? coquille.question_montrée()->texte : std::string{};
    }

    testing::FakeFiles fichiers;
    Horloge horloge;
    Coquillage shell;
    SansProcessus processus;
    PetitBureau bureau;
    SansSon son;
    /// The developer's trace and the dialogue's.
    std::vector<std::string> traces, essai;
    // The two callbacks hold this bench's address to reach traces and essai, so the bench must
    // stay where it was built.
    Système système{fichiers,
                    horloge,
                    shell,
                    processus,
                    bureau,
                    son,
                    [this](std::string_view l) { traces.emplace_back(l); },
                    [this](std::string_view l) { essai.emplace_back(l); }};
    ÉcranNoté écran;
    Scénario scénario;
    Mesure6 mesure;
    // Declared last because members are built in order and destroyed in reverse: the system,
    // screen and consultation exist before the shell and outlive it.
    Coquille coquille;
};

} // namespace kavel::voiceshell
