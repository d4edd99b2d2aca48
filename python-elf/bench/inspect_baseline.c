/* SPDX-License-Identifier: MIT */
/* The dependency extraction of elf.inspect written straight in C over
 * libelf, as the baseline its benchmark measures against: the same reads
 * (header, section walk, dynamic entries, version needs and definitions,
 * archives member by member), with the texts counted instead of kept.
 *
 * Usage: elf_inspect_baseline LIST
 * LIST holds one path per line. Each line "pass" on standard input runs one
 * pass over every path and answers "<nanoseconds> <entries>". */
#include <gelf.h>
#include <libelf.h>

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

/* Times how long libelf takes to pull dependency texts out of a list of files. The paths are read
   into memory first, then each request line on standard input triggers one timed pass that opens
   every path again, descends through archives and hands each ELF object to walk_object. That
   function filters by header and sends the version and dynamic sections to their walkers, which
   report through take. The walkers share only the two counters below, and entries is cleared
   before each pass. */
static unsigned long entries;
static unsigned long text_bytes;

/* A null text still counts as an entry, so a string offset that libelf cannot resolve changes the
   byte total but not the entry count. */
static void take(const char *text) {
    ++entries;
    if (text != NULL) {
        text_bytes += strlen(text);
    }
}

static int known_os(unsigned char value) {
    static const unsigned char os[] = {0, 1, 2, 3, 6, 7, 8, 9, 10, 11, 12, 97, 255};
    return memchr(os, value, sizeof os) != NULL;
}

/* The values do not fit in a byte, so this table is searched by element where known_os can use
   memchr. */
static int known_machine(unsigned value) {
    static const unsigned machines[] = {2, 3, 4, 8, 10, 15, 19, 20, 21, 22, 40, 50, 62, 0x9026};
    for (size_t i = 0; i < sizeof machines / sizeof machines[0]; ++i) {
        if (machines[i] == value) {
            return 1;
        }
    }
    return 0;
}

/* Copies a record of `size` bytes at `offset` when it lies inside the data. */
static int record_at(const Elf_Data *data, size_t offset, void *record, size_t size) {
    /* Testing the offset first keeps the subtraction from wrapping. With 100 bytes of data, a
       16-byte record at offset 90 is refused because only 10 bytes remain. */
    if (data == NULL || offset > data->d_size || data->d_size - offset < size) {
        return 0;
    }
    /* Offsets come from the file and may be misaligned for the record type, so the bytes are
       copied rather than read through a cast pointer. */
    memcpy(record, (const char *)data->d_buf + offset, size);
    return 1;
}

static void walk_dynamic(Elf *elf, Elf_Scn *section, const GElf_Shdr *header) {
    Elf_Data *data = elf_getdata(section, NULL);
    /* A zero entry size would divide by zero below. */
    if (data == NULL || header->sh_entsize == 0) {
        return;
    }
    size_t count = header->sh_size / header->sh_entsize;
    for (size_t i = 0; i < count; ++i) {
        GElf_Dyn entry;
        if (gelf_getdyn(data, (int)i, &entry) == NULL) {
            return;
        }
        if (entry.d_tag == DT_NEEDED || entry.d_tag == DT_SONAME) {
            take(elf_strptr(elf, header->sh_link, entry.d_un.d_val));
        }
    }
}

static void walk_needs(Elf *elf, Elf_Scn *section, const GElf_Shdr *header) {
    Elf_Data *data = elf_getdata(section, NULL);
    size_t offset = 0;
    for (size_t i = 0; i < header->sh_info; ++i) {
        /* The version records have the same layout in 32-bit and 64-bit files, so the Elf64 types
           serve both. */
        Elf64_Verneed need;
        if (!record_at(data, offset, &need, sizeof need)) {
            return;
        }
        const char *file = elf_strptr(elf, header->sh_link, need.vn_file);
        size_t aux_offset = offset + need.vn_aux;
        for (unsigned j = 0; j < need.vn_cnt; ++j) {
            Elf64_Vernaux aux;
            if (!record_at(data, aux_offset, &aux, sizeof aux)) {
                return;
            }
            /* The file name is taken again for each version, so a need with three versions adds
               six entries. */
            take(file);
            take(elf_strptr(elf, header->sh_link, aux.vna_name));
            aux_offset += aux.vna_next;
        }
        offset += need.vn_next;
    }
}

