/* Package reader: opens package files (many named entities, each possibly zlib-compressed and
 * enciphered with TEA or XXTEA under a 128-bit key), finds entities by name and reads their
 * content. C11; the header also compiles as C++.
 *
 * Status convention: functions that return a status give 1 (NPK_SUCCESS) or a negative error
 * number; functions that return an object give it or null; entity reads give 1 or 0. Every failure
 * stores its number in g_npkError first. The library is not thread-safe. */
#ifndef ZL_PACKAGE_NPK_H
#define ZL_PACKAGE_NPK_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Error numbers (messages: npk_error_to_str) ---- */
#define NPK_SUCCESS 1
#define NPK_ERROR_FILE_NOT_FOUND (-1)
#define NPK_ERROR_FILE_OPEN (-2)
#define NPK_ERROR_FILE_SAVE (-3)
#define NPK_ERROR_FILE_READ (-4)
#define NPK_ERROR_PERMISSION_DENIED (-5)
#define NPK_ERROR_READ_ONLY_FILE (-6)
#define NPK_ERROR_FAIL_TO_GET_FILETIME (-7)
#define NPK_ERROR_NOT_VALID_FILENAME (-8)
#define NPK_ERROR_NOT_VALID_PACKAGE (-9)
#define NPK_ERROR_CANNOT_FIND_ENTITY (-10)
#define NPK_ERROR_CANNOT_CREATE_FILE (-11)
#define NPK_ERROR_PACKAGE_HAS_NO_NAME (-12)
#define NPK_ERROR_PACKAGE_HAS_NO_VERSION (-13)
#define NPK_ERROR_ZERO_FILE_SIZE (-14)
#define NPK_ERROR_SAME_ENTITY_NAME (-15)
#define NPK_ERROR_FAIL_TO_SET_FILETIME (-17)
#define NPK_ERROR_NOT_VALID_ENTITY (-18)
#define NPK_ERROR_NOT_VALID_ENTITY_NAME (-20)
#define NPK_ERROR_PACKAGE_ALREADY_OPENED (-25)
#define NPK_ERROR_PACKAGE_NOT_OPENED (-26)
#define NPK_ERROR_SAME_PACKAGE_EXISTS (-27)
#define NPK_ERROR_BUFFER_NOT_ALLOCATED (-28)
#define NPK_ERROR_BUFFER_IS_NULL (-29)
#define NPK_ERROR_FAIL_TO_DECOMPRESS (-30)
#define NPK_ERROR_BUFFER_ALREADY_ALLOCATED (-31)
#define NPK_ERROR_NON_STATIC_PACKAGE (-32)
#define NPK_ERROR_NEED_KEY (-33)
#define NPK_ERROR_ENTITY_IS_NULL (-40)
#define NPK_ERROR_PACKAGE_IS_NULL (-41)
#define NPK_ERROR_ENTITY_NOT_IN_PACKAGE (-42)
#define NPK_ERROR_CANNOT_READ_COMPRESSED_PARTIALLY (-43)
#define NPK_ERROR_SOURCE_STRING_IS_NULL (-44)
#define NPK_ERROR_COPY_STRING_TO_ITSELF (-45)
#define NPK_ERROR_FILE_ALREADY_EXISTS (-46)
#define NPK_ERROR_NO_ENTITY (-47)
#define NPK_ERROR_NOT_ALIGNED (-48)
#define NPK_ERROR_INVALID_KEY (-50)
#define NPK_ERROR_ENTITY_NOT_READY (-51)
#define NPK_ERROR_PACKAGE_NOT_READY (-52)
#define NPK_ERROR_NOT_ENOUGH_MEMORY (-100)
#define NPK_ERROR_NOT_ENOUGH_DISK_SPACE (-101)
#define NPK_ERROR_CANNOT_FIND_PACKAGE (-103)
#define NPK_ERROR_CANCELED (-200)
#define NPK_ERROR_VERSION_TOO_OLD (-255)

/* ---- Entity flags (bits not listed are ignored) ---- */
#define NPK_ENTITY_XXTEA 0x00000010u    /* stored bytes XXTEA-enciphered */
#define NPK_ENTITY_TEA 0x00000100u      /* TEA-enciphered; which bytes depends on NPK_ENTITY_TEA_STORED */
#define NPK_ENTITY_COMPRESS 0x00001000u /* content compressed as a zlib stream */
#define NPK_ENTITY_TEA_STORED                                             \
  0x00100000u /* with NPK_ENTITY_TEA: the cipher covers the stored bytes; \
                 without: it covers the content before compression */

/* ---- Progress types handed to the callback ---- */
#define NPK_PROGRESS_TABLE 1
#define NPK_PROGRESS_ENTITY 2
#define NPK_PROGRESS_HEADER 3

/* Size of the header at the start of every package, and of a table record before its name. */
#define NPK_HEADER_SIZE 24
#define NPK_RECORD_FIXED_SIZE 28
/* Lookups refuse requested names of this many bytes or more. */
#define NPK_MAX_NAME_LENGTH 512
/* Number of bucket chains used once a package holds more than NPK_HASH_THRESHOLD entities. */
#define NPK_BUCKET_COUNT 257
#define NPK_HASH_THRESHOLD 256

