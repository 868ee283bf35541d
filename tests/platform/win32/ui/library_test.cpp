#include "platform/text/runtime_error.h"
#include "platform/win32/ui/library.h"

#include <gtest/gtest.h>

namespace kavel::ui {
namespace {

int code_of(const std::function<void()>& action)
{
    try {
        action();
    } catch (const RuntimeError& error) {
        return error.code();
    }
    return 0;
}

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
