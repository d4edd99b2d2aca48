// SPDX-License-Identifier: MIT
#include "permissions.h"

#include <errno.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "scratch.h"

namespace {

// Checks that permissions are set or copied exactly, with and without access control lists. The
// fixture first finds out what the machine offers: setfacl on a probe file shows whether the
// scratch directory keeps lists, and root may mount a ramfs at "plain" that keeps none. Tests ask
// without_lists or without_plain, skip themselves if what they need is absent, and then compare
// getfacl output and mode bits after set_permissions or copy_permissions. change_mode and
// process_umask are tested without the fixture.
class Permissions : public scratch_directory {
  protected:
    bool lists_here = false;    // the scratch directory keeps access control lists
    bool plain_mounted = false; // "plain" is a file system without them

    void SetUp() override {
        scratch_directory::SetUp();
        make_file("probe");
        // The echo runs only after setfacl succeeds, so output means that lists work; a missing
        // setfacl command counts as no lists.
        lists_here =
            !run("setfacl -m u:nobody:r " + path("probe") + " 2>/dev/null && echo yes").empty();
        ASSERT_EQ(mkdir(path("plain").c_str(), 0755), 0);
        // The mount is tried only as root and may still be refused, for instance in a container;
        // either way the flag just stays false.
        plain_mounted =
            geteuid() == 0 && mount("ramfs", path("plain").c_str(), "ramfs", 0, nullptr) == 0;
    }
    void TearDown() override {
        if (plain_mounted) {
            // Unmounted before the base class takes over, since a directory cannot be removed
            // while it is a mount point.
            EXPECT_EQ(umount(path("plain").c_str()), 0);
        }
        scratch_directory::TearDown();
    }
    // Reasons to skip, or null. GTEST_SKIP only leaves the function it is in,
    // so the test bodies skip themselves.
    const char *without_lists() const {
        return lists_here ? nullptr
                          : "the temporary directory's file system has no access control lists";
    }
    const char *without_plain() const {
        return plain_mounted
                   ? nullptr
                   : "cannot mount a file system without access control lists (needs root)";
    }
    // getfacl's entries (without the comment lines).
    std::string entries(const std::string &name, bool defaults = false) {
        return run("getfacl -cp " + std::string(defaults ? "-d " : "") + path(name) +
                   " 2>/dev/null");
    }
    void add_entry(const std::string &name, const std::string &entry, bool defaults = false) {
        // setfacl prints nothing on success and run turns a failure into an empty string, so the
        // echo is what tells the two apart.
        ASSERT_NE(run("setfacl " + std::string(defaults ? "-d " : "") + "-m " + entry + " " +
                      path(name) + " && echo done"),
                  "")
            << name << " " << entry;
    }
};

// What getfacl prints for mode 0600 when no named entry or mask is left: the three base entries
// and a closing blank line.
const char minimal_0600[] = "user::rw-\ngroup::---\nother::---\n\n";

TEST_F(Permissions, set_permissions_replaces_an_extended_list) {
    if (const char *why = without_lists()) {
        GTEST_SKIP() << why;
    }
    make_file("f", 0644);
    add_entry("f", "u:nobody:rw");
    // Proves that the entry was there, so the exact match below shows its removal.
    ASSERT_NE(entries("f").find("user:nobody:rw-"), std::string::npos);
    EXPECT_EQ(set_permissions(path("f").c_str(), -1, 0600), 0);
    EXPECT_EQ(entries("f"), minimal_0600);
    EXPECT_EQ(mode_of("f"), 0600u);

    // Through a descriptor, and with a special bit the list cannot carry.
    add_entry("f", "g:nogroup:r");
    int fd = open(path("f").c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(set_permissions(path("f").c_str(), fd, 02750), 0);
    close(fd);
    EXPECT_EQ(mode_of("f"), 02750u);
    EXPECT_EQ(entries("f").find("nogroup"), std::string::npos);
}

TEST_F(Permissions, set_permissions_drops_a_directory_default_list) {
    if (const char *why = without_lists()) {
        GTEST_SKIP() << why;
    }
    ASSERT_EQ(mkdir(path("d").c_str(), 0755), 0);
    add_entry("d", "u:nobody:rx", true);
    ASSERT_NE(entries("d", true), "");
    EXPECT_EQ(set_permissions(path("d").c_str(), -1, S_IFDIR | 0750), 0);
    EXPECT_EQ(entries("d", true), "");
    EXPECT_EQ(mode_of("d"), 0750u);
}

TEST_F(Permissions, set_permissions_without_lists_falls_back_to_mode_bits) {
    if (const char *why = without_plain()) {
        GTEST_SKIP() << why;
    }
    make_file("plain/f", 0644);
    int fd = open(path("plain/f").c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(set_permissions(path("plain/f").c_str(), fd, 0600), 0);
    // A file left open would keep the file system busy and make the umount in TearDown fail.
    close(fd);
    EXPECT_EQ(mode_of("plain/f"), 0600u);
    EXPECT_EQ(set_permissions(path("plain/f").c_str(), -1, 04711), 0);
    EXPECT_EQ(mode_of("plain/f"), 04711u);
}

TEST_F(Permissions, set_permissions_reports_failure) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(set_permissions(path("missing").c_str(), -1, 0600), -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "install: setting permissions for `" +
                                                          path("missing") +
                                                          "': No such file or directory\n");
}

TEST_F(Permissions, copy_permissions_copies_extended_lists) {
    if (const char *why = without_lists()) {
        GTEST_SKIP() << why;
    }
    make_file("src", 0640);
    // Read permission for nobody makes the mask r--, so the group bits stay 4 and the mode 0640
    // passed below still fits the source.
    add_entry("src", "u:nobody:r");
    make_file("dst", 0600);
    int sfd = open(path("src").c_str(), O_RDONLY);
    int dfd = open(path("dst").c_str(), O_RDONLY);
    ASSERT_GE(sfd, 0);
    ASSERT_GE(dfd, 0);
    EXPECT_EQ(copy_permissions(path("src").c_str(), sfd, path("dst").c_str(), dfd, 0640), 0);
    close(sfd);
    close(dfd);
    EXPECT_EQ(entries("dst"), entries("src"));
    EXPECT_NE(entries("dst").find("user:nobody:r--"), std::string::npos);
}

TEST_F(Permissions, copy_permissions_of_a_set_group_id_directory) {
    if (const char *why = without_lists()) {
        GTEST_SKIP() << why;
    }
    ASSERT_EQ(mkdir(path("src").c_str(), 0755), 0);
    // mkdir is subject to the umask and does not take the set-group-id bit from its argument, so
    // chmod sets the exact mode.
    ASSERT_EQ(chmod(path("src").c_str(), 02775), 0);
    add_entry("src", "u:nobody:rwx");
    add_entry("src", "u:nobody:rx", true);
    ASSERT_EQ(mkdir(path("dst").c_str(), 0700), 0);
    EXPECT_EQ(copy_permissions(path("src").c_str(), -1, path("dst").c_str(), -1, S_IFDIR | 02775),
              0);
    EXPECT_EQ(mode_of("dst"), mode_of("src"));
    // Guards against both directories lacking the bit, which the comparison above would accept.
    EXPECT_EQ(mode_of("dst") & 02000, 02000u);
    EXPECT_EQ(entries("dst"), entries("src"));
    EXPECT_EQ(entries("dst", true), entries("src", true));
    // Two empty default lists would also compare equal; this shows that the copied one holds the
    // entry.
    EXPECT_NE(entries("dst", true).find("user:nobody:r-x"), std::string::npos);
}

TEST_F(Permissions, copy_permissions_onto_a_file_system_without_lists) {
    if (const char *why = without_lists() ? without_lists() : without_plain()) {
        GTEST_SKIP() << why;
    }
    // An extended list cannot be kept: reported, the mode bits still applied.
    make_file("extended", 0640);
    add_entry("extended", "u:nobody:r");
    make_file("plain/a", 0600);
    testing::internal::CaptureStderr();
    // 0754 differs from the source's 0640 and the destination's 0600, so the mode check below
    // shows that the argument itself was applied although the call returned -1.
    EXPECT_EQ(copy_permissions(path("extended").c_str(), -1, path("plain/a").c_str(), -1, 0754),
              -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "install: preserving permissions for `" +
                                                          path("plain/a") +
                                                          "': Operation not supported\n");
    EXPECT_EQ(mode_of("plain/a"), 0754u);

    // A minimal list says no more than the mode: plain chmod, success.
    make_file("minimal", 0640);
    make_file("plain/b", 0600);
    testing::internal::CaptureStderr();
    EXPECT_EQ(copy_permissions(path("minimal").c_str(), -1, path("plain/b").c_str(), -1, 0640), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(mode_of("plain/b"), 0640u);
}

TEST_F(Permissions, copy_permissions_from_a_file_system_without_lists) {
    if (const char *why = without_plain()) {
        GTEST_SKIP() << why;
    }
    make_file("plain/src", 0751);
    make_file("dst", 0600);
    // Where lists work, the destination gets an entry of its own so that the test can see it
    // vanish; elsewhere just the mode is checked.
    if (lists_here) {
        add_entry("dst", "u:nobody:rw");
    }
    EXPECT_EQ(copy_permissions(path("plain/src").c_str(), -1, path("dst").c_str(), -1, 0751), 0);
    EXPECT_EQ(mode_of("dst"), 0751u);
    if (lists_here) {
        EXPECT_EQ(entries("dst").find("nobody"), std::string::npos);
    }
}

TEST_F(Permissions, copy_permissions_reports_an_unreadable_source) {
    make_file("dst", 0600);
    testing::internal::CaptureStderr();
    EXPECT_EQ(copy_permissions(path("missing").c_str(), -1, path("dst").c_str(), -1, 0644), -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "install: `" + path("missing") + "': No such file or directory\n");
    // The destination keeps its old mode: nothing is applied when the source cannot be read.
    EXPECT_EQ(mode_of("dst"), 0600u);
}

TEST(ChangeMode, by_name_and_descriptor) {
    char pattern[] = "/tmp/vardel-mode-XXXXXX";
    int fd = mkstemp(pattern);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(change_mode(pattern, -1, 0640), 0);
    struct stat status;
    ASSERT_EQ(stat(pattern, &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    EXPECT_EQ(change_mode("/nonexistent/name", fd, 0604), 0) << "the descriptor wins";
    ASSERT_EQ(fstat(fd, &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0604u);
    close(fd);
    unlink(pattern);
    // Cleared so that the ENOENT below must come from this last change_mode call.
    errno = 0;
    EXPECT_EQ(change_mode(pattern, -1, 0600), -1);
    EXPECT_EQ(errno, ENOENT);
}

TEST(ProcessUmask, read_once_and_left_in_place) {
    // A re-executed child: the remembered value must not come from earlier tests.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The umask call reads the mask only by replacing it, so the child checks that process_umask
    // put it back: umask(0) must return 027. The last process_umask must also give 027, although
    // the mask is 077 by then. The child exits with 0 only if all three values agree.
    EXPECT_EXIT(
        {
            umask(027);
            mode_t first = process_umask();
            mode_t now = umask(0);
            umask(077); // later changes are not seen: the value is remembered
            _exit(first == 027 && now == 027 && process_umask() == 027 ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
    // The style is a global flag, so it is set back for the tests that follow.
    GTEST_FLAG_SET(death_test_style, "fast");
}

} // namespace
