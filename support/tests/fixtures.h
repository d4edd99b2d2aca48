// Helpers shared by the tests of the support library.
#pragma once

#include <errno.h>
#include <stdlib.h>

#include <gtest/gtest.h>

#include <string>

// Sets the program name shown in messages for one test.
struct program_name_guard {
    char *saved = program_invocation_name;
    explicit program_name_guard(const char *name) {
        program_invocation_name = const_cast<char *>(name);
    }
    ~program_name_guard() {
        program_invocation_name = saved;
    }
};

// A private directory under /tmp, removed with everything in it after the test.
class temporary_directory : public testing::Test {
  protected:
    std::string root;
    void SetUp() override {
        char pattern[] = "/tmp/vardel-support-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
    }
    void TearDown() override {
        EXPECT_EQ(system(("rm -rf " + root).c_str()), 0);
    }
};
