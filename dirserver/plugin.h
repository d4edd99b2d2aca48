/* SPDX-License-Identifier: MIT */
/* The SLAPI plug-in registry: loads the plug-ins named by "plugin" configuration lines,
   keeps each backend's chain of plug-in blocks, calls their functions by function code
   and answers extended operations through them. */
#ifndef VARDEL_DIRSERVER_PLUGIN_H
#define VARDEL_DIRSERVER_PLUGIN_H

#include "slapi.h"

#ifdef __cplusplus
extern "C" {
#endif

/* One extended operation a plug-in handles. The OID comes first, so that a reference to
   the entry reads as the OID in the BER library's length-and-text form. */
typedef struct ExtendedOp {
    struct berval ext_oid; /* the text points into the plug-in's OID list */
    SLAPI_FUNC ext_func;
    Backend *ext_be;
    struct ExtendedOp *ext_next;
} ExtendedOp;

/* Every registered extended operation of the process, in registration order. */
extern ExtendedOp *pGExtendedOps;

/* argv holds argc words followed by none: "plugin", the type keyword, the library path,
   the initialisation function and the plug-in's own arguments. 0 when the plug-in was
   loaded and registered, 1 when the line failed (chain and extended operations are then
   left as they were), -1 when the backend's SLAPI overlay cannot be set up. A library
   named with a directory part is opened once and checked before the dynamic loader maps
   that same open file: one cut short or no shared object of this machine fails the line
   with the reason ("file is truncated") in the "failed to load plugin" message. Such a
   library, once registered, keeps a descriptor open for the life of the process. */
int slapi_int_read_config(Backend *be, const char *fname, int lineno, int argc, char **argv);

/* Appends the block to the backend's chain: 0, or 80 when the chain cannot be followed
   or extended. */
int slapi_int_register_plugin(Backend *be, Slapi_PBlock *pPB);

/* The functions the backend's plug-ins provide for functype, in chain order and ended
   by none, in an array the caller frees; none when no plug-in provides one. */
int slapi_int_get_plugins(Backend *be, int functype, SLAPI_FUNC **ppFuncPtrs);

/* Calls those functions with pPB and returns what the last one called returned. */
int slapi_int_call_plugins(Backend *be, int funcType, Slapi_PBlock *pPB);

/* The backend's plug-in lines as configuration values, for ber_bvarray_free. */
void slapi_int_plugin_unparse(Backend *be, BerVarray *out);

int slapi_int_register_extop(Backend *pBE, ExtendedOp **opList, Slapi_PBlock *pPB);
void slapi_int_unregister_extop(Backend *pBE, ExtendedOp **opList, Slapi_PBlock *pPB);
int slapi_int_get_extop_plugin(struct berval *reqoid, SLAPI_FUNC *pFuncAddr);
struct berval *slapi_int_get_supported_extop(int index);
ExtendedOp *createExtendedOp(void);

#ifdef __cplusplus
}
#endif

#endif
