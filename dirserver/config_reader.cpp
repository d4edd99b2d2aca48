// SPDX-License-Identifier: MIT
// Reading the "plugin" lines of a directory server configuration file.
#include "config_reader.h"

#include "plugin.h"

#include <cerrno>
#include <cstdlib>
#include <strings.h>

// Turns configuration text into argument vectors for the plug-in registry. read_plugin_config
// takes one line at a time, drops its line end, has split_config_words cut it into words and
// passes these on as a null-ended pointer array. A failed line is recorded and reading goes on,
// unless the registry returns a negative code. free_extended_ops empties the global list of
// extended operations once the run is done with it.
bool split_config_words(const std::string &line, std::vector<std::string> &words) {
    words.clear();
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) {
            i++;
        }
        if (i == line.size()) {
            break;
        }
        std::string word;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') {
            // Quotes may open and close inside a word: a"b c"d gives the single word ab cd, and ""
            // alone gives an empty word.
            if (line[i] != '"') {
                word += line[i++];
                continue;
            }
            i++;
            while (i < line.size() && line[i] != '"') {
                if (line[i] == '\\' && i + 1 < line.size()) {
                    i++;
                }
                word += line[i++];
            }
            if (i == line.size()) {
                return false;
            }
            i++;
        }
        words.push_back(word);
    }
    return true;
}

config_read_result read_plugin_config(std::FILE *in, const char *fname, Backend *be) {
    config_read_result result{false, 0};
    char *raw = nullptr;
    std::size_t raw_size = 0;
    std::vector<std::string> words;
    std::vector<char *> word_ptrs;
    int lineno = 0;
    for (;;) {
        errno = 0;
        ssize_t got = getline(&raw, &raw_size, in);
        if (got < 0) {
            if (std::ferror(in)) {
                // errno was cleared before the read, so 0 means the failure left no code; EIO then
                // keeps read_error nonzero.
                result.read_error = errno ? errno : EIO;
            }
            break;
        }
        lineno++;
        std::string line(raw, got);
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) {
            line.pop_back();
        }
        std::size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#') {
            continue;
        }
        if (!split_config_words(line, words)) {
            std::fprintf(stderr, "%s: line %d: unterminated quote\n", fname, lineno);
            result.lines_failed = true;
            continue;
        }
        if (strcasecmp(words[0].c_str(), "plugin") != 0) {
            continue;
        }
        word_ptrs.clear();
        for (std::string &w : words) {
            // These pointers reach into words and hold only until the next line is split.
            word_ptrs.push_back(w.data());
        }
        word_ptrs.push_back(nullptr);
        int rc = slapi_int_read_config(be, fname, lineno, static_cast<int>(words.size()),
                                       word_ptrs.data());
        if (rc != 0) {
            result.lines_failed = true;
        }
        if (rc < 0) {
            break;
        }
    }
    std::free(raw);
    return result;
}

void free_extended_ops() {
    while (pGExtendedOps) {
        ExtendedOp *op = pGExtendedOps;
        // The head moves on before its entry is freed, so the global list ends up null and a
        // second call does nothing.
        pGExtendedOps = op->ext_next;
        ch_free(op);
    }
}
