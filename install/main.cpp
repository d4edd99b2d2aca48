// SPDX-License-Identifier: MIT
// install: copies files into place while setting their mode, owner, group and
// times, or creates directories with all their missing ancestors.
#include <errno.h>
#include <getopt.h>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "alloc.h"
#include "argmatch.h"
#include "backup.h"
#include "copy.h"
#include "copy_options.h"
#include "diagnostics.h"
#include "filename.h"
#include "filetimes.h"
#include "hash.h"
#include "invariant.h"
#include "make_ancestors.h"
#include "modechange.h"
#include "quote.h"
#include "retry.h"
#include "savewd.h"
#include "version.h"
#include "xstrtoul.h"

namespace {

// Settings fixed while the command line is read.
struct install_settings {
    // Null when the option is absent, which leaves the matching id below at all ones.
    const char *owner_name;
    const char *group_name;
    uid_t owner_id; // all ones: unchanged
    gid_t group_id; // all ones: unchanged
    // Put on the file either by the copy itself or, after strip or with an owner to set, by
    // apply_owner_and_mode.
    mode_t file_mode;
    mode_t directory_mode;
    // Bits the mode string spoke about; make_last_directory looks at the set-id ones to decide
    // whether a new directory needs a second step after mkdir.
    mode_t directory_mentioned;
    bool strip;
    bool directories_only;
};

// Default for files and directories, and the fixed mode of missing ancestors, which -m does not
// change.
constexpr mode_t rwxr_xr_x = S_IRWXU | S_IRGRP | S_IXGRP | S_IROTH | S_IXOTH;

// All ones is also the value fchown takes as "leave this id alone", so apply_owner_and_mode can
// pass an unset id straight through.
constexpr install_settings default_settings = {
    .owner_name = nullptr,
    .group_name = nullptr,
    .owner_id = (uid_t)-1,
    .group_id = (gid_t)-1,
    .file_mode = rwxr_xr_x,
    .directory_mode = rwxr_xr_x,
    .directory_mentioned = 07777,
    .strip = false,
    .directories_only = false,
};

// How install copies: every file made anew (the old one removed or backed up)
// with mode 0600 until its final mode comes, after strip. may_chown is the
// process's own and is set at start-up.
constexpr copy_options default_copy_options = {
    .backup_type = no_backups,
    .copy_special_as_regular = true,
    .follow_links = FOLLOW_ALWAYS,
    .remove_existing_first = true,
    .remove_after_failed_open = false,
    .hard_link = false,
    .overwrite_policy = OVERWRITE_UNSPECIFIED,
    .move = false,
    .may_chown = false,
    .stay_on_device = false,
    .keep_owner = false,
    .keep_mode = false,
    .keep_times = false,
    .keep_links = false,
    .keep_strict = false,
    .recursive = false,
    .force_mode = true,
    .forced_mode = S_IRUSR | S_IWUSR,
    .final_mode_set = false,
    .final_mode = 0,
    .sparse_mode = SPARSE_AUTO,
    .symbolic_link = false,
    .skip_newer = false,
    .verbose = false,
    .input_is_terminal = false,
    .created_names = nullptr,
    .seen_sources = nullptr,
};

// What the command line asks for.
struct install_request {
    install_settings settings;
    copy_options options;
    // Null when -m is absent; resolve_mode then keeps the default 0755.
    const char *mode_text;
    bool make_backups;
    const char *backup_control;
    const char *suffix;
    // Comes from -t, or from sort_operands when the last operand is a directory. Null in
    // install_files means one source and one destination.
    const char *target_directory;
    bool no_target_directory;
    bool make_leading; // -D
    int operand_count;
    // Points into argv, so it is not freed.
    char **operands;
};

// argv[0], for the usage texts (set first thing; a program's own reference to
// program_invocation_name would be a copy the 32-bit LSB C library never sets).
const char *program_name = "install";

// Registered in main through set_usage_text. It reads program_name, so main sets that first.
void write_help(FILE *out) {
    fprintf(out,
            _("Usage: %s [OPTION]... [-T] SOURCE DEST\n"
              "  or:  %s [OPTION]... SOURCE... DIRECTORY\n"
              "  or:  %s [OPTION]... -t DIRECTORY SOURCE...\n"
              "  or:  %s [OPTION]... -d DIRECTORY...\n"),
            program_name, program_name, program_name, program_name);
    fputs(_("In the first three forms, copy SOURCE to DEST or multiple SOURCE(s) to\n"
            "the existing DIRECTORY, while setting permission modes and owner/group.\n"
            "In the 4th form, create all components of the given DIRECTORY(ies).\n"
            "\n"),
          out);
    fputs(_("Mandatory arguments to long options are mandatory for short options too.\n"), out);
    fputs(_("      --backup[=CONTROL]  make a backup of each existing destination file\n"
            "  -b                  like --backup but does not accept an argument\n"
            "  -c                  (ignored)\n"
            "  -d, --directory     treat all arguments as directory names; create all\n"
            "                        components of the specified directories\n"),
          out);
    fputs(_("  -D                  create all leading components of DEST except the last,\n"
            "                        then copy SOURCE to DEST\n"
            "  -g, --group=GROUP   set group ownership, instead of process' current group\n"
            "  -m, --mode=MODE     set permission mode (as in chmod), instead of rwxr-xr-x\n"
            "  -o, --owner=OWNER   set ownership (super-user only)\n"),
          out);
    fputs(_("  -p, --preserve-timestamps   apply access/modification times of SOURCE files\n"
            "                        to corresponding destination files\n"
            "  -s, --strip         strip symbol tables\n"
            "  -S, --suffix=SUFFIX  override the usual backup suffix\n"
            "  -t, --target-directory=DIRECTORY  copy all SOURCE arguments into DIRECTORY\n"
            "  -T, --no-target-directory  treat DEST as a normal file\n"
            "  -v, --verbose       print the name of each directory as it is created\n"),
          out);
    fputs(_("      --help     display this help and exit\n"), out);
    fputs(_("      --version  output version information and exit\n"), out);
    fputs(_("\n"
            "The backup suffix is `~', unless set with --suffix or SIMPLE_BACKUP_SUFFIX.\n"
            "The version control method may be selected via the --backup option or through\n"
            "the VERSION_CONTROL environment variable.  Here are the values:\n"
            "\n"),
          out);
    fputs(_("  none, off       never make backups (even if --backup is given)\n"
            "  numbered, t     make numbered backups\n"
            "  existing, nil   numbered if numbered backups exist, simple otherwise\n"
            "  simple, never   always make simple backups\n"),
          out);
}

// Fits the hook that main sets, which takes no arguments, by fixing the exit status at 1.
void usage_failure() {
    usage(1);
}

// Starts at 256, above any option letter, so the long-only options cannot collide with a short one
// in the switch.
enum { HELP_OPTION = 256, VERSION_OPTION };

// Where a short form exists, the long name returns its letter, so both spellings reach the same
// case in read_command_line. An optional argument has to be attached, as in --backup=numbered. The
// all-null entry ends the table for getopt_long.
const struct option long_options[] = {
    {"backup", optional_argument, nullptr, 'b'},
    {"directory", no_argument, nullptr, 'd'},
    {"group", required_argument, nullptr, 'g'},
    {"mode", required_argument, nullptr, 'm'},
    {"owner", required_argument, nullptr, 'o'},
    {"preserve-timestamps", no_argument, nullptr, 'p'},
    {"strip", no_argument, nullptr, 's'},
    {"suffix", required_argument, nullptr, 'S'},
    {"target-directory", required_argument, nullptr, 't'},
    {"no-target-directory", no_argument, nullptr, 'T'},
    {"verbose", no_argument, nullptr, 'v'},
    {"help", no_argument, nullptr, HELP_OPTION},
    {"version", no_argument, nullptr, VERSION_OPTION},
    {nullptr, 0, nullptr, 0},
};

// -t: the target directory must be one, and given once.
const char *target_directory_option(const install_request *r, const char *name) {
    // Tested before the name is examined, so a second -t is fatal even when it repeats the same
    // directory.
    if (r->target_directory) {
        error(1, 0, "%s", _("multiple target directories specified"));
    }
    struct stat st;
    // stat follows links, so a link to a directory is accepted.
    if (stat(name, &st) != 0) {
        error(1, errno, _("accessing %s"), quote_name(name));
    }
    if (!S_ISDIR(st.st_mode)) {
        error(1, 0, _("target %s is not a directory"), quote_name(name));
    }
    return name;
}

// Reads the options (fatal on a bad one) into a request; the operands are what
// follows them.
install_request read_command_line(int argc, char **argv) {
    // Zeroed first, so texts and flags that no option sets read as not given.
    install_request r{};
    r.settings = default_settings;
    r.options = default_copy_options;
    r.options.may_chown = geteuid() == 0;
    // Only a starting value: -S replaces it and, unlike the variable, also turns backups on.
    r.suffix = getenv("SIMPLE_BACKUP_SUFFIX");
    int c;
    while ((c = getopt_long(argc, argv, "bcsDdg:m:o:pt:TvS:", long_options, nullptr)) != -1) {
        switch (c) {
        case 'b':
            r.make_backups = true;
            // Null for -b and for a bare --backup, so an earlier CONTROL stays in force:
            // --backup=numbered -b still asks for numbered backups.
            if (optarg) {
                r.backup_control = optarg;
            }
            break;
        case 'c':
            break;
        case 's':
            r.settings.strip = true;
            // An ignored SIGCHLD is inherited across exec; the child's status would then be
            // discarded and the waitpid in run_strip would fail with ECHILD.
            signal(SIGCHLD, SIG_DFL);
            break;
        case 'D':
            r.make_leading = true;
            break;
        case 'd':
            r.settings.directories_only = true;
            break;
        case 'g':
            r.settings.group_name = optarg;
            break;
        case 'm':
            r.mode_text = optarg;
            break;
        case 'o':
            r.settings.owner_name = optarg;
            break;
        case 'p':
            r.options.keep_times = true;
            break;
        case 'S':
            r.make_backups = true;
            r.suffix = optarg;
            break;
        case 't':
            r.target_directory = target_directory_option(&r, optarg);
            break;
        case 'T':
            r.no_target_directory = true;
            break;
        case 'v':
            r.options.verbose = true;
            break;
        case HELP_OPTION:
            // usage must end the process here, or control would run on into the version case.
            usage(0);
        case VERSION_OPTION:
            print_version(stdout, "install", vardel_package_name, vardel_version, vardel_authors,
                          nullptr);
            exit(0);
        default:
            usage(1);
        }
    }
    // The operands now form one run that starts at optind. For "install -m 644 a b", argc is 5 and
    // optind is 3, so the count is 2.
    r.operand_count = argc - optind;
    r.operands = argv + optind;
    return r;
}

// Options that exclude each other.
void check_option_combinations(const install_request *r) {
    if (r->settings.strip && r->settings.directories_only) {
        error(1, 0, "%s", _("the strip option may not be used when installing a directory"));
    }
    // This has to be settled before sort_operands, which treats -d and -t alike when it counts
    // operands.
    if (r->settings.directories_only && r->target_directory) {
        error(1, 0, "%s", _("target directory not allowed when installing a directory"));
    }
}

// Runs once all options are read, since -S and -b may come in either order. The suffix is stored
// even when no backups are wanted; make_backups alone decides whether a backup type is looked up.
void choose_backups(install_request *r) {
    if (r->suffix) {
        backup_suffix = strdup_or_die(r->suffix);
    }
    r->options.backup_type =
        r->make_backups ? get_backup_type(_("backup type"), r->backup_control) : no_backups;
}

// Whether name is a directory to copy into; fatal when it looks like one (it
// ends in a slash) and is not, or cannot be examined.
bool target_directory_operand(const char *name) {
    const char *last = file_name_last(name);
    size_t n = strlen(last);
    // An empty last part or a final slash marks the name as a directory, so "new/" is refused when
    // nothing is there, while "new" may be a file to create.
    bool looks_like_directory = n == 0 || last[n - 1] == '/';
    struct stat st;
    int err = stat(name, &st) == 0 ? 0 : errno;
    // A missing name is no error yet, because it may be the destination that the copy will create.
    if (err != 0 && err != ENOENT) {
        error(1, err, _("accessing %s"), quote_name(name));
    }
    bool is_directory = err == 0 && S_ISDIR(st.st_mode);
    if (looks_like_directory && !is_directory) {
        // err is ENOENT or 0 here. With 0 the name exists but is something other than a directory,
        // and there is no system error to add to the message.
        error(1, err, _("target %s is not a directory"), quote_name(name));
    }
    return is_directory;
}

// Checks the number of operands for the form in use, and takes a last operand
// that is a directory as the target directory.
void sort_operands(install_request *r) {
    int n = r->operand_count;
    char **file = r->operands;
    // With -d or -t one operand is enough; the other forms need two. A lone "a" therefore lacks a
    // destination, while an empty list lacks a file.
    if (n <= ((r->settings.directories_only || r->target_directory) ? 0 : 1)) {
        if (n == 0) {
            error(0, 0, "%s", _("missing file operand"));
        } else {
            error(0, 0, _("missing destination file operand after %s"), quote_name(file[0]));
        }
        usage(1);
    }
    if (r->no_target_directory) {
        if (r->target_directory) {
            error(1, 0, "%s",
                  _("Cannot combine --target-directory (-t) and --no-target-directory (-T)"));
        }
        if (n > 2) {
            error(0, 0, _("extra operand %s"), quote_name(file[2]));
            usage(1);
        }
    } else if (!r->settings.directories_only && !r->target_directory) {
        // For "a b dir", dir becomes the target and the count drops from 3 to 2, so install_files
        // does not copy dir as a source. For "a b" with b no directory nothing changes, and b is
        // the destination.
        if (n >= 2 && target_directory_operand(file[n - 1])) {
            r->target_directory = file[n - 1];
            r->operand_count--;
        } else if (n > 2) {
            // Several sources cannot share one destination file, so with three or more operands
            // the last must be a directory.
            error(1, 0, _("target %s is not a directory"), quote_name(file[n - 1]));
        }
    }
}

// Works the mode out from an old mode of 0 and a umask of 0, so that it depends on the string
// alone and not on a file already there or on the caller's umask. For example, -m 750 gives 0750
// for both kinds. Files and directories are computed apart because the same string can mean
// different bits for each; the mentioned bits are kept for directories only.
void resolve_mode(install_request *r) {
    if (!r->mode_text) {
        return;
    }
    mode_step *steps = compile_mode(r->mode_text);
    if (!steps) {
        error(1, 0, _("invalid mode %s"), quote_name(r->mode_text));
    }
    r->settings.file_mode = apply_mode(0, false, 0, steps, nullptr);
    r->settings.directory_mode = apply_mode(0, true, 0, steps, &r->settings.directory_mentioned);
    free(steps);
}

// A user or group id from a name of the database or a number; fatal otherwise.
unsigned long numeric_id(const char *text, const char *message) {
    unsigned long value;
    // No suffix is accepted, so trailing text makes the number invalid.
    if (xstrtoul(text, nullptr, 0, &value, "") != numeric_ok || value > 0xffffffffUL) {
        // The upper limit matters where unsigned long has 64 bits: the callers cast to a 32-bit
        // id, and 4294967296 would turn into 0, the superuser.
        error(1, 0, message, quote_name(text));
    }
    return value;
}

void resolve_owner_and_group(install_settings *settings) {
    if (settings->owner_name) {
        // The database is asked first, so a user whose name is all digits wins over the id of that
        // number. The id is copied out before endpwent, because the entry lies in storage owned by
        // the C library.
        struct passwd *pw = getpwnam(settings->owner_name);
        if (pw) {
            settings->owner_id = pw->pw_uid;
        } else {
            settings->owner_id = (uid_t)numeric_id(settings->owner_name, _("invalid user %s"));
        }
        endpwent();
    }
    if (settings->group_name) {
        struct group *gr = getgrnam(settings->group_name);
        // As for the user, a group name takes precedence over a number.
        if (gr) {
            settings->group_id = gr->gr_gid;
        } else {
            settings->group_id = (gid_t)numeric_id(settings->group_name, _("invalid group %s"));
        }
        endgrent();
    }
}

// When nothing comes between the data and the mode, the copy sets it itself
// (every file install copies goes through the regular data copy).
void let_the_copy_set_the_mode(install_request *r) {
    if (!r->settings.strip && r->settings.owner_id == (uid_t)-1 &&
        r->settings.group_id == (gid_t)-1) {
        // install_file reads this flag as the sign that nothing is left to do after the copy, and
        // then asks for no descriptor.
        r->options.final_mode_set = true;
        r->options.final_mode = r->settings.file_mode;
    }
}

// Reached from create_ancestor for the ancestors and through the announce field for the last
// directory. The request arrives untyped and must be an install_request.
void announce_directory(const char *name, void *request) {
    if (static_cast<const install_request *>(request)->options.verbose) {
        error(0, 0, _("creating directory %s"), quote_name(name));
    }
}

// component is relative to the directory make_ancestors has entered, while whole is the path so
// far, used for the message. A result of -1 is not final: a directory already there gives EEXIST,
// and make_ancestors still goes on to enter it. A result of 0 tells it that the new directory is
// readable.
int create_ancestor(const char *whole, const char *component, void *request) {
    if (mkdir(component, rwxr_xr_x) != 0) {
        return -1;
    }
    announce_directory(whole, request);
    return 0;
}

// Handles one operand of -d and gives 0 or 1 as its status. Since keep_existing is false, a
// directory that is already there gets the owner and mode as well.
int make_install_directory(char *name, savewd *wd, void *request) {
    const install_settings *settings = &static_cast<install_request *>(request)->settings;
    directory_request wanted{
        .maker = create_ancestor,
        .arg = request,
        .mode = settings->directory_mode,
        .announce = announce_directory,
        .mentioned = settings->directory_mentioned,
        .owner = settings->owner_id,
        .group = settings->group_id,
        .keep_existing = false,
    };
    return make_directory_path(name, wd, &wanted) ? 0 : 1;
}

// strip reads a name that begins with "-" as an option: such a name is handed
// over with "./" in front, which names the same file.
void run_strip(const char *dest) {
    char *argument = nullptr;
    if (dest[0] == '-') {
        // Two bytes for "./" and one for the NUL: "-x" needs 5 and becomes "./-x".
        argument = static_cast<char *>(alloc_or_die(strlen(dest) + 3));
        strcpy(argument, "./");
        strcat(argument, dest);
    }
    fflush(stdout); // the child must not write our pending output a second time
    pid_t child = fork();
    if (child < 0) {
        error(1, errno, "%s", _("fork system call failed"));
    }
    if (child == 0) {
        // Returns only on failure. Without a prefix the argument is dest itself.
        execlp("strip", "strip", argument ? argument : dest, (char *)nullptr);
        error(0, errno, "%s", _("cannot run strip"));
        // _exit skips the exit handlers and the stdio buffers inherited by the fork, which belong
        // to the parent.
        _exit(1);
    }
    free(argument);
    int status;
    if (retry_after_signal(-1, waitpid, child, &status, 0) < 0) {
        error(1, errno, "%s", _("waiting for strip"));
    }
    // WEXITSTATUS has a meaning only after a normal exit, so that is tested first. Death by a
    // signal and the status 1 of a failed execlp both end up here, and end the whole program.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error(1, 0, "%s", _("strip process terminated abnormally"));
    }
}

