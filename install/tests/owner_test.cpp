// SPDX-License-Identifier: MIT
#include "owner.h"

#include <errno.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "permissions.h"
#include "scratch.h"

namespace {

using SetOwner = scratch_directory;

// Tests when a change of owner counts as done, ignored, reported or fatal. set_owner gives 1 when
// the owner was changed, 0 after a failure that is let pass and -1 after a fatal one; may_chown
// turns a refused change from silent to reported, and keep_strict makes a reported failure fatal.
// Cases that need root skip without it, and one drops root in a child to provoke the refusal.
constexpr uid_t other_id = 54321;

TEST(OwnerFailureTolerated, policy) {
    copy_options options{};
    for (int error_number : {EPERM, EINVAL}) {
        // errno is an input here: the policy judges the error left by a failed call, so each case
        // sets it just before asking.
        errno = error_number;
        EXPECT_TRUE(owner_failure_tolerated(&options));
    }
    errno = ENOENT;
    EXPECT_FALSE(owner_failure_tolerated(&options));
    options.may_chown = true;
    errno = EPERM;
    EXPECT_FALSE(owner_failure_tolerated(&options));
}

TEST_F(SetOwner, done_by_name_and_descriptor_and_set_id_bits_after_it) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "giving files away needs root";
    }
    copy_options options{};
    options.may_chown = true;
    make_file("f", 06755);
    EXPECT_EQ(set_owner(&options, path("f").c_str(), -1, other_id, other_id), 1);
    struct stat status;
    ASSERT_EQ(stat(path("f").c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, other_id);
    EXPECT_EQ(status.st_gid, other_id);
    // The system clears the set-id bits of an executable it gives away: that is
    // why the final mode is applied after the owner.
    EXPECT_EQ(status.st_mode & 07777, 0755u);
    EXPECT_EQ(change_mode(path("f").c_str(), -1, 06755), 0);
    EXPECT_EQ(mode_of("f"), 06755u);

    int fd = open(path("f").c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    // With a descriptor the name does not matter; success shows that the change went through fd.
    EXPECT_EQ(set_owner(&options, "unused-name", fd, 0, 0), 1);
    ASSERT_EQ(fstat(fd, &status), 0);
    EXPECT_EQ(status.st_uid, 0u);
    close(fd);
}

// set_owner in a child that gave up root, with its messages captured.
child_result set_owner_unprivileged(const copy_options &options, const std::string &name) {
    child_result child = run_in_child([&] {
        // The group goes first, because setgid would be refused once setuid has given up root.
        if (setgid(65534) != 0 || setuid(65534) != 0) {
            _exit(100);
        }
        // An exit status cannot be negative, so -1, 0 and 1 travel as 0, 1 and 2, well apart from
        // the 100 above; the parent subtracts 1 again.
        _exit(set_owner(&options, name.c_str(), -1, 0, 0) + 1);
    });
    EXPECT_NE(child.status, 100) << "could not drop privileges";
    child.status -= 1; // the result of set_owner
    return child;
}

TEST_F(SetOwner, unprivileged_failure_policy) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "the test drops root in a child";
    }
    make_file("f", 0644);
    // The child's user owns the file but may not give it to root, so set_owner meets EPERM.
    ASSERT_EQ(chown(path("f").c_str(), 65534, 65534), 0);
    // The unprivileged child must be able to search this directory, or the lookup would fail with
    // EACCES before ownership is considered.
    ASSERT_EQ(chmod(root.c_str(), 0755), 0);

    copy_options options{};
    child_result tolerated = set_owner_unprivileged(options, path("f"));
    EXPECT_EQ(tolerated.status, 0);
    EXPECT_EQ(tolerated.messages, "");

    options.may_chown = true;
    child_result reported = set_owner_unprivileged(options, path("f"));
    EXPECT_EQ(reported.status, 0);
    EXPECT_EQ(reported.messages, "install: failed to preserve ownership for `" + path("f") +
                                     "': Operation not permitted\n");

    options.keep_strict = true;
    child_result fatal = set_owner_unprivileged(options, path("f"));
    EXPECT_EQ(fatal.status, -1);
    EXPECT_NE(fatal.messages, "");
}

TEST_F(SetOwner, other_errors_are_reported) {
    copy_options options{};
    testing::internal::CaptureStderr();
    // ENOENT is not a tolerated error, so the message appears even though may_chown was not set.
    EXPECT_EQ(set_owner(&options, path("missing").c_str(), -1, 0, 0), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "install: failed to preserve ownership for `" + path("missing") +
                  "': No such file or directory\n");
    options.keep_strict = true;
    testing::internal::CaptureStderr();
    EXPECT_EQ(set_owner(&options, path("missing").c_str(), -1, 0, 0), -1);
    testing::internal::GetCapturedStderr();
}

} // namespace
