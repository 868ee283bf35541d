#include "tests/engine/engine_fixture.h"

#include "engine/engine.h"
#include "engine/procedures/dialog_layout.h"
#include "engine/procedures/procedures.h"

#include <algorithm>

// Procedure conclusions: the files exchanged with an outside procedure, what runs once, and the built-in
// commands of the bridge.

namespace kavel::testing {
namespace {

using engine::Valeur;

class Procedures : public Consultation {
protected:
    /// The developer's trace lines of the procedures tried.
    std::vector<std::string> traces_des_procédures() const
    {
        std::vector<std::string> lignes;
        for (const std::string& ligne : session.traces)
            if (ligne.starts_with("Proced") || ligne.starts_with("déclenche_conclusions1_proc"))
                lignes.push_back(ligne);
        return lignes;
    }
};

constexpr std::string_view base_procédures = R"(
entité("go","b","d",[])
entité("couleur","s","d",[valeurs(["rouge","vert"])])
entité("taille","r","d",[])
entité("fait","b","a",[])
entité("rien","b","d",[])
règle("R1",[vr("go")],[é("couleur",sy("rouge")),proc("Calcul",["texte",y("couleur"),y("rien")],["taille","fait","rien"])])
proposition("fait ?")
)";

TEST_F(Procedures, AnOutsideProcedureWritesItsParametersAndReadsItsResults)
{
    files.add_file("C:\\Kavel\\param.res", "  3.5  \r\nTRUE\r\n");
    démarre(base_procédures);
    ASSERT_TRUE(session.répond("OUI"));
    EXPECT_EQ(files.read("C:\\Kavel\\param.don"), "texte\r\nrouge\r\nINCONNU\r\n");
    auto connues = session.valeurs_connues();
    EXPECT_EQ(connues, (std::vector<std::string>{"# go=v", "# couleur=rouge", "# taille=3.5", "# fait=v"}));
    EXPECT_EQ(traces_des_procédures(), (std::vector<std::string>{"Proced0=Calcul"}));
}

TEST_F(Procedures, ResultsThatAreNoPlainNumberGiveNothingAndUseUpTheirLine)
{
    for (const char* ligne : {"nan", "inf", "0x10", "1e999", "\t3.5", "3.5x"}) {
        files.add_file("C:\\Kavel\\param.res", std::string(ligne) + "\r\nTRUE\r\n");
        démarre(base_procédures);
        ASSERT_TRUE(session.répond("OUI"));
        EXPECT_EQ(session.valeurs_connues(),
                  (std::vector<std::string>{"# go=v", "# couleur=rouge", "# fait=v"}))
            << ligne;
    }
}

TEST_F(Procedures, ADocumentIsOpenedByTheShellAndTheQuestionOnShowStays)
{
    démarre(base_procédures);
    ASSERT_FALSE(c().mémoire.assistant.question_à_poser.empty());
    for (const char* chemin : {"C:\\Mes docs\\lettre.txt", "C:\\Mes docs", "https://fr.wikipedia.org/"})
        EXPECT_TRUE(engine::déclenche_conclusions1_proc(
            c(), engine::ref_bidon, {std::string(" \"ouverturefichier ") + chemin, {}, {}}));
    // What the shell answers changes nothing.
    shell.result = os::ShellResult::no_association;
    EXPECT_TRUE(engine::déclenche_conclusions1_proc(c(), engine::ref_bidon,
                                                    {" \"ouverturefichier C:\\inconnu.xyz", {}, {}}));
    EXPECT_EQ(shell.opened, (std::vector<std::string>{"C:\\Mes docs\\lettre.txt", "C:\\Mes docs",
                                                      "https://fr.wikipedia.org/", "C:\\inconnu.xyz"}));
    EXPECT_TRUE(session.documents.empty());
    EXPECT_TRUE(processes.started.empty());
    EXPECT_FALSE(c().mémoire.assistant.question_à_poser.empty());
}

TEST_F(Procedures, AMissingResultsFileIsCreatedEmptyAndGivesNothing)
{
    démarre(base_procédures);
    ASSERT_TRUE(session.répond("OUI"));
    EXPECT_TRUE(files.exists("C:\\Kavel\\param.res"));
    EXPECT_EQ(session.valeurs_connues(), (std::vector<std::string>{"# go=v", "# couleur=rouge"}));
}

TEST_F(Procedures, ProceduresWithoutParametersRunOnceExceptDelayedAndVisual)
{
    démarre(R"(
entité("a","b","d",[])
entité("b","b","d",[])
règle("R1",[vr("a")],[proc("Une fois",[],[]),proc("# Chaque fois",[],[]),proc("VISU x",[],[])])
règle("R2",[vr("b")],[proc("Une fois",[],[]),proc("# Chaque fois",[],[]),proc("VISU x",[],[])])
)");
    const engine::Procédure une{"Une fois", {}, {}}, chaque{"# Chaque fois", {}, {}}, visu{"VISU x", {}, {}};
    for (int tour = 0; tour < 2; ++tour) {
        files.remove("C:\\Kavel\\param.don");
        EXPECT_TRUE(engine::déclenche_conclusions1_proc(c(), engine::ref_bidon, une));
        EXPECT_EQ(files.exists("C:\\Kavel\\param.don"), tour == 0) << tour;
        for (const auto& p : {chaque, visu}) {
            files.remove("C:\\Kavel\\param.don");
            EXPECT_TRUE(engine::déclenche_conclusions1_proc(c(), engine::ref_bidon, p));
            EXPECT_TRUE(files.exists("C:\\Kavel\\param.don")) << p.nom;
        }
    }
}

TEST_F(Procedures, AMarkerGluedToTheNameIsATokenOfItsOwn)
{
    files.add_file("C:\\Kavel\\kv.trd", std::string(messages_de_test) + "wxy(1022,\"Appel différé de\",0)\n");
    démarre(R"(
entité("a","b","d",[])
)");
    EXPECT_TRUE(engine::déclenche_conclusions1_proc(c(), engine::ref_bidon, {"#Rappel", {}, {}}));
    // The blanks after the marker stay in the command.
    EXPECT_TRUE(engine::déclenche_conclusions1_proc(c(), engine::ref_bidon, {"# Rappel", {}, {}}));
    EXPECT_EQ(session.commentaires,
              (std::vector<std::string>{"Appel différé de RAPPEL", "Appel différé de  RAPPEL"}));

    const auto& vue = c().mémoire.consultation.dernière_procédure_visu;
    EXPECT_TRUE(engine::déclenche_conclusions1_proc(c(), engine::ref_bidon, {"VISU", {}, {}}));
    EXPECT_FALSE(vue);
    const engine::Procédure montrée{"visu  Carte", {"texte"}, {}};
    EXPECT_TRUE(engine::déclenche_conclusions1_proc(c(), engine::ref_bidon, montrée));
    ASSERT_TRUE(vue);
    EXPECT_EQ(vue->nom, montrée.nom);
    EXPECT_EQ(vue->paramètres, montrée.paramètres);
}

TEST_F(Procedures, BuiltInCommandsAnswerFromTheirTable)
{
    files.add_drive('D', os::DriveType::cdrom);
    files.add_file("D:\\TRACK01.CDA");
    files.add_file("C:\\Jeux\\Vieux\\Solitaire.exe");
    files.add_link("C:\\Boucle", "C:\\");
    shell.files_to_choose = {"A:\\lettre.txt"};
    struct Cas {
        std::string commande;
        std::string réponse;
    };
    const Cas cas[] = {
        {"MYSTERE#[]#", ""},
        {"WINWORD#[X]#", ""},
        {"CONCAT#[D,,dir\\file]#", "D:\\dir\\file"},
        {"CONCAT#[D]#", ""},
        {"CHERCHE LOGICIEL#[C,,solitaire.exe]#", "OUI"},
        {"CHERCHE LOGICIEL#[C,,absent.exe]#", "NON"},
        {"CHERCHE LOGICIEL#[C]#", "NON"},
        {"TYPEDESOFT#[C:\\JEU.EXE]#", "exécutable"},
        {"TYPEDESOFT#[c:\\jeu.exe]#", "fichier"},
        {"TYPEDESOFT#[c:\\lettre.txt]#", "fichier"},
        {"CDOK#[]#", "D"},
        {"DISQUETTEOK#[]#", "pas de disquette"},
        {"DISQUETTE#[A]#", "A:\\lettre.txt"},
        {"DISQUETTE#[A]#", "inconnu"},
        {"DANSREP#[C:\\]#", ""},
    };
    for (const Cas& k : cas)
        EXPECT_EQ(engine::passNubaInterne(c(), k.commande), k.réponse) << k.commande;
    ASSERT_EQ(shell.dialogs.size(), 3u);
    EXPECT_EQ(shell.dialogs[0].folder, "A:\\");
}

TEST_F(Procedures, ProgramsFoundOnTheDiskStartDirectlyWithTheirArgumentQuoted)
{
    files.add_file("C:\\Program Files\\Windows\\EXPLORER.EXE");
    ASSERT_EQ(engine::passNubaInterne(c(), "EXPLORATEUR#[D]#"), "");
    ASSERT_EQ(processes.ran.size(), 1u);
    EXPECT_EQ(processes.ran[0].program, "c:\\Program Files\\Windows\\EXPLORER.EXE");
    EXPECT_EQ(processes.ran[0].parameters, "D:\\");
    // Whatever the value, it stays one argument of the program.
    EXPECT_EQ(engine::passNubaInterne(c(), "EXPLORATEUR#[C & calc]#"), "");
    ASSERT_EQ(processes.ran.size(), 2u);
    EXPECT_EQ(processes.ran[1].parameters, os::quoted("C & calc:\\"));
    EXPECT_TRUE(processes.interpreted.empty());
    // The program shows its first window as it chooses.
    EXPECT_EQ(processes.ran[0].show, os::Show::program_default);
}

TEST_F(Procedures, ACommandLineThatStartsWithAProgramIsStartedAsItStands)
{
    files.add_file("C:\\Jeux\\Solitaire.exe");
    for (const char* ligne : {"C:\\Jeux\\Solitaire.exe /x", "C:\\Jeux\\Absent.exe /x", "dir /w"})
        EXPECT_EQ(engine::passNubaInterne(c(), "EXECUTER#[" + std::string(ligne) + "]#"), "");
    ASSERT_EQ(processes.ran.size(), 1u);
    EXPECT_EQ(processes.ran[0].program, "C:\\Jeux\\Solitaire.exe");
    EXPECT_EQ(processes.ran[0].parameters, "/x");
    EXPECT_EQ(processes.ran[0].show, os::Show::program_default);
    EXPECT_EQ(processes.interpreted, (std::vector<std::string>{"C:\\Jeux\\Absent.exe /x", "dir /w"}));
}

TEST_F(Procedures, ARestartStopsTheFiringAndWaitsUntilItHasUnwound)
{
    démarre(R"(
entité("go","b","d",[])
entité("après","b","a",[])
entité("fin","b","a",[])
règle("R1",[vr("go")],[proc("Réinitialiser",[],[]),vr("après")])
règle("R2",[vr("après")],[vr("fin")])
proposition("fin ?")
)");
    ASSERT_TRUE(session.répond("OUI"));
    EXPECT_TRUE(c().réinitialisation_demandée);
    EXPECT_EQ(session.valeurs_connues(), (std::vector<std::string>{"# go=v"}))
        << "nothing of the old consultation runs once the restart is asked";
    EXPECT_FALSE(engine::réinitialisation_différée(c())) << "this host cannot restart";
    EXPECT_FALSE(c().réinitialisation_demandée);
    EXPECT_FALSE(engine::réinitialisation_différée(c()));
}

TEST_F(Procedures, StartRequestsAreRecordedForTheShell)
{
    démarre(base_procédures);
    EXPECT_EQ(engine::passNubaInterne(c(), "RORAVEZUE ARBRE#[]#"), "");
    EXPECT_EQ(engine::passNubaInterne(c(), "LANCER CALC.EXE#[]#"), "");
    EXPECT_EQ(engine::passNubaInterne(c(), "RORAVEZUE#[X]#"), "");
    EXPECT_EQ(c().mémoire.assistant.exécution_sans_ppasr.find_all([](const auto&) { return true; }),
              (std::vector<engine::ExécutionDemandée>{{"RORAVEZU.EXE", " ARBRE"}, {"CALC.EXE", ""}}));
    EXPECT_TRUE(c().mémoire.interruption_consultation);
}

TEST_F(Procedures, ABridgeAnswerBecomesTheValueOfItsResultEntity)
{
    files.add_file("C:\\Kavel\\param.res", "3.5\r\n");
    démarre(R"(
entité("go","b","d",[])
entité("lecteur","s","d",[valeurs(["D"])])
entité("chemin","s","i",[])
entité("fait","b","a",[])
règle("R1",[vr("go")],[é("lecteur",sy("D")),proc(" \"PONTNUBA{concat}",[y("lecteur"),y("lecteur")],["chemin"])])
règle("R2",[vr("go"),é("chemin",sy("D:\\D"))],[vr("fait")])
proposition("fait ?")
)");
    ASSERT_TRUE(session.répond("OUI"));
    EXPECT_EQ(session.valeurs_connues(),
              (std::vector<std::string>{"# go=v", "# lecteur=D", "# chemin=D:\\D", "# fait=v"}));
    EXPECT_EQ(traces_des_procédures(),
              (std::vector<std::string>{"Proced0= \"PONTNUBA{concat}", "Proced1=CONCAT}", "Proced2=CONCAT",
                                        "déclenche_conclusions1_proc_dll_suite  \"PONTNUBA{concat} ## "
                                        "CONCAT#[D,,D]#"}));
}

TEST_F(Procedures, ABridgeCommandWithNoWordAnswersTheEmptyText)
{
    // Not an outside procedure: no parameter file is written and a stale answer file is not read.
    files.add_file("C:\\Kavel\\param.res", "bleu\r\n");
    démarre(R"(
entité("go","b","d",[])
entité("r","s","i",[])
règle("R1",[vr("go")],[proc(" \"PONTNUBA{}",[],["r"])])
proposition("r ?")
)");
    ASSERT_TRUE(session.répond("OUI"));
    EXPECT_EQ(session.valeurs_connues(), (std::vector<std::string>{"# go=v", "# r="}));
    EXPECT_FALSE(files.exists("C:\\Kavel\\param.don"));
}

TEST_F(Procedures, CommentProceduresHandTheirTextToSpeech)
{
    démarre(R"(
entité("couleur","s","d",[valeurs(["rouge","vert"]),
    commentaire_valeur(sy("vert"),["Vert, comme "]),
    commentaire_valeur(vide,["La couleur est ",valeur,". "])])
entité("taille","r","d",[commentaire_valeur(vide,["Taille ",valeur])])
entité("sans","b","d",[])
)");
    const auto couleur = *c().base->entité_nommée("couleur"), taille = *c().base->entité_nommée("taille");
    const auto sans = *c().base->entité_nommée("sans");
    engine::insère_base(c(), couleur, Valeur::sy(c().base->symbole("rouge")), engine::Origine::c,
                        engine::ref_bidon);
    engine::insère_base(c(), taille, Valeur::r(3.5), engine::Origine::c, engine::ref_bidon);
    session.commentaires.clear();

    EXPECT_TRUE(
        engine::déclenche_conclusions1_proc(c(), engine::ref_bidon, {"VESKAFF", {"Bonjour", couleur}, {}}));
    EXPECT_TRUE(engine::déclenche_conclusions1_proc(c(), engine::ref_bidon,
                                                    {"@NUBAAFF", {couleur, sans, taille}, {}}));
    EXPECT_EQ(session.commentaires,
              (std::vector<std::string>{"Bonjour\nrouge", "La couleur est rouge. Taille 3.5"}));
    EXPECT_EQ(files.read("C:\\Kavel\\commenta.txt"), "La couleur est rouge. Taille 3.5");

    // Without a value to word, the grouped comment is an outside procedure after all.
    EXPECT_TRUE(
        engine::déclenche_conclusions1_proc(c(), engine::ref_bidon, {"VESKAFF", {"Bonjour", sans}, {}}));
    EXPECT_EQ(session.commentaires.size(), 2u);
    EXPECT_EQ(files.read("C:\\Kavel\\param.don"), "Bonjour\r\nINCONNU\r\n");
}

TEST_F(Procedures, AProgramIsStartedFromItsFolderOrFromWhereItWasFound)
{
    files.add_drive('C', os::DriveType::fixed);
    files.add_file("C:\\Apps\\JEU.EXE");
    EXPECT_TRUE(engine::kavel_exécute(c(), "C:\\Jeux\\Jeu.exe /x"));
    EXPECT_TRUE(engine::kavel_exécute(c(), "jeu.exe /x"));
    EXPECT_TRUE(engine::kavel_exécute(c(), "jeu.exe /x"));
    ASSERT_EQ(processes.started.size(), 3u);
    EXPECT_EQ(processes.started[0].program, "C:\\JEUX\\JEU.EXE");
    EXPECT_EQ(processes.started[0].parameters, "/X");
    EXPECT_EQ(processes.started[1].program, "C:\\Apps\\JEU.EXE");
    EXPECT_EQ(processes.started[2], processes.started[1]);
    EXPECT_EQ(c().mémoire.exec_mem.find_all([](const auto&) { return true; }),
              (std::vector<engine::ProgrammeTrouvé>{{"jeu.exe /x", "C:\\Apps\\JEU.EXE /X"}}));
    c().mémoire.exec_mem.append({"notes", "C:\\Docs\\notes.txt"});
    EXPECT_TRUE(engine::kavel_exécute(c(), "notes"));
    EXPECT_EQ(session.documents, (std::vector<std::string>{"C:\\Docs\\notes.txt"}));
    session.phrases.clear();
    EXPECT_FALSE(engine::kavel_exécute(c(), "absent.exe"));
    EXPECT_EQ(session.phrases, (std::vector<std::string>{"Désolée, je ne trouve pas le logiciel."}));
}

TEST_F(Procedures, TheLibraryProgramAlreadyRunningWithACommandLineIsBroughtToTheFront)
{
    session.fenêtres = {"Bloc-notes", "C:\\KAVEL\\FOLVKAVEL.EXE &&&&& 1", "C:\\KAVEL\\FOLVKAVEL.EXE &&&&& 2"};
    session.fenêtres_fermées = {"C:\\KAVEL\\FOLVKAVEL.EXE &&&&& 1"};
    EXPECT_TRUE(engine::kavel_exécute(c(), "C:\\Kavel\\folvkavel.exe &&&&&"));
    EXPECT_EQ(session.fenêtres_activées, (std::vector<std::string>{"C:\\KAVEL\\FOLVKAVEL.EXE &&&&& 2"}));
    EXPECT_TRUE(processes.started.empty());

    // The comparison keeps the case: written otherwise, the command starts the program again.
    session.fenêtres_activées.clear();
    EXPECT_TRUE(engine::kavel_exécute(c(), "C:\\Kavel\\FOLVKAVEL.EXE &&&&&"));
    EXPECT_TRUE(session.fenêtres_activées.empty());
    ASSERT_EQ(processes.started.size(), 1u);
    EXPECT_EQ(processes.started[0].program, "C:\\KAVEL\\FOLVKAVEL.EXE");
    EXPECT_EQ(processes.started[0].parameters, "&&&&&");
}

class InternalDialog : public Consultation {
protected:
    InternalDialog()
    {
        files.add_file("C:\\Kavel\\kv.trd", std::string(messages_de_test) + "wxy(189,\"Procédure\",0)\n"
                                                                            "wxy(1200,\"Annuler\",0)\n"
                                                                            "wxy(1202,\"Valider\",0)\n");
        démarre(R"(
entité("x","b","d",[])
entité("nom","s","d",[])
entité("âge","r","d",[])
entité("ok","b","d",[])
entité("couleur","s","d",[valeurs(["rouge","vert"])])
)");
        engine::insère_base(c(), entité("x"), Valeur::v(), engine::Origine::c, engine::ref_bidon);
    }
    engine::Procédure procédure()
    {
        return {"\xF9"
                "fiche",
                {entité("x")},
                {entité("nom"), entité("âge"), entité("ok"), entité("couleur")}};
    }
};

TEST_F(InternalDialog, DescribesTheKnownParametersAndTheEntitiesToAskFor)
{
    const auto dialogue = engine::description_du_dialogue(c(), procédure());
    ASSERT_TRUE(dialogue);
    EXPECT_EQ(dialogue->titre, "Procédure FICHE");
    EXPECT_EQ(dialogue->informations,
              (std::vector<engine::InformationDuDialogue>{{.libellé = "x", .valeur = "OUI", .largeur = 38}}));
    ASSERT_EQ(dialogue->champs.size(), 4u);
    EXPECT_EQ(dialogue->champs[0].genre, engine::GenreQuestion::symbolique);
    EXPECT_TRUE(dialogue->champs[0].choix.empty());
    EXPECT_EQ(dialogue->champs[1].genre, engine::GenreQuestion::réelle);
    EXPECT_EQ(dialogue->champs[2].choix, (std::vector<std::string>{"OUI", "NON"}));
    EXPECT_EQ(dialogue->champs[3].choix, (std::vector<std::string>{"rouge", "vert"}));
    EXPECT_EQ(dialogue->confirmer, "Valider");

    engine::Procédure texte = procédure();
    texte.paramètres = {std::string("un texte")};
    EXPECT_FALSE(engine::description_du_dialogue(c(), texte));
    texte.paramètres = {entité("ok")};
    EXPECT_FALSE(engine::description_du_dialogue(c(), texte)) << "a parameter without value";
}

TEST_F(InternalDialog, StoresWhatReadsAsAValueAndATypedTextIsTheSameSymbolAgain)
{
    const std::size_t symboles = c().base->contents().symboles.size();
    engine::stocke_résultats(c(), procédure(),
                             {{.texte = "rouge"}, {.texte = "12,5"}, {.choisi = 0}, {.choisi = 1}});
    EXPECT_EQ(session.valeurs_connues(),
              (std::vector<std::string>{"# x=v", "# nom=rouge", "# ok=v", "# couleur=vert"}));
    EXPECT_EQ(c().base->contents().symboles.size(), symboles) << "rouge was already a symbol of the base";
    EXPECT_TRUE(c().mémoire.consultation.contradiction.empty());
}

TEST_F(InternalDialog, AListAnswersByTheLineChosenAndNothingChosenStoresNothing)
{
    // The list's lines are the texts of the values; the line chosen, not its text, names the value.
    engine::stocke_résultats(c(), procédure(),
                             {{.texte = "x"}, {.texte = " 3 "}, {}, {.choisi = 0, .texte = "vert"}});
    EXPECT_EQ(session.valeurs_connues(),
              (std::vector<std::string>{"# x=v", "# nom=x", "# âge=3", "# couleur=rouge"}));
    engine::stocke_résultats(c(), procédure(), {{}, {}, {.choisi = 2}, {.choisi = 2}});
    EXPECT_EQ(session.valeurs_connues().size(), 4u) << "a line that the list does not have";
}

TEST(DialogLayout, PlacesTheKnownValuesTheLineTheButtonsAndTheInputs)
{
    using engine::GenreQuestion;
    const engine::DialogueProcédure d{
        .titre = "Saisie de FICHE",
        .informations = {{.libellé = "x", .valeur = "OUI", .largeur = 38},
                         {.libellé = "y", .valeur = "2.5", .largeur = 51}},
        .champs = {{.libellé = "oui", .genre = GenreQuestion::booléenne, .choix = {"OUI", "NON"}},
                   {.libellé = "couleur",
                    .genre = GenreQuestion::symbolique,
                    .choix = {"rouge", "vert", "bleu"}},
                   {.libellé = "nom", .genre = GenreQuestion::symbolique}},
        .confirmer = "Valider",
        .annuler = "Annuler"};
    const auto l = engine::disposition_du_dialogue(d);
    EXPECT_EQ(l.cadre, (os::Rect{5, 15, 350, 121}));
    std::vector<std::pair<int, os::Rect>> placés;
    for (const auto& é : l.éléments)
        placés.emplace_back(é.identifiant, é.rectangle);
    const std::vector<std::pair<int, os::Rect>> attendus{
        {0, {5, 5, 190, 13}},       {0, {193, 3, 231, 13}},    {0, {5, 18, 190, 26}},
        {0, {193, 16, 244, 26}},    {0, {0, 31, 395, 32}},     {101, {43, 86, 142, 101}},
        {102, {192, 86, 291, 101}}, {10, {5, 38, 186, 46}},    {501, {193, 36, 231, 74}},
        {10, {5, 52, 186, 60}},     {502, {193, 50, 333, 94}}, {10, {5, 66, 186, 74}},
        {503, {193, 64, 343, 74}}};
    EXPECT_EQ(placés, attendus);
    EXPECT_EQ(l.éléments[5].texte, "Valider");
    EXPECT_EQ(l.éléments[10].choix, (std::vector<std::string>{"rouge", "vert", "bleu"}));
    EXPECT_EQ(l.éléments[12].genre, engine::GenreÉlément::saisie);

    // A lone number: the line at the top, the buttons below its one row.
    const auto seul = engine::disposition_du_dialogue(
        {.champs = {{.libellé = "âge", .genre = GenreQuestion::réelle}}, .confirmer = "V", .annuler = "A"});
    EXPECT_EQ(seul.cadre.bottom, 69);
    EXPECT_EQ(seul.éléments.back().rectangle, (os::Rect{193, 10, 242, 20}));
    EXPECT_EQ(seul.éléments[1].rectangle.top, 34);
}

TEST(DialogLayout, KeepsTheButtonsBelowTheLastOfManyRows)
{
    for (const int m : {15, 16, 30}) {
        const engine::DialogueProcédure d{
            .champs = std::vector<engine::ChampDuDialogue>(
                static_cast<std::size_t>(m), {.libellé = "n", .genre = engine::GenreQuestion::réelle})};
        const auto l = engine::disposition_du_dialogue(d);
        const int boutons = l.éléments[1].rectangle.top;
        EXPECT_GE(boutons, l.éléments.back().rectangle.bottom) << m;
        if (m == 15) {
            EXPECT_EQ(boutons, 5 + 13 * 15 + 16) << "unchanged up to fifteen rows";
        }
    }
}

} // namespace
} // namespace kavel::testing