// The final owner and mode go on the copy itself, through its descriptor, and
// only while dest still names it: whatever replaced it (a link put there by
// strip or by another writer of the directory) is left alone. Closes made.
bool apply_owner_and_mode(const install_settings *settings, const char *dest, int made) {
    // One id is enough: with -g alone the owner goes to fchown as all ones and stays as it is.
    bool set_owner = settings->owner_id != (uid_t)-1 || settings->group_id != (gid_t)-1;
    const char *failure =
        set_owner ? _("cannot change ownership of %s") : _("cannot change permissions of %s");
    struct stat named;
    struct stat copy;
    bool ok = false;
    // lstat looks at a link standing at dest itself, not at the file it points to, so such a link
    // cannot pass for the copy.
    if (lstat(dest, &named) != 0) {
        error(0, errno, failure, quote_name(dest));
    } else if (fstat(made, &copy) != 0) {
        error(0, errno, failure, quote_name(dest));
    } else if (named.st_ino != copy.st_ino || named.st_dev != copy.st_dev) {
        // Inode numbers are unique only within one device, which is why both fields are compared.
        error(0, 0, _("%s was replaced after it was copied; its owner and mode are not set"),
              quote_name(dest));
    } else if (set_owner && fchown(made, settings->owner_id, settings->group_id) != 0) {
        // The owner goes before the mode because changing it can clear the set-id bits. With -o
        // and -m 4755, the fchmod that follows puts the 4000 back; in the reverse order it could
        // be lost.
        error(0, errno, _("cannot change ownership of %s"), quote_name(dest));
    } else if (fchmod(made, settings->file_mode) != 0) {
        error(0, errno, _("cannot change permissions of %s"), quote_name(dest));
    } else {
        ok = true;
    }
    // Reached on every path, so the caller must not use made afterwards. A close error can be the
    // first sign of a failed write, so it turns success into failure, but it is not reported on
    // top of an earlier error.
    if (close(made) != 0 && ok) {
        error(0, errno, _("closing %s"), quote_name(dest));
        ok = false;
    }
    return ok;
}

