/*
 * Checks conversions between byte strings and wide strings, the quoting of arguments and the
 * making of kernel paths. Windows serves as the judge for two of these: its code page 1252 table
 * and its own command line splitter. The other expectations are written out by hand.
 */
#include "platform/os/processes.h"
#include "platform/win32/wide.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <shellapi.h>

namespace kavel::win32 {
namespace {

#ifndef __clang__ // clang-tidy and clangd read the sources without -fexec-charset.
// The cast is needed where char is signed: the byte would read as -23 and never equal 0xE9.
static_assert(static_cast<unsigned char>("é"[0]) == 0xE9, "literals must be Windows-1252");
#endif

TEST(WideTest, EveryByteRoundTripsAndAgreesWithWindows)
{
    std::string all;
    // Starting at 1 gives 255 bytes with no NUL among them. The counter is an int because an
    // unsigned char could never reach 256 and end the loop.
    for (int byte = 1; byte < 256; ++byte)
        all += static_cast<char>(byte);
    std::wstring wide = widen(all);
    EXPECT_EQ(narrow_exactly(wide), all);

    // The system's own table, where it defines the byte.
    std::wstring system(all.size(), L'\0');
    // With explicit lengths no terminator is written, and a single-byte code page gives one
    // wchar_t per byte, so equal sizes suffice.
    MultiByteToWideChar(1252, 0, all.data(), static_cast<int>(all.size()), system.data(),
                        static_cast<int>(system.size()));
    EXPECT_EQ(wide, system);
    EXPECT_EQ(widen("\x80\x9C"), L"\x20AC\x0153");
}

TEST(WideTest, MissingCharactersAreNeverGuessed)
{
    // No best fit: an Omega does not become an "O".
    EXPECT_EQ(narrow(L"\x03A9mega \xD83D\xDE00!"), "?mega ?!");
    // Where narrow puts a "?", the exact form gives no string at all. Above, the surrogate pair
    // counts as one character and yields a single "?".
    EXPECT_EQ(narrow_exactly(L"\x03A9mega"), std::nullopt);
    EXPECT_EQ(narrow_exactly(L"Cœur"), "C\x9C"
                                       "ur");
}

TEST(WideTest, QuotedArgumentsComeBackWhole)
{
    // The hard cases are backslashes before a quote. The folder needs quotes for its space, and
    // its last backslash would then escape the closing quote unless it were doubled.
    const std::string arguments[] = {
        "simple",
        "",
        "C:\\Program Files\\Kavel\\",
        "dit \"bonjour\"",
        "a\\\\\"b",
        "fin\\",
        "tab\tici",
        "\\\\serveur\\p",
    };
    for (const std::string& argument : arguments) {
        std::wstring line = widen("programme.exe " + os::quoted(argument));
        int count = 0;
        LPWSTR* split = CommandLineToArgvW(line.c_str(), &count);
        // Stops the test here, because split[1] is read next.
        ASSERT_EQ(count, 2) << argument;
        EXPECT_EQ(narrow(split[1]), argument);
        LocalFree(split);
    }
    EXPECT_EQ((os::Command{.program = "C:\\Mes jeux\\jeu.exe", .parameters = "-x"}).line(),
              "\"C:\\Mes jeux\\jeu.exe\" -x");
}

TEST(WideTest, KernelPathsAreAbsoluteAndLongOnesPrefixed)
{
    EXPECT_EQ(kernel_path("C:\\a\\..\\b.txt"), L"C:\\b.txt");
    std::string long_path = "C:\\" + std::string(300, 'x');
    EXPECT_EQ(kernel_path(long_path), L"\\\\?\\" + widen(long_path));
    // For a network path the two leading backslashes give way to the UNC prefix instead of
    // following it.
    EXPECT_EQ(kernel_path("\\\\serveur\\partage\\" + std::string(300, 'y')),
              L"\\\\?\\UNC\\serveur\\partage\\" + std::wstring(300, L'y'));
}

} // namespace
} // namespace kavel::win32
