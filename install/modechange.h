// SPDX-License-Identifier: MIT
// Mode strings: permission modes written as an octal number or as chmod-style
// symbolic changes (install -m). The ls-style text of a mode is support/filemode_text.h.
#pragma once

#include <stdint.h>
#include <sys/types.h>

enum mode_step_kind : uint8_t {
    STEP_END = 0, // ends the list
    STEP_ORDINARY = 1,
    STEP_X_IF_ANY_X = 2, // X: execute only when some execute bit is set, or a directory
    STEP_COPY = 3,       // =u, +g...: the bits of one class
};

struct mode_step {
    char op; // '=', '+' or '-'
    mode_step_kind kind;
    mode_t who_bits;  // from the who letters; 0 when none were given
    mode_t perm_bits; // from the permission letters, or the class copied from
    mode_t mentioned_bits;
};

// The step list of text, ending with a STEP_END step, or null when the text is
// not a valid mode. The caller frees the list.
[[nodiscard]] mode_step *compile_mode(const char *text);

// old_mode changed by the steps, for a file or a directory, with umask applied
// where no who letters were given. *mentioned (when asked for) gets the
// permission bits the text sets or clears.
mode_t apply_mode(mode_t old_mode, bool is_directory, mode_t umask, const mode_step *steps,
                  mode_t *mentioned);