// Copies one file, then runs strip, sets the times, and last the owner and mode. The order
// matters: strip rewrites the file and would spoil times set before it, and the file stays at its
// forced mode 0600 until the end. When the copy already set the final mode, only the times can
// remain to be done.
bool install_file(const install_request *r, const char *source, const char *dest) {
    const copy_options *options = &r->options;
    struct stat source_status;
    // Taken before the copy, because reading the source can move its access time.
    if (options->keep_times && stat(source, &source_status) != 0) {
        error(0, errno, _("cannot stat %s"), quote_name(source));
        return false;
    }
    // Without strip or an owner to set, the copy was given its mode already.
    bool finish_here = !options->final_mode_set;
    // Becomes a descriptor only when the copy is asked for one. It then has to be closed here or
    // by apply_owner_and_mode.
    int made = -1;
    bool into_self;
    if (!copy_path(source, dest, false, options, &into_self, nullptr,
                   finish_here ? &made : nullptr)) {
        return false;
    }
    // install's options send every file it copies through the regular data copy.
    CHECK_INVARIANT("install: install_file", !finish_here || made >= 0);
    if (r->settings.strip) {
        run_strip(dest);
    }
    // For a regular source without strip the engine set the times on the copy.
    if (options->keep_times && (r->settings.strip || !S_ISREG(source_status.st_mode))) {
        struct timespec times[2] = {source_status.st_atim, source_status.st_mtim};
        if (set_file_times(dest, times) != 0) {
            error(0, errno, _("cannot set time stamps for %s"), quote_name(dest));
            // apply_owner_and_mode, which otherwise closes the descriptor, is not reached from
            // here.
            if (made >= 0) {
                close(made);
            }
            return false;
        }
    }
    return !finish_here || apply_owner_and_mode(&r->settings, dest, made);
}

