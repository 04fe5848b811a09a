/* Package writer. Every step the reader undoes is done here in the opposite order, and the tail
 * mixer, its own inverse, is applied the same way. */
#include "package/writer/npk_writer.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <zlib.h>

#include "package/npk_internal.h"

/* Collects entities in memory in their encoded form, then lays them out as one package image.
   Adding an entity copies its name and bytes into a growing array that the writer owns until it is
   freed. Building sums the sizes, places table and data by version, fills in the records and
   enciphers the table last; saving builds the image and writes it to a file. Building leaves the
   writer unchanged, so it can be repeated or followed by more entities. */
typedef struct npk__writer_entity {
  char* name;
  size_t name_length;
  unsigned char* stored;
  size_t stored_size;
  uint32_t content_size;
  uint32_t flags;
  uint64_t filetime;
} npk__writer_entity;

/* The array has room for capacity entities and the first count are filled; freeing walks only
   those. */
struct npk__writer {
  int32_t version;
  uint32_t k[4]; /* key words K0..K3, as the reader takes them from the package's key bytes */
  npk__writer_entity* entities;
  size_t count;
  size_t capacity;
};

npk__writer* npk__writer_new(int32_t version, const int32_t key[4]) {
  if (version < 24 || !key) return NULL;
  /* Zeroed memory gives a null array with count and capacity 0, the state from which the first
     push allocates, since realloc of null acts as malloc. */
  npk__writer* w = (npk__writer*)calloc(1, sizeof *w);
  if (!w) return NULL;
  w->version = version;
  unsigned char key_bytes[16];
  memcpy(key_bytes, key, sizeof key_bytes);
  npk__key_words(key_bytes, w->k);
  return w;
}

void npk__writer_free(npk__writer* writer) {
  if (!writer) return;
  for (size_t i = 0; i < writer->count; ++i) {
    free(writer->entities[i].name);
    free(writer->entities[i].stored);
  }
  free(writer->entities);
  free(writer);
}

/* Takes over the stored buffer only on success; after an error the caller still owns it and must
   free it. The count rises only once both allocations have succeeded, so a failure leaves the list
   of entities as it was. The name is copied by length and may hold zero bytes. */
static int npk__writer_push(npk__writer* w, const char* name, size_t name_length, unsigned char* stored,
                            size_t stored_size, uint32_t content_size, uint32_t flags, uint64_t filetime) {
  if (w->count == w->capacity) {
    /* Capacity goes 0, 16, 32, 64, so the 17th entity causes the second allocation. */
    size_t capacity = w->capacity ? w->capacity * 2 : 16;
    npk__writer_entity* grown = (npk__writer_entity*)realloc(w->entities, capacity * sizeof *grown);
    /* A failed realloc leaves the old block valid, so the array pointer is replaced only after
       this check. */
    if (!grown) return NPK_ERROR_NOT_ENOUGH_MEMORY;
    w->entities = grown;
    w->capacity = capacity;
  }
  char* copy = (char*)malloc(name_length + 1);
  if (!copy) return NPK_ERROR_NOT_ENOUGH_MEMORY;
  memcpy(copy, name, name_length);
  copy[name_length] = '\0';
  npk__writer_entity* e = &w->entities[w->count++];
  e->name = copy;
  e->name_length = name_length;
  e->stored = stored;
  e->stored_size = stored_size;
  e->content_size = content_size;
  e->flags = flags;
  e->filetime = filetime;
  return NPK_SUCCESS;
}

int npk__writer_add_raw(npk__writer* writer, const char* name, size_t name_length, const void* stored,
                        size_t stored_size, uint32_t content_size, uint32_t flags, uint64_t filetime) {
  /* A null name is accepted only with length 0. The upper limit comes from the record, which keeps
     the name length in two bytes. */
  if (!writer || (!name && name_length) || name_length > 0xFFFF) return NPK_ERROR_NOT_VALID_FILENAME;
  if (stored_size > 0xFFFFFFFFu) return NPK_ERROR_FILE_SAVE;
  /* malloc(0) may return null, which would look like running out of memory, so an empty entity
     still gets one byte. */
  unsigned char* copy = (unsigned char*)malloc(stored_size ? stored_size : 1);
  if (!copy) return NPK_ERROR_NOT_ENOUGH_MEMORY;
  if (stored_size) memcpy(copy, stored, stored_size);
  int res = npk__writer_push(writer, name ? name : "", name_length, copy, stored_size, content_size, flags,
                             filetime);
  if (res != NPK_SUCCESS) free(copy);
  return res;
}

