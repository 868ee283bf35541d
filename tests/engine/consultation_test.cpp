/*
 * Runs consultations on small bases and compares their transcripts, stored facts or errors with
 * what is expected. A test writes a base file, starts a session on it, then feeds answers through
 * transcription and reads back the questions and conclusions. The tests on saved facts append them
 * to the compiled contents before encoding, so that they reach the engine as a saved base would
 * bring them. Cases that must not inherit working memory build their own Session, but the files
 * stay shared, so each case rewrites test.kv before it starts.
 */
#include "tests/engine/engine_fixture.h"

#include "engine/base/term.h"
#include "engine/procedures/procedures.h"
#include "platform/text/runtime_error.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <functional>

namespace kavel::testing {
namespace {

using Transcript = Consultation;

// R1 settles the goal on the first question alone. R2 and R3 both need "il pleut" to be false
// before "il va pleuvoir" matters, so the second question is reached only after a NON.
constexpr std::string_view parapluie = R"(
% Whether to take an umbrella.
entité("il pleut","b","d",[])
entité("il va pleuvoir","b","d",[])
entité("conseil","s","a",[valeurs(["parapluie","rien"])])
règle("R1",[vr("il pleut")],[é("conseil",sy("parapluie"))])
règle("R2",[fo("il pleut"),vr("il va pleuvoir")],[é("conseil",sy("parapluie"))])
règle("R3",[fo("il pleut"),fo("il va pleuvoir")],[é("conseil",sy("rien"))])
proposition("conseil ?")
)";

TEST_F(Transcript, AsksUntilTheGoalIsConcluded)
{
    démarre(parapluie);
    // The two NON rule out R1 and R2, which leaves R3 to conclude "rien". In the transcript ?
    // opens a question, > echoes an answer, = gives a conclusion and a lone dot marks the end.
    // Entering # lists the known values, asked and concluded alike, and still works once the
    // consultation has ended.
    EXPECT_EQ(transcription({"NON", "NON", "#"}), "? Est-ce qu'il pleut ? [OUI|NON|JE NE SAIS PAS]\n"
                                                  "> NON\n"
                                                  "? Est-ce qu'il va pleuvoir ? [OUI|NON|JE NE SAIS PAS]\n"
                                                  "> NON\n"
                                                  "= conseil=rien\n"
                                                  ".\n"
                                                  "> #\n"
                                                  "# il pleut=f\n"
                                                  "# il va pleuvoir=f\n"
                                                  "# conseil=rien\n");
}

TEST_F(Transcript, AFirstAnswerThatSettlesTheGoalEndsTheQuestions)
{
    démarre(parapluie);
    // R1 fires on this one answer, so the dot follows without any question on "il va pleuvoir".
    EXPECT_EQ(transcription({"OUI"}), "? Est-ce qu'il pleut ? [OUI|NON|JE NE SAIS PAS]\n"
                                      "> OUI\n"
                                      "= conseil=parapluie\n"
                                      ".\n");
}

TEST_F(Transcript, AnAnswerThatIsNotOfferedIsRefused)
{
    démarre(parapluie);
    EXPECT_EQ(transcription({"PEUT-ÊTRE"}),
              "? Est-ce qu'il pleut ? [OUI|NON|JE NE SAIS PAS]\n> PEUT-ÊTRE\n?? PEUT-ÊTRE\n");
}

TEST_F(Transcript, TheBaseFileIsNamedInTheTraceBeforeItIsRead)
{
    files.add_file("C:\\Kavel\\test.kv", "ceci n'est pas une base");
    EXPECT_THROW(session.démarre("C:\\Kavel", "test", "C:\\Kavel\\test"), RuntimeError);
    // The trace is searched after the start has thrown, so the line must have been added before
    // the reading failed.
    EXPECT_NE(std::ranges::find(session.traces, "ok existfile C:\\Kavel\\test.kv"), session.traces.end());
}

/// Backward chaining n levels deep: e<n> is concluded from e<n-1>, and so on down to e0, which is asked.
std::string chaîne_de_buts(int n)
{
    // For n = 3 the source asks e0, concludes e1 from e0 and e2 from e1, and sets the goal e2:
    // three goals open at once. For n = 1 there is no rule and the goal e0 is itself asked.
    std::string source = "entité(\"e0\",\"b\",\"d\",[])\n";
    for (int k = 1; k < n; ++k) {
        const std::string e = "e" + std::to_string(k);
        source += "entité(\"" + e + "\",\"b\",\"a\",[])\nrègle(\"R" + e + "\",[vr(\"e" +
                  std::to_string(k - 1) + "\")],[vr(\"" + e + "\")])\n";
    }
    return source + "proposition(\"e" + std::to_string(n - 1) + " ?\")\n";
}

TEST_F(Transcript, EachNestingThatTheBaseControlsTakesItsLimitAndRefusesOneLevelMore)
{
    struct Cas {
        const char* quoi;
        // The largest n that must be accepted; limite + 1 must throw with the code and message
        // given here.
        int limite;
        int code;
        std::string message;
        /// Starts a consultation that opens n levels of the nesting.
        std::function<void(kvtool::Session&, int)> démarre;
    };
    const auto démarre_test = [&](kvtool::Session& s) { s.démarre("C:\\Kavel", "test", "C:\\Kavel\\test"); };
    const Cas cas[] = {
        {"goals pursued one within another", 5, 6300, "raisonnement trop profond",
         [&](kvtool::Session& s, int n) {
             // Lowered before the start, because the start itself pursues the goal and has to
             // throw there. With n = 5 the goals e4 down to e0 just fit; n = 6 adds e5 and goes
             // over.
             s.consultation.profondeur_maximale = 5;
             files.add_file("C:\\Kavel\\test.kv", base_file(chaîne_de_buts(n)));
             démarre_test(s);
         }},
        {"bases called one within another", 16, 6301,
         "trop de sous-expertises appelées les unes dans les autres",
         [&](kvtool::Session& s, int n) {
             // test calls b1, which calls b2, and so on up to b<n>, which asks q.
             const auto appelle = [](int k) {
                 // The rule has no condition, so the call is made during the start, without
                 // waiting for an answer.
                 return "entité(\"fin\",\"b\",\"a\",[])\nrègle(\"R\",[],[as(\"b" + std::to_string(k) +
                        "\")])\n";
             };
             files.add_file("C:\\Kavel\\test.kv", base_file(appelle(1)));
             // With n = 16, b1 to b15 each call the next one and b16 asks q, which makes 16 nested
             // calls. The run with n = 17 then replaces b16 by a base that calls b17, so the files
             // left by the first run do no harm.
             for (int k = 1; k < n; ++k)
                 files.add_file("C:\\Kavel\\b" + std::to_string(k) + ".kv", base_file(appelle(k + 1)));
             files.add_file("C:\\Kavel\\b" + std::to_string(n) + ".kv", base_file(R"(entité("q","b","d",[])
entité("g","b","a",[])
règle("G",[vr("q")],[vr("g")])
proposition("g ?")
)"));
             démarre_test(s);
         }},
        {"proposition files read one within another", 16, 6302,
         "trop de fichiers de propositions lus les uns dans les autres",
         [&](kvtool::Session& s, int n) {
             // n - 1 readings are already open when the start reads one more.
             files.add_file("C:\\Kavel\\p.txt", "a\r\n");
             files.add_file("C:\\Kavel\\test.kv",
                            base_file("entité(\"a\",\"b\",\"d\",[])\nrègle(\"R\",[],[red(\"p.txt\")])\n"));
             // Setting the counter stands in for real nested files. With n = 16 it starts at 15
             // and the reading of p.txt is the sixteenth; with n = 17 it is already at 16 and that
             // reading is refused.
             s.consultation.lectures_de_propositions = n - 1;
             démarre_test(s);
         }},
    };
    for (const Cas& k : cas) {
        // Each run gets a new session, since the lowered depth limit and the preset counter belong
        // to the session's consultation and would otherwise carry over.
        kvtool::Session jusqu_à_la_limite{files, clock, shell, processes};
        EXPECT_NO_THROW(k.démarre(jusqu_à_la_limite, k.limite)) << k.quoi;
        kvtool::Session au_delà{files, clock, shell, processes};
        try {
            k.démarre(au_delà, k.limite + 1);
            // Reached only when the start does not throw; without it a limit that is no longer
            // enforced would pass unnoticed.
            ADD_FAILURE() << k.quoi << ": " << k.limite + 1 << " levels taken";
        } catch (const RuntimeError& erreur) {
            EXPECT_EQ(erreur.code(), k.code) << k.quoi;
            EXPECT_EQ(erreur.message(), k.message) << k.quoi;
        }
    }
}

TEST_F(Transcript, AStartAgainWhileAQuestionIsPendingAsksTheFirstQuestionAgain)
{
    démarre(parapluie);
    // With no answers to give, transcription returns what the start has written, up to the pending
    // question.
    const std::string première = transcription({});
    session.démarre("C:\\Kavel", "test", "C:\\Kavel\\test");
    // Equality rules out both a silent second start and a transcript that holds the question
    // twice.
    EXPECT_EQ(transcription({}), première);
    EXPECT_EQ(première, "? Est-ce qu'il pleut ? [OUI|NON|JE NE SAIS PAS]\n");
}

/// A base whose saved facts are `faits`, after those that its source gives.
std::string base_avec_faits(const std::vector<std::string>& faits)
{
    engine::BaseContents contenu = compiled(R"(entité("a","b","d",[])
entité("x","b","a",[])
règle("R",[vr("a")],[vr("x")])
proposition("x ?"))");
    // The added facts go last, so they meet whatever the source has already set.
    contenu.faits.insert(contenu.faits.end(), faits.begin(), faits.end());
    return engine::encode_base(contenu);
}

TEST_F(Transcript, SavedFactsOfAnyKindAreTakenAndCountsBeyondTheRuleAreRefused)
{
    // The base has a single rule, at rank 0, with a single condition. That is why ndi is accepted
    // below with 1 and refused with 2.
    const std::string règle = engine::texte_de_référence(engine::RègleRef::at_rank(0).number());
    files.add_file("C:\\Kavel\\test.kv",
                   base_avec_faits({"pal", "dictionnaire_arrière(1)", "li(1,\"Titre\",~0)",
                                    "nom_du_se(\"autre\")", "ref_bidon", "ndi(" + règle + ",1)"}));
    session.démarre("C:\\Kavel", "test", "C:\\Kavel\\test");
    ASSERT_TRUE(c().base);
    const auto& mc = c().mémoire.consultation;
    // Only facts without a place of their own end up here, in the order of the file; li and ndi do
    // not appear among them.
    EXPECT_EQ(mc.autres_faits.all(), (std::vector<engine::Nommé>{{"pal"}, {"dictionnaire_arrière(1)"}}));
    EXPECT_EQ(mc.li.size(), 1U);
    // The saved name "autre" is accepted but does not replace this value.
    EXPECT_EQ(mc.nom_du_se, " K.V");
    // Counts beyond the rule, and numbers that no table or line number can be.
    const std::string refusés[] = {"ndi(" + règle + ",2)",
                                   "ndi(" + règle + ",-1)",
                                   "ndi(" + règle + ",2147483647)",
                                   "ndi(" + règle + ",1.5)",
                                   "tf(2147483648,~0)",
                                   "tf(-1e300,~0)",
                                   "tf(1.5,~0)",
                                   "li(1e10,\"Titre\",~0)"};
    // Each fact is loaded alone, so that one refusal cannot hide another fact being accepted.
    // 2147483648 is one more than a signed 32-bit integer can hold.
    for (const std::string& fait : refusés) {
        files.add_file("C:\\Kavel\\test.kv", base_avec_faits({fait}));
        EXPECT_THROW(session.démarre("C:\\Kavel", "test", "C:\\Kavel\\test"), RuntimeError) << fait;
    }
}

/// Saved facts on a small base, written with the references of its records.
class SavedFacts : public Transcript {
protected:
    // The goal x leads to Rx, which needs a first and couleur next. Ry concludes y, which no goal
    // asks for, so a question on b shows that something other than the goal brought Ry forward.
    // The order of the rules matters: the tests take Rx as rank 0 and Ry as rank 1.
    static constexpr std::string_view source = R"(entité("a","b","d",[])
entité("b","b","d",[])
entité("couleur","s","d",[valeurs(["rouge","vert","bleu"])])
entité("x","b","a",[])
entité("y","b","a",[])
règle("Rx",[vr("a"),é("couleur",sy("vert"))],[vr("x")])
règle("Ry",[vr("b")],[vr("y")])
)";

    /// Starts the base, with the goal x or none, after its source's saved facts and then `faits`, in which
    /// {a}, {couleur}, {rouge}... stand for the references of the records of those names.
    void démarre_avec(const std::vector<std::string>& faits, bool avec_but = true)
    {
        démarre_avec(session, faits, avec_but);
    }
    void démarre_avec(kvtool::Session& s, const std::vector<std::string>& faits, bool avec_but,
                      const std::function<void(engine::BaseContents&)>& retouche = {})
    {
        // The contents must be in place before any fact is expanded, because avec_références reads
        // this member. It also keeps its value when the start throws, which lets a test rebuild
        // the text of the refused fact afterwards.
        contenu = compiled(std::string(source) + (avec_but ? "proposition(\"x ?\")\n" : ""));
        if (retouche)
            retouche(contenu);
        // Taken by copy, since the text is moved from and the caller still prints its own list,
        // with the names in braces, when a case fails.
        for (std::string fait : faits)
            contenu.faits.push_back(avec_références(std::move(fait)));
        files.add_file("C:\\Kavel\\test.kv", engine::encode_base(contenu));
        s.démarre("C:\\Kavel", "test", "C:\\Kavel\\test");
    }

    std::string avec_références(std::string fait) const
    {
        const engine::KnowledgeBase base(contenu);
        // Each pass replaces the first name in braces still left and searches again from the
        // beginning, so a fact may hold several.
        for (std::size_t ouvre = fait.find('{'); ouvre != std::string::npos; ouvre = fait.find('{')) {
            const std::size_t ferme = fait.find('}', ouvre);
            const std::string nom = fait.substr(ouvre + 1, ferme - ouvre - 1);
            // Entities are tried first, then symbols, then the two rules, so a name shared by an
            // entity and a symbol gives the entity. A name found nowhere keeps the number 0.
            std::uint32_t numéro = 0;
            if (const auto e = base.entité_nommée(nom))
                numéro = e->number();
            else if (const auto s = std::ranges::find(contenu.symboles, nom); s != contenu.symboles.end())
                numéro = engine::SymboleRef::at_rank(s - contenu.symboles.begin()).number();
            else if (nom == "Rx" || nom == "Ry")
                numéro = engine::RègleRef::at_rank(nom == "Rx" ? 0 : 1).number();
            fait.replace(ouvre, ferme + 1 - ouvre, engine::texte_de_référence(numéro));
        }
        return fait;
    }

    engine::BaseContents contenu;
};

TEST_F(SavedFacts, ThoseThatCarryValuesActAsTheWorkingMemoryWouldHaveThem)
{
    // The target of the deferred call in the last case; its first question, on z, shows that this
    // base was started in place of the goal x.
    files.add_file("C:\\Kavel\\autre.kv", base_file(R"(entité("z","b","d",[])
entité("w","b","a",[])
règle("Rw",[vr("z")],[vr("w")])
proposition("w ?")
)"));
    const std::string question_a = "? Est-ce qu'a ? [OUI|NON|JE NE SAIS PAS]\n";
    const std::string question_couleur = "? Quel est couleur ? [rouge|vert|bleu|JE NE SAIS PAS]\n";
    struct Cas {
        std::vector<std::string> faits;
        bool avec_but;
        std::string début;
    };
    // With the goal x, an unknown a is asked for; a at v lets Rx go on to couleur; a at any other
    // value listed here defeats Rx, and the consultation ends with a dot and no question. The same
    // goes for couleur when it holds a value that is not the symbol "vert".
    const Cas cas[] = {
        {{}, true, question_a},
        // A known value is not asked for, whatever its form: the engine itself may give a boolean a symbol.
        {{"b({a},v,\"i\",~0)"}, true, question_couleur},
        {{"b({a},f,\"i\",~0)"}, true, ".\n"},
        {{"b({a},sy({rouge}),\"c\",~0)"}, true, ".\n"},
        {{"b({a},da(\"1/1/2000\"),\"c\",~0)"}, true, ".\n"},
        {{"b({a},vr({a}),\"c\",~0)"}, true, ".\n"},
        {{"b({a},annulé,\"i\",~0)"}, true, ".\n"},
        {{"b({a},v,\"i\",~0)", "b({couleur},v,\"c\",~0)"}, true, ".\n"},
        {{"b({a},v,\"i\",~0)", "b({couleur},r(3),\"c\",~0)"}, true, ".\n"},
        // A difference excludes its value from the answers offered.
        {{"b({a},v,\"i\",~0)", "ds({couleur},sy({rouge}),{Rx})"},
         true,
         "? Quel est couleur ? [vert|bleu|JE NE SAIS PAS]\n"},
        // A contradiction is shown before anything is asked.
        {{"contradiction({a},v,\"i\",~0,f,\"c\",{Rx})"}, true, "! Contradiction: "},
        // A rule offered to forward selection is taken up first.
        {{}, false, ".\n"},
        {{"select({Ry},1)"}, false, "? Est-ce que b ? [OUI|NON|JE NE SAIS PAS]\n"},
        // An ended consultation asks nothing more, unless a proposition sets a goal again.
        {{"fin_de_consultation", "select({Ry},1)"}, false, ".\n"},
        {{"fin_de_consultation"}, true, question_a},
        {{"fin_de_consultation_provoquée"}, true, ".\n"},
        {{"fin_de_consultation_provoquée_différée"}, true, ".\n"},
        // A call that had to wait is made at the start.
        {{"faire_appel_expertise_différé(\"autre\")"}, true, "? Est-ce que z ? [OUI|NON|JE NE SAIS PAS]\n"},
    };
    for (const Cas& k : cas) {
        kvtool::Session seule{files, clock, shell, processes};
        try {
            démarre_avec(seule, k.faits, k.avec_but);
        } catch (const RuntimeError& erreur) {
            ADD_FAILURE() << ::testing::PrintToString(k.faits) << ": " << erreur.message();
            // After a failed start there is no transcript worth comparing, so the loop goes on to
            // the next case.
            continue;
        }
        const std::string suite = seule.transcription({});
        // Only the beginning is compared, because a contradiction goes on with details that the
        // table does not spell out.
        EXPECT_TRUE(suite.starts_with(k.début)) << ::testing::PrintToString(k.faits) << "\n" << suite;
    }
}

TEST_F(SavedFacts, AnEntityWaitingForForwardChainingHasItsRulesTriedAtTheStart)
{
    // The base was saved with b known and Ry ready to fire, but not among the rules that fire at any start.
    const auto ry_prête = [](engine::BaseContents& contenu) {
        // Index 1 is Ry. Its only condition is on b, which the saved fact makes known, so no
        // unknown is left in the first counter. The case without a waiting fact shows that these
        // counters alone do not make Ry fire.
        contenu.règles[1].compteurs.inconnues = 0;
        contenu.règles[1].compteurs.inconnues_dm = 1;
    };
    const std::string question_a = "? Est-ce qu'a ? [OUI|NON|JE NE SAIS PAS]\n";
    // The first case is the control: b is known, yet y is not concluded and the goal's question
    // comes at once. Either waiting fact must bring out y before that question.
    const std::pair<std::string, std::string> cas[] = {
        {"", question_a},
        {"entité_chainage_avant_pur({b})", "= y\n" + question_a},
        {"code_avant_retardé({b})", "= y\n" + question_a},
    };
    for (const auto& [attente, début] : cas) {
        kvtool::Session seule{files, clock, shell, processes};
        std::vector<std::string> faits{"b({b},v,\"i\",~0)"};
        // An empty text is not a fact, so the control case adds nothing after the value of b.
        if (!attente.empty())
            faits.push_back(attente);
        démarre_avec(seule, faits, true, ry_prête);
        EXPECT_EQ(seule.transcription({}), début) << attente;
    }
}

TEST_F(Transcript, AStartAfterADeclaredRestartDoesNotEndWhenTheEndCodeIsConcluded)
{
    const std::string source = R"(entité("a","b","d",[])
entité("b","b","d",[])
entité("g","b","a",[])
entité("FIN DE CONSULTATION","b","a",[])
règle("Rg",[vr("a"),vr("b")],[vr("g")])
règle("Rf",[vr("a")],[vr("FIN DE CONSULTATION")])
proposition("g ?")
)";
    démarre(source);
    // OUI makes a true, which is enough for Rf. The end code is concluded and the consultation
    // stops, although Rg still lacks b.
    EXPECT_THAT(transcription({"OUI"}), ::testing::EndsWith("> OUI\n= FIN DE CONSULTATION\n.\n"));
    // No deduction line is written while a restart is declared, and so the end code ends nothing.
    engine::BaseContents redémarrée = compiled(source);
    redémarrée.faits.emplace_back("réinitialisation_auto(\"\",[],[])");
    files.add_file("C:\\Kavel\\test.kv", engine::encode_base(redémarrée));
    session.démarre("C:\\Kavel", "test", "C:\\Kavel\\test");
    // The same answer still shows the end code as concluded, but no dot follows: the goal g stays
    // open and Rg asks for b.
    EXPECT_THAT(transcription({"OUI"}), ::testing::EndsWith("> OUI\n= FIN DE CONSULTATION\n"
                                                            "? Est-ce que b ? [OUI|NON|JE NE SAIS PAS]\n"));
}

TEST_F(SavedFacts, ThoseThatTheRevisionOfAnswersAndTheProceduresReadAreKept)
{
    démarre_avec({"dic({a},{Rx})", "réponse_indéterminée({couleur})", "procédure_déclenchée_une_fois(\"P\")",
                  "réinitialisation_auto(\"R\",[\"t\",{a}],[{x}])"});
    const auto& mc = c().mémoire.consultation;
    EXPECT_EQ(mc.dic.all(), (std::vector<engine::EntitéRègle>{{entité("a"), engine::RègleRef::at_rank(0)}}));
    EXPECT_EQ(mc.réponse_indéterminée.all(), (std::vector<engine::SurEntité>{{entité("couleur")}}));
    EXPECT_EQ(mc.procédure_déclenchée_une_fois.all(), (std::vector<engine::Nommé>{{"P"}}));
    // The first list may mix texts and entities, here "t" and a, while the second holds entities;
    // both must come back in the order saved.
    EXPECT_EQ(mc.réinitialisation_auto.all(),
              (std::vector<engine::Réinitialisation>{{"R", {std::string("t"), entité("a")}, {entité("x")}}}));
    // Each of the four facts has gone to its own table, and none was set aside as an unrecognised
    // one.
    EXPECT_TRUE(mc.autres_faits.empty());

    // The procedure that ran before the save does not run again; one that never ran still does.
    const auto lancements = [&](const std::string& nom) {
        // Remembers where the trace stands, so that only launches made by this call are counted
        // and not those of an earlier one.
        const auto avant = static_cast<std::ptrdiff_t>(session.traces.size());
        // The call reports success in both cases, so a skipped procedure can be told from a
        // launched one only by the trace and the parameter file.
        EXPECT_TRUE(engine::déclenche_conclusions1_proc(c(), engine::ref_bidon, {nom, {}, {}})) << nom;
        return std::ranges::count(session.traces.begin() + avant, session.traces.end(), "Proced0=" + nom);
    };
    EXPECT_EQ(lancements("P"), 0);
    // This must be checked before Q is launched, because Q writes the same file.
    EXPECT_FALSE(files.exists("C:\\Kavel\\param.don")) << "P wrote its parameters";
    EXPECT_EQ(lancements("Q"), 1);
    EXPECT_TRUE(files.exists("C:\\Kavel\\param.don"));
}

TEST_F(SavedFacts, ThoseWhoseValuesTheBaseCannotHoldAreRefused)
{
    // One bad field is enough to refuse a fact whose other fields are sound. fin_de_consultation
    // is accepted bare in another test and refused here with an argument; ds is accepted with {Rx}
    // and refused here without its last field.
    const std::string refusés[] = {
        "b({a},v,\"x\",~0)", // no such origin
        "b({a},v,i,~0)",
        "b(~99999,v,\"i\",~0)",             // no such entity
        "b({a},v,\"i\",~99999)",            // no such rule
        "b({couleur},sy(~99999),\"i\",~0)", // no such symbol
        "b({a},v,\"i\")",                   // a field missing
        "ds({couleur},r(3),~0)",            // a difference is symbolic
        "ds({couleur},sy({rouge}))",
        "contradiction({a},v,\"i\",~0,f,\"c\")",
        "contradiction({a},v,\"i\",~0,pas_une_forme,\"c\",~0)",
        "select(~99999,1)",
        "select({Rx},1.5)",
        "t0({Rx},{x},sy(~99999))",
        "lmr([t({Rx},{x},v,2147483648)])",
        "porque([p({Rx},{x})])",
        "porque(p({Rx},{x},v))",
        "dic(~99999,{Rx})",
        "dic({a},~99999)",
        "code_avant_retardé(~99999)",
        "entité_chainage_avant_pur(\"a\")",
        "réponse_indéterminée(\"a\")",
        "faire_appel_expertise_différé(autre)",
        "procédure_déclenchée_une_fois(~0)",
        "réinitialisation_auto(\"\",[~99999],[])",
        "réinitialisation_auto(\"\",[],[\"x\"])",
        "fin_de_consultation(1)",
    };
    for (const std::string& fait : refusés) {
        try {
            démarre_avec({fait});
            ADD_FAILURE() << fait << " taken";
        } catch (const RuntimeError& erreur) {
            EXPECT_EQ(erreur.code(), 6151) << fait;
            // The message quotes the fact as it stands in the file, with references in place of
            // the names in braces, so the expected text goes through the same replacement.
            EXPECT_EQ(erreur.message(), "C:\\Kavel\\test.kv: fait invalide: " + avec_références(fait));
        }
    }
}

} // namespace
} // namespace kavel::testing
