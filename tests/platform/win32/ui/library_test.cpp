/*
 * Binds a system DLL's export by name and compares its result with the direct call's, then expects
 * distinct error codes for an absent DLL and an absent export.
 */
#include "platform/win32/ui/library.h"
#include "tests/support/error_code.h"

#include <gtest/gtest.h>

namespace kavel::ui {
namespace {

using testing::code_of;

TEST(Library, BindsAnExportByNameAndCallsIt)
{
    Library kernel("kernel32.dll");
    auto* current_process_id = kernel.bind<DWORD WINAPI()>("GetCurrentProcessId");
    EXPECT_EQ(current_process_id(), GetCurrentProcessId());
}

TEST(Library, AMissingLibraryOrExportIsARuntimeError)
{
    EXPECT_EQ(code_of([] { Library("absente.dll"); }), error_library_missing);
    EXPECT_EQ(code_of([] { Library("kernel32.dll").bind<void()>("CLIPREG"); }), error_export_missing);
}

} // namespace
} // namespace kavel::ui
