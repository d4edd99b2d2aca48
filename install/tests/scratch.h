// A private temporary directory for the tests of the building blocks.
#pragma once

#include <fcntl.h>
#include <ftw.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

class scratch_directory : public testing::Test {
  protected:
    std::string root;

    void SetUp() override {
        program_invocation_name = const_cast<char *>("install");
        char pattern[] = "/tmp/vardel-blocks-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
    }
    void TearDown() override {
        nftw(root.c_str(), remove_entry, 16, FTW_DEPTH | FTW_PHYS | FTW_MOUNT);
    }

    std::string path(const std::string &name) const {
        return root + "/" + name;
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
        if (!pipe)
            return output;
        char buffer[512];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
            output.append(buffer, n);
        return pclose(pipe) == 0 ? output : "";
    }

  private:
    static int remove_entry(const char *name, const struct stat *, int, struct FTW *) {
        remove(name);
        return 0;
    }
};
