// SPDX-License-Identifier: MIT
#include "dirfix.h"

#include <errno.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "fixtures.h"

namespace {

// Supplies the permission, set-id and sticky bits of a path as one number. It uses stat, so for a
// symbolic link the result is the mode of its target. The tests compare this with what
// directory_owner_mode_fix was asked to set.
class DirectoryOwnerModeFix : public temporary_directory {
  protected:
    mode_t mode_of(const std::string &name) {
        struct stat status;
        EXPECT_EQ(stat(name.c_str(), &status), 0);
        return status.st_mode & 07777;
    }
};

// An id of -1 tells the chown calls to leave that owner or group alone, so these tests run without
// root.
constexpr uid_t no_owner = static_cast<uid_t>(-1);
constexpr gid_t no_group = static_cast<gid_t>(-1);

TEST_F(DirectoryOwnerModeFix, sets_the_masked_bits_only) {
    std::string d = root + "/d";
    ASSERT_EQ(mkdir(d.c_str(), 0700), 0);
    // A separate chmod sets the exact bits, as the mode given to mkdir is filtered by the umask.
    ASSERT_EQ(chmod(d.c_str(), 02700), 0);
    // Mask without the set-id bits: the set-group-id bit stays.
    EXPECT_EQ(directory_owner_mode_fix(-1, d.c_str(), 0700, no_owner, no_group, 0755, 01777), 0);
    // The mask 01777 leaves out 02000, so the directory keeps that bit and takes 0755 for the
    // rest: 02755. The full mask in the next call clears it and gives 0711.
    EXPECT_EQ(mode_of(d), 02755u);
    // Full mask: exactly the wanted mode.
    EXPECT_EQ(directory_owner_mode_fix(-1, d.c_str(), 0700, no_owner, no_group, 0711, 07777), 0);
    EXPECT_EQ(mode_of(d), 0711u);
}

TEST_F(DirectoryOwnerModeFix, through_a_descriptor_which_it_closes) {
    std::string d = root + "/d";
    ASSERT_EQ(mkdir(d.c_str(), 0700), 0);
    int fd = open(d.c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(directory_owner_mode_fix(fd, d.c_str(), 0700, no_owner, no_group, 0750, 07777), 0);
    EXPECT_EQ(mode_of(d), 0750u);
    // F_GETFD fails on a descriptor that is not open, which shows that the call took ownership and
    // closed it.
    EXPECT_EQ(fcntl(fd, F_GETFD), -1);
}

TEST_F(DirectoryOwnerModeFix, not_a_directory) {
    std::string f = root + "/f";
    // Creates a regular file, so the descriptor is valid but refers to something that is not a
    // directory.
    int fd = open(f.c_str(), O_CREAT | O_RDONLY, 0600);
    ASSERT_GE(fd, 0);
    errno = 0;
    EXPECT_EQ(directory_owner_mode_fix(fd, f.c_str(), 0600, no_owner, no_group, 0755, 07777), -1);
    EXPECT_EQ(errno, ENOTDIR) << "errno survives the close";
    EXPECT_EQ(fcntl(fd, F_GETFD), -1);
    // The refusal must come before any change, so the file keeps 0600 and not the requested 0755.
    EXPECT_EQ(mode_of(f), 0600u);
    // Cleared so that ENOENT can only come from the second call, which gets a name and no
    // descriptor.
    errno = 0;
    EXPECT_EQ(directory_owner_mode_fix(-1, (root + "/missing").c_str(), 0700, no_owner, no_group,
                                       0755, 07777),
              -1);
    EXPECT_EQ(errno, ENOENT);
}

TEST_F(DirectoryOwnerModeFix, owner_change_makes_set_id_bits_uncertain) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "giving a directory to another owner needs root";
    }
    std::string d = root + "/d";
    ASSERT_EQ(mkdir(d.c_str(), 0700), 0);
    ASSERT_EQ(chmod(d.c_str(), 02755), 0);
    // The wanted mode agrees with the current one in the masked bits, but the
    // owner change may have cleared set-group-id: it is set again.
    EXPECT_EQ(directory_owner_mode_fix(-1, d.c_str(), static_cast<mode_t>(-1), 12345, 12345, 02755,
                                       07777),
              0);
    struct stat status;
    ASSERT_EQ(stat(d.c_str(), &status), 0);
    // The new owner and group must be in place together with the full 02755; a mode set before the
    // owner change could lose its set-group-id bit.
    EXPECT_EQ(status.st_uid, 12345u);
    EXPECT_EQ(status.st_gid, 12345u);
    EXPECT_EQ(status.st_mode & 07777, 02755u);
}

TEST_F(DirectoryOwnerModeFix, by_name_links_are_followed_only_for_an_old_directory) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "giving a directory to another owner needs root";
    }
    struct row {
        mode_t made_mode;
        uid_t target_owner; // afterwards
        uid_t link_owner;
    };
    // A made mode of -1 stands for a directory that was there before: the link is followed and the
    // target gets owner 12345. With 0700, a directory just made, the link itself changes owner and
    // the target stays with root.
    const row rows[] = {
        {static_cast<mode_t>(-1), 12345, 0},
        {0700, 0, 12345},
    };
    for (const row &r : rows) {
        // The mode in decimal keeps the rows apart: 0700 gives a name ending in d448.
        std::string d = root + "/d" + std::to_string(r.made_mode);
        std::string link = d + ".link";
        ASSERT_EQ(mkdir(d.c_str(), 0700), 0);
        ASSERT_EQ(symlink(d.c_str(), link.c_str()), 0);
        EXPECT_EQ(
            directory_owner_mode_fix(-1, link.c_str(), r.made_mode, 12345, no_group, 0700, 07777),
            0);
        struct stat status;
        ASSERT_EQ(stat(d.c_str(), &status), 0);
        EXPECT_EQ(status.st_uid, r.target_owner) << r.made_mode;
        // lstat looks at the link itself, where the stat above followed it to the directory.
        ASSERT_EQ(lstat(link.c_str(), &status), 0);
        EXPECT_EQ(status.st_uid, r.link_owner) << r.made_mode;
    }
}

} // namespace
