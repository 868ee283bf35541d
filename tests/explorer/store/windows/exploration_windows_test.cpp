// The first exploration and an update on the machine itself: real shortcuts, folders and .url files.
#include "explorer/store/update.h"
#include "platform/facts/fact_file.h"
#include "platform/win32/handle.h"
#include "platform/win32/machine.h"
#include "platform/win32/wide.h"
#include "tests/explorer/store/store_fixture.h"

#include <windows.h>

#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace kavel::store::testing {
namespace {

namespace fs = std::filesystem;
using win32::narrow;
using win32::widen;

// Creates the folder if the account does not have it yet. A failure is recorded without ending the
// test, as the ASSERT macros cannot be used in a function that returns a value.
std::string special_folder(int csidl)
{
    wchar_t path[MAX_PATH] = {};
    EXPECT_TRUE(
        SUCCEEDED(SHGetFolderPathW(nullptr, csidl | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT, path)));
    return narrow(path);
}

void write_file(const std::string& path, std::string_view bytes)
{
    // Opening a stream does not create missing folders, so the parents come first.
    fs::create_directories(fs::path(widen(path)).parent_path());
    // Binary mode keeps "\r\n" as given; text mode would write "\r\r\n". The stream is a
    // temporary, closed at the end of the statement, so the file is complete when the function
    // returns.
    std::ofstream(fs::path(widen(path)), std::ios::binary) << bytes;
}

// A failed ASSERT leaves only this function. The calling test goes on, marked as failed and
// without its shortcut.
void make_shortcut(const std::string& path, const std::string& target, const std::string& working_folder)
{
    fs::create_directories(fs::path(widen(path)).parent_path());
    // Declared before the two interface pointers so that it is destroyed after them: they must be
    // released while COM is still up.
    win32::ComScope com;
    win32::ComPtr<IShellLinkW> link;
    ASSERT_HRESULT_SUCCEEDED(
        CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW, link.put_void()));
    link->SetPath(widen(target).c_str());
    link->SetWorkingDirectory(widen(working_folder).c_str());
    win32::ComPtr<IPersistFile> file;
    ASSERT_HRESULT_SUCCEEDED(link->QueryInterface(IID_IPersistFile, file.put_void()));
    // The link exists only in memory until this call writes it to disk.
    ASSERT_HRESULT_SUCCEEDED(file->Save(widen(path).c_str(), TRUE));
}

/// Under Wine, runs a program of the host system with these arguments and waits for it; false elsewhere.
bool run_on_host(std::vector<std::string> arguments)
{
    using Spawn = LONG(WINAPI*)(char* const*, int);
    // Only Wine's ntdll exports this function. On Windows the lookup gives null and the caller is
    // told false.
    const auto spawn = reinterpret_cast<Spawn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "__wine_unix_spawnvp")));
    if (!spawn)
        return false;
    // The pointers lead into the strings of arguments, taken by value, which stay alive and
    // unchanged until the program has ended.
    std::vector<char*> argv;
    for (std::string& a : arguments)
        argv.push_back(a.data());
    // The called function finds the end of the list by this null entry.
    argv.push_back(nullptr);
    return spawn(argv.data(), TRUE) == 0;
}

/// The host system's path of a folder, under Wine.
std::string host_path(const std::string& path)
{
    using Name = char*(CDECL*)(const wchar_t*);
    const auto name = reinterpret_cast<Name>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    char* unix_name = name ? name(widen(path).c_str()) : nullptr;
    if (!unix_name)
        return {};
    // Copied first, because the buffer belongs to the process heap and is released on the next
    // line.
    std::string out = unix_name;
    HeapFree(GetProcessHeap(), 0, unix_name);
    return out;
}

/// The whole of a file, or nothing when it cannot be read.
std::string read_file(const std::string& path)
{
    std::ifstream file(fs::path(widen(path)), std::ios::binary);
    // A file that did not open gives an iterator already at its end, hence an empty string. A
    // missing file and an empty one look the same to the caller.
    return {std::istreambuf_iterator<char>(file), {}};
}

/// A folder made the current one for as long as this lives, as for a program started there; the folder
/// that was current before comes back after.
class WorkingFolder {
public:
    explicit WorkingFolder(std::string path) : path_(std::move(path))
    {
        fs::create_directories(fs::path(widen(path_)));
        fs::current_path(fs::path(widen(path_)));
    }
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;
    // Needed before the fixture cleans up: Windows does not remove a folder that is a process's
    // current one. As a local of the test body, this object goes before the fixture does.
    ~WorkingFolder() { fs::current_path(before_); }

    /// The favourites file written there.
    std::string book() const { return read_file(path_ + "\\folvbook.txt"); }

private:
    // This initialiser runs before the constructor's body, so it still sees the folder that was
    // current before the change.
    fs::path before_ = fs::current_path();
    std::string path_;
};

