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
#include "make_ancestors.h"
#include "modechange.h"
#include "quote.h"
#include "savewd.h"
#include "version.h"
#include "xstrtoul.h"

namespace {

// Settings fixed while the command line is read.
struct install_settings {
    const char *owner_name = nullptr;
    const char *group_name = nullptr;
    uid_t owner_id = (uid_t)-1;
    gid_t group_id = (gid_t)-1;
    mode_t file_mode = S_IRWXU | S_IRGRP | S_IXGRP | S_IROTH | S_IXOTH;
    mode_t directory_mode = S_IRWXU | S_IRGRP | S_IXGRP | S_IROTH | S_IXOTH;
    mode_t directory_mentioned = 07777;
    bool strip = false;
    bool directories_only = false;
};

install_settings settings;
copy_options options;
const char *program_name = "install";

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

void usage_failure() {
    usage(1);
}

enum { HELP_OPTION = 256, VERSION_OPTION };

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

void announce_directory(const char *name, void *) {
    if (options.verbose) {
        error(0, 0, _("creating directory %s"), quote_name(name));
    }
}

int create_ancestor(const char *whole, const char *component, void *arg) {
    if (mkdir(component, S_IRWXU | S_IRGRP | S_IXGRP | S_IROTH | S_IXOTH) != 0) {
        return -1;
    }
    announce_directory(whole, arg);
    return 0;
}

int make_install_directory(char *name, savewd *wd, void *arg) {
    return make_directory_path(name, wd, create_ancestor, arg, settings.directory_mode,
                               announce_directory, settings.directory_mentioned, settings.owner_id,
                               settings.group_id, false)
               ? 0
               : 1;
}

// strip reads a name that begins with "-" as an option: such a name is handed
// over with "./" in front, which names the same file.
void run_strip(const char *dest) {
    char *argument = nullptr;
    if (dest[0] == '-') {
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
        execlp("strip", "strip", argument ? argument : dest, (char *)nullptr);
        error(0, errno, "%s", _("cannot run strip"));
        _exit(1);
    }
    free(argument);
    int status;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            error(1, errno, "%s", _("waiting for strip"));
        }
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error(1, 0, "%s", _("strip process terminated abnormally"));
    }
}

bool apply_owner_and_mode(const char *dest) {
    if (settings.owner_id != (uid_t)-1 || settings.group_id != (gid_t)-1) {
        if (chown(dest, settings.owner_id, settings.group_id) != 0) {
            error(0, errno, _("cannot change ownership of %s"), quote_name(dest));
            return false;
        }
    }
    // Without strip or an owner to set, the copy was given its mode already.
    if (!options.final_mode_set && chmod(dest, settings.file_mode) != 0) {
        error(0, errno, _("cannot change permissions of %s"), quote_name(dest));
        return false;
    }
    return true;
}

bool install_file(const char *source, const char *dest) {
    struct stat source_status;
    if (options.keep_times && stat(source, &source_status) != 0) {
        error(0, errno, _("cannot stat %s"), quote_name(source));
        return false;
    }
    bool into_self;
    if (!copy_path(source, dest, false, &options, &into_self, nullptr)) {
        return false;
    }
    if (settings.strip) {
        run_strip(dest);
    }
    // For a regular source without strip the engine set the times on the copy.
    if (options.keep_times && (settings.strip || !S_ISREG(source_status.st_mode))) {
        struct timespec times[2] = {source_status.st_atim, source_status.st_mtim};
        if (set_file_times(dest, times) != 0) {
            error(0, errno, _("cannot set time stamps for %s"), quote_name(dest));
            return false;
        }
    }
    return apply_owner_and_mode(dest);
}

bool install_into_directory(const char *source, const char *directory) {
    char *dest = file_name_join(directory, file_name_last(source), nullptr);
    bool ok = install_file(source, dest);
    free(dest);
    return ok;
}

