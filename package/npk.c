/* Package reader: opening (header and entity table), lookup, enumeration and entity reads. */
#define _POSIX_C_SOURCE 200809L

#include <errno.h>
#include <fcntl.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>
#include <zlib.h>

#include "package/npk_internal.h"

/* ---- Process-wide settings ---- */

npk_callback g_callbackfp = NULL;
/* Bytes between two progress reports; zero or less makes npk__read treat the whole request as one
   chunk. */
int64_t g_callbackSize = 0;
int32_t g_useCriticalSection = 0;

/* The open, close, read and seek hooks are used only when both the pointer and its flag are set;
   otherwise the POSIX call runs. */
npk_open_func __open = NULL;
npk_close_func __close = NULL;
npk_read_func __read = NULL;
npk_write_func __write = NULL;
npk_seek_func __seek = NULL;
npk_tell_func __tell = NULL;
npk_rewind_func __rewind = NULL;
npk_commit_func __commit = NULL;
int32_t __use_open = 0;
int32_t __use_close = 0;
int32_t __use_read = 0;
int32_t __use_write = 0;
int32_t __use_seek = 0;
int32_t __use_tell = 0;
int32_t __use_rewind = 0;
int32_t __use_commit = 0;

void npk_enable_callback(npk_callback fn, int64_t chunk_size) {
  g_callbackfp = fn;
  g_callbackSize = chunk_size;
}
/* Clearing the pointer is enough, because npk__read tests only that; the chunk size keeps its last
   value. */
void npk_disable_callback(void) {
  g_callbackfp = NULL;
}
void npk_enable_criticalsection(void) {
  g_useCriticalSection = 1;
}
void npk_disable_criticalsection(void) {
  g_useCriticalSection = 0;
}

/* Passing NULL brings the built-in open back, since the flag alone does not select the hook. The
   close, read and seek setters behave the same way. */
void npk_io_open_func(npk_open_func fn) {
  __open = fn;
  __use_open = 1;
}
void npk_io_close_func(npk_close_func fn) {
  __close = fn;
  __use_close = 1;
}
void npk_io_read_func(npk_read_func fn) {
  __read = fn;
  __use_read = 1;
}
void npk_io_write_func(npk_write_func fn) {
  __write = fn;
  __use_write = 1;
}
void npk_io_seek_func(npk_seek_func fn) {
  __seek = fn;
  __use_seek = 1;
}
void npk_io_tell_func(npk_tell_func fn) {
  __tell = fn;
  __use_tell = 1;
}
void npk_io_rewind_func(npk_rewind_func fn) {
  __rewind = fn;
  __use_rewind = 1;
}
void npk_io_commit_func(npk_commit_func fn) {
  __commit = fn;
  __use_commit = 1;
}

/* Does nothing. Reads of one package move a shared file position, so callers must keep them from
   overlapping themselves. */
void npk_package_lock(npk_package* package) {
  (void)package;
}
/* The counterpart of npk_package_lock, called after each entity read. It releases no memory:
   npk_package_close does that. */
void npk_package_free(npk_package* package) {
  (void)package;
}

/* ---- File operations ---- */

static int npk__open_file(const char* path) {
  int handle;
  /* Cleared so that a hook which fails without setting errno gets the general open error, not one
     chosen from a stale value. */
  errno = 0;
  if (__use_open && __open) {
    handle = __open(path, "rb+");
  } else {
    handle = open(path, O_RDONLY | O_CLOEXEC);
  }
  if (handle < 0) {
    if (errno == ENOENT) return npk_error(NPK_ERROR_FILE_NOT_FOUND);
    if (errno == EEXIST) return npk_error(NPK_ERROR_FILE_ALREADY_EXISTS);
    return npk_error(NPK_ERROR_FILE_OPEN);
  }
  return handle;
}

static void npk__close_file(int handle) {
  /* A package starts with handle -1, so closing one whose file never opened passes through here
     harmlessly. */
  if (handle <= 0) return;
  if (__use_close && __close) {
    __close(handle);
  } else {
    close(handle);
  }
}

static int64_t npk__seek(int handle, int64_t offset, int whence) {
  if (__use_seek && __seek) return __seek(handle, offset, whence);
  return (int64_t)lseek(handle, (off_t)offset, whence);
}

/* One request of `size` bytes, repeated over short transfers until the file ends. */
static int npk__read_raw(int handle, unsigned char* buf, size_t size) {
  size_t done = 0;
  /* The choice of error below depends on errno, so a value left by an earlier call must not
     survive. */
  errno = 0;
  while (done < size) {
    if (__use_read && __read) {
      size_t got = __read(buf + done, 1, size - done, handle);
      /* A hook that claims more than was asked for is treated as failed; adding its count would
         push `done` past `size`. */
      if (got == 0 || got > size - done) break;
      done += got;
    } else {
      ssize_t got = read(handle, buf + done, size - done);
      if (got < 0 && errno == EINTR) continue;
      /* Zero is the end of the file. Either way the request stays short and is reported as an
         error, so success means that all `size` bytes arrived. */
      if (got <= 0) break;
      done += (size_t)got;
    }
  }
  if (done < size) {
    if (errno == EACCES || errno == EPERM) return npk_error(NPK_ERROR_PERMISSION_DENIED);
    return npk_error(NPK_ERROR_FILE_READ);
  }
  return NPK_SUCCESS;
}

