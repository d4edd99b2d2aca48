// SPDX-License-Identifier: MIT
#include "filemode_text.h"

#include <gtest/gtest.h>

namespace {

// Checks that a mode's bits become the ls-style text of a type letter, nine permission letters and
// a trailing space, both by direct call and through a stat record.
TEST(ModeString, table) {
    struct {
        mode_t mode;
        // A capital S or T marks a set-id or sticky bit without the execute bit beneath it: 04644
        // gives rwS, 04755 gives rws.
        const char *text;
    } rows[] = {
        {S_IFDIR | 01777, "drwxrwxrwt "}, {S_IFREG | 04644, "-rwSr--r-- "},
        {S_IFREG | 04755, "-rwsr-xr-x "}, {S_IFREG | 02750, "-rwxr-s--- "},
        {S_IFREG | 02740, "-rwxr-S--- "}, {S_IFDIR | 01770, "drwxrwx--T "},
        {S_IFLNK | 0777, "lrwxrwxrwx "},  {S_IFBLK | 0660, "brw-rw---- "},
        {S_IFCHR | 0620, "crw--w---- "},  {S_IFIFO | 0600, "prw------- "},
        {S_IFSOCK | 0755, "srwxr-xr-x "}, {0, "?--------- "},
        {S_IFREG | 0, "---------- "},     {S_IFREG | 07777, "-rwsrwsrwt "},
    };
    for (const auto &row : rows) {
        char buffer[MODE_STRING_SIZE];
        mode_string(row.mode, buffer);
        EXPECT_STREQ(buffer, row.text) << std::oct << row.mode;
    }
}

TEST(StatModeString, uses_the_status_mode) {
    struct stat status = {};
    status.st_mode = S_IFDIR | 0755;
    char buffer[MODE_STRING_SIZE];
    stat_mode_string(&status, buffer);
    EXPECT_STREQ(buffer, "drwxr-xr-x ");
}

} // namespace