bool install_with_ancestors(const char *source, const char *dest) {
    savewd wd;
    savewd_init(&wd);
    bool saving = !(source[0] == '/' && dest[0] == '/');
    if (!saving) {
        savewd_finish(&wd);
    }
    bool failed = false;
    char *name = strdup_or_die(dest);
    if (make_ancestors(name, &wd, create_ancestor, nullptr) == -1) {
        error(0, errno, _("cannot create directory %s"), dest);
        failed = true;
    }
    free(name);
    if (saving) {
        int restored = savewd_restore(&wd, failed ? 1 : 0);
        int restore_errno = errno;
        savewd_finish(&wd);
        if (restored > 0) {
            failed = true;
        } else if (restored < 0 && !failed) {
            error(0, restore_errno, _("cannot create directory %s"), dest);
            failed = true;
        }
    }
    return !failed && install_file(source, dest);
}

// Whether name is a directory to copy into; fatal when it looks like one (it
// ends in a slash) and is not, or cannot be examined.
bool target_directory_operand(const char *name) {
    const char *last = file_name_last(name);
    size_t n = strlen(last);
    bool looks_like_directory = n == 0 || last[n - 1] == '/';
    struct stat st;
    int err = stat(name, &st) == 0 ? 0 : errno;
    if (err != 0 && err != ENOENT) {
        error(1, err, _("accessing %s"), quote_name(name));
    }
    bool is_directory = err == 0 && S_ISDIR(st.st_mode);
    if (looks_like_directory && !is_directory) {
        error(1, err, _("target %s is not a directory"), quote_name(name));
    }
    return is_directory;
}

// A user or group id from a name of the database or a number; fatal otherwise.
unsigned long numeric_id(const char *text, const char *message) {
    unsigned long value;
    // No suffix is accepted, so trailing text makes the number invalid.
    if (xstrtoul(text, nullptr, 0, &value, "") != numeric_ok || value > 0xffffffffUL) {
        error(1, 0, message, quote_name(text));
    }
    return value;
}

void resolve_owner_and_group() {
    if (settings.owner_name) {
        struct passwd *pw = getpwnam(settings.owner_name);
        if (pw) {
            settings.owner_id = pw->pw_uid;
        } else {
            settings.owner_id = (uid_t)numeric_id(settings.owner_name, _("invalid user %s"));
        }
        endpwent();
    }
    if (settings.group_name) {
        struct group *gr = getgrnam(settings.group_name);
        if (gr) {
            settings.group_id = gr->gr_gid;
        } else {
            settings.group_id = (gid_t)numeric_id(settings.group_name, _("invalid group %s"));
        }
        endgrent();
    }
}

void fill_options() {
    options.backup_type = no_backups;
    options.copy_special_as_regular = true;
    options.follow_links = FOLLOW_ALWAYS;
    options.remove_existing_first = true;
    options.remove_after_failed_open = false;
    options.hard_link = false;
    options.overwrite_policy = OVERWRITE_UNSPECIFIED;
    options.move = false;
    options.may_chown = geteuid() == 0;
    options.stay_on_device = false;
    options.keep_owner = false;
    options.keep_links = false;
    options.keep_mode = false;
    options.keep_strict = false;
    options.recursive = false;
    options.keep_times = false;
    options.force_mode = true;
    options.forced_mode = S_IRUSR | S_IWUSR; // the final mode comes after strip
    options.final_mode_set = false;
    options.final_mode = 0;
    options.sparse_mode = SPARSE_AUTO;
    options.symbolic_link = false;
    options.skip_newer = false;
    options.input_is_terminal = false;
    options.verbose = false;
    options.created_names = nullptr;
    options.seen_sources = nullptr;
}

} // namespace