// Keeps only the last part of the source name: a/b/x into dir is installed as dir/x.
bool install_into_directory(const install_request *r, const char *source, const char *directory) {
    char *dest = file_name_join(directory, file_name_last(source), nullptr);
    bool ok = install_file(r, source, dest);
    free(dest);
    return ok;
}

bool install_with_ancestors(install_request *r, const char *source, const char *dest) {
    savewd wd;
    savewd_init(&wd);
    // make_ancestors moves the working directory, so a relative source or dest requires coming
    // back before install_file. With /src/x and /dst/y neither name depends on it, and nothing has
    // to be restored.
    bool saving = !(source[0] == '/' && dest[0] == '/');
    if (!saving) {
        savewd_finish(&wd);
    }
    bool failed = false;
    // make_ancestors writes into the name and leaves it cut short on failure, while dest is needed
    // whole for the messages and the copy.
    char *name = strdup_or_die(dest);
    if (make_ancestors(name, &wd, create_ancestor, r) == -1) {
        error(0, errno, _("cannot create directory %s"), dest);
        failed = true;
    }
    free(name);
    if (saving) {
        int restored = savewd_restore(&wd, failed ? 1 : 0);
        // Kept because savewd_finish may change errno before the message is written.
        int restore_errno = errno;
        savewd_finish(&wd);
        // A positive result counts as a failure but gets no message here. A negative one is
        // reported, unless making the ancestors has already failed and been reported.
        if (restored > 0) {
            failed = true;
        } else if (restored < 0 && !failed) {
            error(0, restore_errno, _("cannot create directory %s"), dest);
            failed = true;
        }
    }
    return !failed && install_file(r, source, dest);
}

