// SPDX-License-Identifier: MIT
// The ten-letter text of a file's type and permissions, as ls shows it. The
// mode strings install takes with -m (octal or u+x...) are install/modechange.h.
#pragma once

#include <sys/stat.h>

// Buffer size of a mode text: ten letters, a blank and a NUL.
inline constexpr int MODE_STRING_SIZE = 12;

void mode_string(mode_t mode, char *buffer);
void stat_mode_string(const struct stat *status, char *buffer);
