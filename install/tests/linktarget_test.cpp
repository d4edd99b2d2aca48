// SPDX-License-Identifier: MIT
#include "linktarget.h"

#include <errno.h>
#include <stdlib.h>

#include <gtest/gtest.h>

#include "scratch.h"

namespace {

using ReadLinkTarget = scratch_directory;

// The size is only a hint: the same text must come back whether it is exact, too small (3 for 4000
// bytes), zero or far too large (100000 for 5).
TEST_F(ReadLinkTarget, reads_whole_text_whatever_the_expected_size) {
    std::string long_text(4000, 'x'); // links hold at most 4095 bytes here
    ASSERT_EQ(symlink(long_text.c_str(), path("long").c_str()), 0);
    ASSERT_EQ(symlink("short", path("short").c_str()), 0);
    struct {
        const char *link;
        size_t size;
        std::string text;
    } rows[] = {
        {"long", 4000, long_text}, {"long", 3, long_text},     {"long", 0, long_text},
        {"long", 1024, long_text}, {"short", 5, "short"},      {"short", 0, "short"},
        {"short", 4, "short"},     {"short", 100000, "short"},
    };
    for (const auto &row : rows) {
        char *text = read_link_target(path(row.link).c_str(), row.size);
        ASSERT_NE(text, nullptr) << row.link << " " << row.size;
        EXPECT_EQ(text, row.text) << row.link << " " << row.size;
        // The caller owns the returned text and releases it with free.
        free(text);
    }
}

// Failure is a null pointer with the reason in errno: EINVAL for a file that is not a link, ENOENT
// for a missing name. errno is cleared before each call so that an earlier value cannot satisfy
// the check.
TEST_F(ReadLinkTarget, failures) {
    make_file("plain");
    errno = 0;
    EXPECT_EQ(read_link_target(path("plain").c_str(), 10), nullptr);
    EXPECT_EQ(errno, EINVAL);
    errno = 0;
    EXPECT_EQ(read_link_target(path("missing").c_str(), 10), nullptr);
    EXPECT_EQ(errno, ENOENT);
}

} // namespace
