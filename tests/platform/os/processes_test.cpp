/*
 * Covers the building and splitting of command lines. `quoted` and `split_arguments` have to be
 * inverses of each other, whatever the argument contains. Batch files follow other rules:
 * `is_batch_file` recognises them and `batch_line` either quotes everything or refuses.
 */
#include "platform/os/processes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kavel::os {
namespace {

using ::testing::ElementsAre;

TEST(CommandLineTest, SplittingGivesBackWhatQuotingPut)
{
    // The hard cases are the empty argument, which would vanish without quotes, and a backslash
    // before a quote, which could be taken for an escape of that quote.
    const std::vector<std::string> arguments = {
        "plain",    "with blank",        "",         R"(C:\folder\)", R"(say "hi")",
        R"(a\\"b)", R"(\\server\share)", "tab\there"};
    std::string line;
    for (const std::string& a : arguments)
        line += (line.empty() ? "" : " ") + os::quoted(a);
    EXPECT_EQ(split_arguments(line), arguments);
    // Outside quotes a backslash stays as it is, and a doubled quote inside quotes stands for one:
    // `"in ""side"` gives `in "side`.
    EXPECT_THAT(split_arguments("  -f   x\\y  \"in \"\"side\" "), ElementsAre("-f", "x\\y", "in \"side"));
    EXPECT_TRUE(split_arguments(" \t ").empty());
}

TEST(CommandLineTest, BatchFilesAreKnownByTheirExtensionInAnyCase)
{
    // Windows drops trailing dots and blanks from a file name, so `go.bat. ` still names a batch
    // file.
    for (const char* name : {"go.bat", R"(C:\R&D\GO.BAT)", "x.Cmd", "go.bat. ", R"("C:\a b\go.cmd")"})
        EXPECT_TRUE(is_batch_file(name)) << name;
    for (const char* name : {"go.exe", "bat", "go.batch", "cmd"})
        EXPECT_FALSE(is_batch_file(name)) << name;
}

// The interpreter reads no operator between quotes. A percent sign, which it expands even there, a quote
// and a line break cannot be kept from it.
TEST(CommandLineTest, ABatchLineQuotesEveryArgument)
{
    struct Case {
        std::string_view program, parameters, line;
    };
    // The whole line gets one more pair of quotes around it, because `cmd` strips an outer pair.
    // Empty parameters add nothing, not even an empty pair, and a final backslash stays single.
    const Case cases[] = {
        {R"(C:\R&D\go.bat)", "", R"(""C:\R&D\go.bat"")"},
        {"go.bat", R"(-f "C:\a (b)\x^y;z,w=v!.txt")", R"(""go.bat" "-f" "C:\a (b)\x^y;z,w=v!.txt"")"},
        {R"(C:\50\go.bat)", "a|b<c>d&e", R"(""C:\50\go.bat" "a|b<c>d&e"")"},
        {"go.cmd", R"(C:\folder\)", R"(""go.cmd" "C:\folder\"")"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(batch_line(c.program, c.parameters), c.line) << c.program << " " << c.parameters;
}

TEST(CommandLineTest, ABatchLineIsRefusedForWhatCannotBeQuoted)
{
    // One percent sign is enough for a refusal, even without a partner, in the program name as
    // well as in the parameters.
    for (const char* parameters : {R"("say \"hi\"")", "two\r\nlines", "line\nbreak", "%PATH%", "50%", "%%"})
        EXPECT_FALSE(batch_line("go.bat", parameters)) << parameters;
    for (const char* program : {"go\".bat", R"(C:\p%OS%q\go.bat)", R"(C:\50%\go.cmd)"})
        EXPECT_FALSE(batch_line(program, "")) << program;
}

} // namespace
} // namespace kavel::os