/* Reads `size` bytes at the handle's position, reporting progress in chunks when a callback is
 * installed and `report` is set. */
static int npk__read(int handle, unsigned char* buf, size_t size, int type, const char* identifier,
                     int report) {
  /* The callback hears the bytes done before each chunk and once more at the end: 100 bytes in
     chunks of 40 give 0, 40, 80 and 100. A zero answer cancels the read. */
  if (!g_callbackfp || !report) return npk__read_raw(handle, buf, size);
  size_t chunk = g_callbackSize <= 0 ? size : (size_t)g_callbackSize;
  size_t done = 0;
  while (done < size) {
    if (!g_callbackfp(NULL, type, identifier, (int64_t)done, (int64_t)size))
      return npk_error(NPK_ERROR_CANCELED);
    size_t n = size - done < chunk ? size - done : chunk;
    int res = npk__read_raw(handle, buf + done, n);
    if (res != NPK_SUCCESS) return res;
    done += n;
  }
  /* This last report can still cancel, although all the bytes are already in the buffer. For an
     empty read it is the only report. */
  if (!g_callbackfp(NULL, type, identifier, (int64_t)size, (int64_t)size))
    return npk_error(NPK_ERROR_CANCELED);
  return NPK_SUCCESS;
}

/* Moves to an absolute position of the file; a position the file cannot take is a read error. */
static int npk__seek_to(int handle, int64_t position) {
  /* Seeking past the end of a file normally succeeds, so a position that is too large shows up
     later, as a short read. */
  if (position < 0 || npk__seek(handle, position, SEEK_SET) != position)
    return npk_error(NPK_ERROR_FILE_READ);
  return NPK_SUCCESS;
}

static int64_t npk__handle_length(int handle) {
  /* Leaves the position at the end of the file, so a caller must seek again before it reads. */
  return npk__seek(handle, 0, SEEK_END);
}

/* Measures the whole file, not the package: for a package inside a larger file the base offset is
   part of the result. Moves the file position to the end. */
int64_t npk__file_length(const npk_package* package) {
  if (!package) return -1;
  return npk__handle_length(package->handle);
}

static uint32_t npk__le32_at(const unsigned char* p) {
  /* Built byte by byte, so the result does not depend on the machine's byte order. The casts keep
     the shift by 24 out of signed arithmetic. Bytes 10 01 00 00 (hex) give 272. */
  return (uint32_t)p[0] | ((uint32_t)p[1] << 8) | ((uint32_t)p[2] << 16) | ((uint32_t)p[3] << 24);
}

/* ---- Names and buckets ---- */

static unsigned char npk__fold(unsigned char c) {
  /* Only ASCII letters change, whatever the locale; bytes of a multi-byte character pass through
     as they are. */
  return (c >= 'A' && c <= 'Z') ? (unsigned char)(c + 32) : c;
}

/* Adler-32 of the name with A-Z folded to lower case, modulo the bucket count. */
static uint32_t npk__bucket_of(const char* name) {
  /* Folding here must match npk__names_equal, or a name could be sought in the wrong bucket. For
     both "A" and "a", a becomes 1 + 97 = 98 and b becomes 98, so they share a bucket. */
  uint32_t a = 1, b = 0;
  for (const unsigned char* s = (const unsigned char*)name; *s; ++s) {
    a = (a + npk__fold(*s)) % 65521u;
    b = (b + a) % 65521u;
  }
  return ((b << 16) | a) % NPK_BUCKET_COUNT;
}

static int npk__names_equal(const char* a, const char* b) {
  const unsigned char* x = (const unsigned char*)a;
  const unsigned char* y = (const unsigned char*)b;
  for (; *x && *y; ++x, ++y) {
    if (npk__fold(*x) != npk__fold(*y)) return 0;
  }
  /* The loop stops when either name ends, so this is true only when both ended together: "ab" does
     not equal "abc". */
  return *x == *y;
}