/* Encodes a private copy, so the caller's content is never changed. The buffer is either handed to
   the entity list or freed on every error path. */
int npk__writer_add(npk__writer* writer, const char* name, const void* content, size_t size, uint32_t flags,
                    int level, uint64_t filetime) {
  if (!writer || !name || strlen(name) > 0xFFFF) return NPK_ERROR_NOT_VALID_FILENAME;
  if (size > 0xFFFFFFFFu) return NPK_ERROR_FILE_SAVE;
  const uint32_t* k = writer->k;
  /* Version 24 leaves the last bytes plain. With 13 stored bytes, one group of 8 is enciphered and
     the other 5 are mixed only from version 25 on. */
  const int tail_rule = writer->version >= 25;
  const int tea = (flags & NPK_ENTITY_TEA) != 0;
  /* NPK_ENTITY_TEA_STORED counts only together with NPK_ENTITY_TEA; alone it changes no bytes
     here, though the record still carries it. */
  const int tea_stored = tea && (flags & NPK_ENTITY_TEA_STORED);

  unsigned char* data = (unsigned char*)malloc(size ? size : 1);
  if (!data) return NPK_ERROR_NOT_ENOUGH_MEMORY;
  if (size) memcpy(data, content, size);
  size_t stored_size = size;
  /* TEA over the content: whole groups only, the last size % 8 bytes stay plain. */
  if (tea && !tea_stored) npk__encipher(data, size, NPK__CIPHER_TEA, 0, k);
  /* Shorter content skips zlib while its flag is still recorded: 100 bytes stay 100 stored bytes,
     256 go through zlib. The compressed result is kept even if it is larger than the input. */
  if ((flags & NPK_ENTITY_COMPRESS) && size >= 256) {
    uLongf bound = compressBound((uLong)size);
    unsigned char* packed = (unsigned char*)malloc(bound);
    if (!packed) {
      free(data);
      return NPK_ERROR_NOT_ENOUGH_MEMORY;
    }
    /* On entry bound is the room in packed; on return it is the number of bytes written, which
       becomes the stored size. */
    if (compress2(packed, &bound, data, (uLong)size, level) != Z_OK) {
      free(packed);
      free(data);
      return NPK_ERROR_FAIL_TO_DECOMPRESS;
    }
    free(data);
    data = packed;
    stored_size = bound;
  }
  /* From here on lengths are stored sizes, so groups are counted over the compressed bytes when
     there are any. With both flags set XXTEA goes on first and TEA over it, so a reader must take
     TEA off first. */
  if (flags & NPK_ENTITY_XXTEA) npk__encipher(data, stored_size, NPK__CIPHER_XXTEA, tail_rule, k);
  if (tea_stored) npk__encipher(data, stored_size, NPK__CIPHER_TEA, tail_rule, k);
  /* The content size recorded is the original one, which tells the reader how much to expect after
     inflating. */
  int res = npk__writer_push(writer, name, strlen(name), data, stored_size, (uint32_t)size, flags, filetime);
  if (res != NPK_SUCCESS) free(data);
  return res;
}

/* Writes the low byte first whatever the processor's byte order: 0x01020304 becomes 04 03 02 01. */
static void npk__put32(unsigned char* p, uint32_t v) {
  p[0] = (unsigned char)v;
  p[1] = (unsigned char)(v >> 8);
  p[2] = (unsigned char)(v >> 16);
  p[3] = (unsigned char)(v >> 24);
}

