// SPDX-License-Identifier: MIT
// slapi-config-check: reads a directory server configuration file, hands every "plugin"
// line to the plug-in registry, and prints the values the registry writes back for them.
#include "config_reader.h"
#include "plugin.h"

#include "diagnostics.h"
#include "quote.h"
#include "version.h"

#include <getopt.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// Usage errors end with this status; a failed line or file with 1.
constexpr int usage_status = 2;

// main replaces this default with argv[0] before it registers the help text that prints it.
const char *program_name = "slapi-config-check";

void write_help(FILE *out) {
    std::fprintf(out, _("Usage: %s [OPTION]... FILE\n"), program_name);
    std::fputs(_("Load the plug-ins of FILE's \"plugin\" lines and print the values written\n"
                 "back for them; FILE \"-\" is standard input.\n"
                 "\n"
                 "  -e, --extended-operations  also list the OIDs of the extended operations\n"
                 "                               registered\n"
                 "      --help     display this help and exit\n"
                 "      --version  output version information and exit\n"
                 "\n"
                 "Exit status is 0 when every plug-in line was loaded, 1 when a line or the\n"
                 "file failed, 2 for a usage error.\n"),
               out);
}

// Values start at 256, above every character code, so these long-only options cannot collide with
// 'e' or with the '?' that getopt_long returns for a bad option.
enum { HELP_OPTION = 256, VERSION_OPTION };

const struct option long_options[] = {
    {"extended-operations", no_argument, nullptr, 'e'},
    {"help", no_argument, nullptr, HELP_OPTION},
    {"version", no_argument, nullptr, VERSION_OPTION},
    {nullptr, 0, nullptr, 0},
};

void print_written_back(Backend *be, bool list_extops) {
    BerVarray values = nullptr;
    slapi_int_plugin_unparse(be, &values);
    // A value with null text ends the array. If values is still null, the loop is skipped and
    // ber_bvarray_free returns at once.
    for (BerValue *v = values; v && v->bv_val; v++) {
        std::printf("%s\n", v->bv_val);
    }
    ber_bvarray_free(values);
    if (!list_extops) {
        return;
    }
    for (int i = 0;; i++) {
        struct berval *oid = slapi_int_get_supported_extop(i);
        if (!oid) {
            break;
        }
        // The length bounds the output, so the OID text need not end in a NUL; the precision of
        // %.*s has to be an int, hence the cast.
        std::printf("extended operation %.*s\n", static_cast<int>(oid->bv_len), oid->bv_val);
    }
}

} // namespace

int main(int argc, char **argv) {
    program_name = argv[0];
    // A write error on standard output fails the run like a failed line.
    start_tool(1);
    set_usage_text(write_help);

    bool list_extops = false;
    int c;
    while ((c = getopt_long(argc, argv, "e", long_options, nullptr)) != -1) {
        switch (c) {
        case 'e':
            list_extops = true;
            break;
        case HELP_OPTION:
            // There is no break, so usage has to end the process; a return would fall through and
            // print the version.
            usage(0);
        case VERSION_OPTION:
            print_version(stdout, "slapi-config-check", vardel_package_name, vardel_version,
                          vardel_authors, nullptr);
            return 0;
        default:
            usage(usage_status);
        }
    }
    if (optind == argc) {
        error(0, 0, "%s", _("missing file operand"));
        usage(usage_status);
    }
    // With the arguments "a b", argc is 3 and optind is 1, so the difference is 2 and argv[2],
    // "b", is reported.
    if (argc - optind > 1) {
        error(0, 0, _("extra operand %s"), quote_name(argv[optind + 1]));
        usage(usage_status);
    }

    const char *fname = argv[optind];
    // A file really named "-" has to be given as "./-".
    bool from_stdin = std::strcmp(fname, "-") == 0;
    FILE *in = from_stdin ? stdin : std::fopen(fname, "r");
    if (!in) {
        // Status 1 has to end the run here, because the null stream would be read next.
        error(1, errno, _("cannot open %s"), quote_name(fname));
    }

    Backend be;
    host_backend_init(&be, fname);
    config_read_result read = read_plugin_config(in, fname, &be);
    if (read.read_error) {
        // Status 0 lets the run go on, so values from the lines before the failure are still
        // printed; the return value reports the failure.
        error(0, read.read_error, _("error reading %s"), quote_name(fname));
    }
    if (!from_stdin) {
        std::fclose(in);
    }

    // The registry is queried before the clean-up, which empties the extended operation list and
    // the backend's block chain.
    print_written_back(&be, list_extops);
    free_extended_ops();
    host_backend_release(&be);
    return read.lines_failed || read.read_error ? 1 : 0;
}
