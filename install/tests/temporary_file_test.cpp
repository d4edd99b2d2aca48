// SPDX-License-Identifier: MIT
// Files and links made under temporary names beside a destination.
#include "temporary_file.h"

#include <set>
#include <string>

#include "engine_fixture.h"

namespace {

using Beside = EngineTest;

// Tests two ways of making a fresh temporary name in the directory of a destination: create_beside
// opens a new file, and link_beside makes a hard link to an existing one. Both hand back the name
// in a string the caller frees, or null when they fail with -1 and errno.
struct beside_case {
    const char *dest;
    const char *directory; // the part every name made for dest starts with
};

TEST_F(Beside, NamesAreNewAndInTheDestinationsDirectory) {
    ASSERT_EQ(mkdir("sub", 0755), 0);
    put("existing", "old");
    const beside_case cases[] = {
        {"x", ".install."}, {"sub/x", "sub/.install."}, {"./sub//x", "./sub//.install."}};
    for (const beside_case &c : cases) {
        std::set<std::string> names;
        // The names stay on disk, so later rounds must avoid them; 20 rounds of one file and one
        // link give the 40 names counted at the end.
        for (int i = 0; i < 20; i++) {
            char *made;
            int fd = create_beside(c.dest, 0600, &made);
            ASSERT_GE(fd, 0) << c.dest << ": " << strerror(errno);
            // rfind limited to position 0 can match only at the start, so a result of 0 means that
            // the name has this prefix.
            EXPECT_EQ(std::string(made).rfind(c.directory, 0), 0u) << made;
            EXPECT_EQ(lstat_of(made).st_mode & 07777, 0600u & ~022u);
            names.insert(made);
            close(fd);
            free(made);
            char *linked;
            ASSERT_EQ(link_beside("existing", c.dest, &linked), 0) << strerror(errno);
            EXPECT_EQ(std::string(linked).rfind(c.directory, 0), 0u) << linked;
            EXPECT_EQ(lstat_of(linked).st_ino, lstat_of("existing").st_ino);
            names.insert(linked);
            free(linked);
        }
        EXPECT_EQ(names.size(), 40u) << c.dest; // never the same name twice
    }
}

TEST_F(Beside, FailuresLeaveNoName) {
    // The non-null start value shows that the failing call itself stores null.
    char *made = reinterpret_cast<char *>(1);
    errno = 0;
    EXPECT_EQ(create_beside("missing/x", 0600, &made), -1);
    EXPECT_EQ(errno, ENOENT);
    EXPECT_EQ(made, nullptr);
    char *linked = reinterpret_cast<char *>(1);
    EXPECT_EQ(link_beside("no such file", "x", &linked), -1);
    EXPECT_EQ(errno, ENOENT);
    EXPECT_EQ(linked, nullptr);
}

} // namespace