class WindowsExplorationTest : public ::testing::Test {
protected:
    WindowsExplorationTest()
    {
        // The process number keeps apart the folders of test programs running at the same time,
        // since they share the real desktop, menu and documents of the machine.
        const std::string tag = "Kavel essai " + std::to_string(GetCurrentProcessId());
        // The folder the tests are started from plays the product folder: the configuration is
        // written there and machine() passes it on.
        product = fs::current_path().string();
        // No separator is added, because the temporary path that Windows returns already ends with
        // one.
        programs = fs::temp_directory_path().string() + tag;
        desktop_folder = special_folder(CSIDL_COMMON_DESKTOPDIRECTORY) + "\\" + tag;
        menu_folder = special_folder(CSIDL_COMMON_PROGRAMS) + "\\" + tag;
        documents_folder = special_folder(CSIDL_PERSONAL) + "\\" + tag;
        favourite = special_folder(CSIDL_FAVORITES) + "\\" + tag + ".url";
        write_file(product + "\\folvkavel.cfg", configuration_de_test);
    }

public:
    ~WindowsExplorationTest() override
    {
        // The overloads that take an error code do not throw. A test that never made some of these
        // files must not end the program from within a destructor.
        std::error_code ignored;
        for (const std::string& folder : {programs, desktop_folder, menu_folder, documents_folder})
            fs::remove_all(fs::path(widen(folder)), ignored);
        fs::remove(fs::path(widen(favourite)), ignored);
        // These names are the same for each test, so a file left here would be found by the next
        // one, for instance as an existing library of "testeur".
        for (const char* file : {"folvkavel.cfg", "biblio.uti", "testeur.ctx", "testeur.~cx", "folvbook.txt"})
            fs::remove(fs::path(widen(product + "\\" + file)), ignored);
    }

protected:
    Machine machine()
    {
        return {*system.files, *system.shell, *system.shell_helpers, *system.clock, *system.sound,
                observer,      product};
    }

    win32::Machine system;
    RecordingObserver observer;
    std::string product, programs, desktop_folder, menu_folder, documents_folder, favourite;
};

