#pragma once

#include "platform/os/files.h"
#include "tests/support/error_code.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace kavel::testing {

/// What the shared cases need of a system's files: the files themselves, and a fresh empty folder to work in.
struct FilesUnderTest {
    std::function<std::unique_ptr<os::Files>()> make_files;
    std::function<std::string(os::Files&)> make_folder;
    std::function<void(os::Files&, const std::string&)> remove_folder;
};

/// The behaviour that every system's `Files` shares, whatever it runs on. A system's test binary instantiates
/// the cases with `INSTANTIATE_TEST_SUITE_P(System, FilesContract, ::testing::Values(FilesUnderTest{...}))`.
class FilesContract : public ::testing::TestWithParam<FilesUnderTest> {
protected:
    void SetUp() override
    {
        files = GetParam().make_files();
        folder = GetParam().make_folder(*files);
    }
    void TearDown() override { GetParam().remove_folder(*files, folder); }

    std::string path(std::string_view name) const { return folder + "\\" + std::string(name); }

    std::unique_ptr<os::Files> files;
    std::string folder;
};

} // namespace kavel::testing