/* Appends to the package list and to the chain of the name's bucket. */
static void npk__append_entity(npk_package* package, npk_entity* entity) {
  /* From here on the package owns the entity and its name, and npk__free_entities releases both
     with free. */
  entity->owner = package;
  entity->next = NULL;
  entity->prev = package->last;
  if (package->last) {
    package->last->next = entity;
  } else {
    package->first = entity;
  }
  package->last = entity;

  /* Chains are filled from the first entity on, even while lookups still walk the list, so
     use_hash can be switched on later without rebuilding anything. */
  npk_bucket* bucket = package->buckets[npk__bucket_of(entity->name)];
  entity->next_in_bucket = NULL;
  entity->prev_in_bucket = bucket->last;
  if (bucket->last) {
    bucket->last->next_in_bucket = entity;
  } else {
    bucket->first = entity;
  }
  bucket->last = entity;

  package->header.entity_count += 1;
  if (package->header.entity_count > NPK_HASH_THRESHOLD) package->use_hash = 1;
}

/* Both routes append at the tail and search from the head, so with duplicate names the one added
   first is found. The table walk does not look for duplicates; npk_package_add_entity refuses
   them. */
static npk_entity* npk__find(npk_package* package, const char* name) {
  if (package->use_hash) {
    for (npk_entity* e = package->buckets[npk__bucket_of(name)]->first; e; e = e->next_in_bucket) {
      if (npk__names_equal(e->name, name)) return e;
    }
  } else {
    for (npk_entity* e = package->first; e; e = e->next) {
      if (npk__names_equal(e->name, name)) return e;
    }
  }
  return NULL;
}

/* ---- Package creation and closing ---- */

static npk_package* npk__package_new(const int32_t* key) {
  if (!key) {
    npk_error(NPK_ERROR_NEED_KEY);
    return NULL;
  }
  npk_package* package = (npk_package*)calloc(1, sizeof *package);
  if (!package) {
    npk_error(NPK_ERROR_NOT_ENOUGH_MEMORY);
    return NULL;
  }
  package->handle = -1;
  /* The key is copied, so the caller's array need not outlive this call. */
  memcpy(package->key, key, sizeof package->key);
  for (int i = 0; i < NPK_BUCKET_COUNT; ++i) {
    package->buckets[i] = (npk_bucket*)calloc(1, sizeof(npk_bucket));
    if (!package->buckets[i]) {
      npk_error(NPK_ERROR_NOT_ENOUGH_MEMORY);
      /* Closing copes with a half-built package: the handle is still -1, missing buckets are null
         and there are no entities. */
      npk_package_close(package);
      return NULL;
    }
  }
  return package;
}

static void npk__free_entities(npk_package* package) {
  npk_entity* e = package->first;
  while (e) {
    /* The link must be saved before the entity that holds it is freed. */
    npk_entity* next = e->next;
    free(e->name);
    free(e);
    e = next;
  }
  package->first = package->last = NULL;
  for (int i = 0; i < NPK_BUCKET_COUNT; ++i) {
    /* A bucket is null when npk__package_new ran out of memory partway. */
    if (package->buckets[i]) package->buckets[i]->first = package->buckets[i]->last = NULL;
  }
  package->header.entity_count = 0;
  package->use_hash = 0;
}

/* Returns 1 when the package was closed and 0 for null, not an error code. Entity pointers and
   names obtained from the package are invalid afterwards. */
int npk_package_close(npk_package* package) {
  if (!package) {
    npk_error(NPK_ERROR_PACKAGE_IS_NULL);
    return 0;
  }
  npk__free_entities(package);
  /* A descriptor passed to npk_package_open_with_fd stays open and remains the caller's to close. */
  if (!package->borrowed_handle) npk__close_file(package->handle);
  for (int i = 0; i < NPK_BUCKET_COUNT; ++i) free(package->buckets[i]);
  free(package);
  return 1;
}

/* Keeps the file, the key and the empty buckets, so entities can be added again. Pointers to the
   removed ones become invalid. */
int npk_package_remove_all_entity(npk_package* package) {
  if (!package) return npk_error(NPK_ERROR_PACKAGE_IS_NULL);
  npk__free_entities(package);
  return NPK_SUCCESS;
}

/* ---- Header and table ---- */

/* Builds the entities from the deciphered table. Every record must lie wholly inside the table:
 * a record whose fixed part or name runs past its end makes the package invalid. */
