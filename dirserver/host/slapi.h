/* SPDX-License-Identifier: MIT */
/* The server side that the plug-in registry and the debug log are linked into:
   parameter blocks, backend records with their SLAPI overlay, the allocators,
   logging, and the LDAP and BER helpers they call. Plug-ins include this header too. */
#ifndef VARDEL_DIRSERVER_HOST_SLAPI_H
#define VARDEL_DIRSERVER_HOST_SLAPI_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

/* LDAP result codes the registry returns. */
#define LDAP_SUCCESS 0
#define LDAP_OTHER 80
#define LDAP_NO_MEMORY (-10)

/* Parameter codes. SLAPI_PLUGIN_TYPE and SLAPI_PLUGIN_ARGC hold integers, set and read
   through the address of an int; every other code holds a pointer. */
#define SLAPI_PLUGIN_NEXT_BLOCK (-3)
#define SLAPI_PLUGIN_TYPE 5
#define SLAPI_PLUGIN_ARGV 6
#define SLAPI_PLUGIN_ARGC 7
#define SLAPI_PLUGIN_DESCRIPTION 12
#define SLAPI_PLUGIN_EXT_OP_FN 300
#define SLAPI_PLUGIN_EXT_OP_OIDLIST 301
#define SLAPI_PLUGIN_CONFIG_LINE 1400

/* Function codes: pre-operation functions from 401, post-operation functions from 501.
   Every post-operation function runs whatever the others return. */
#define SLAPI_PLUGIN_PRE_BIND_FN 401
#define SLAPI_PLUGIN_PRE_UNBIND_FN 402
#define SLAPI_PLUGIN_PRE_SEARCH_FN 403
#define SLAPI_PLUGIN_PRE_COMPARE_FN 404
#define SLAPI_PLUGIN_PRE_MODIFY_FN 405
#define SLAPI_PLUGIN_PRE_MODRDN_FN 406
#define SLAPI_PLUGIN_PRE_ADD_FN 407
#define SLAPI_PLUGIN_PRE_DELETE_FN 408
#define SLAPI_PLUGIN_PRE_ABANDON_FN 409
#define SLAPI_PLUGIN_POST_BIND_FN 501
#define SLAPI_PLUGIN_POST_UNBIND_FN 502
#define SLAPI_PLUGIN_POST_SEARCH_FN 503
#define SLAPI_PLUGIN_POST_COMPARE_FN 504
#define SLAPI_PLUGIN_POST_MODIFY_FN 505
#define SLAPI_PLUGIN_POST_MODRDN_FN 506
#define SLAPI_PLUGIN_POST_ADD_FN 507
#define SLAPI_PLUGIN_POST_DELETE_FN 508
#define SLAPI_PLUGIN_POST_ABANDON_FN 509
#define SLAPI_PLUGIN_POST_FIRST_FN 501
#define SLAPI_PLUGIN_POST_LAST_FN 553

/* Plug-in type codes. */
#define SLAPI_PLUGIN_EXTENDEDOP 2
#define SLAPI_PLUGIN_PREOPERATION 3
#define SLAPI_PLUGIN_POSTOPERATION 4
#define SLAPI_PLUGIN_OBJECT 10

/* Log severities of slapi_log_error. */
#define SLAPI_LOG_FATAL 0
#define SLAPI_LOG_TRACE 1

/* Most parameters one block holds; setting one more fails. */
#define SLAPI_PBLOCK_CAPACITY 64

typedef struct slapi_pblock Slapi_PBlock;
typedef int (*SLAPI_FUNC)(Slapi_PBlock *pb);

/* What a plug-in says about itself, under SLAPI_PLUGIN_DESCRIPTION. */
typedef struct slapi_plugindesc {
    char *spd_id;
    char *spd_vendor;
    char *spd_version;
    char *spd_description;
} Slapi_PluginDesc;

/* A database of the server: its plug-in blocks, chained through
   SLAPI_PLUGIN_NEXT_BLOCK in registration order, and its SLAPI overlay. */
struct slapi_overlay;
typedef struct backend {
    const char *name;
    Slapi_PBlock *first_block;
    struct slapi_overlay *slapi;
} Backend;

/* A block owns none of the values stored in it: destroying it frees the block only.
   The configuration line under SLAPI_PLUGIN_CONFIG_LINE stays with whoever made it. */
Slapi_PBlock *slapi_pblock_new(void);
int slapi_pblock_get(Slapi_PBlock *pb, int code, void *value);
int slapi_pblock_set(Slapi_PBlock *pb, int code, void *value);
void slapi_pblock_destroy(Slapi_PBlock *pb);

void host_backend_init(Backend *be, const char *name);
/* Destroys the backend's chain, freeing the configuration line each block holds
   (the chain owns both), and its overlay. */
void host_backend_release(Backend *be);

/* 1 when the backend's SLAPI overlay is set up, else 0. */
int slapi_over_is_inst(Backend *be);
/* 0 when the overlay is set up (or already was), -1 when it cannot be. */
int slapi_over_config(Backend *be);

/* ch_malloc never returns none (exhaustion ends the process); slapi_ch_malloc does. */
void *ch_malloc(size_t size);
void ch_free(void *p);
void *slapi_ch_malloc(size_t size);
void slapi_ch_free(void **p);

/* Writes "subsystem: message" to standard error, whatever the severity. */
int slapi_log_error(int severity, const char *subsystem, const char *fmt, ...)
    __attribute__((format(printf, 3, 4)));

/* A deep copy of an array of texts ended by none, or none when memory ran out. */
char **ldap_charray_dup(char **a);
void ldap_charray_free(char **a);
/* Copies src to dst and returns the position of the terminator in dst. */
char *lutil_strcopy(char *dst, const char *src);

typedef unsigned long ber_len_t;
typedef struct berval {
    ber_len_t bv_len;
    char *bv_val;
} BerValue;
typedef BerValue *BerVarray;

/* Appends *bv (not a copy of its text) to the array ended by a value with no text;
   0, or -1 with the array unchanged. */
int ber_bvarray_add(BerVarray *array, BerValue *bv);
/* Frees every text of the array and the array. */
void ber_bvarray_free(BerVarray array);

/* The stream the BER library's own log printing writes to. */
#define LBER_OPT_LOG_PRINT_FILE 0x8004
#define LBER_OPT_SUCCESS 0
#define LBER_OPT_ERROR (-1)
int ber_set_option(void *item, int option, const void *invalue);
int ber_get_option(void *item, int option, void *outvalue);

#ifdef __cplusplus
}
#endif

#endif
