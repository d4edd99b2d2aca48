// SPDX-License-Identifier: MIT
// The SLAPI plug-in registry.
#include "plugin.h"

#include "invariant.h"
#include "module_check.h"

#include <ltdl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

ExtendedOp *pGExtendedOps = nullptr;

namespace {

// Callers never pass none where these stand; stop the server if one does.
#define PLUGIN_ASSERT(cond) CHECK_INVARIANT(INVARIANT_AT("plugin"), cond)

struct type_keyword {
    const char *keyword;
    int code;
};
constexpr type_keyword type_keywords[] = {
    {"preoperation", SLAPI_PLUGIN_PREOPERATION},
    {"postoperation", SLAPI_PLUGIN_POSTOPERATION},
    {"extendedop", SLAPI_PLUGIN_EXTENDEDOP},
    {"object", SLAPI_PLUGIN_OBJECT},
};

// The type code of a keyword in any case, or -1.
int plugin_type_code(const char *keyword) {
    for (const type_keyword &t : type_keywords) {
        if (strcasecmp(keyword, t.keyword) == 0) {
            return t.code;
        }
    }
    return -1;
}

bool is_post_operation(int code) {
    return code >= SLAPI_PLUGIN_POST_FIRST_FN && code <= SLAPI_PLUGIN_POST_LAST_FN;
}

const char *text(const char *s) {
    return s ? s : "";
}

// The link that the next appended entry will be stored in.
ExtendedOp **list_end(ExtendedOp **list) {
    while (*list) {
        list = &(*list)->ext_next;
    }
    return list;
}

// Drops the entries from *from to the end: what one registration appended.
void drop_entries(ExtendedOp **from) {
    ExtendedOp *op = *from;
    *from = nullptr;
    while (op) {
        ExtendedOp *next = op->ext_next;
        ch_free(op);
        op = next;
    }
}

void log_description(Slapi_PBlock *pb) {
    Slapi_PluginDesc *desc = nullptr;
    if (slapi_pblock_get(pb, SLAPI_PLUGIN_DESCRIPTION, &desc) != 0 || !desc) {
        return;
    }
    slapi_log_error(SLAPI_LOG_TRACE, "plugin_pblock_new", "Registered plugin %s %s [%s] (%s)\n",
                    text(desc->spd_id), text(desc->spd_version), text(desc->spd_vendor),
                    text(desc->spd_description));
}

// True when libltdl opens `path` as it is: a name with a directory part, not a libtool
// archive (a text file naming the real library). Other names are searched for by libltdl.
bool opened_as_named(const char *path) {
    std::size_t length = std::strlen(path);
    bool archive = length >= 3 && std::strcmp(path + length - 3, ".la") == 0;
    return std::strchr(path, '/') && !archive;
}

// A plug-in library, with the file it was loaded through when it was named by its path.
struct plugin_library {
    lt_dlhandle handle;
    module_file file;
};

// libltdl's last error, naming the library's path where it names the file's load name;
// valid until the next call.
const char *loader_error(const plugin_library &library, const char *path) {
    static char message[8192];
    return module_file_message(library.file, text(lt_dlerror()), path, message, sizeof message);
}

// Opens a plug-in library; on failure sets *error to the reason. A library named by its path
// is opened once, checked and loaded through its descriptor: one cut short would kill the
// server inside the dynamic loader, and one renamed into place in between must not be loaded
// unchecked.
bool open_library(const char *path, plugin_library *library, const char **error) {
    library->handle = nullptr;
    library->file = module_file{-1, false, ""};
    // libltdl aborts the process on an empty file name; such a path names no file.
    if (path[0] == '\0') {
        lt_dlseterror(LT_ERROR_FILE_NOT_FOUND);
        *error = text(lt_dlerror());
        return false;
    }
    const char *load_name = path;
    if (opened_as_named(path)) {
        module_check check = module_file_open(path, &library->file);
        if (check.fault != module_fault::none) {
            *error = module_fault_text(check);
            return false;
        }
        load_name = library->file.load_name;
    }
    library->handle = lt_dlopen(load_name);
    if (!library->handle) {
        *error = loader_error(*library, path);
        module_file_release(&library->file);
        return false;
    }
    module_file_loaded(&library->file);
    return true;
}

void close_library(plugin_library *library) {
    lt_dlclose(library->handle);
    module_file_release(&library->file);
}

} // namespace

