// SPDX-License-Identifier: MIT
// A private temporary working directory for engine tests, with captured output.
#pragma once

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include <gtest/gtest.h>

#include "copy.h"
#include "copy_options.h"
#include "temporary_directory.h"

// The temporary directory as the working directory, the copy engine's memory
// set up and a fixed umask.
class EngineTest : public temporary_directory {
  protected:
    // The start directory is recorded before anything moves, since TearDown can only go back to
    // what start_ holds. After the chdir, relative names in a test resolve under root.
    void SetUp() override {
        program_invocation_name = const_cast<char *>("install");
        ASSERT_NE(getcwd(start_, sizeof start_), nullptr);
        temporary_directory::SetUp();
        ASSERT_EQ(chdir(root.c_str()), 0);
        copy_memory_create();
        // The mask belongs to the whole process, so a mode of 0666 asked of open gives 0644 here.
        // Tests that check exact modes set it to 0 themselves.
        umask(022);
    }
    void TearDown() override {
        copy_memory_free();
        // The process steps out of root before the base class tears it down.
        EXPECT_EQ(chdir(start_), 0);
        temporary_directory::TearDown();
    }

    // Options of a plain recursive-capable copy; tests change what they need.
    static copy_options plain_options() {
        copy_options x{};
        x.backup_type = no_backups;
        x.follow_links = FOLLOW_NEVER;
        x.overwrite_policy = OVERWRITE_UNSPECIFIED;
        x.sparse_mode = SPARSE_AUTO;
        x.may_chown = geteuid() == 0;
        return x;
    }

    // Replaces any earlier contents. The closing chmod is needed because open applies the umask to
    // a new file and ignores the mode for an existing one. A failed assertion ends only this
    // helper, not the calling test.
    static void put(const char *name, const std::string &text, mode_t mode = 0644) {
        int fd = open(name, O_WRONLY | O_CREAT | O_TRUNC, mode);
        ASSERT_GE(fd, 0) << name << ": " << strerror(errno);
        ASSERT_EQ(write(fd, text.data(), text.size()), (ssize_t)text.size());
        ASSERT_EQ(close(fd), 0);
        ASSERT_EQ(chmod(name, mode), 0);
    }

    // Any failure to open, not just absence, gives the text "<missing>". Bytes are appended by
    // count, so embedded nulls survive.
    static std::string get(const char *name) {
        FILE *f = fopen(name, "rb");
        if (!f) {
            return "<missing>";
        }
        std::string s;
        char buffer[4096];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, f)) > 0) {
            s.append(buffer, n);
        }
        fclose(f);
        return s;
    }

    static struct stat lstat_of(const char *name) {
        // Zeroed first because the result of lstat is not checked: S_ISDIR is then false for a
        // missing name.
        struct stat st {};
        lstat(name, &st);
        return st;
    }

    // A dangling link counts as existing, since lstat does not follow it.
    static bool exists(const char *name) {
        struct stat st;
        return lstat(name, &st) == 0;
    }

    void capture() {
        // Text already buffered goes to the real output, not into the capture. Each capture() must
        // be paired with one captured().
        fflush(stdout);
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
    }
    // Captured (stdout, stderr).
    std::pair<std::string, std::string> captured() {
        fflush(stdout);
        fflush(stderr);
        std::string out = testing::internal::GetCapturedStdout();
        std::string err = testing::internal::GetCapturedStderr();
        return {out, err};
    }

  private:
    char start_[4096];
};
