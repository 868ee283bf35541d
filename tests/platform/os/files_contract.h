#pragma once

#include "platform/os/files.h"
#include "platform/text/runtime_error.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace kavel::os::testing {

/// What the shared cases need of a system's files: the files themselves, and a fresh empty folder to work in.
struct FilesUnderTest {
    std::function<std::unique_ptr<Files>()> make_files;
    std::function<std::string()> make_folder;
    std::function<void(const std::string&)> remove_folder;
};

/// The behaviour that every system's `Files` shares, whatever it runs on. A system's test binary instantiates
/// the cases with `INSTANTIATE_TEST_SUITE_P(System, FilesContract, ::testing::Values(FilesUnderTest{...}))`.
class FilesContract : public ::testing::TestWithParam<FilesUnderTest> {
protected:
    void SetUp() override
    {
        files = GetParam().make_files();
        folder = GetParam().make_folder();
    }
    void TearDown() override { GetParam().remove_folder(folder); }

    std::string path(std::string_view name) const { return folder + "\\" + std::string(name); }

    std::unique_ptr<Files> files;
    std::string folder;
};

/// The code of the runtime error that `action` throws, 0 if none.
int error_of(auto&& action)
{
    try {
        action();
    } catch (const RuntimeError& error) {
        return error.code();
    }
    return 0;
}

} // namespace kavel::os::testing