// The copied line is freed on every failure path; on success it belongs to the chain,
// with the block. A failed line also takes back the extended operations it added.
extern "C" int slapi_int_read_config(Backend *be, const char *fname, int lineno, int argc,
                                     char **argv) {
    if (argc < 4) {
        std::fprintf(stderr,
                     "%s: line %d: missing arguments in \"plugin <plugin_type> <lib_path> "
                     "<init_function> [<arguments>]\" line\n",
                     fname, lineno);
        return 1;
    }
    if (!slapi_over_is_inst(be) && slapi_over_config(be) != 0) {
        std::fprintf(stderr, "Failed to instantiate SLAPI overlay\n");
        return -1;
    }
    int type = plugin_type_code(argv[1]);
    if (type < 0) {
        std::fprintf(stderr, "%s: line %d: invalid plugin type \"%s\".\n", fname, lineno, argv[1]);
        return 1;
    }

    Slapi_PBlock *pb = slapi_pblock_new();
    if (!pb) {
        return 1;
    }
    int plugin_argc = argc - 4;
    char **line = nullptr;
    if (slapi_pblock_set(pb, SLAPI_PLUGIN_TYPE, &type) != 0 ||
        slapi_pblock_set(pb, SLAPI_PLUGIN_ARGC, &plugin_argc) != 0 ||
        !(line = ldap_charray_dup(argv)) ||
        slapi_pblock_set(pb, SLAPI_PLUGIN_ARGV, plugin_argc > 0 ? &line[4] : nullptr) != 0 ||
        slapi_pblock_set(pb, SLAPI_PLUGIN_CONFIG_LINE, line) != 0) {
        slapi_pblock_destroy(pb);
        ldap_charray_free(line);
        return 1;
    }

    if (lt_dlinit() != 0) {
        slapi_pblock_destroy(pb);
        ldap_charray_free(line);
        return 1;
    }
    const char *load_error = nullptr;
    plugin_library library;
    if (!open_library(argv[2], &library, &load_error)) {
        std::fprintf(stderr, "failed to load plugin %s: %s\n", argv[2], load_error);
        slapi_pblock_destroy(pb);
        ldap_charray_free(line);
        return 1;
    }
    void *symbol = lt_dlsym(library.handle, argv[3]);
    if (!symbol) {
        std::fprintf(stderr, "failed to find symbol %s in plugin %s: %s\n", argv[3], argv[2],
                     loader_error(library, argv[2]));
        close_library(&library);
        slapi_pblock_destroy(pb);
        ldap_charray_free(line);
        return 1;
    }
    auto init = reinterpret_cast<SLAPI_FUNC>(symbol);
    if (init(pb) != 0) {
        close_library(&library);
        slapi_pblock_destroy(pb);
        ldap_charray_free(line);
        return 1;
    }

    // From here on the library stays loaded: the plug-in may have left references to
    // itself behind. Its descriptor stays open with it, so that its number goes on naming
    // this file to the loader.
    log_description(pb);
    ExtendedOp **added = list_end(&pGExtendedOps);
    if (type == SLAPI_PLUGIN_EXTENDEDOP && slapi_int_register_extop(be, &pGExtendedOps, pb) != 0) {
        drop_entries(added);
        slapi_pblock_destroy(pb);
        ldap_charray_free(line);
        return 1;
    }
    if (slapi_int_register_plugin(be, pb) != 0) {
        drop_entries(added);
        slapi_pblock_destroy(pb);
        ldap_charray_free(line);
        return 1;
    }
    return 0;
}

