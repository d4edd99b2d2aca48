// SPDX-License-Identifier: MIT
// Fixtures of the tests of the building blocks.
#pragma once

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "temporary_directory.h"

// What a child process wrote to its standard error, and its exit status.
struct child_result {
    int status;
    std::string messages;
};

// Runs body in a child whose standard error goes to a pipe; body ends the child.
template <typename Body> child_result run_in_child(Body body) {
    int fds[2];
    if (pipe(fds) != 0) {
        return {-1, ""};
    }
    pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        dup2(fds[1], 2);
        body();
        _exit(127);
    }
    close(fds[1]);
    std::string text;
    char buffer[256];
    ssize_t n;
    while ((n = read(fds[0], buffer, sizeof buffer)) > 0) {
        text.append(buffer, static_cast<size_t>(n));
    }
    close(fds[0]);
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        return {-1, text};
    }
    return {WEXITSTATUS(status), text};
}

// The temporary directory with the helpers of the building-block tests.
class scratch_directory : public temporary_directory {
  protected:
    void SetUp() override {
        program_invocation_name = const_cast<char *>("install");
        temporary_directory::SetUp();
    }

    void make_file(const std::string &name, mode_t mode = 0644) {
        int fd = open(path(name).c_str(), O_CREAT | O_WRONLY | O_TRUNC, mode);
        ASSERT_GE(fd, 0) << name;
        close(fd);
        ASSERT_EQ(chmod(path(name).c_str(), mode), 0);
    }

    mode_t mode_of(const std::string &name) const {
        struct stat status;
        EXPECT_EQ(lstat(path(name).c_str(), &status), 0) << name;
        return status.st_mode & 07777;
    }

    // Output of a shell command, or "" when it fails.
    static std::string run(const std::string &command) {
        std::string output;
        FILE *pipe = popen(command.c_str(), "r");
        if (!pipe) {
            return output;
        }
        char buffer[512];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) {
            output.append(buffer, n);
        }
        return pclose(pipe) == 0 ? output : "";
    }
};
