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
    EXPECT_EQ(code_of([] { Library("absente.dll"); }), 7000 + ERROR_MOD_NOT_FOUND);
    EXPECT_EQ(code_of([] { Library("kernel32.dll").bind<void()>("CLIPREG"); }), 7000 + ERROR_PROC_NOT_FOUND);
}

} // namespace
} // namespace kavel::ui