extern "C" int slapi_int_register_plugin(Backend *be, Slapi_PBlock *pPB) {
    PLUGIN_ASSERT(be != nullptr);
    if (!be->first_block) {
        be->first_block = pPB;
        return LDAP_SUCCESS;
    }
    Slapi_PBlock *last = be->first_block;
    for (;;) {
        Slapi_PBlock *next = nullptr;
        if (slapi_pblock_get(last, SLAPI_PLUGIN_NEXT_BLOCK, &next) != 0) {
            return LDAP_OTHER;
        }
        if (!next) {
            break;
        }
        last = next;
    }
    if (slapi_pblock_set(last, SLAPI_PLUGIN_NEXT_BLOCK, pPB) != 0) {
        return LDAP_OTHER;
    }
    return LDAP_SUCCESS;
}

// A failing lookup gives its code, except that finding no function at all gives 0.
extern "C" int slapi_int_get_plugins(Backend *be, int functype, SLAPI_FUNC **ppFuncPtrs) {
    if (!be) {
        return 0;
    }
    int rc = 0;
    int count = 0;
    for (Slapi_PBlock *pb = be->first_block; pb;) {
        SLAPI_FUNC fn = nullptr;
        Slapi_PBlock *next = nullptr;
        if ((rc = slapi_pblock_get(pb, functype, &fn)) != 0) {
            break;
        }
        if (fn) {
            count++;
        }
        if ((rc = slapi_pblock_get(pb, SLAPI_PLUGIN_NEXT_BLOCK, &next)) != 0) {
            break;
        }
        pb = next;
    }
    if (count == 0) {
        *ppFuncPtrs = nullptr;
        return 0;
    }

    auto *fns = static_cast<SLAPI_FUNC *>(ch_malloc((count + 1) * sizeof(SLAPI_FUNC)));
    *ppFuncPtrs = fns;
    int n = 0;
    for (Slapi_PBlock *pb = be->first_block; rc == 0 && pb;) {
        SLAPI_FUNC fn = nullptr;
        Slapi_PBlock *next = nullptr;
        if ((rc = slapi_pblock_get(pb, functype, &fn)) != 0) {
            break;
        }
        if (fn && n < count) {
            fns[n++] = fn;
        }
        if ((rc = slapi_pblock_get(pb, SLAPI_PLUGIN_NEXT_BLOCK, &next)) != 0) {
            break;
        }
        pb = next;
    }
    if (rc != 0) {
        ch_free(fns);
        *ppFuncPtrs = nullptr;
        return rc;
    }
    fns[n] = nullptr;
    return 0;
}

// Post-operation functions all run; for any other code the first non-zero return stops.
extern "C" int slapi_int_call_plugins(Backend *be, int funcType, Slapi_PBlock *pPB) {
    if (!pPB) {
        return 1;
    }
    SLAPI_FUNC *fns = nullptr;
    int rc = slapi_int_get_plugins(be, funcType, &fns);
    if (rc != 0 || !fns) {
        return rc;
    }
    rc = 0;
    for (SLAPI_FUNC *fn = fns; *fn; fn++) {
        rc = (*fn)(pPB);
        if (rc != 0 && !is_post_operation(funcType)) {
            break;
        }
    }
    slapi_ch_free(reinterpret_cast<void **>(&fns));
    return rc;
}

// Every value begins with "{0}": the index is not counted up from block to block.
extern "C" void slapi_int_plugin_unparse(Backend *be, BerVarray *out) {
    *out = nullptr;
    if (!be) {
        return;
    }
    const int index = 0;
    for (Slapi_PBlock *pb = be->first_block; pb;) {
        char **line = nullptr;
        if (slapi_pblock_get(pb, SLAPI_PLUGIN_CONFIG_LINE, &line) == 0 && line) {
            char index_text[32];
            int index_len = std::snprintf(index_text, sizeof index_text, "{%d}", index);
            if (index_len < 0) {
                index_len = 0;
            }
            if (index_len > 31) {
                index_len = 31;
            }
            std::size_t len = index_len;
            for (int i = 1; line[0] && line[i]; i++) {
                len += 1 + std::strlen(line[i]);
            }
            auto *value = static_cast<char *>(ch_malloc(len + 1));
            char *p = lutil_strcopy(value, index_text);
            for (int i = 1; line[0] && line[i]; i++) {
                *p++ = ' ';
                p = lutil_strcopy(p, line[i]);
            }
            BerValue bv{len, value};
            if (ber_bvarray_add(out, &bv) != 0) {
                ch_free(value);
            }
        }
        Slapi_PBlock *next = nullptr;
        if (slapi_pblock_get(pb, SLAPI_PLUGIN_NEXT_BLOCK, &next) != 0) {
            break;
        }
        pb = next;
    }
}

