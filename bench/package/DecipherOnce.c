/* Deciphers GROUPS zero groups once with one kernel and exits: a program for counting the
 * instructions a kernel executes under an emulator (scripts/cipher-instructions.sh), where its
 * time means nothing. KERNEL is "one" (one group at a time, the portable reference), "baseline"
 * (the blocked loops built for the baseline) or "wide" (AVX2 or NEON); CIPHER "tea" or "xxtea".
 *
 *   decipher_once KERNEL CIPHER GROUPS */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "package/npk_internal.h"

int main(int argc, char** argv) {
  if (argc != 4 || (strcmp(argv[2], "tea") != 0 && strcmp(argv[2], "xxtea") != 0)) {
    fprintf(stderr, "usage: %s one|baseline|wide tea|xxtea GROUPS\n", argv[0]);
    return 2;
  }
  const int tea = strcmp(argv[2], "tea") == 0;
  const size_t groups = (size_t)strtoul(argv[3], NULL, 10);
  unsigned char* buf = calloc(groups + 1, 8);
  if (!buf) return 1;
  const uint32_t k[4] = {0x5A3C9E17u, 0xC4D2B681u, 0x7F0E4A93u, 0x2B96D5E8u};
  if (strcmp(argv[1], "one") == 0) {
    (tea ? npk__tea_decipher_groups_scalar : npk__xxtea_decipher_groups_scalar)(buf, groups, k);
  } else {
    const int width = strcmp(argv[1], "wide") == 0 ? 2 : 1;
    if (npk__cipher_set_dispatch(width) != width) {
      fprintf(stderr, "%s: this processor has no wide kernels\n", argv[0]);
      return 1;
    }
    (tea ? npk__tea_decipher_groups : npk__xxtea_decipher_groups)(buf, groups, k);
  }
  free(buf);
  return 0;
}
