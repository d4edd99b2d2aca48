// SPDX-License-Identifier: MIT
// The temporary-directory fixture of the C++ tests: a private directory under
// the system's temporary directory for each test, removed with everything in
// it afterwards, also where a test left a directory without permissions.
#pragma once

#include <stdlib.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <system_error>

class temporary_directory : public testing::Test {
  protected:
    std::string root;

    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "vardel-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
    }

    void TearDown() override {
        if (root.empty()) {
            return;
        }
        std::error_code error;
        make_removable(root);
        std::filesystem::remove_all(root, error);
        EXPECT_FALSE(error) << root << ": " << error.message();
    }

    std::string path(const std::string &name) const {
        return root + "/" + name;
    }

  private:
    // Gives every directory below back its owner's rights; links are not followed.
    static void make_removable(const std::filesystem::path &directory) {
        namespace fs = std::filesystem;
        std::error_code error;
        fs::permissions(directory, fs::perms::owner_all, fs::perm_options::add, error);
        for (fs::directory_iterator it(directory, error), end; !error && it != end;
             it.increment(error)) {
            if (it->is_directory(error) && !it->is_symlink(error)) {
                make_removable(it->path());
            }
        }
    }
};
