/* SPDX-License-Identifier: MIT */
/* Reading a directory server configuration file for its "plugin" lines. */
#pragma once

#include "slapi.h"

#include <cstdio>
#include <string>
#include <vector>

struct config_read_result {
    bool lines_failed; // a line could not be split or the registry refused it
    int read_error;    // errno of a failed read, else 0; the lines before it were read
};

// Splits a line into words at blanks and tabs; a double-quoted part may hold blanks, and
// a backslash inside it takes the next character as it is. False on an open quote.
[[nodiscard]] bool split_config_words(const std::string &line, std::vector<std::string> &words);

// Reads `in` line by line: blank lines and '#' comments are passed over, and every line
// whose first word is "plugin" (in any case) goes to slapi_int_read_config for `be`, with
// `fname` and the line number for its messages. An open quote is reported as
// "FNAME: line N: unterminated quote". Stops after a line whose overlay cannot be set up.
[[nodiscard]] config_read_result read_plugin_config(std::FILE *in, const char *fname, Backend *be);

// Frees every extended operation registered (pGExtendedOps), for the end of a run: the
// entries the plug-ins of the lines read added.
void free_extended_ops();
