/* Opens the input as a package through a memory file and a borrowed descriptor, then looks up,
 * enumerates and reads entities whole and in parts, as the trailing control bytes choose. */
#define _GNU_SOURCE
#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <unistd.h>

#include "fuzz/package/npk_fuzz_input.h"
#include "package/npk.h"
#include "package/npk_internal.h"

/* Each run cuts one input from its end into package bytes and control bytes, writes the package to
   an in-memory file and opens it from there. The first control byte sets how it is opened and
   whether progress is reported. The remaining bytes work in pairs, an operation and an argument
   that usually picks the entity. The progress counters are shared by all runs, so they are reset
   before each open, and the callback is removed at the end. */
#define MAX_CONTENT (1u << 24) /* larger contents are not handed a buffer */

static int g_progress_calls;
/* Number of the call on which progress() returns 0; -1 is never reached, since the count rises
   from 1. */
static int g_progress_stop;

static int progress(void* reserved, int type, const char* identifier, int64_t done, int64_t total) {
  (void)reserved;
  (void)type;
  (void)identifier;
  /* Aborting turns a progress value outside 0..total into a crash that the fuzzer reports. */
  if (done > total || done < 0) abort();
  return ++g_progress_calls != g_progress_stop;
}

static npk_entity* nth(npk_package* p, unsigned n) {
  npk_entity* e = npk_package_get_first_entity(p);
  for (unsigned i = 0; e && i < n; ++i) e = npk_entity_next(e);
  /* An index past the end falls back to the first entity; the result is NULL only when the package
     has none. */
  return e ? e : npk_package_get_first_entity(p);
}

static void read_whole(npk_entity* e) {
  if (!e) return;
  uint32_t size = npk_entity_get_size(e);
  /* An entity whose sizes fail the check is still read if it claims at most 8 bytes, so that path
     runs without a large allocation. */
  if (npk__entity_check_sizes(e) != NPK_SUCCESS || size > MAX_CONTENT) {
    unsigned char probe[8];
    if (size <= sizeof probe) npk_entity_read(e, probe);
    return;
  }
  /* malloc(0) may return NULL, which would look like a failure and skip the read of an empty
     entity. */
  unsigned char* buf = (unsigned char*)malloc(size ? size : 1);
  if (!buf) return;
  npk_entity_read(e, buf);
  free(buf);
}

static void read_part(npk_entity* e, uint32_t offset, uint32_t size) {
  if (!e) return;
  uint32_t content = npk_entity_get_size(e);
  /* The modulus keeps offset == content reachable: with content 5, offset 9 becomes 9 % 6 = 3. The
     size is not clipped, so a request may run past the end. */
  if (content && offset > content) offset %= content + 1;
  unsigned char* buf = (unsigned char*)malloc(size ? size : 1);
  if (!buf) return;
  npk_entity_read_partial(e, buf, offset, size);
  free(buf);
}

int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  size_t ncontrol = data[size - 1] % (NPK_FUZZ_MAX_CONTROL + 1);
  /* Without this clamp a short input would make the length below wrap around. With 10 bytes ending
     in 67, 67 % 64 = 3 control bytes start at index 6 and the package is bytes 0 to 5. */
  if (ncontrol > size - 1) ncontrol = size - 1;
  const uint8_t* control = data + size - 1 - ncontrol;
  size_t length = size - 1 - ncontrol;
  uint8_t mode = ncontrol ? control[0] : 0;

  int fd = memfd_create("npk-fuzz", MFD_CLOEXEC);
  if (fd < 0) return 0;
  size_t base = (mode & 2) ? 7 : 0;
  static const uint8_t junk[7] = {'J', 'U', 'N', 'K', 'J', 'U', 'N'};
  if ((base && write(fd, junk, base) != (ssize_t)base) ||
      (length && write(fd, data, length) != (ssize_t)length)) {
    close(fd);
    return 0;
  }
  g_progress_calls = 0;
  /* Mode 0x2C, for example, sets bits 4 and 8, so the callback is on and its call number 1 + 2 = 3
     returns 0. */
  g_progress_stop = (mode & 8) ? 1 + (mode >> 4) : -1;
  if (mode & 4) npk_enable_callback(progress, (int64_t)(mode >> 5));
  int64_t declared = (mode & 1) || base ? (int64_t)length : 0;
  npk_package* p = npk_package_open_with_fd("fuzz", fd, (int64_t)base, declared, npk_fuzz_key);
  if (p) {
    for (npk_entity* e = npk_package_get_first_entity(p); e; e = npk_entity_next(e)) {
      const char* name = npk_entity_get_name(e);
      /* Every stored name finds an entity, unless it holds a backslash (a lookup reads it as a
       * slash) or is too long to be asked for. */
      if (npk_package_get_entity(p, name) == NULL && !strchr(name, '\\') &&
          g_npkError != NPK_ERROR_NOT_VALID_ENTITY_NAME) {
        abort();
      }
    }
    /* Index 0 is the mode, so pairs start at 1; an odd byte left at the end is ignored. */
    for (size_t i = 1; i + 1 < ncontrol; i += 2) {
      uint8_t op = control[i], arg = control[i + 1];
      npk_entity* e = nth(p, arg);
      switch (op % 6) {
        case 0: {
          char name[520];
          const char* src = e ? npk_entity_get_name(e) : "";
          size_t n = strlen(src) < sizeof name - 1 ? strlen(src) : sizeof name - 1;
          for (size_t j = 0; j < n; ++j) {
            char c = src[j];
            name[j] = c == '/' ? '\\' : (c >= 'a' && c <= 'z') ? (char)(c - 32) : c;
          }
          name[n] = '\0';
          npk_package_get_entity(p, name);
          break;
        }
        case 1: {
          char name[9];
          size_t n = 0;
          /* The name starts at the argument byte and may take in bytes that later pairs use too.
             Zero becomes a slash, so it cannot end the string early. */
          for (size_t j = i + 1; j < ncontrol && n < 8; ++j)
            name[n++] = (char)(control[j] ? control[j] : '/');
          name[n] = '\0';
          npk_package_get_entity(p, name);
          break;
        }
        case 2:
          read_whole(e);
          break;
        case 3:
          /* The offset is 0 to 765 in steps of 3, and the upper five bits of op give a size of 0
             to 31. */
          read_part(e, (uint32_t)arg * 3u, (uint32_t)(op >> 3));
          break;
        case 4:
          read_part(e, (uint32_t)(op >> 3), e ? npk_entity_get_size(e) % 4096u : 0);
          break;
        default:
          npk_entity_is_ready(e);
          break;
      }
    }
    npk_package_close(p);
  }
  /* This also runs when the open failed, because the callback was registered before it. */
  npk_disable_callback();
  close(fd);
  return 0;
}