static int npk__walk_table(npk_package* package, const unsigned char* table, size_t length, int32_t count) {
  /* On an error the entities built so far stay attached to the package; the open functions then
     close it, which frees them. A zero or negative count yields a package without entities. */
  const int32_t version = package->header.version;
  const uint32_t table_offset = package->header.table_offset;
  size_t pos = 0;
  for (int32_t i = 0; i < count; ++i) {
    /* `pos` never passes `length`, so the subtraction cannot wrap. A count larger than the table
       can hold ends here instead of reading beyond it. */
    if (length - pos < NPK_RECORD_FIXED_SIZE) return npk_error(NPK_ERROR_NOT_VALID_PACKAGE);
    const unsigned char* r = table + pos;
    uint32_t data_offset = npk__le32_at(r);
    /* Up to version 26 the data lies before the table, so an offset at or behind the table
       suggests that the table was deciphered with the wrong key. In later versions the table comes
       first and the test would not hold. */
    if (version <= 26 && data_offset >= table_offset) return npk_error(NPK_ERROR_INVALID_KEY);
    uint16_t name_length = (uint16_t)(r[24] | (r[25] << 8));
    /* The fixed part was checked above, so this remainder cannot wrap either. It must pass before
       the name is copied. */
    if (length - pos - NPK_RECORD_FIXED_SIZE < name_length) return npk_error(NPK_ERROR_NOT_VALID_PACKAGE);

    npk_entity* e = (npk_entity*)calloc(1, sizeof *e);
    if (!e) return npk_error(NPK_ERROR_NOT_ENOUGH_MEMORY);
    e->offset = data_offset;
    e->size = npk__le32_at(r + 4);
    e->content_size = npk__le32_at(r + 8);
    e->flags = npk__le32_at(r + 12);
    e->filetime = (uint64_t)npk__le32_at(r + 16) | ((uint64_t)npk__le32_at(r + 20) << 32);
    e->name_length = name_length;
    e->reserved = (uint16_t)(r[26] | (r[27] << 8));
    /* The record gives the name's length, so the terminator is added here, in the extra byte. */
    e->name = (char*)malloc((size_t)name_length + 1);
    if (!e->name) {
      free(e);
      return npk_error(NPK_ERROR_NOT_ENOUGH_MEMORY);
    }
    memcpy(e->name, r + NPK_RECORD_FIXED_SIZE, name_length);
    e->name[name_length] = '\0';
    npk__append_entity(package, e);
    /* Records follow each other without padding: the next one starts right behind this name. */
    pos += NPK_RECORD_FIXED_SIZE + (size_t)name_length;
  }
  return NPK_SUCCESS;
}

/* Reads header and table of a package `length` bytes long whose first byte is at the handle's
 * current position (the package's base). */
static int npk__read_header_and_table(npk_package* package, int64_t length, const char* identifier) {
  unsigned char raw[NPK_HEADER_SIZE];
  /* Too few bytes for a header counts as not ready, the same answer as for a newer package whose
     table has not fully arrived. */
  if (length < NPK_HEADER_SIZE) return npk_error(NPK_ERROR_PACKAGE_NOT_READY);
  int res = npk__read(package->handle, raw, sizeof raw, NPK_PROGRESS_HEADER, identifier, 1);
  if (res != NPK_SUCCESS) return res;

  npk_header* h = &package->header;
  memcpy(h->magic, raw, 4);
  h->version = (int32_t)npk__le32_at(raw + 4);
  h->entity_count = (int32_t)npk__le32_at(raw + 8);
  h->table_offset = npk__le32_at(raw + 12);
  h->table_end = npk__le32_at(raw + 16);
  h->reserved = (int32_t)npk__le32_at(raw + 20);
  if (memcmp(h->magic, "PACK", 4) != 0) return npk_error(NPK_ERROR_NOT_VALID_PACKAGE);
  if (h->version <= 23) return npk_error(NPK_ERROR_VERSION_TOO_OLD);

  size_t table_length;
  if (h->version <= 26) {
    /* The table runs from its offset to the end of the package. */
    if ((int64_t)h->table_offset > length) return npk_error(NPK_ERROR_NOT_VALID_PACKAGE);
    /* Stored offsets count from the package's base, so the base is added to get a position in the
       file. */
    res = npk__seek_to(package->handle, package->base_offset + (int64_t)h->table_offset);
    if (res != NPK_SUCCESS) return res;
    /* A package of 1000 bytes with its table at 900 has a table of 100 bytes. The check above
       keeps the difference from going negative. */
    table_length = (size_t)(length - (int64_t)h->table_offset);
  } else {
    /* The table lies behind the header up to its end; a shorter file is still being written. */
    if (length < (int64_t)h->table_end) return npk_error(NPK_ERROR_PACKAGE_NOT_READY);
    /* Without this test the unsigned subtraction below would wrap to a huge table length. */
    if (h->table_end < h->table_offset) return npk_error(NPK_ERROR_NOT_VALID_PACKAGE);
    /* No seek is needed, as the handle already stands behind the header. An offset of 24 and an
       end of 324 give 300 bytes. */
    table_length = (size_t)(h->table_end - h->table_offset);
  }

  const int32_t count = h->entity_count;
  /* npk__append_entity counts each entity as it is added, so the field must restart at zero;
     otherwise it would end at double the count and could switch hashing on too early. */
  h->entity_count = 0;
  unsigned char* table = (unsigned char*)malloc(table_length ? table_length : 1);
  if (!table) return npk_error(NPK_ERROR_NOT_ENOUGH_MEMORY);
  res = npk__read(package->handle, table, table_length, NPK_PROGRESS_TABLE, identifier, 1);
  if (res == NPK_SUCCESS) {
    uint32_t k[4];
    npk__key_words(package->key, k);
    /* Version 24 uses TEA without the tail rule, version 25 TEA with it, and version 26 onwards
       XXTEA with it. */
    npk__decipher(table, table_length, h->version >= 26 ? NPK__CIPHER_XXTEA : NPK__CIPHER_TEA,
                  h->version >= 25, k);
    res = npk__walk_table(package, table, table_length, count);
  }
  /* The entities hold their own copies of the names and numbers, so nothing points into the table
     any more. */
  free(table);
  return res;
}

