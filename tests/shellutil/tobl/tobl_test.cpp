/*
 * Runs tobl.dll against the real shell: shortcut files made through COM, the special folders of
 * the machine and a window on the screen. The fixture loads the library, binds its five functions
 * and gives the tests a scratch folder, which it deletes at the end. Two-part answers come back as
 * one text with "&&&&&" between the parts, and the tests build their expectations in that form.
 * One test reaches the same functions through the shell helpers and compares both routes.
 */
#include "platform/text/runtime_error.h"
#include "platform/win32/handle.h"
#include "platform/win32/machine.h"
#include "platform/win32/wide.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <filesystem>
#include <string>

namespace kavel::win32 {
namespace {

using Text = const char* (*)();
using Shortcut = const char* (*)(const char*);
using Shape = int (*)(HWND);
using ShapeBubble = int (*)(int, HWND);

/// tobl.dll, loaded and bound by name as the programs do.
class ToblTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        library = LoadLibraryW(L"tobl.dll");
        // A fatal failure in SetUp keeps the test body from running, so the bodies can call the
        // pointers without checking them.
        ASSERT_NE(library, nullptr);
        bureau = bind<Text>("BUREAU");
        mesdocs = bind<Text>("MESDOCS");
        lnk = bind<Shortcut>("LNK");
        clipreg = bind<Shape>("CLIPREG");
        clipregbulle = bind<ShapeBubble>("CLIPREGBULLE");
        ASSERT_TRUE(bureau && mesdocs && lnk && clipreg && clipregbulle);
        // The process number keeps two runs started from the same folder out of each other's
        // files.
        folder = std::filesystem::current_path().string() + "\\tobl-" + std::to_string(GetCurrentProcessId());
        CreateDirectoryW(widen(folder).c_str(), nullptr);
    }
    // The scratch folder must be free of open handles by now, and must not be the current folder,
    // or Windows refuses to delete it.
    void TearDown() override
    {
        std::filesystem::remove_all(folder);
        FreeLibrary(library);
    }

    template<typename Function>
    Function bind(const char* name)
    {
        // GetProcAddress gives null for a name that the library does not export, which the
        // assertion in SetUp catches. The step through void* lets the function pointer change type
        // without a compiler warning.
        return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(library, name)));
    }

    /// Makes a real shortcut file with the shell's own link object.
    void make_shortcut(const std::string& path, const std::string& target, const std::string& working_folder)
    {
        // Declared before the two interface pointers so that it is destroyed after them.
        ComScope com;
        ComPtr<IShellLinkW> link;
        // A fatal assertion in a helper leaves only the helper: the calling test goes on, without
        // its shortcut.
        ASSERT_HRESULT_SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER,
                                                  IID_IShellLinkW, link.put_void()));
        // The link object only holds these values in memory; nothing reaches the disk before Save,
        // which belongs to its other interface, IPersistFile.
        link->SetPath(widen(target).c_str());
        link->SetWorkingDirectory(widen(working_folder).c_str());
        ComPtr<IPersistFile> file;
        ASSERT_HRESULT_SUCCEEDED(link->QueryInterface(IID_IPersistFile, file.put_void()));
        ASSERT_HRESULT_SUCCEEDED(file->Save(widen(path).c_str(), TRUE));
    }

    HMODULE library = nullptr;
    Text bureau = nullptr;
    Text mesdocs = nullptr;
    Shortcut lnk = nullptr;
    Shape clipreg = nullptr;
    ShapeBubble clipregbulle = nullptr;
    // Full path of the scratch folder, without a final separator; the tests add "\\" themselves.
    std::string folder;
};

