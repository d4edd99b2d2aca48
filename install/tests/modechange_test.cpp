// SPDX-License-Identifier: MIT
#include "modechange.h"

#include <stdlib.h>

#include <gtest/gtest.h>

namespace {

// Checks how mode texts are compiled into steps and how the steps change a mode. compile_mode
// turns a text into an array ending in STEP_END, or gives null for a text it rejects; apply_mode
// then runs the array over an old mode, taking into account whether the target is a directory and
// what the umask is. Most cases are table rows of a text and its expected result. The caller
// releases the array with free.
struct mode_row {
    const char *text;
    mode_t file;      // applied to 0 as a file, umask 0
    mode_t directory; // applied to 0 as a directory, umask 0
    mode_t directory_mentioned;
};

TEST(CompileMode, valid_texts) {
    const mode_row rows[] = {
        {"755", 0755, 0755, 01777},
        {"2755", 02755, 02755, 03777},
        {"0", 0, 0, 01777},
        {"7777", 07777, 07777, 07777},
        {"0644", 0644, 0644, 01777},
        {"u=rwx,go=rx", 0755, 0755, 01777},
        {"a+X", 0, 0111, 0111},
        {"+x", 0111, 0111, 0111},
        {"u+s", 04000, 04000, 04000},
        {"g+s", 02000, 02000, 02000},
        {"u=rw,g=u", 0660, 0660, 0770},
        {"=", 0, 0, 01777},
        {"a=", 0, 0, 01777},
        {"o+t", 01000, 01000, 01000},
        {"+t", 01000, 01000, 01000},
        {"a=rwx,o-w", 0775, 0775, 01777},
        {"u+rw-w+x", 0500, 0500, 0700},
        {"ugo+r", 0444, 0444, 0444},
        {"u=rwx,g=u,o=g", 0777, 0777, 01777},
        {"u+rwxXst", 04700, 04700, 04700},
        {"a-", 0, 0, 0},
        {"=u+", 0, 0, 01777},
    };
    for (const mode_row &row : rows) {
        mode_step *steps = compile_mode(row.text);
        ASSERT_NE(steps, nullptr) << row.text;
        mode_t mentioned = 0;
        EXPECT_EQ(apply_mode(0, false, 0, steps, nullptr), row.file) << row.text;
        // A directory lets X apply by itself, so a+X gives 0111 here but 0 for the file above.
        // Bits count as mentioned even when a later operator clears them: u+rw-w+x goes through
        // 0600 and 0400 to 0500, yet mentions 0700.
        EXPECT_EQ(apply_mode(0, true, 0, steps, &mentioned), row.directory) << row.text;
        EXPECT_EQ(mentioned, row.directory_mentioned) << row.text;
        free(steps);
    }
}

TEST(CompileMode, invalid_texts) {
    for (const char *text :
         {"",      "u",  "u,",   "x",    "u+q",  "=r,,", "10000", "0778", "8",       "9",
          "77777", "7a", "u+r,", ",u+r", "u=rg", "+ux",  "rwx",   "-8",   "u+r g+w", "ug"}) {
        mode_step *steps = compile_mode(text);
        EXPECT_EQ(steps, nullptr) << "'" << text << "'";
        free(steps);
    }
}

TEST(CompileMode, step_fields) {
    mode_step *steps = compile_mode("go-w,u=g+X");
    ASSERT_NE(steps, nullptr);
    EXPECT_EQ(steps[0].op, '-');
    EXPECT_EQ(steps[0].kind, STEP_ORDINARY);
    // The who bits include the special bit of a class: 02000 and 070 for g, 01000 and 07 for o,
    // together 03077. Of the w bits 0222 these leave 022 as mentioned.
    EXPECT_EQ(steps[0].who_bits, 03077u);
    EXPECT_EQ(steps[0].perm_bits, 0222u);
    EXPECT_EQ(steps[0].mentioned_bits, 022u);
    EXPECT_EQ(steps[1].op, '=');
    EXPECT_EQ(steps[1].kind, STEP_COPY);
    // For a copy the permission bits select the class that is read, here g as 070, not bits to
    // set.
    EXPECT_EQ(steps[1].perm_bits, 070u);
    EXPECT_EQ(steps[2].op, '+');
    EXPECT_EQ(steps[2].kind, STEP_X_IF_ANY_X);
    // A further operator in the same clause keeps the who letters, so +X still applies to u: 04000
    // with 0700.
    EXPECT_EQ(steps[2].who_bits, 04700u);
    EXPECT_EQ(steps[3].kind, STEP_END);
    free(steps);

    steps = compile_mode("644");
    ASSERT_NE(steps, nullptr);
    EXPECT_EQ(steps[0].op, '=');
    EXPECT_EQ(steps[0].who_bits, 07777u);
    EXPECT_EQ(steps[0].perm_bits, 0644u);
    // The number reaches all of 07777 but mentions just 01777, which is how a directory can keep
    // its set-id bits.
    EXPECT_EQ(steps[0].mentioned_bits, 01777u);
    EXPECT_EQ(steps[1].kind, STEP_END);
    free(steps);
}

TEST(ApplyMode, old_modes_umask_and_copies) {
    struct {
        const char *text;
        mode_t old_mode;
        bool directory;
        mode_t umask;
        // For example, o-u on 0467 takes the owner's 4 from the others' 7, which leaves 3 and so
        // 0463; =rw under umask 027 is 0666 without 027, so 0640.
        mode_t expected;
    } rows[] = {
        // A directory keeps set-id bits the text does not mention.
        {"755", 06700, true, 0, 06755},
        {"755", 06700, false, 0, 0755},
        {"2755", 04700, true, 0, 06755},
        // Without who letters the umask limits the change.
        {"+w", 0, false, 022, 0200},
        {"=rw", 0777, false, 027, 0640},
        {"u+w", 0, false, 0777, 0200},
        // X adds execute only where some execute bit is already set.
        {"a+X", 0100, false, 0, 0111},
        {"a+X", 0644, false, 0, 0644},
        {"go=u", 0750, false, 0, 0777},
        {"g=o", 0705, false, 0, 0755},
        {"o-u", 0467, false, 0, 0463},
        {"u-s", 06755, false, 0, 02755},
        {"a-x", 0755, true, 0, 0644},
        {"-rwx", 0777, false, 0, 0},
        {"u=", 04755, false, 0, 055},
        // Higher bits of the old mode do not take part.
        {"+r", S_IFREG | 0200, false, 0, 0644},
    };
    for (const auto &row : rows) {
        mode_step *steps = compile_mode(row.text);
        ASSERT_NE(steps, nullptr) << row.text;
        EXPECT_EQ(apply_mode(row.old_mode, row.directory, row.umask, steps, nullptr), row.expected)
            << row.text << " on " << std::oct << row.old_mode;
        free(steps);
    }
}

} // namespace