/* The path doubles as the identifier given to the progress callback. Any failure after the handle
   is stored closes the file along with the package. */
npk_package* npk_package_open(const char* path, const int32_t* key) {
  npk_package* package = npk__package_new(key);
  if (!package) return NULL;
  int handle = npk__open_file(path);
  if (handle < 0) {
    npk_package_close(package);
    return NULL;
  }
  package->handle = handle;
  int64_t length = npk__handle_length(handle);
  /* Measuring left the position at the end, and the header is read from wherever the handle
     stands. */
  int res = length < 0 ? npk_error(NPK_ERROR_FILE_READ) : npk__seek_to(handle, 0);
  if (res == NPK_SUCCESS) res = npk__read_header_and_table(package, length, path);
  if (res != NPK_SUCCESS) {
    npk_package_close(package);
    return NULL;
  }
  return package;
}

/* Opens a package that may sit inside a larger file, `size` bytes from `offset`. The descriptor is
   only borrowed: it must stay open while the package is used, and its file position is moved by
   reads. */
npk_package* npk_package_open_with_fd(const char* name, int fd, int64_t offset, int64_t size,
                                      const int32_t* key) {
  npk_package* package = npk__package_new(key);
  if (!package) return NULL;
  package->handle = fd;
  package->borrowed_handle = 1;
  package->base_offset = offset;
  int res = npk__seek_to(fd, offset);
  /* Offset 0 with size 0 means the whole file is measured; offset 4096 with size 0 is refused,
     because the package's end would be unknown. */
  if (res == NPK_SUCCESS && size == 0) {
    /* Only a package that is the whole file may leave its length to be measured. */
    if (offset != 0) {
      res = npk_error(NPK_ERROR_FILE_OPEN);
    } else {
      size = npk__handle_length(fd);
      res = size < 0 ? npk_error(NPK_ERROR_FILE_READ) : npk__seek_to(fd, 0);
    }
  }
  if (res == NPK_SUCCESS && size < 0) res = npk_error(NPK_ERROR_FILE_OPEN);
  if (res == NPK_SUCCESS) res = npk__read_header_and_table(package, size, name);
  if (res != NPK_SUCCESS) {
    npk_package_close(package);
    return NULL;
  }
  return package;
}

/* ---- Lookup and enumeration ---- */

npk_entity* npk_package_get_entity(npk_package* package, const char* name) {
  if (!package) {
    npk_error(NPK_ERROR_PACKAGE_IS_NULL);
    return NULL;
  }
  char request[NPK_MAX_NAME_LENGTH];
  /* A null name takes the same path as one that is too long. Names must be shorter than the limit,
     which leaves room for the terminator. */
  size_t n = name ? strnlen(name, NPK_MAX_NAME_LENGTH) : NPK_MAX_NAME_LENGTH;
  if (n >= NPK_MAX_NAME_LENGTH) {
    npk_error(NPK_ERROR_NOT_VALID_ENTITY_NAME);
    return NULL;
  }
  /* A request for "UI\bg6.png" therefore finds an entity stored as "UI/bg6.png". Only the request
     is converted; stored names are compared as they are, apart from letter case. */
  for (size_t i = 0; i < n; ++i) request[i] = name[i] == '\\' ? '/' : name[i];
  request[n] = '\0';
  npk_entity* e = npk__find(package, request);
  if (!e) npk_error(NPK_ERROR_CANNOT_FIND_ENTITY);
  return e;
}

/* An empty package also gives NULL, but without recording an error. The entity still belongs to
   the package. */
npk_entity* npk_package_get_first_entity(npk_package* package) {
  if (!package) {
    npk_error(NPK_ERROR_PACKAGE_IS_NULL);
    return NULL;
  }
  return package->first;
}

npk_entity* npk_entity_next(npk_entity* entity) {
  if (!entity) {
    npk_error(NPK_ERROR_ENTITY_IS_NULL);
    return NULL;
  }
  /* NULL after the last entity is the normal end of an enumeration and records no error. */
  return entity->next;
}

