/* How a fuzz input is cut: the last byte n says that the n % 64 bytes before it are control bytes
 * (choosing the calls); everything before them is the package. The seed writer builds inputs the
 * same way. */
#ifndef ZL_FUZZ_PACKAGE_NPK_FUZZ_INPUT_H
#define ZL_FUZZ_PACKAGE_NPK_FUZZ_INPUT_H

#include <stdint.h>

/* The key of the fuzz inputs (the seeds are packed with it). */
static const int32_t npk_fuzz_key[4] = {0x01234567, (int32_t)0x89ABCDEFu, (int32_t)0xFEDCBA98u, 0x76543210};

#define NPK_FUZZ_MAX_CONTROL 63

#endif