TEST_F(WindowsExplorationTest, ANewUsersLibraryHoldsWhatTheMachineHolds)
{
    write_file(programs + "\\jeu d'été.exe", "MZ");
    write_file(programs + "\\outil.exe", "MZ");
    make_shortcut(menu_folder + "\\Jeu d'été.lnk", programs + "\\jeu d'été.exe", programs);
    make_shortcut(desktop_folder + "\\Outil.lnk", programs + "\\outil.exe", "");
    // Has the extension of a shortcut but not its content; the exploration must get past it and
    // still find the others.
    write_file(menu_folder + "\\Cassé.lnk", "no shortcut at all");
    write_file(documents_folder + "\\Sous\\lettre.doc", "texte");
    write_file(favourite, "[InternetShortcut]\r\nURL=http://example.invalid/kavel\r\n");

    // Everything above must be on disk by now: choosing a user who has no library yet is the step
    // that explores the machine.
    Store store(machine());
    store.utilisateurs.crée({"testeur"});
    choisit_utilisateur(store, "testeur");
    const library::BiblioCtx& library = store.bibliothèque.faits();

    // Targets are held in upper case while names keep their own, hence the converted path here and
    // "Jeu d'été" as written in the comparison.
    const std::string game = text::upper(programs + "\\jeu d'été.exe");
    EXPECT_TRUE(library.exed.first([&](const library::Exed& e) {
        return e.cible == game && e.nom == "Jeu d'été";
    })) << game;
    // The last part of the path, for instance "Kavel essai 1234". A shortcut inside a desktop
    // subfolder is filed under that subfolder's name, unlike the one from the menu, which becomes
    // an exed fact.
    const std::string folder_name = desktop_folder.substr(desktop_folder.rfind('\\') + 1);
    EXPECT_TRUE(library.lnk_dossier.first([&](const library::LnkDossier& l) {
        return l.dossier == folder_name && l.nom == "Outil" &&
               l.cible == text::upper(programs + "\\outil.exe");
    }));
    // The key is the extension without its dot, and the path goes through a subfolder, which shows
    // that the documents are searched in depth.
    EXPECT_TRUE(library.docu.contains({"doc", documents_folder + "\\Sous\\lettre.doc", ""}));
    EXPECT_TRUE(library.docu_net.first([&](const library::DocuNet& n) {
        return n.url == "http://example.invalid/kavel" && n.origine == "net";
    }));
    EXPECT_TRUE(fs::exists(fs::path(widen(product + "\\testeur.ctx"))));

    // The game's shortcut goes: once filed, the program leaves the library and is reported.
    Bibliothèque& bibliothèque = store.bibliothèque;
    const Index& index = bibliothèque.index();
    for (std::size_t line = 0; line < index.nb_éléments(Liste::divers()); ++line) {
        const ÉlémentId id = *index.trouve_nième(Liste::divers(), line);
        if (cible(*index.élément(id)) == game) {
            // The loop stops right after the move, since moving an element changes the list whose
            // lines are being walked.
            ASSERT_TRUE(bibliothèque.déplace(id, Liste::programmes("Jeux")));
            break;
        }
    }
    // Only the shortcut goes; the program file stays on disk. The report below therefore depends
    // on the shortcut, not on its target.
    fs::remove(fs::path(widen(menu_folder + "\\Jeu d'été.lnk")));
    maj_des_exécutables(store);
    // The report gives the name followed by the list the program had been filed in.
    EXPECT_EQ(observer.gone, (std::vector<std::string>{"Jeu d'été (Jeux)"}));
    EXPECT_TRUE(store.bibliothèque.faits().exe.empty());
    EXPECT_EQ(fs::current_path().string(), product) << "the current folder never changes";

    // The document goes and a second favourite comes.
    fs::remove(fs::path(widen(documents_folder + "\\Sous\\lettre.doc")));
    // The argument is a group of the test configuration: "Textes" brings the documents up to date,
    // "Internet" the favourites.
    maj_docu(store, "Textes");
    EXPECT_FALSE(store.bibliothèque.faits().docu.first(
        [&](const library::Docu& d) { return d.chemin == documents_folder + "\\Sous\\lettre.doc"; }));
    // Cuts the four characters of ".url" before adding the new ending: "Kavel essai 1234.url"
    // gives "Kavel essai 1234 bis.url".
    const std::string second = favourite.substr(0, favourite.size() - 4) + " bis.url";
    write_file(second, "[InternetShortcut]\r\nURL=http://example.invalid/bis\r\n");
    maj_docu(store, "Internet");
    // Removed here because the fixture's cleanup does not know this file. No update runs before
    // the next check, so the library still holds the favourite; it leaves with the global update
    // further down.
    fs::remove(fs::path(widen(second)));
    EXPECT_TRUE(store.bibliothèque.faits().docu_net.first(
        [](const library::DocuNet& n) { return n.url == "http://example.invalid/bis"; }));
    EXPECT_TRUE(store.bibliothèque.faits().docu_net.first(
        [](const library::DocuNet& n) { return n.url == "http://example.invalid/kavel"; }));

    // The global update explores again and saves: the folder item and the favourite whose files went leave.
    fs::remove(fs::path(widen(desktop_folder + "\\Outil.lnk")));
    maj_globale(store);
    // Read back from disk into a separate library, so the checks cover what was saved and not only
    // what the store holds in memory.
    library::BiblioCtx saved;
    facts::consult(*system.files, product + "\\testeur.ctx", saved);
    EXPECT_FALSE(
        saved.lnk_dossier.first([&](const library::LnkDossier& l) { return l.dossier == folder_name; }));
    EXPECT_FALSE(saved.docu_net.first(
        [](const library::DocuNet& n) { return n.url == "http://example.invalid/bis"; }));
    EXPECT_TRUE(saved.docu_net.first(
        [](const library::DocuNet& n) { return n.url == "http://example.invalid/kavel"; }));
    EXPECT_EQ(observer.explorations, 0) << "the progress dialog is closed";
}

TEST_F(WindowsExplorationTest, FavouritesThatCannotBeListedLeaveTheFavouritesFileAsItWas)
{
    const std::string book = product + "\\folvbook.txt";
    write_file(book, "[divers]\r\nname1=Ancien\r\npath1=http://example.invalid/ancien\r\n");
    const std::string folder = special_folder(CSIDL_FAVORITES);
    const std::string aside = folder + " (mis de c\xF4t\xE9)";
    // Moves the account's real favourites folder. If that fails the test ends here, before the
    // object that would move it back exists.
    ASSERT_TRUE(MoveFileW(widen(folder).c_str(), widen(aside).c_str()));
    // Puts the folder back however the test ends. It holds references, so both strings must be
    // declared before it.
    struct Remise {
        const std::string &from, &to;
        ~Remise() { MoveFileW(widen(from).c_str(), widen(to).c_str()); }
    } remise{aside, folder};
    EXPECT_FALSE(system.shell_helpers->write_favourites());
    EXPECT_EQ(read_file(book), "[divers]\r\nname1=Ancien\r\npath1=http://example.invalid/ancien\r\n");
}