/* ---- Objects ---- */
typedef struct npk_entity npk_entity;
typedef struct npk_package npk_package;

/* The 24-byte header as read from the file (the entity count counts entities as they are added). */
typedef struct npk_header {
  char magic[4];        /* "PACK" */
  int32_t version;      /* 24 and higher */
  int32_t entity_count; /* entities held */
  uint32_t table_offset;
  uint32_t table_end; /* read from version 27 on */
  int32_t reserved;
} npk_header;

/* First and last entity of one bucket chain. */
typedef struct npk_bucket {
  npk_entity* first;
  npk_entity* last;
} npk_bucket;

/* One entity of an open package; owned by the package, valid until it is closed. Read the fields
 * through the npk_entity_* queries. */
struct npk_entity {
  uint32_t offset;       /* data offset, relative to the package's base */
  uint32_t size;         /* stored size */
  uint32_t content_size; /* size once decoded */
  uint32_t flags;
  uint64_t filetime; /* carried, not interpreted */
  uint16_t name_length;
  uint16_t reserved;
  char* name; /* zero-terminated, owned */
  npk_package* owner;
  npk_entity* prev;
  npk_entity* next;
  npk_entity* prev_in_bucket;
  npk_entity* next_in_bucket;
};

/* One open package; owned by the caller from open to close. */
struct npk_package {
  npk_header header;
  int32_t handle;
  unsigned char key[16];
  npk_entity* first;
  npk_entity* last;
  npk_bucket* buckets[NPK_BUCKET_COUNT];
  int32_t use_hash;        /* set once the package holds more than 256 entities */
  int32_t borrowed_handle; /* the handle belongs to the caller and stays open at close */
  int64_t base_offset;     /* where the package starts in the file */
};

/* ---- Process-wide settings ---- */

/* Progress callback: called with 0 (reserved), the progress type, the identifier (path or entity
 * name), the bytes done so far and the total. Returning 0 cancels the read (-200). */
typedef int (*npk_callback)(void* reserved, int type, const char* identifier, int64_t done, int64_t total);
/* File hooks. open returns a handle or -1; read and write are called as (buffer, 1, count, handle)
 * and return the count done; seek is called as (handle, offset, whence) and returns the new
 * position or -1. */
typedef int (*npk_open_func)(const char* path, const char* mode);
typedef int (*npk_close_func)(int handle);
typedef size_t (*npk_read_func)(void* buffer, size_t size, size_t count, int handle);
typedef size_t (*npk_write_func)(const void* buffer, size_t size, size_t count, int handle);
typedef int64_t (*npk_seek_func)(int handle, int64_t offset, int whence);
typedef int64_t (*npk_tell_func)(int handle);
typedef void (*npk_rewind_func)(int handle);
typedef int (*npk_commit_func)(int handle);

/* The number of the last failure (0 at load). */
extern int32_t g_npkError;
/* Progress callback (null: none) and its chunk size in bytes (0 or less: whole requests). */
extern npk_callback g_callbackfp;
extern int64_t g_callbackSize;
/* Critical-section switch: stored, no effect. */
extern int32_t g_useCriticalSection;

/* The installed file hooks and their switches (1 once installed). The C library exports functions
 * named __open, __close, __read and __write, so these variables are linked under npk__hook_*
 * names to leave those functions alone. */
#if defined(__GNUC__) || defined(__clang__)
#define NPK__LINK_NAME(n) __asm__(n)
#else
#define NPK__LINK_NAME(n)
#endif
extern npk_open_func __open NPK__LINK_NAME("npk__hook_open");
extern npk_close_func __close NPK__LINK_NAME("npk__hook_close");
extern npk_read_func __read NPK__LINK_NAME("npk__hook_read");
extern npk_write_func __write NPK__LINK_NAME("npk__hook_write");
extern npk_seek_func __seek NPK__LINK_NAME("npk__hook_seek");
extern npk_tell_func __tell NPK__LINK_NAME("npk__hook_tell");
extern npk_rewind_func __rewind NPK__LINK_NAME("npk__hook_rewind");
extern npk_commit_func __commit NPK__LINK_NAME("npk__hook_commit");
extern int32_t __use_open NPK__LINK_NAME("npk__use_open");
extern int32_t __use_close NPK__LINK_NAME("npk__use_close");
extern int32_t __use_read NPK__LINK_NAME("npk__use_read");
extern int32_t __use_write NPK__LINK_NAME("npk__use_write");
extern int32_t __use_seek NPK__LINK_NAME("npk__use_seek");
extern int32_t __use_tell NPK__LINK_NAME("npk__use_tell");
extern int32_t __use_rewind NPK__LINK_NAME("npk__use_rewind");
extern int32_t __use_commit NPK__LINK_NAME("npk__use_commit");

/* ---- Opening and closing ---- */

