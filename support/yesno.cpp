// SPDX-License-Identifier: MIT
#include "yesno.h"

#include <stdio.h>
#include <stdlib.h>

// Strips the newline getline keeps, asks rpmatch and counts only a positive result as yes, then
// frees getline's buffer.
bool read_yes_answer() {
    char *line = nullptr;
    size_t size = 0;
    ssize_t length = getline(&line, &size, stdin);
    bool yes = false;
    if (length > 0) {
        if (line[length - 1] == '\n') {
            line[length - 1] = '\0';
        }
        yes = rpmatch(line) > 0;
    }
    free(line);
    return yes;
}
