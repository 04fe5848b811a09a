/* Internal interface of the package library, shared with its writer, its tests, the benchmarks
 * and the fuzzers. Not for the game. */
#ifndef ZL_PACKAGE_NPK_INTERNAL_H
#define ZL_PACKAGE_NPK_INTERNAL_H

#include <stddef.h>
#include <stdint.h>

#include "package/npk.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Which group cipher a buffer is (de)ciphered with. */
enum npk__cipher { NPK__CIPHER_TEA = 0, NPK__CIPHER_XXTEA = 1 };

/* Key words K0..K3 taken from the 16 key bytes of a package. */
void npk__key_words(const unsigned char key_bytes[16], uint32_t k[4]);

/* Deciphers (or enciphers) every whole 8-byte group of `buf`, counted from its first byte, and
 * passes the last len % 8 bytes through the cipher's tail mixer when `tail_rule` is set. */
void npk__decipher(unsigned char* buf, size_t len, enum npk__cipher cipher, int tail_rule,
                   const uint32_t k[4]);
void npk__encipher(unsigned char* buf, size_t len, enum npk__cipher cipher, int tail_rule,
                   const uint32_t k[4]);

/* Group ciphers over `groups` consecutive 8-byte groups. */
void npk__tea_decipher_groups(unsigned char* buf, size_t groups, const uint32_t k[4]);
void npk__xxtea_decipher_groups(unsigned char* buf, size_t groups, const uint32_t k[4]);
void npk__tea_encipher_groups(unsigned char* buf, size_t groups, const uint32_t k[4]);
void npk__xxtea_encipher_groups(unsigned char* buf, size_t groups, const uint32_t k[4]);

/* The one-group-at-a-time deciphering loops (the reference the blocked loops are measured and
 * tested against). */
void npk__tea_decipher_groups_scalar(unsigned char* buf, size_t groups, const uint32_t k[4]);
void npk__xxtea_decipher_groups_scalar(unsigned char* buf, size_t groups, const uint32_t k[4]);

/* Tail mixer of `cipher` over a tail of r bytes (0 to 7); its own inverse. */
void npk__tail_mix(unsigned char* tail, size_t r, enum npk__cipher cipher, const uint32_t k[4]);

/* Kernels used by the blocked loops: 0 picks the widest the processor offers (default), 1 forces
 * the baseline build, 2 the wide one (AVX2 on x86-64, NEON on ARM) when the processor has it.
 * Returns the width now in use (1 or 2). */
int npk__cipher_set_dispatch(int choice);

/* Name of the wide kernels that this build holds and this processor runs ("avx2", "neon"), or
 * NULL when there are none. Static storage. */
const char* npk__cipher_wide_kernel(void);

/* The tail strings in use (7 letters each, the build's settings at load). */
extern char npk__tea_tail[8];
extern char npk__xxtea_tail[8];
/* The build's settings of the two tail strings (static storage). */
const char* npk__build_tea_tail(void);
const char* npk__build_xxtea_tail(void);
/* Replaces both tail strings; 0 (nothing changed) unless each is exactly 7 ASCII letters. */
int npk__set_tail_strings(const char* tea, const char* xxtea);
/* 1 when `s` is exactly 7 ASCII letters, else 0 (null included). */
int npk__is_tail_string(const char* s);

/* Checks that an entity's sizes agree with its flags (stored size equals content size unless the
 * content is inflated, and an inflated content is no larger than zlib can produce from the stored
 * bytes). Returns 1, or -18 / -30 (stored in g_npkError). */
int npk__entity_check_sizes(const npk_entity* entity);

/* Length in bytes of the file behind the package's handle, or -1. */
int64_t npk__file_length(const npk_package* package);

#ifdef __cplusplus
}
#endif

#endif /* ZL_PACKAGE_NPK_INTERNAL_H */