/* Sets the two outputs only on success, so after an error there is nothing for the caller to free. */
int npk__writer_build(const npk__writer* w, unsigned char** out, size_t* length) {
  if (!w || !out || !length) return NPK_ERROR_BUFFER_IS_NULL;
  size_t table_length = 0, data_length = 0;
  for (size_t i = 0; i < w->count; ++i) {
    table_length += NPK_RECORD_FIXED_SIZE + w->entities[i].name_length;
    data_length += w->entities[i].stored_size;
  }
  const size_t total = NPK_HEADER_SIZE + table_length + data_length;
  /* Offsets and sizes are 32-bit fields, so the whole image must fit in them; the count must also
     stay positive when read as a signed 32-bit number. */
  if (total > 0xFFFFFFFFu || w->count > 0x7FFFFFFF) return NPK_ERROR_FILE_SAVE;
  unsigned char* buf = (unsigned char*)calloc(1, total ? total : 1);
  if (!buf) return NPK_ERROR_NOT_ENOUGH_MEMORY;

  const int table_first = w->version >= 27;
  const size_t table_offset = table_first ? NPK_HEADER_SIZE : NPK_HEADER_SIZE + data_length;
  /* Whichever part comes first starts right after the header. With a 60-byte table and 100 data
     bytes, version 27 puts the data 60 bytes past the header, while version 24 puts the table 100
     bytes past it. */
  size_t data_pos = table_first ? NPK_HEADER_SIZE + table_length : NPK_HEADER_SIZE;
  memcpy(buf, "PACK", 4);
  npk__put32(buf + 4, (uint32_t)w->version);
  npk__put32(buf + 8, (uint32_t)w->count);
  npk__put32(buf + 12, (uint32_t)table_offset);
  npk__put32(buf + 16, (uint32_t)(table_offset + table_length));
  npk__put32(buf + 20, 0);

  unsigned char* record = buf + table_offset;
  for (size_t i = 0; i < w->count; ++i) {
    const npk__writer_entity* e = &w->entities[i];
    /* An empty entity points at the package's first byte: in versions 24 to 26 every data offset
     * must lie below the table offset, which an empty last entity would otherwise reach. */
    uint32_t offset = e->stored_size ? (uint32_t)data_pos : 0;
    if (e->stored_size) memcpy(buf + data_pos, e->stored, e->stored_size);
    data_pos += e->stored_size;
    npk__put32(record, offset);
    npk__put32(record + 4, (uint32_t)e->stored_size);
    npk__put32(record + 8, e->content_size);
    npk__put32(record + 12, e->flags);
    npk__put32(record + 16, (uint32_t)e->filetime);
    npk__put32(record + 20, (uint32_t)(e->filetime >> 32));
    record[24] = (unsigned char)e->name_length;
    record[25] = (unsigned char)(e->name_length >> 8);
    record[26] = record[27] = 0;
    if (e->name_length) memcpy(record + NPK_RECORD_FIXED_SIZE, e->name, e->name_length);
    record += NPK_RECORD_FIXED_SIZE + e->name_length;
  }

  /* The table is enciphered as one run after all records are filled in, because groups are counted
     from its first byte and cross record borders. Version 24 uses TEA without the tail rule, 25
     TEA with it, 26 and later XXTEA with it. */
  npk__encipher(buf + table_offset, table_length, w->version >= 26 ? NPK__CIPHER_XXTEA : NPK__CIPHER_TEA,
                w->version >= 25, w->k);
  *out = buf;
  *length = total;
  return NPK_SUCCESS;
}

int npk__writer_save(const npk__writer* writer, const char* path) {
  unsigned char* buf = NULL;
  size_t length = 0;
  int res = npk__writer_build(writer, &buf, &length);
  if (res != NPK_SUCCESS) return res;
  FILE* f = fopen(path, "wb");
  if (!f) {
    free(buf);
    return NPK_ERROR_CANNOT_CREATE_FILE;
  }
  size_t written = fwrite(buf, 1, length, f);
  int closed = fclose(f);
  free(buf);
  /* Buffered bytes may reach the disk only at fclose, so a full disk can show up there even when
     fwrite reported the whole length. */
  return (written == length && closed == 0) ? NPK_SUCCESS : NPK_ERROR_FILE_SAVE;
}

/* The sum is unsigned and wraps, so times before 1970 work too: 1 gives 116444736010000000 and -1
   gives 116444735990000000. */
uint64_t npk__unixtime_to_filetime(int64_t seconds) {
  return (uint64_t)(seconds * 10000000LL) + 116444736000000000ULL;
}
