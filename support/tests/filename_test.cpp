// SPDX-License-Identifier: MIT
#include "filename.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "fixtures.h"

namespace {

// Runs the functions that split and join paths against tables of inputs and expected texts, then
// compares file names across real directories. Results that come back as allocated text go through
// take, which copies them into a std::string and frees the buffer, so an expectation can use them
// in one expression. The SameFileName tests build their directories under the fixture's root.
std::string take(char *text) {
    std::string copy = text;
    free(text);
    return copy;
}

TEST(FileNameLast, table) {
    const char *rows[][2] = {
        {"/", ""},    {"a/b/", "b/"}, {"a", "a"},  {"//a//b", "b"},  {"", ""},
        {"a/", "a/"}, {"///", ""},    {"/a", "a"}, {"a/b//", "b//"}, {"a//b/c", "c"},
    };
    for (const auto &row : rows) {
        EXPECT_STREQ(file_name_last(row[0]), row[1]) << row[0];
    }
    const char *name = "x/y";
    // Both sides are char pointers, so EXPECT_EQ compares addresses, not text: the result must be
    // the input advanced by two, not a copy.
    EXPECT_EQ(file_name_last(name), name + 2) << "points into the name";
}

TEST(FileNameBaseLength, table) {
    EXPECT_EQ(file_name_base_length("b/"), 1u);
    // Trailing slashes are left out of the length, but a name made only of slashes keeps one.
    EXPECT_EQ(file_name_base_length("//"), 1u);
    EXPECT_EQ(file_name_base_length(""), 0u);
    EXPECT_EQ(file_name_base_length("abc"), 3u);
}

TEST(FileNameBaseCopy, table) {
    // One trailing slash survives the copy, so "a/b//" gives "b/" where file_name_last gives
    // "b//".
    const char *rows[][2] = {
        {"a/b", "b"}, {"a/b//", "b/"}, {"//", "/"}, {"/", "/"}, {"", ""}, {"abc", "abc"},
    };
    for (const auto &row : rows) {
        EXPECT_EQ(take(file_name_base_copy(row[0])), row[1]) << row[0];
    }
}

TEST(FileNameDir, length_and_copy) {
    struct {
        const char *name;
        size_t length;
        const char *copy;
    } rows[] = {
        {"a", 0, "."},    {"/a", 1, "/"},  {"a/b/", 1, "a"},    {"/", 1, "/"}, {"a/b", 1, "a"},
        {"a//b", 1, "a"}, {"//a", 1, "/"}, {"x/y/z", 3, "x/y"}, {"", 0, "."},
    };
    for (const auto &row : rows) {
        // A length of 0 means the name has no directory part; the copy then reads ".", which is
        // not in the name.
        EXPECT_EQ(file_name_dir_length(row.name), row.length) << row.name;
        EXPECT_EQ(take(file_name_dir_copy(row.name)), row.copy) << row.name;
    }
}

TEST(FileNameJoin, table) {
    struct {
        const char *directory, *name, *joined;
        size_t start; // offset of *start in the result
    } rows[] = {
        {"dir", "f", "dir/f", 4},     {"dir/", "/f", "dir/f", 3},
        {"/", "f", "/f", 1},          {"", "f", "f", 0},
        {"dir//", "f", "dir/f", 4},   {"//", "f", "//f", 2},
        {"a/b", "c/d", "a/b/c/d", 4}, {"", "/f", "f", 0},
        {"/", "/f", "/f", 0},
    };
    for (const auto &row : rows) {
        char *start = nullptr;
        char *joined = file_name_join(row.directory, row.name, &start);
        EXPECT_STREQ(joined, row.joined) << row.directory << " + " << row.name;
        // The offset marks where the name part begins, with its own slash if that was kept: "dir/"
        // and "/f" give 3, the slash in "dir/f".
        EXPECT_EQ(static_cast<size_t>(start - joined), row.start)
            << row.directory << " + " << row.name;
        free(joined);
    }
    EXPECT_EQ(take(file_name_join("d", "f", nullptr)), "d/f");
}

using SameFileName = temporary_directory;

TEST_F(SameFileName, same_directory_by_different_paths) {
    ASSERT_EQ(mkdir((root + "/d").c_str(), 0755), 0);
    ASSERT_EQ(mkdir((root + "/e").c_str(), 0755), 0);
    ASSERT_EQ(symlink((root + "/d").c_str(), (root + "/link").c_str()), 0);
    // No file f is created: only the parent directories have to exist, and the symlink leads to
    // the same one.
    EXPECT_TRUE(same_file_name((root + "/d/f").c_str(), (root + "/link/f").c_str()));
    EXPECT_TRUE(same_file_name((root + "/d/f").c_str(), (root + "/d/../d/f/").c_str()));
    EXPECT_FALSE(same_file_name((root + "/d/f").c_str(), (root + "/e/f").c_str()));
    EXPECT_FALSE(same_file_name((root + "/d/f").c_str(), (root + "/d/g").c_str()));
    EXPECT_FALSE(same_file_name((root + "/d/f").c_str(), (root + "/d/ff").c_str()));
}

TEST_F(SameFileName, unreadable_directory_ends_the_process) {
    program_name_guard name("prog");
    std::string missing = root + "/missing";
    EXPECT_EXIT(same_file_name((missing + "/f").c_str(), (root + "/f").c_str()),
                testing::ExitedWithCode(1), "^prog: " + missing + ": No such file or directory\n$");
}

} // namespace
