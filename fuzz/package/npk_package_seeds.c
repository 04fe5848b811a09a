/* Writes seed inputs for fuzz_npk_package into the folder given as argument: packages of every
 * version with entities of every flag set, each followed by control bytes that read them. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "fuzz/package/npk_fuzz_input.h"
#include "package/writer/npk_writer.h"

/* Builds one package for each pairing of a version from 24 to 27 with a flag set below, 4 × 9 = 36
   files. Its seven entities are prefixes of one shared content buffer and all carry the same
   flags. The package is then written with the control bytes and their count behind it, the layout
   the fuzz entry cuts apart. The first failure ends the program with status 1. */
static const uint32_t kFlags[] = {
    0,
    NPK_ENTITY_XXTEA,
    NPK_ENTITY_TEA,
    NPK_ENTITY_TEA | NPK_ENTITY_TEA_STORED,
    NPK_ENTITY_COMPRESS,
    NPK_ENTITY_COMPRESS | NPK_ENTITY_XXTEA,
    NPK_ENTITY_COMPRESS | NPK_ENTITY_TEA,
    NPK_ENTITY_COMPRESS | NPK_ENTITY_TEA | NPK_ENTITY_TEA_STORED,
    NPK_ENTITY_COMPRESS | NPK_ENTITY_XXTEA | NPK_ENTITY_TEA | NPK_ENTITY_TEA_STORED};

static int write_seed(const char* dir, const char* name, const unsigned char* pkg, size_t len,
                      const unsigned char* control, size_t ncontrol) {
  char path[4096];
  snprintf(path, sizeof path, "%s/%s", dir, name);
  FILE* f = fopen(path, "wb");
  if (!f) return 0;
  /* The count must stay below 64, as the reader takes it modulo 64. */
  unsigned char n = (unsigned char)ncontrol;
  int ok = fwrite(pkg, 1, len, f) == len && fwrite(control, 1, ncontrol, f) == ncontrol &&
           fwrite(&n, 1, 1, f) == 1;
  /* fclose comes first so that the file is closed even after a short write, and its result catches
     data that failed to flush. */
  return fclose(f) == 0 && ok;
}

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: %s SEED_DIR\n", argv[0]);
    return 2;
  }
  unsigned char content[1500];
  /* Runs of 40 equal bytes, broken at each multiple of 7: index 43 gives 29, index 42 gives 29 +
     42 = 71. */
  for (size_t i = 0; i < sizeof content; ++i)
    content[i] = (unsigned char)((i / 40) * 29 + (i % 7 == 0 ? i : 0));
  int seeds = 0;
  for (int32_t version = 24; version <= 27; ++version) {
    for (size_t f = 0; f < sizeof kFlags / sizeof kFlags[0]; ++f) {
      npk__writer* w = npk__writer_new(version, npk_fuzz_key);
      char name[32];
      /* Covers empty content, lengths that are not multiples of 4 (5, 13, 255) and the full
         buffer; no size may exceed sizeof content. */
      size_t sizes[] = {0, 5, 13, 255, 256, 700, 1500};
      for (size_t s = 0; s < sizeof sizes / sizeof sizes[0]; ++s) {
        snprintf(name, sizeof name, "Dir/e%zu.png", s);
        npk__writer_add(w, name, content, sizes[s], kFlags[f], 6, 0);
      }
      unsigned char* pkg = NULL;
      size_t len = 0;
      if (npk__writer_build(w, &pkg, &len) != 1) return 1;
      /* mode, then (op, arg) pairs: lookups, whole reads, partial reads, readiness. */
      unsigned char control[] = {
          (unsigned char)(f & 3), 0, 1, 2, 2, 2, 5, 3, 3, 4 + 8 * 3, 4, 5, 6, 2, 6, 1, 0};
      /* The name holds the index into kFlags, not the flag value. */
      snprintf(name, sizeof name, "v%d-flags%zu", version, f);
      if (!write_seed(argv[1], name, pkg, len, control, sizeof control)) return 1;
      ++seeds;
      free(pkg);
      npk__writer_free(w);
    }
  }
  printf("%d seeds written to %s\n", seeds, argv[1]);
  return 0;
}