int main(int argc, char **argv) {
    program_name = argv[0];
    start_tool(1);
    set_usage_text(write_help);
    argument_failure_hook = usage_failure;

    fill_options();
    umask(0);

    const char *suffix = getenv("SIMPLE_BACKUP_SUFFIX");
    const char *mode_text = nullptr;
    bool make_backups = false;
    const char *backup_control = nullptr;
    const char *target_directory = nullptr;
    bool no_target_directory = false;
    bool make_leading = false;

    int c;
    while ((c = getopt_long(argc, argv, "bcsDdg:m:o:pt:TvS:", long_options, nullptr)) != -1) {
        switch (c) {
        case 'b':
            make_backups = true;
            if (optarg) {
                backup_control = optarg;
            }
            break;
        case 'c':
            break;
        case 's':
            settings.strip = true;
            signal(SIGCHLD, SIG_DFL);
            break;
        case 'D':
            make_leading = true;
            break;
        case 'd':
            settings.directories_only = true;
            break;
        case 'g':
            settings.group_name = optarg;
            break;
        case 'm':
            mode_text = optarg;
            break;
        case 'o':
            settings.owner_name = optarg;
            break;
        case 'p':
            options.keep_times = true;
            break;
        case 'S':
            make_backups = true;
            suffix = optarg;
            break;
        case 't': {
            if (target_directory) {
                error(1, 0, "%s", _("multiple target directories specified"));
            }
            struct stat st;
            if (stat(optarg, &st) != 0) {
                error(1, errno, _("accessing %s"), quote_name(optarg));
            }
            if (!S_ISDIR(st.st_mode)) {
                error(1, 0, _("target %s is not a directory"), quote_name(optarg));
            }
            target_directory = optarg;
            break;
        }
        case 'T':
            no_target_directory = true;
            break;
        case 'v':
            options.verbose = true;
            break;
        case HELP_OPTION:
            usage(0);
        case VERSION_OPTION:
            print_version(stdout, "install", vardel_package_name, vardel_version, vardel_authors,
                          nullptr);
            return 0;
        default:
            usage(1);
        }
    }

    if (settings.strip && settings.directories_only) {
        error(1, 0, "%s", _("the strip option may not be used when installing a directory"));
    }
    if (settings.directories_only && target_directory) {
        error(1, 0, "%s", _("target directory not allowed when installing a directory"));
    }
    if (suffix) {
        backup_suffix = strdup_or_die(suffix);
    }
    options.backup_type =
        make_backups ? get_backup_type(_("backup type"), backup_control) : no_backups;

    int n = argc - optind;
    char **file = argv + optind;
    if (n <= ((settings.directories_only || target_directory) ? 0 : 1)) {
        if (n == 0) {
            error(0, 0, "%s", _("missing file operand"));
        } else {
            error(0, 0, _("missing destination file operand after %s"), quote_name(file[0]));
        }
        usage(1);
    }
    if (no_target_directory) {
        if (target_directory) {
            error(1, 0, "%s",
                  _("Cannot combine --target-directory (-t) and --no-target-directory (-T)"));
        }
        if (n > 2) {
            error(0, 0, _("extra operand %s"), quote_name(file[2]));
            usage(1);
        }
    } else if (!settings.directories_only && !target_directory) {
        if (n >= 2 && target_directory_operand(file[n - 1])) {
            target_directory = file[n - 1];
            n--;
        } else if (n > 2) {
            error(1, 0, _("target %s is not a directory"), quote_name(file[n - 1]));
        }
    }

    if (mode_text) {
        mode_step *steps = compile_mode(mode_text);
        if (!steps) {
            error(1, 0, _("invalid mode %s"), quote_name(mode_text));
        }
        settings.file_mode = apply_mode(0, false, 0, steps, nullptr);
        settings.directory_mode = apply_mode(0, true, 0, steps, &settings.directory_mentioned);
        free(steps);
    }
    resolve_owner_and_group();
    // Nothing comes between the data and the mode: the copy sets it itself
    // (every file install copies goes through the regular data copy).
    if (!settings.strip && settings.owner_id == (uid_t)-1 && settings.group_id == (gid_t)-1) {
        options.final_mode_set = true;
        options.final_mode = settings.file_mode;
    }

    if (settings.directories_only) {
        return savewd_process_operands(n, file, make_install_directory, nullptr);
    }

    copy_memory_create();
    if (target_directory) {
        options.created_names = name_table_create();
        bool ok = true;
        for (int i = 0; i < n; i++) {
            if (!install_into_directory(file[i], target_directory)) {
                ok = false;
            }
        }
        return ok ? 0 : 1;
    }
    bool ok =
        make_leading ? install_with_ancestors(file[0], file[1]) : install_file(file[0], file[1]);
    return ok ? 0 : 1;
}