TEST_F(ToblTest, FollowsARealShortcut)
{
    std::string target = folder + "\\Jeu d'été.exe";
    // Creates an empty file and closes it at once, so that the shortcut has a target that exists.
    CloseHandle(CreateFileW(widen(target).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    make_shortcut(folder + "\\Jeu.lnk", target, folder);
    make_shortcut(folder + "\\Sans dossier.lnk", target, "");

    const char* first = lnk((folder + "\\Jeu.lnk").c_str());
    // Compared without regard to case, as Windows treats paths. This check must come before the
    // second call, which overwrites the text that first points to.
    EXPECT_STRCASEEQ(first, (target + "&&&&&" + folder).c_str());
    const char* second = lnk((folder + "\\Sans dossier.lnk").c_str());
    EXPECT_EQ(second, first) << "one text, replaced by each call";
    // A shortcut without a working folder still has the separator, with nothing after it.
    EXPECT_STRCASEEQ(second, (target + "&&&&&").c_str());
}

TEST_F(ToblTest, LongTargetAndWorkingFolderComeWhole)
{
    // A target as long as a path may be, and a working folder longer still: together they exceed what
    // two ordinary path buffers hold.
    std::string target = folder + "\\" + std::string(259 - folder.size() - 5, 'p') + ".exe";
    // The backslash and ".exe" take 5 characters and the folder its own length, so the run of "p"
    // fills up to 259: MAX_PATH less the terminator. The subtraction is unsigned, so the scratch
    // folder's path must be shorter than 254 characters.
    ASSERT_EQ(target.size(), 259u);
    CloseHandle(CreateFileW(widen(target).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    std::string working_folder = "C:";
    // Each turn adds 19 characters to the first 2, so the loop ends after 21 turns at 401. The
    // folder is never created: the shortcut merely stores its name.
    while (working_folder.size() < 400)
        working_folder += "\\dossier de travail";
    make_shortcut(folder + "\\Long.lnk", target, working_folder);

    // The whole answer is 259 + 5 + 401 = 665 characters, against 520 for two buffers of MAX_PATH.
    EXPECT_STRCASEEQ(lnk((folder + "\\Long.lnk").c_str()), (target + "&&&&&" + working_folder).c_str());
}

TEST_F(ToblTest, ProgramsReachItThroughTheShellHelpers)
{
    auto helpers = make_shell_helpers();
    std::string target = folder + "\\Traitement de texte.exe";
    CloseHandle(CreateFileW(widen(target).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    make_shortcut(folder + "\\Texte.lnk", target, "C:\\");

    auto resolved = helpers->resolve_shortcut(folder + "\\Texte.lnk");
    // Must be fatal, since the optional is dereferenced just below.
    ASSERT_TRUE(resolved);
    EXPECT_STRCASEEQ(resolved->target.c_str(), target.c_str());
    EXPECT_EQ(resolved->working_folder, "C:\\");
    EXPECT_EQ(helpers->resolve_shortcut(folder + "\\absent.lnk"), std::nullopt);
    // The helper's std::string is compared with the library's text by content, and case counts
    // here because both come from the same source.
    EXPECT_EQ(helpers->documents_folder(), mesdocs());
    EXPECT_EQ(helpers->shell_folders().desktop + "&&&&&" + helpers->shell_folders().start_menu, bureau());
    // A scan of the shortcuts answers the same, with the library loaded once for all of it.
    const auto scan = helpers->begin_shortcut_scan();
    EXPECT_EQ(scan->folders().start_menu, helpers->shell_folders().start_menu);
    // Compares the optionals whole, so both target and working folder must match.
    EXPECT_EQ(scan->resolve(folder + "\\Texte.lnk"), resolved);
    EXPECT_EQ(scan->resolve(folder + "\\absent.lnk"), std::nullopt);
    try {
        helpers->write_favourites();
        // Reached only if nothing was thrown. It records a failure without throwing, so the
        // handler below does not see it.
        ADD_FAILURE() << "no folvdll.dll lies beside the tests";
    } catch (const RuntimeError& erreur) {
        EXPECT_EQ(erreur.code(), 6005);
    }
}

TEST_F(ToblTest, ShortcutThatCannotBeFollowedLeavesAMark)
{
    // The library leaves its mark, sgotpath.tst, in the current folder, so that is moved to the
    // scratch folder, where the test looks for it.
    SetCurrentDirectoryW(widen(folder).c_str());
    std::string not_a_shortcut = folder + "\\texte.lnk";
    HANDLE file =
        CreateFileW(widen(not_a_shortcut).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    // The text is exactly 16 bytes, written without a terminator.
    WriteFile(file, "pas un raccourci", 16, nullptr, nullptr);
    CloseHandle(file);

    for (const std::string& path : {folder + "\\absent.lnk", not_a_shortcut}) {
        // Without this, the mark left by the first path would satisfy the check for the second.
        std::filesystem::remove(folder + "\\sgotpath.tst");
        EXPECT_STREQ(lnk(path.c_str()), "ERREUR&&&&&uuu") << path;
        std::string mark(64, '\0');
        HANDLE read = CreateFileW(widen(folder + "\\sgotpath.tst").c_str(), GENERIC_READ, FILE_SHARE_READ,
                                  nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(read, INVALID_HANDLE_VALUE);
        DWORD got = 0;
        ReadFile(read, mark.data(), 64, &got, nullptr);
        CloseHandle(read);
        // The buffer of 64 bytes is larger than the 8 expected, so surplus text in the mark would
        // show as a difference.
        EXPECT_EQ(mark.substr(0, got), "erreur\r\n");
    }
    // Where the mark cannot be written, the answer is the same.
    std::filesystem::remove(folder + "\\sgotpath.tst");
    // A folder of the same name makes it impossible to create the file. The old mark has to be
    // removed first, or the folder could not be made.
    CreateDirectoryW(widen(folder + "\\sgotpath.tst").c_str(), nullptr);
    EXPECT_STREQ(lnk((folder + "\\absent.lnk").c_str()), "ERREUR&&&&&uuu");
    // Windows does not delete a process's current folder, so the test steps out to the parent
    // before TearDown removes it.
    SetCurrentDirectoryW(widen(std::filesystem::path(folder).parent_path().string()).c_str());
}

TEST_F(ToblTest, SpecialFoldersAreThoseOfAllUsersAndTheUsersDocuments)
{
    // Asks the shell afresh for each folder, so the expected paths follow the machine that runs
    // the test.
    auto shell_folder = [](int csidl) {
        wchar_t path[MAX_PATH] = {};
        EXPECT_HRESULT_SUCCEEDED(SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path));
        return narrow(path);
    };
    // On the NT family, the folders shared by every user rather than the user's own.
    EXPECT_STRCASEEQ(bureau(), (shell_folder(CSIDL_COMMON_DESKTOPDIRECTORY) + "&&&&&" +
                                shell_folder(CSIDL_COMMON_STARTMENU))
                                   .c_str());
    EXPECT_STRCASEEQ(mesdocs(), shell_folder(CSIDL_PERSONAL).c_str());
}

TEST_F(ToblTest, ShapesRealWindows)
{
    // A popup without borders, 640 by 500: larger than the 620 by 480 outline, so that points such
    // as (630, 200) lie in the window but outside its shape.
    HWND window = CreateWindowExW(0, L"STATIC", L"forme", WS_POPUP | WS_VISIBLE, 0, 0, 640, 500, nullptr,
                                  nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr) << "no display?";
    auto inside = [&](int x, int y) {
        // GetWindowRgn copies into a region that must already exist, hence the empty one. It
        // returns ERROR for a window that has no region, and the copy is the caller's to delete.
        HRGN region = CreateRectRgn(0, 0, 0, 0);
        EXPECT_NE(GetWindowRgn(window, region), ERROR);
        bool result = PtInRegion(region, x, y);
        DeleteObject(region);
        return result;
    };

    EXPECT_NE(clipreg(window), 0);
    EXPECT_TRUE(inside(300, 200));
    EXPECT_FALSE(inside(0, 0));     // The cut upper-left corner.
    EXPECT_FALSE(inside(630, 200)); // Beyond the outline.
    EXPECT_FALSE(inside(300, 490));

    // The new shape replaces the previous one. With the bottom at 187, a point at y = 195 falls
    // just below the bubble.
    EXPECT_NE(clipregbulle(187, window), 0);
    EXPECT_TRUE(inside(300, 100));  // In the bubble.
    EXPECT_FALSE(inside(300, 5));   // Above it.
    EXPECT_FALSE(inside(300, 195)); // Below its bottom.
    EXPECT_TRUE(inside(60, 100));   // In the figure at the left.
    DestroyWindow(window);
}

} // namespace
} // namespace kavel::win32