int npk_package_add_entity(npk_package* package, npk_entity* entity) {
  if (!package) return npk_error(NPK_ERROR_PACKAGE_IS_NULL);
  if (!entity) return npk_error(NPK_ERROR_ENTITY_IS_NULL);
  if (!entity->name) return npk_error(NPK_ERROR_NOT_VALID_ENTITY_NAME);
  /* The comparison ignores letter case, so "A.png" is refused when "a.png" exists. On any error
     the entity stays the caller's; on success the package frees it later, so it and its name must
     come from malloc or calloc. */
  if (npk__find(package, entity->name)) return npk_error(NPK_ERROR_SAME_ENTITY_NAME);
  npk__append_entity(package, entity);
  return NPK_SUCCESS;
}

/* ---- Entity queries ---- */

uint32_t npk_entity_get_size(npk_entity* entity) {
  /* The comma expression records the error and then yields 0, which an entity with no content
     returns too. */
  if (!entity) return (uint32_t)(npk_error(NPK_ERROR_ENTITY_IS_NULL), 0);
  return entity->content_size;
}

uint32_t npk_entity_get_packed_size(npk_entity* entity) {
  if (!entity) return (uint32_t)(npk_error(NPK_ERROR_ENTITY_IS_NULL), 0);
  /* The number of bytes stored in the file, which differs from the content size only for entities
     that are really deflated. */
  return entity->size;
}

uint32_t npk_entity_get_offset(npk_entity* entity) {
  if (!entity) return (uint32_t)(npk_error(NPK_ERROR_ENTITY_IS_NULL), 0);
  /* Counted from the package's base, not from the start of the file. */
  return entity->offset;
}

const char* npk_entity_get_name(npk_entity* entity) {
  if (!entity) {
    npk_error(NPK_ERROR_ENTITY_IS_NULL);
    return NULL;
  }
  /* The string belongs to the entity and lasts until the package is closed or emptied. */
  return entity->name;
}

int npk_entity_get_current_flag(npk_entity* entity, uint32_t* out) {
  if (!entity) return npk_error(NPK_ERROR_ENTITY_IS_NULL);
  if (out) *out = entity->flags;
  return NPK_SUCCESS;
}

int npk_entity_is_ready(npk_entity* entity) {
  if (!entity) return (npk_error(NPK_ERROR_ENTITY_IS_NULL), 0);
  const npk_package* p = entity->owner;
  int64_t length = npk__file_length(p);
  /* An entity of 50 bytes at offset 100, in a package based at 0, needs a file of at least 150
     bytes. Finding the length moves the file position to its end. */
  return length >= p->base_offset + (int64_t)entity->offset + (int64_t)entity->size ? 1 : 0;
}

/* zlib produces at most 1032 bytes from one byte of a deflate stream. */
#define NPK__MAX_INFLATE_RATIO 1032u

int npk__entity_check_sizes(const npk_entity* entity) {
  if (!entity) return npk_error(NPK_ERROR_ENTITY_IS_NULL);
  /* Content under 256 bytes is stored uncompressed even when the compress flag is set, so its two
     sizes must agree. */
  int inflated = (entity->flags & NPK_ENTITY_COMPRESS) && entity->content_size >= 256;
  if (!inflated) {
    if (entity->size != entity->content_size) return npk_error(NPK_ERROR_NOT_VALID_ENTITY);
  } else if ((uint64_t)entity->content_size > (uint64_t)entity->size * NPK__MAX_INFLATE_RATIO + 1024u) {
    return npk_error(NPK_ERROR_FAIL_TO_DECOMPRESS);
  }
  return NPK_SUCCESS;
}

/* ---- Reading ---- */

/* Decoding steps 2 and 3: TEA over the stored bytes, then XXTEA (tail rule from version 25 on). */
static void npk__decipher_stored(const npk_entity* entity, unsigned char* buf, size_t length,
                                 const uint32_t k[4]) {
  const int tail_rule = entity->owner->header.version >= 25;
  /* With this flag pair TEA covers the bytes as stored; with NPK_ENTITY_TEA alone it waits for
     npk__decipher_content. An entity thus gets one TEA pass at most. */
  if ((entity->flags & NPK_ENTITY_TEA) && (entity->flags & NPK_ENTITY_TEA_STORED)) {
    npk__decipher(buf, length, NPK__CIPHER_TEA, tail_rule, k);
  }
  if (entity->flags & NPK_ENTITY_XXTEA) npk__decipher(buf, length, NPK__CIPHER_XXTEA, tail_rule, k);
}

/* Decoding step 5: TEA over the content before compression, whose last length % 8 bytes are plain. */
static void npk__decipher_content(const npk_entity* entity, unsigned char* buf, size_t length,
                                  const uint32_t k[4]) {
  if ((entity->flags & NPK_ENTITY_TEA) && !(entity->flags & NPK_ENTITY_TEA_STORED)) {
    npk__decipher(buf, length, NPK__CIPHER_TEA, 0, k);
  }
}