static void walk_definitions(Elf *elf, Elf_Scn *section, const GElf_Shdr *header) {
    Elf_Data *data = elf_getdata(section, NULL);
    size_t offset = 0;
    for (size_t i = 0; i < header->sh_info; ++i) {
        Elf64_Verdef definition;
        if (!record_at(data, offset, &definition, sizeof definition)) {
            return;
        }
        /* Only the first auxiliary record is read: it names the version itself, while later ones
           name its parents. */
        Elf64_Verdaux aux;
        if (definition.vd_cnt > 0 &&
            record_at(data, offset + definition.vd_aux, &aux, sizeof aux)) {
            take(elf_strptr(elf, header->sh_link, aux.vda_name));
        }
        offset += definition.vd_next;
    }
}

static void walk_object(Elf *elf) {
    size_t ident_size;
    const char *ident = elf_getident(elf, &ident_size);
    if (ident == NULL || ident_size <= EI_OSABI || (ident[EI_CLASS] != 1 && ident[EI_CLASS] != 2) ||
        !known_os((unsigned char)ident[EI_OSABI])) {
        return;
    }
    GElf_Ehdr header;
    if (gelf_getehdr(elf, &header) == NULL || !known_machine(header.e_machine)) {
        return;
    }
    /* Counts the accepted object itself, before any section is looked at. */
    take(NULL);
    size_t names;
    if (elf_getshdrstrndx(elf, &names) != 0) {
        return;
    }
    for (Elf_Scn *section = elf_nextscn(elf, NULL); section != NULL;
         section = elf_nextscn(elf, section)) {
        GElf_Shdr section_header;
        if (gelf_getshdr(section, &section_header) == NULL) {
            return;
        }
        /* Such a section occupies no bytes in the file, whatever its name. */
        if (section_header.sh_type == SHT_NOBITS) {
            continue;
        }
        const char *name = elf_strptr(elf, names, section_header.sh_name);
        if (name == NULL) {
            continue;
        }
        if (strcmp(name, ".dynamic") == 0) {
            walk_dynamic(elf, section, &section_header);
        } else if (strcmp(name, ".gnu.version_r") == 0) {
            walk_needs(elf, section, &section_header);
        } else if (strcmp(name, ".gnu.version_d") == 0) {
            walk_definitions(elf, section, &section_header);
        }
    }
}

static void walk(Elf *elf) {
    if (elf_kind(elf) != ELF_K_AR) {
        walk_object(elf);
        return;
    }
    Elf_Cmd command = ELF_C_READ;
    Elf *member;
    while ((member = elf_begin(-1, command, elf)) != NULL) {
        Elf_Kind kind = elf_kind(member);
        if (kind == ELF_K_ELF || kind == ELF_K_AR) {
            walk(member);
        }
        /* elf_next must run before the member is ended. After the last member it gives a command
           that makes elf_begin return null, which ends the loop. */
        command = elf_next(member);
        elf_end(member);
    }
}

static void inspect(const char *path) {
    int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return;
    }
    Elf *elf = elf_begin(fd, ELF_C_READ, NULL);
    if (elf != NULL) {
        Elf_Kind kind = elf_kind(elf);
        if (kind == ELF_K_ELF || kind == ELF_K_AR) {
            walk(elf);
        }
        /* The handle may still read through the descriptor, so it is ended before the close. */
        elf_end(elf);
    }
    close(fd);
}

int main(int argc, char **argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: %s LIST\n", argv[0]);
        return 2;
    }
    FILE *list = fopen(argv[1], "r");
    if (list == NULL) {
        perror(argv[1]);
        return 1;
    }
    char **paths = NULL;
    size_t count = 0;
    char *line = NULL;
    size_t capacity = 0;
    ssize_t length;
    while ((length = getline(&line, &capacity, list)) > 0) {
        /* Only a newline is cut off, so a last line without one keeps its final character. */
        line[length - 1] = line[length - 1] == '\n' ? '\0' : line[length - 1];
        paths = realloc(paths, (count + 1) * sizeof *paths);
        if (paths == NULL || (paths[count] = strdup(line)) == NULL) {
            return 1;
        }
        ++count;
    }
    fclose(list);
    /* libelf requires this call before the first elf_begin. */
    elf_version(EV_CURRENT);
    while (getline(&line, &capacity, stdin) > 0) {
        struct timespec start, end;
        entries = 0;
        clock_gettime(CLOCK_MONOTONIC, &start);
        for (size_t i = 0; i < count; ++i) {
            inspect(paths[i]);
        }
        clock_gettime(CLOCK_MONOTONIC, &end);
        /* The nanosecond difference may be negative: from 1.9 s to 2.1 s gives 1000000000 -
           800000000 = 200000000. */
        printf("%lld %lu\n",
               (long long)(end.tv_sec - start.tv_sec) * 1000000000LL +
                   (end.tv_nsec - start.tv_nsec),
               entries);
        /* Output to a pipe is buffered, so without the flush a caller waiting for the answer would
           hang. */
        fflush(stdout);
    }
    return 0;
}
