// SPDX-License-Identifier: MIT
#include "listdir.h"

#include <errno.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "fixtures.h"

namespace {

// Lists real temporary directories and checks the returned block, in which each name ends in a NUL
// and an empty name closes the list. Tests fill the fixture's root through touch, call the path or
// descriptor variant, and free the block themselves. The descriptor variant takes over its
// argument and closes it on success and failure alike.
class ListDirectory : public temporary_directory {
  protected:
    void touch(const std::string &name) {
        int fd = open((root + "/" + name).c_str(), O_CREAT | O_WRONLY, 0600);
        ASSERT_GE(fd, 0);
        close(fd);
    }
};

// The names of a listing block, and its total size including the final NUL.
std::multiset<std::string> names_of(const char *block, size_t *size) {
    std::multiset<std::string> names;
    const char *p = block;
    // Steps over each name and its NUL, stopping at the empty name that ends the block.
    for (; *p; p += strlen(p) + 1) {
        names.insert(p);
    }
    *size = static_cast<size_t>(p - block) + 1;
    return names;
}

TEST_F(ListDirectory, empty_directory_gives_one_nul) {
    char *block = list_directory(root.c_str());
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block[0], '\0');
    free(block);
}

TEST_F(ListDirectory, two_entries) {
    touch("a");
    ASSERT_EQ(mkdir((root + "/b").c_str(), 0700), 0);
    char *block = list_directory(root.c_str());
    ASSERT_NE(block, nullptr);
    // Five bytes cover both names, their NULs and the final one. Directory order is unspecified,
    // so either order passes.
    std::string bytes(block, 5);
    EXPECT_TRUE(bytes == std::string("a\0b\0\0", 5) || bytes == std::string("b\0a\0\0", 5));
    free(block);
}

TEST_F(ListDirectory, many_long_names_grow_the_block) {
    std::set<std::string> expected;
    for (int i = 0; i < 300; i++) {
        // Three hundred names of just over 200 bytes need about 61 KB.
        std::string name = std::string(200, 'n') + std::to_string(i);
        touch(name);
        expected.insert(name);
    }
    int fd = open(root.c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(fd, 0);
    char *block = list_directory_fd(fd);
    ASSERT_NE(block, nullptr);
    size_t size;
    std::multiset<std::string> names = names_of(block, &size);
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), expected);
    // The multiset keeps repeats, so a name listed twice shows up here although the set comparison
    // hides it.
    EXPECT_EQ(names.size(), expected.size());
    free(block);
    errno = 0;
    EXPECT_EQ(fcntl(fd, F_GETFD), -1) << "the descriptor was taken over and closed";
    EXPECT_EQ(errno, EBADF);
}

TEST_F(ListDirectory, failures_set_errno) {
    errno = 0;
    EXPECT_EQ(list_directory((root + "/missing").c_str()), nullptr);
    EXPECT_EQ(errno, ENOENT);
    touch("file");
    int fd = open((root + "/file").c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    errno = 0;
    EXPECT_EQ(list_directory_fd(fd), nullptr);
    EXPECT_EQ(errno, ENOTDIR);
    EXPECT_EQ(fcntl(fd, F_GETFD), -1) << "closed on failure too";
}

} // namespace