// 80 when the block has no OID list or handler; -10 when an entry cannot be made, with
// the entries made before it left in the list.
extern "C" int slapi_int_register_extop(Backend *pBE, ExtendedOp **opList, Slapi_PBlock *pPB) {
    char **oids = nullptr;
    SLAPI_FUNC handler = nullptr;
    if (slapi_pblock_get(pPB, SLAPI_PLUGIN_EXT_OP_OIDLIST, &oids) != 0 ||
        slapi_pblock_get(pPB, SLAPI_PLUGIN_EXT_OP_FN, &handler) != 0 || !oids || !handler) {
        return LDAP_OTHER;
    }
    ExtendedOp **end = list_end(opList);
    for (char **oid = oids; *oid; oid++) {
        ExtendedOp *op = createExtendedOp();
        if (!op) {
            return LDAP_NO_MEMORY;
        }
        op->ext_oid.bv_len = std::strlen(*oid);
        op->ext_oid.bv_val = *oid;
        op->ext_func = handler;
        op->ext_be = pBE;
        *end = op;
        end = &op->ext_next;
    }
    return LDAP_SUCCESS;
}

// Removes, per OID of the block, the first entry with that OID in any case, of any backend.
extern "C" void slapi_int_unregister_extop(Backend *pBE, ExtendedOp **opList, Slapi_PBlock *pPB) {
    (void)pBE;
    PLUGIN_ASSERT(opList != nullptr);
    PLUGIN_ASSERT(pPB != nullptr);
    if (!*opList) {
        return;
    }
    char **oids = nullptr;
    if (slapi_pblock_get(pPB, SLAPI_PLUGIN_EXT_OP_OIDLIST, &oids) != 0 || !oids || !oids[0]) {
        return;
    }
    for (char **oid = oids; *oid; oid++) {
        for (ExtendedOp **link = opList; *link; link = &(*link)->ext_next) {
            if (strcasecmp((*link)->ext_oid.bv_val, *oid) == 0) {
                ExtendedOp *gone = *link;
                *link = gone->ext_next;
                ch_free(gone);
                break;
            }
        }
    }
}

// 0 with the handler, 1 when no entry has the OID, 80 when none is registered.
extern "C" int slapi_int_get_extop_plugin(struct berval *reqoid, SLAPI_FUNC *pFuncAddr) {
    PLUGIN_ASSERT(reqoid != nullptr);
    PLUGIN_ASSERT(pFuncAddr != nullptr);
    *pFuncAddr = nullptr;
    if (!pGExtendedOps) {
        return LDAP_OTHER;
    }
    if (!reqoid->bv_val) {
        return 1;
    }
    for (ExtendedOp *op = pGExtendedOps; op; op = op->ext_next) {
        if (strcasecmp(reqoid->bv_val, op->ext_oid.bv_val) == 0) {
            *pFuncAddr = op->ext_func;
            return 0;
        }
    }
    return 1;
}

// The entry index steps along the list (below 0 counts as 0), as its OID; none past the end.
extern "C" struct berval *slapi_int_get_supported_extop(int index) {
    ExtendedOp *op = pGExtendedOps;
    for (int i = 0; op && i < index; i++) {
        op = op->ext_next;
    }
    return op ? &op->ext_oid : nullptr;
}

extern "C" ExtendedOp *createExtendedOp(void) {
    auto *op = static_cast<ExtendedOp *>(slapi_ch_malloc(sizeof(ExtendedOp)));
    if (op) {
        std::memset(op, 0, sizeof *op);
    }
    return op;
}