/* Runs the whole decoding: read, decipher the stored form, inflate, decipher the content. `buffer`
   must hold content_size bytes, and after a failure it may be partly written. */
static int npk__entity_read(npk_entity* entity, unsigned char* buffer) {
  const npk_package* p = entity->owner;
  const int compressed = (entity->flags & NPK_ENTITY_COMPRESS) != 0;
  const int64_t position = p->base_offset + (int64_t)entity->offset;
  uint32_t k[4];

  if (npk__entity_check_sizes(entity) != NPK_SUCCESS) return 0;
  /* An uncompressed entity is read and deciphered in place; the size check has just shown that its
     stored bytes fit the caller's buffer exactly. */
  unsigned char* stored = buffer;
  unsigned char* temp = NULL;
  if (compressed) {
    /* The temporary buffer holds the stored bytes; the file must hold them before it is made. */
    int64_t length = npk__file_length(p);
    if (length < position + (int64_t)entity->size) return (npk_error(NPK_ERROR_FILE_READ), 0);
    temp = (unsigned char*)malloc(entity->size ? entity->size : 1);
    if (!temp) return (npk_error(NPK_ERROR_NOT_ENOUGH_MEMORY), 0);
    stored = temp;
  }

  int ok = 0;
  if (npk__seek_to(p->handle, position) != NPK_SUCCESS) goto done;
  if (npk__read(p->handle, stored, entity->size, NPK_PROGRESS_ENTITY, entity->name, 1) != NPK_SUCCESS)
    goto done;
  npk__key_words(p->key, k);
  npk__decipher_stored(entity, stored, entity->size, k);
  if (compressed) {
    /* The same limit of 256 as in npk__entity_check_sizes, which has made both sizes equal here,
       so the copy stays inside `temp`. */
    if (entity->content_size < 256) {
      memcpy(buffer, temp, entity->content_size);
    } else {
      /* On entry this is the room in `buffer`, on return the bytes written. Content that comes out
         shorter than promised counts as a failure. */
      uLongf produced = entity->content_size;
      if (uncompress(buffer, &produced, temp, entity->size) != Z_OK || produced != entity->content_size) {
        npk_error(NPK_ERROR_FAIL_TO_DECOMPRESS);
        goto done;
      }
    }
  }
  npk__decipher_content(entity, buffer, entity->content_size, k);
  ok = 1;
done:
  /* `temp` is null for an uncompressed entity, which free accepts, so every exit after the
     allocation can pass here. */
  free(temp);
  return ok;
}

/* Returns 1 on success and 0 on failure, not an error code. The caller provides
   npk_entity_get_size bytes. */
int npk_entity_read(npk_entity* entity, void* buffer) {
  if (!entity) return (npk_error(NPK_ERROR_ENTITY_IS_NULL), 0);
  npk_package_lock(entity->owner);
  int ok = npk__entity_read(entity, (unsigned char*)buffer);
  npk_package_free(entity->owner);
  return ok;
}

/* Deciphers whole groups, or the final partial group, of an enciphered, uncompressed entity as a
 * whole read would: whole groups by the group ciphers, the final partial group by the tail rules. */
static void npk__decode_groups(const npk_entity* entity, unsigned char* groups, size_t length,
                               const uint32_t k[4]) {
  /* `groups` must begin at a multiple of 8 within the entity, or the bytes would be grouped
     differently than in a whole read. */
  npk__decipher_stored(entity, groups, length, k);
  npk__decipher_content(entity, groups, length, k);
}

/* Reads and decodes the group starting at `start` (8 bytes, fewer for the final partial group). */
static int npk__read_group(const npk_entity* entity, uint64_t start, unsigned char group[8], size_t* length,
                           const uint32_t k[4]) {
  const npk_package* p = entity->owner;
  /* An entity of 21 bytes read from 16 leaves a group of 5; one read from 8 gets the full 8. */
  uint64_t left = (uint64_t)entity->size - start;
  *length = left < 8 ? (size_t)left : 8;
  if (npk__seek_to(p->handle, p->base_offset + (int64_t)entity->offset + (int64_t)start) != NPK_SUCCESS)
    return 0;
  /* Reporting is off, so these small reads at the edges of a range do not reach the progress
     callback. */
  if (npk__read(p->handle, group, *length, NPK_PROGRESS_ENTITY, entity->name, 0) != NPK_SUCCESS) return 0;
  npk__decode_groups(entity, group, *length, k);
  return 1;
}

