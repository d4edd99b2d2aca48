// SPDX-License-Identifier: MIT
#include "copy_options.h"

#include <gtest/gtest.h>

namespace {

// Checks that valid_options accepts consistent option records and aborts on contradictory or
// out-of-range ones. Tests start from sound_options, which zeroes the record and then sets the
// enumerations, and change only what the check at hand is about. The aborting calls run in a child
// process, which EXPECT_DEATH starts.
copy_options sound_options() {
    copy_options options{};
    options.backup_type = numbered_backups;
    options.follow_links = FOLLOW_COMMAND_LINE;
    options.overwrite_policy = OVERWRITE_UNSPECIFIED;
    options.sparse_mode = SPARSE_AUTO;
    return options;
}

TEST(ValidOptions, sound_record_passes) {
    copy_options options = sound_options();
    EXPECT_TRUE(valid_options(&options));
    for (sparse_type sparse : {SPARSE_NEVER, SPARSE_AUTO, SPARSE_ALWAYS}) {
        options.sparse_mode = sparse;
        EXPECT_TRUE(valid_options(&options));
    }
    options.hard_link = true;
    EXPECT_TRUE(valid_options(&options));
    // Cleared first, since both link kinds together abort.
    options.hard_link = false;
    options.symbolic_link = true;
    EXPECT_TRUE(valid_options(&options));
}

TEST(ValidOptionsDeathTest, violations_abort_naming_the_check) {
    copy_options both = sound_options();
    both.hard_link = both.symbolic_link = true;
    EXPECT_DEATH(valid_options(&both), "copy: valid_options: .*hard_link && symbolic_link");

    copy_options backup = sound_options();
    backup.backup_type = static_cast<backup_type>(4);
    EXPECT_DEATH(valid_options(&backup), "copy: valid_options: .*backup_type");
    backup.backup_type = static_cast<backup_type>(-1);
    EXPECT_DEATH(valid_options(&backup), "copy: valid_options: .*backup_type");

    copy_options sparse = sound_options();
    // Zero is refused too, so a record that is merely zeroed is not valid until sparse_mode is
    // set.
    for (int value : {0, 4}) {
        sparse.sparse_mode = static_cast<sparse_type>(value);
        EXPECT_DEATH(valid_options(&sparse), "copy: valid_options: .*sparse_mode");
    }

    EXPECT_DEATH(valid_options(nullptr), "copy: valid_options: .*options");
}

} // namespace
