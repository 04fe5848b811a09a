/* Package writer: lays out packages exactly as the reader reads them (versions 24 to 26: header,
 * entity data, entity table; version 27 and later: header, entity table, entity data). Used by the
 * npk tool, the tests, the benchmarks and the fuzz seeds. */
#ifndef ZL_PACKAGE_WRITER_NPK_WRITER_H
#define ZL_PACKAGE_WRITER_NPK_WRITER_H

#include <stddef.h>
#include <stdint.h>

#include "package/npk.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct npk__writer npk__writer;

/* A writer of a package of `version` (24 or higher) under the key (four 32-bit words, as the
 * reader takes them). Null when memory runs out or the version is below 24. */
npk__writer* npk__writer_new(int32_t version, const int32_t key[4]);
/* Frees the writer and every entity added to it; null does nothing. */
void npk__writer_free(npk__writer* writer);

/* Adds an entity from its content, encoded as the flags say: TEA over the content (NPK_ENTITY_TEA
 * alone), then zlib at `level` (0-9, -1 for zlib's default; only for content of 256 bytes or
 * more), then XXTEA, then TEA over the stored bytes (NPK_ENTITY_TEA | NPK_ENTITY_TEA_STORED).
 * Names hold up to 65535 bytes. Returns 1 or a negative error number (-100, -8 for a bad name,
 * -30 when compression fails). */
int npk__writer_add(npk__writer* writer, const char* name, const void* content, size_t size, uint32_t flags,
                    int level, uint64_t filetime);

/* Adds an entity whose stored bytes, sizes and flags are taken as given (damaged packages in tests
 * and fuzz seeds). The name is `name_length` bytes and may hold any byte. */
int npk__writer_add_raw(npk__writer* writer, const char* name, size_t name_length, const void* stored,
                        size_t stored_size, uint32_t content_size, uint32_t flags, uint64_t filetime);

/* Lays out the package in a new buffer (*out, released with free) of *length bytes. Returns 1 or
 * -100, or -3 when the package would not fit the format's 32-bit offsets. */
int npk__writer_build(const npk__writer* writer, unsigned char** out, size_t* length);

/* Builds the package and writes it to `path`. Returns 1 or a negative error (-11 when the file
 * cannot be created, -3 when writing fails). */
int npk__writer_save(const npk__writer* writer, const char* path);

/* 100-ns ticks since 1601-01-01 of a time in seconds since 1970-01-01. */
uint64_t npk__unixtime_to_filetime(int64_t seconds);

#ifdef __cplusplus
}
#endif

#endif /* ZL_PACKAGE_WRITER_NPK_WRITER_H */