TEST_F(WindowsExplorationTest, TheFavouritesFileIsTheWorkingFoldersWhereverTheCompanionLies)
{
    write_file(favourite, "[InternetShortcut]\r\nURL=http://example.invalid/kavel\r\n");
    // From here the current folder differs from the product folder, which makes it visible which
    // of the two receives the file.
    const WorkingFolder working(programs + "\\travail");
    EXPECT_TRUE(system.shell_helpers->write_favourites());
    EXPECT_NE(working.book().find("path1=http://example.invalid/kavel"), std::string::npos);
    EXPECT_FALSE(fs::exists(fs::path(widen(product + "\\folvbook.txt")))) << "not beside folvdll.dll";
}

TEST_F(WindowsExplorationTest, FavouritesNestedDeeperThanTheListingGoesLeaveTheFileAsItWas)
{
    const std::string book = product + "\\folvbook.txt";
    const std::string old = "[divers]\r\nname1=Ancien\r\npath1=http://example.invalid/ancien\r\n";
    write_file(book, old);
    write_file(favourite, "[InternetShortcut]\r\nURL=http://example.invalid/kavel\r\n");
    // Deeper than any listing goes: its favourites would be missing from the list.
    std::string deep =
        special_folder(CSIDL_FAVORITES) + "\\Kavel essai " + std::to_string(GetCurrentProcessId());
    // Kept apart because deep grows in the loop, while the cleanup has to start from the topmost
    // folder.
    const std::string top = deep;
    // Forty nested folders named "n". Each adds two characters, 80 in all, so the depth is large
    // while the path stays fairly short.
    for (int level = 0; level < 40; ++level)
        deep += "\\n";
    write_file(deep + "\\Profond.url", "[InternetShortcut]\r\nURL=http://example.invalid/profond\r\n");
    struct Ménage {
        const std::string& folder;
        ~Ménage() { fs::remove_all(fs::path(widen(folder))); }
    } ménage{top};
    // The shallow favourite could be listed, yet the whole writing must fail: a partial list would
    // replace the old file and lose entries unnoticed.
    EXPECT_FALSE(system.shell_helpers->write_favourites());
    EXPECT_EQ(read_file(book), old);
}

TEST_F(WindowsExplorationTest, FavouritesReachedThroughLinksAreListedOnce)
{
    // A link to a sibling folder, a link inside it to another folder, and a loop back to its parent.
    write_file(favourite, "[InternetShortcut]\r\nURL=http://example.invalid/kavel\r\n");
    const std::string top =
        special_folder(CSIDL_FAVORITES) + "\\Kavel essai liens " + std::to_string(GetCurrentProcessId());
    const auto url = [](std::string_view name) {
        return "[InternetShortcut]\r\nURL=http://example.invalid/" + std::string(name) + "\r\n";
    };
    write_file(top + "\\Lien A\\a.url", url("a"));
    write_file(top + "\\Lien A\\sous\\s.url", url("s"));
    write_file(top + "\\Lien C\\c.url", url("c"));
    const std::string host = host_path(top);
    // Made before the links, so that a skip or a failure halfway still removes the folder.
    struct Ménage {
        std::string folder;
        ~Ménage()
        {
            // The host's rm deletes a link without entering it, so the loop back to the parent
            // does no harm.
            if (!folder.empty())
                run_on_host({"/bin/rm", "-rf", folder});
        }
    } ménage{host};
    // Link targets are relative to the folder that holds the link: "boucle", inside "sous", leads
    // back to "Lien A", and "vers C" leads to its neighbour "Lien C". The first command that fails
    // stops the chain and skips the test.
    if (host.empty() || !run_on_host({"/bin/ln", "-s", "Lien A", host + "/Lien B"}) ||
        !run_on_host({"/bin/ln", "-s", "..", host + "/Lien A/sous/boucle"}) ||
        !run_on_host({"/bin/ln", "-s", "../Lien C", host + "/Lien A/vers C"}))
        GTEST_SKIP() << "links to folders are made under Wine only";

    const WorkingFolder working(programs + "\\travail");
    ASSERT_TRUE(system.shell_helpers->write_favourites());
    const std::string book = working.book();
    for (std::string_view name : {"kavel", "a", "s", "c"}) {
        // The equals sign and the line end enclose the whole address end to end, so that the name
        // "a" cannot match inside a longer address.
        const std::string line = "=http://example.invalid/" + std::string(name) + "\r\n";
        std::size_t seen = 0;
        for (std::size_t at = book.find(line); at != std::string::npos; at = book.find(line, at + 1))
            ++seen;
        // For example, "a" can be reached through "Lien A", through "Lien B" and again through the
        // loop, yet must be listed a single time.
        EXPECT_EQ(seen, 1u) << name << " in\n" << book;
    }
}

} // namespace
} // namespace kavel::store::testing