/* Opens the package file at `path` with the 16-byte key (four 32-bit words; null: -33) and reads
 * its header and entity table. Returns the package, or null with g_npkError set; a failed open
 * frees everything and closes the file. `path` is also the progress identifier. */
npk_package* npk_package_open(const char* path, const int32_t* key);

/* Opens a package that starts at byte `offset` of the caller's open descriptor `fd` and is `size`
 * bytes long (0: the whole file, allowed only for offset 0). The descriptor is borrowed: it is
 * never closed by the library. `name` is only the progress identifier. */
npk_package* npk_package_open_with_fd(const char* name, int fd, int64_t offset, int64_t size,
                                      const int32_t* key);

/* Frees every entity and the package, closes the handle unless it is borrowed. Returns 1; a null
 * package returns 0 with -41. */
int npk_package_close(npk_package* package);

/* Lock and unlock steps around every entity read; they do nothing (the library is not
 * thread-safe). npk_package_free unlocks; it does not free the package. */
void npk_package_lock(npk_package* package);
void npk_package_free(npk_package* package);

/* ---- Lookup and enumeration ---- */

/* Finds the first entity (table order) whose name equals `name` regardless of ASCII case, with
 * every '\' of `name` read as '/'. Null with -41 (null package), -20 (name of 512 bytes or more,
 * or null) or -10 (no match). */
npk_entity* npk_package_get_entity(npk_package* package, const char* name);
/* The first entity in table order, or null for an empty package (-41 for a null package). */
npk_entity* npk_package_get_first_entity(npk_package* package);
/* The next entity in table order, or null after the last (-40 for a null entity). */
npk_entity* npk_entity_next(npk_entity* entity);

/* ---- Entity queries (0 or null with -40 for a null entity) ---- */

/* Content size in bytes (the size a whole read writes). */
uint32_t npk_entity_get_size(npk_entity* entity);
/* Stored size in bytes (after compression). */
uint32_t npk_entity_get_packed_size(npk_entity* entity);
/* Data offset relative to the package's base. */
uint32_t npk_entity_get_offset(npk_entity* entity);
/* The entity name, zero-terminated, owned by the entity. */
const char* npk_entity_get_name(npk_entity* entity);
/* Writes the flags to `out` and returns 1; -40 for a null entity. */
int npk_entity_get_current_flag(npk_entity* entity, uint32_t* out);
/* 1 when the file now holds all stored bytes of the entity, else 0 (a package still being
 * written). */
int npk_entity_is_ready(npk_entity* entity);

/* ---- Reading ---- */

/* Decodes the whole entity into `buffer`, which has room for npk_entity_get_size() bytes.
 * Returns 1, or 0 with g_npkError set (the buffer's content is then unspecified). */
int npk_entity_read(npk_entity* entity, void* buffer);
/* Places content bytes offset .. offset + size - 1 into `buffer`; the same bytes as that range of
 * a whole read. Returns 1 or 0: -43 for a compressed entity, -4 for a range past the content. */
int npk_entity_read_partial(npk_entity* entity, void* buffer, uint32_t offset, uint32_t size);

/* ---- Settings ---- */

/* Installs the progress callback and its chunk size in bytes; disabling keeps the chunk size. */
void npk_enable_callback(npk_callback fn, int64_t chunk_size);
void npk_disable_callback(void);
/* Set the critical-section switch to 1 and to 0; it is stored and changes nothing. */
void npk_enable_criticalsection(void);
void npk_disable_criticalsection(void);
/* Each installs one file hook and sets its switch for good. */
void npk_io_open_func(npk_open_func fn);
void npk_io_close_func(npk_close_func fn);
void npk_io_read_func(npk_read_func fn);
void npk_io_write_func(npk_write_func fn);
void npk_io_seek_func(npk_seek_func fn);
void npk_io_tell_func(npk_tell_func fn);
void npk_io_rewind_func(npk_rewind_func fn);
void npk_io_commit_func(npk_commit_func fn);

/* ---- Errors ---- */

/* Stores `code` in g_npkError and returns it. */
int npk_error(int code);
/* The fixed English message of an error number; "ERROR: Unrecognized error number." for numbers
 * without one (0 and -255 included). Never null; static storage. */
const char* npk_error_to_str(int code);

/* ---- Utilities ---- */

/* Adds `entity` (allocated with malloc, its name too; the package takes ownership) at the end of
 * the package: -41 / -40 for null pointers, -15 when the package already holds its name. */
int npk_package_add_entity(npk_package* package, npk_entity* entity);
/* Frees all entities; the package is left empty and open. Returns 1 (-41 for null). */
int npk_package_remove_all_entity(npk_package* package);
/* Replaces *target by a fresh copy of `source`, freeing the old string: -45 when `source` is the
 * current string, -44 when it is null, -100 when memory runs out. */
int npk_alloc_copy_string(char** target, const char* source);
/* Converts 100-ns ticks since 1601-01-01 into seconds since 1970-01-01, stored as 32 bits. */
int npk_filetime_to_unixtime(uint64_t filetime, int32_t* out);

#ifdef __cplusplus
}
#endif

#endif /* ZL_PACKAGE_NPK_H */
