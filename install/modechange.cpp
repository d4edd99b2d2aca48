// SPDX-License-Identifier: MIT
#include "modechange.h"

#include <stdint.h>
#include <stdlib.h>

#include "alloc.h"
#include "diagnostics.h"

// Parses a mode text into an array of steps and replays that array on a file's mode. compile_mode
// builds the array, ended by a STEP_END step rather than a count, and apply_mode only reads it, so
// one list can serve several files. Steps run in order, and later ones see the mode left by
// earlier ones.
static constexpr mode_t all_bits = 07777;
static constexpr mode_t set_id_bits = 06000;

static mode_step *octal_mode(mode_t value) {
    mode_step *steps = static_cast<mode_step *>(alloc_or_die(2 * sizeof(mode_step)));
    // The set-id bits count as mentioned only when the number has them, so a directory keeps the
    // others: 0755 leaves 02000 on a directory of 02755, while 04755 adds 04000 and still keeps
    // 02000.
    steps[0] = {'=', STEP_ORDINARY, all_bits, value, (value & set_id_bits) | 01777};
    steps[1] = {'\0', STEP_END, 0, 0, 0};
    return steps;
}

mode_step *compile_mode(const char *text) {
    if ('0' <= *text && *text <= '7') {
        mode_t value = 0;
        const char *p = text;
        do {
            value = value * 8 + static_cast<mode_t>(*p++ - '0');
            // Checked after every digit, so value stays far below overflow however long the text
            // is.
            if (value > all_bits) {
                return nullptr;
            }
        } while ('0' <= *p && *p <= '7');
        return *p ? nullptr : octal_mode(value);
    }

    // Every stored step consumes one operator, so this count plus the end step is enough room.
    size_t operators = 0;
    for (const char *p = text; *p; p++) {
        operators += *p == '=' || *p == '+' || *p == '-';
    }
    if (operators >= SIZE_MAX / sizeof(mode_step)) {
        exit_out_of_memory();
    }
    mode_step *steps = static_cast<mode_step *>(alloc_or_die((operators + 1) * sizeof(mode_step)));
    size_t used = 0;
    const char *p = text;

    for (;;) {
        mode_t who = 0;
        for (;; p++) {
            if (*p == 'u') {
                who |= 04700;
            } else if (*p == 'g') {
                who |= 02070;
            } else if (*p == 'o') {
                who |= 01007;
            } else if (*p == 'a') {
                who |= all_bits;
            } else {
                break;
            }
        }
        do {
            char op = *p++;
            // An empty text, a lone u or a trailing comma brings the terminator here and is
            // rejected; p has then passed the end and must not be read again.
            if (op != '=' && op != '+' && op != '-') {
                goto invalid;
            }
            mode_t value = 0;
            mode_step_kind kind = STEP_ORDINARY;
            if (*p == 'u' || *p == 'g' || *p == 'o') {
                value = *p == 'u' ? 0700 : *p == 'g' ? 070 : 07;
                kind = STEP_COPY;
                p++;
            } else {
                for (;; p++) {
                    if (*p == 'r') {
                        value |= 0444;
                    } else if (*p == 'w') {
                        value |= 0222;
                    } else if (*p == 'x') {
                        value |= 0111;
                    } else if (*p == 'X') {
                        kind = STEP_X_IF_ANY_X;
                    } else if (*p == 's') {
                        value |= set_id_bits;
                    } else if (*p == 't') {
                        value |= 01000;
                    } else {
                        break;
                    }
                }
            }
            steps[used++] = {op, kind, who, value, who ? who & value : value};
        } while (*p == '=' || *p == '+' || *p == '-');
        if (*p != ',') {
            break;
        }
        p++;
    }
    if (*p == '\0') {
        steps[used] = {'\0', STEP_END, 0, 0, 0};
        return steps;
    }
invalid:
    free(steps);
    return nullptr;
}

mode_t apply_mode(mode_t old_mode, bool is_directory, mode_t umask, const mode_step *steps,
                  mode_t *mentioned) {
    mode_t new_mode = old_mode & all_bits;
    mode_t changed = 0;
    for (; steps->kind != STEP_END; steps++) {
        // A directory keeps its set-id bits unless the text names them.
        mode_t omit = (is_directory ? set_id_bits : 0) & ~steps->mentioned_bits;
        mode_t value = steps->perm_bits;
        if (steps->kind == STEP_X_IF_ANY_X) {
            if ((new_mode & 0111) || is_directory) {
                value |= 0111;
            }
        } else if (steps->kind == STEP_COPY) {
            // For g=u on 0640, the mask 0700 picks 0600, which spreads to 0666 over the three
            // classes; the who mask 02070 then cuts it to 0060, giving 0660.
            value &= new_mode;
            value |= ((value & 0444) ? 0444 : 0) | ((value & 0222) ? 0222 : 0) |
                     ((value & 0111) ? 0111 : 0);
        }
        // Without who letters the umask filters the change: +w on a file of 0444 with umask 022
        // adds only 0200.
        value &= (steps->who_bits ? steps->who_bits : ~umask) & ~omit;

        switch (steps->op) {
        case '=': {
            // With who letters, the bits outside them survive; without, everything but omit is
            // cleared, even bits the umask then keeps from being set.
            mode_t preserved = (steps->who_bits ? ~steps->who_bits : 0) | omit;
            changed |= ~preserved & all_bits;
            new_mode = (new_mode & preserved) | value;
            break;
        }
        case '+':
            changed |= value;
            new_mode |= value;
            break;
        default:
            changed |= value;
            new_mode &= ~value;
            break;
        }
    }
    if (mentioned) {
        *mentioned = changed;
    }
    return new_mode;
}