static int npk__entity_read_partial(npk_entity* entity, unsigned char* out, uint32_t offset, uint32_t size) {
  const npk_package* p = entity->owner;
  /* Added in 64 bits, so a large offset plus size cannot wrap round and pass the range check. */
  const uint64_t end = (uint64_t)offset + size;
  /* An offset into the content has no matching place in a deflated stream. The flag alone decides,
     so small entities stored uncompressed under it are refused too. */
  if (entity->flags & NPK_ENTITY_COMPRESS) return (npk_error(NPK_ERROR_CANNOT_READ_COMPRESSED_PARTIALLY), 0);
  if (end > entity->content_size) return (npk_error(NPK_ERROR_FILE_READ), 0);
  if (npk__entity_check_sizes(entity) != NPK_SUCCESS) return 0;
  if (size == 0) return 1;

  const int64_t base = p->base_offset + (int64_t)entity->offset;
  /* Without a cipher any byte can be read on its own, so the range comes straight from the file. */
  if (!(entity->flags & (NPK_ENTITY_TEA | NPK_ENTITY_XXTEA))) {
    if (npk__seek_to(p->handle, base + offset) != NPK_SUCCESS) return 0;
    return npk__read(p->handle, out, size, NPK_PROGRESS_ENTITY, entity->name, 1) == NPK_SUCCESS;
  }

  uint32_t k[4];
  npk__key_words(p->key, k);
  unsigned char group[8];
  size_t group_length;
  /* Ciphers work on groups of 8, so the range is split in up to three parts. For 20 bytes from
     offset 5 of a 30-byte entity: 3 bytes from group 0, bytes 8 to 23 directly, then 1 byte from
     the group at 24. */
  uint64_t pos = offset;
  if (pos % 8) {
    /* The group holding the first requested byte. */
    uint64_t start = pos & ~(uint64_t)7;
    if (!npk__read_group(entity, start, group, &group_length, k)) return 0;
    /* The range may end inside this first group: offset 2 with size 3 stops at 5, and both later
       parts are skipped. */
    uint64_t stop = start + group_length < end ? start + group_length : end;
    memcpy(out, group + (pos - start), (size_t)(stop - pos));
    out += stop - pos;
    pos = stop;
  }
  uint64_t whole_end = end & ~(uint64_t)7;
  uint64_t last_whole = (uint64_t)entity->size & ~(uint64_t)7;
  if (whole_end > last_whole) whole_end = last_whole;
  if (whole_end > pos) {
    /* Whole groups inside the range, read straight into the caller's buffer. */
    size_t n = (size_t)(whole_end - pos);
    if (npk__seek_to(p->handle, base + (int64_t)pos) != NPK_SUCCESS) return 0;
    if (npk__read(p->handle, out, n, NPK_PROGRESS_ENTITY, entity->name, 1) != NPK_SUCCESS) return 0;
    npk__decode_groups(entity, out, n, k);
    out += n;
    pos = whole_end;
  }
  /* `pos` is a multiple of 8 here, as npk__read_group needs: a first group that was cut short
     would already have reached `end`. */
  if (pos < end) {
    /* The group holding the last requested bytes. */
    if (!npk__read_group(entity, pos, group, &group_length, k)) return 0;
    memcpy(out, group, (size_t)(end - pos));
  }
  return 1;
}

/* Returns 1 or 0, like npk_entity_read. `buffer` needs only `size` bytes, and a size of 0 within
   the content succeeds without touching the file. */
int npk_entity_read_partial(npk_entity* entity, void* buffer, uint32_t offset, uint32_t size) {
  if (!entity) return (npk_error(NPK_ERROR_ENTITY_IS_NULL), 0);
  npk_package_lock(entity->owner);
  int ok = npk__entity_read_partial(entity, (unsigned char*)buffer, offset, size);
  npk_package_free(entity->owner);
  return ok;
}

/* ---- Utilities ---- */

int npk_alloc_copy_string(char** target, const char* source) {
  if (!source) return npk_error(NPK_ERROR_SOURCE_STRING_IS_NULL);
  /* Refused before anything changes, so the string stays as it was. */
  if (target && *target == source) return npk_error(NPK_ERROR_COPY_STRING_TO_ITSELF);
  size_t n = strlen(source);
  char* copy = (char*)malloc(n + 1);
  if (!copy) return npk_error(NPK_ERROR_NOT_ENOUGH_MEMORY);
  memcpy(copy, source, n + 1);
  if (target) {
    /* The old string is released only once the copy exists, so running out of memory leaves the
       target unchanged. It must be null or come from malloc. */
    free(*target);
    *target = copy;
  } else {
    free(copy);
  }
  return NPK_SUCCESS;
}

int npk_filetime_to_unixtime(uint64_t filetime, int32_t* out) {
  /* Ten million ticks make a second, and tick 116444736000000000 becomes second 0, so
     116444736010000000 gives 1. An earlier tick wraps in the unsigned subtraction and the cast
     makes it negative: 116444735990000000 gives -1. */
  int64_t seconds = (int64_t)(filetime - 116444736000000000ULL) / 10000000LL;
  if (out) *out = (int32_t)seconds;
  return NPK_SUCCESS;
}
