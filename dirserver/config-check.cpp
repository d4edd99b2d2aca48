// slapi-config-check: reads a directory server configuration file, hands every "plugin"
// line to the plug-in registry, and prints the values the registry writes back for them.
#include "plugin.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>
#include <vector>

namespace {

const char *const program = "slapi-config-check";

void usage(FILE *out) {
    std::fprintf(out,
                 "Usage: %s [-e] FILE\n"
                 "Loads the plug-ins of FILE's \"plugin\" lines and prints the values\n"
                 "written back for them; FILE \"-\" is standard input.\n"
                 "  -e  also list the OIDs of the extended operations registered\n",
                 program);
}

// Splits a line into words at blanks; a double-quoted part may hold blanks, and a
// backslash inside it takes the next character as it is. False on an open quote.
bool split_words(const std::string &line, std::vector<std::string> &words) {
    // Clearing first lets the caller reuse one vector for each line. On false it still holds the
    // words completed before the open quote, so the result must not be used then.
    words.clear();
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            i++;
        if (i == line.size())
            break;
        std::string word;
        // A word ends only at a blank outside quotes, so quoted and plain stretches that touch are
        // joined: a"b c"d becomes the single word ab cd, and a pair of quotes with nothing between
        // them gives an empty word.
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') {
            if (line[i] != '"') {
                word += line[i++];
                continue;
            }
            i++;
            while (i < line.size() && line[i] != '"') {
                // A backslash that is the line's last character has nothing to escape and is added
                // itself; the quote is then still open and the line is refused. Outside quotes a
                // backslash is an ordinary character.
                if (line[i] == '\\' && i + 1 < line.size())
                    i++;
                word += line[i++];
            }
            if (i == line.size())
                return false;
            i++;
        }
        words.push_back(word);
    }
    return true;
}

// Moves the global head to the next entry before freeing the current one, so pGExtendedOps does
// not point at freed memory and ends up null.
void free_extended_ops() {
    while (pGExtendedOps) {
        ExtendedOp *op = pGExtendedOps;
        pGExtendedOps = op->ext_next;
        ch_free(op);
    }
}

} // namespace

int main(int argc, char **argv) {
    bool list_extops = false;
    int first = 1;
    for (; first < argc; first++) {
        const char *arg = argv[first];
        if (std::strcmp(arg, "--") == 0) {
            first++;
            break;
        }
        if (std::strcmp(arg, "--help") == 0) {
            usage(stdout);
            return 0;
        }
        if (std::strcmp(arg, "-e") == 0) {
            list_extops = true;
            continue;
        }
        // A lone "-" is not an option: it passes this test, ends the loop and is taken as the file
        // operand.
        if (arg[0] == '-' && arg[1] != '\0') {
            std::fprintf(stderr, "%s: unknown option %s\n", program, arg);
            usage(stderr);
            return 2;
        }
        break;
    }
    if (argc - first != 1) {
        usage(stderr);
        return 2;
    }
    const char *fname = argv[first];
    bool from_stdin = std::strcmp(fname, "-") == 0;
    FILE *in = from_stdin ? stdin : std::fopen(fname, "r");
    if (!in) {
        std::fprintf(stderr, "%s: cannot open %s: %s\n", program, fname, std::strerror(errno));
        return 1;
    }

    Backend be;
    // The backend keeps the pointer to the name, not a copy; the argv text lasts for the whole
    // run.
    host_backend_init(&be, fname);
    bool failed = false;
    char *raw = nullptr;
    std::size_t raw_size = 0;
    std::vector<std::string> words;
    std::vector<char *> word_ptrs;
    int lineno = 0;
    for (;;) {
        errno = 0;
        ssize_t got = getline(&raw, &raw_size, in);
        // getline gives a negative result for end of file and for a read error alike; ferror tells
        // them apart after the loop.
        if (got < 0)
            break;
        lineno++;
        std::string line(raw, got);
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
            line.pop_back();
        std::size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#')
            continue;
        // Splitting comes before the test for "plugin", so an open quote on a line of another kind
        // also makes the run fail.
        if (!split_words(line, words)) {
            std::fprintf(stderr, "%s: line %d: unterminated quote\n", fname, lineno);
            failed = true;
            continue;
        }
        // words[0] exists here: the line has a character that is neither space nor tab, and such a
        // character starts a word.
        if (strcasecmp(words[0].c_str(), "plugin") != 0)
            continue;
        word_ptrs.clear();
        // These pointers lead into the strings of words, so they hold only until the next line is
        // split. The null added after them ends the array but is not in the count: three words
        // give a count of 3 and four pointers.
        for (std::string &w : words)
            word_ptrs.push_back(w.data());
        word_ptrs.push_back(nullptr);
        int rc = slapi_int_read_config(&be, fname, lineno, static_cast<int>(words.size()),
                                       word_ptrs.data());
        // Any nonzero result fails the run, but only a negative one stops the reading; after a
        // positive one the later lines are still tried.
        if (rc != 0)
            failed = true;
        if (rc < 0)
            break;
    }
    if (std::ferror(in)) {
        std::fprintf(stderr, "%s: error reading %s: %s\n", program, fname, std::strerror(errno));
        failed = true;
    }
    std::free(raw);
    if (!from_stdin)
        std::fclose(in);

    BerVarray values = nullptr;
    slapi_int_plugin_unparse(&be, &values);
    // The array ends at a value whose bv_val is null, and the pointer itself stays null if nothing
    // was added; the loop checks for both.
    for (BerValue *v = values; v && v->bv_val; v++)
        std::printf("%s\n", v->bv_val);
    ber_bvarray_free(values);
    if (list_extops) {
        for (int i = 0;; i++) {
            struct berval *oid = slapi_int_get_supported_extop(i);
            if (!oid)
                break;
            std::printf("extended operation %.*s\n", static_cast<int>(oid->bv_len), oid->bv_val);
        }
    }
    // Has to follow the listing above, since it empties the list of registered operations.
    free_extended_ops();
    host_backend_release(&be);

    // Output may still sit in the buffer, so a full disk can first show at the flush; ferror also
    // catches a write that failed earlier.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "%s: write error: %s\n", program, std::strerror(errno));
        return 1;
    }
    return failed ? 1 : 0;
}