// The copying forms: every source into the target directory, or one source to
// one destination. Returns the exit status.
int install_files(install_request *r) {
    copy_memory_create();
    char **file = r->operands;
    if (r->target_directory) {
        // Sources can meet at one name here, as a/x and b/x both become dir/x. The table spans the
        // whole loop, so that each copy shares the same record.
        r->options.created_names = name_table_create();
        bool ok = true;
        for (int i = 0; i < r->operand_count; i++) {
            // A failed source sets the status to 1 but does not keep the later ones from being
            // tried.
            if (!install_into_directory(r, file[i], r->target_directory)) {
                ok = false;
            }
        }
        hash_table_free(r->options.created_names);
        r->options.created_names = nullptr;
        return ok ? 0 : 1;
    }
    // sort_operands has left exactly two operands for this form.
    bool ok = r->make_leading ? install_with_ancestors(r, file[0], file[1])
                              : install_file(r, file[0], file[1]);
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char **argv) {
    program_name = argv[0];
    start_tool(1);
    set_usage_text(write_help);
    // Set before any option or backup argument is examined, so that a bad one can already end in
    // the usage text.
    argument_failure_hook = usage_failure;
    // mkdir takes the umask off the mode it is given. With 0, modes such as the 0755 of ancestors
    // come out as written.
    umask(0);

    install_request request = read_command_line(argc, argv);
    check_option_combinations(&request);
    choose_backups(&request);
    sort_operands(&request);
    resolve_mode(&request);
    resolve_owner_and_group(&request.settings);
    // Must follow both resolve steps, since it tests the ids and copies file_mode.
    let_the_copy_set_the_mode(&request);

    if (request.settings.directories_only) {
        return savewd_process_operands(request.operand_count, request.operands,
                                       make_install_directory, &request);
    }
    return install_files(&request);
}
