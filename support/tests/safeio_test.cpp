// SPDX-License-Identifier: MIT
#include "safeio.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks that descriptors 0 to 2 are never handed out, that a new file gets the requested mode,
// and that a write survives interruption by a signal. Steps that close standard descriptors or
// install signal handlers run in an EXPECT_EXIT child and report through its exit status, so the
// test process keeps its own state. Openness is probed by reading the descriptor flags, which
// changes nothing.
bool is_open(int fd) {
    return fcntl(fd, F_GETFD) != -1;
}

TEST(DescriptorAboveStd, moves_a_standard_descriptor) {
    // In a child, so that the test's own standard output stays.
    EXPECT_EXIT(
        {
            for (int fd = 3; fd < 64; fd++) {
                // Frees 3 to 63, so that 3 is the lowest free number above the standard ones and
                // the result can be predicted.
                close(fd);
            }
            int moved = descriptor_above_std(1);
            _exit(moved == 3 && !is_open(1) && is_open(3) ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST(DescriptorAboveStd, other_values_unchanged) {
    EXPECT_EQ(descriptor_above_std(-1), -1);
    int fd = open("/dev/null", O_RDONLY);
    ASSERT_GT(fd, 2);
    EXPECT_EQ(descriptor_above_std(fd), fd);
    close(fd);
}

TEST(OpenSafely, never_returns_a_standard_descriptor) {
    // With 0 closed, a plain open would return 0, the lowest free number.
    EXPECT_EXIT(
        {
            close(0);
            int fd = open_safely("/dev/null", O_RDONLY);
            _exit(fd > 2 && !is_open(0) ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST(OpenSafely, creates_with_the_mode_and_reports_errors) {
    char pattern[] = "/tmp/safeio_test.XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    std::string name = std::string(pattern) + "/new";
    // A umask would clear bits of the requested 0640; it is put back right after the open.
    mode_t old_mask = umask(0);
    int fd = open_safely(name.c_str(), O_CREAT | O_WRONLY | O_EXCL, 0640);
    umask(old_mask);
    ASSERT_GE(fd, 3);
    struct stat status;
    ASSERT_EQ(fstat(fd, &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    close(fd);
    errno = 0;
    EXPECT_EQ(open_safely(name.c_str(), O_CREAT | O_WRONLY | O_EXCL, 0640), -1);
    EXPECT_EQ(errno, EEXIST);
    unlink(name.c_str());
    rmdir(pattern);
}

// An empty handler is needed: by default SIGALRM ends the process, and an ignored signal would not
// interrupt the write.
void ignore_signal(int) {}

TEST(WriteRetry, writes_once_and_retries_after_interruption) {
    int pipe_fds[2];
    ASSERT_EQ(pipe(pipe_fds), 0);
    EXPECT_EQ(write_retry(pipe_fds[1], "hello", 5), 5);
    char buffer[8] = {};
    EXPECT_EQ(read(pipe_fds[0], buffer, sizeof buffer), 5);
    EXPECT_STREQ(buffer, "hello");

    // Fill the pipe, then let an alarm interrupt a blocked write while a reader
    // drains it: the write must go through rather than fail with EINTR.
    EXPECT_EXIT(
        {
            struct sigaction action = {};
            action.sa_handler = ignore_signal; // no SA_RESTART
            sigaction(SIGALRM, &action, nullptr);
            fcntl(pipe_fds[1], F_SETFL, O_NONBLOCK);
            char block[4096];
            memset(block, 'x', sizeof block);
            while (write(pipe_fds[1], block, sizeof block) > 0) {
            }
            fcntl(pipe_fds[1], F_SETFL, 0);
            pid_t reader = fork();
            if (reader == 0) {
                close(pipe_fds[1]);
                // The alarm fires after 0.1 s and the reader drains after 0.5 s, so the write is
                // still blocked when the signal arrives.
                usleep(500000);
                char sink[65536];
                (void)!read(pipe_fds[0], sink, sizeof sink);
                _exit(0);
            }
            ualarm(100000, 0);
            ssize_t written = write_retry(pipe_fds[1], "y", 1);
            int status;
            waitpid(reader, &status, 0);
            _exit(written == 1 ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");

    // Errors other than an interruption are returned at once with errno intact.
    errno = 0;
    EXPECT_EQ(write_retry(-1, "x", 1), -1);
    EXPECT_EQ(errno, EBADF);
    close(pipe_fds[0]);
    close(pipe_fds[1]);
}

} // namespace
