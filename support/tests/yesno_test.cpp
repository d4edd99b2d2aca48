// SPDX-License-Identifier: MIT
#include "yesno.h"

#include <locale.h>
#include <stdio.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// The verdict on the given standard input, judged in a child in the C locale.
bool answer_for(const std::string &input) {
    int fds[2];
    if (pipe(fds) != 0) {
        return false;
    }
    pid_t child = fork();
    if (child == 0) {
        close(fds[1]);
        dup2(fds[0], 0);
        setlocale(LC_ALL, "C");
        bool first = read_yes_answer();
        // A second line must still be there: only one line is consumed.
        char rest[16] = {};
        size_t n = fread(rest, 1, sizeof rest - 1, stdin);
        _exit((first ? 1 : 0) | (n > 0 && rest[0] == '#' ? 2 : 0));
    }
    close(fds[0]);
    (void)!write(fds[1], input.data(), input.size());
    close(fds[1]);
    int status = 0;
    waitpid(child, &status, 0);
    int code = WEXITSTATUS(status);
    EXPECT_TRUE(input.find('#') == std::string::npos || (code & 2)) << "rest of input lost";
    return code & 1;
}

TEST(ReadYesAnswer, table) {
    struct {
        const char *input;
        bool yes;
    } rows[] = {
        {"y", true},     {"y\n#", true}, {"yes\n", true}, {"Y\n", true},  {"n\n#", false},
        {"no\n", false}, {"", false},    {"\n", false},   {"x\n", false}, {"maybe\n", false},
    };
    for (const auto &row : rows) {
        EXPECT_EQ(answer_for(row.input), row.yes) << row.input;
    }
}

TEST(ReadYesAnswer, long_line) {
    EXPECT_TRUE(answer_for("y" + std::string(10000, 'e') + "\n"));
}

} // namespace
