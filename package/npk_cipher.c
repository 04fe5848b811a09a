/* Group ciphers (TEA and two-word XXTEA), the tail mixer, and whole-buffer deciphering. Groups are
 * independent (no chaining), so long buffers are worked in blocks of groups side by side. */
#include <string.h>

#if defined(__arm__) && defined(__linux__)
#include <sys/auxv.h>
#endif

#include "package/npk_internal.h"

#define NPK__DELTA 0x9E3779B9u
#define NPK__TEA_SUM 0xC6EF3720u /* 32 times the delta, the deciphering start */
#define NPK__BLOCK 64            /* groups worked side by side */

static inline uint32_t npk__le32(uint32_t v) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
  return __builtin_bswap32(v);
#else
  return v;
#endif
}

static inline uint32_t npk__load32(const unsigned char* p) {
  return (uint32_t)p[0] | ((uint32_t)p[1] << 8) | ((uint32_t)p[2] << 16) | ((uint32_t)p[3] << 24);
}

static inline void npk__store32(unsigned char* p, uint32_t v) {
  p[0] = (unsigned char)v;
  p[1] = (unsigned char)(v >> 8);
  p[2] = (unsigned char)(v >> 16);
  p[3] = (unsigned char)(v >> 24);
}

void npk__key_words(const unsigned char key_bytes[16], uint32_t k[4]) {
  /* The key is handed over as four 32-bit words; the package keeps their bytes as they lie in
   * memory, so the words are read back the same way. */
  memcpy(k, key_bytes, 16);
}

/* ---- One group at a time ---- */

static inline void npk__tea_decipher_one(unsigned char* p, const uint32_t k[4]) {
  uint32_t v0 = npk__load32(p), v1 = npk__load32(p + 4);
  uint32_t sum = NPK__TEA_SUM;
  for (int c = 0; c < 32; ++c) {
    v1 -= (((v0 << 4) + k[2]) ^ (v0 + sum)) ^ ((v0 >> 5) + k[3]);
    v0 -= (((v1 << 4) + k[0]) ^ (v1 + sum)) ^ ((v1 >> 5) + k[1]);
    sum -= NPK__DELTA;
  }
  npk__store32(p, v0);
  npk__store32(p + 4, v1);
}

static inline void npk__tea_encipher_one(unsigned char* p, const uint32_t k[4]) {
  uint32_t v0 = npk__load32(p), v1 = npk__load32(p + 4);
  uint32_t sum = 0;
  for (int c = 0; c < 32; ++c) {
    sum += NPK__DELTA;
    v0 += (((v1 << 4) + k[0]) ^ (v1 + sum)) ^ ((v1 >> 5) + k[1]);
    v1 += (((v0 << 4) + k[2]) ^ (v0 + sum)) ^ ((v0 >> 5) + k[3]);
  }
  npk__store32(p, v0);
  npk__store32(p + 4, v1);
}

#define NPK__MX(z, y, sum, kk) ((((z >> 5) ^ (y << 2)) + ((y >> 3) ^ (z << 4))) ^ ((sum ^ y) + (kk ^ z)))

/* Corrected block TEA over a block of two words (32 rounds). */
static inline void npk__xxtea_decipher_one(unsigned char* p, const uint32_t k[4]) {
  uint32_t v[2] = {npk__load32(p), npk__load32(p + 4)};
  uint32_t sum = NPK__TEA_SUM, y = v[0], z;
  for (int r = 0; r < 32; ++r) {
    uint32_t e = (sum >> 2) & 3u;
    z = v[0];
    y = v[1] -= NPK__MX(z, y, sum, k[1u ^ e]);
    z = v[1];
    y = v[0] -= NPK__MX(z, y, sum, k[0u ^ e]);
    sum -= NPK__DELTA;
  }
  npk__store32(p, v[0]);
  npk__store32(p + 4, v[1]);
}

static inline void npk__xxtea_encipher_one(unsigned char* p, const uint32_t k[4]) {
  uint32_t v[2] = {npk__load32(p), npk__load32(p + 4)};
  uint32_t sum = 0, y, z = v[1];
  for (int r = 0; r < 32; ++r) {
    sum += NPK__DELTA;
    uint32_t e = (sum >> 2) & 3u;
    y = v[1];
    z = v[0] += NPK__MX(z, y, sum, k[0u ^ e]);
    y = v[0];
    z = v[1] += NPK__MX(z, y, sum, k[1u ^ e]);
  }
  npk__store32(p, v[0]);
  npk__store32(p + 4, v[1]);
}

void npk__tea_decipher_groups_scalar(unsigned char* buf, size_t groups, const uint32_t k[4]) {
  for (size_t g = 0; g < groups; ++g) npk__tea_decipher_one(buf + 8 * g, k);
}

void npk__xxtea_decipher_groups_scalar(unsigned char* buf, size_t groups, const uint32_t k[4]) {
  for (size_t g = 0; g < groups; ++g) npk__xxtea_decipher_one(buf + 8 * g, k);
}

void npk__tea_encipher_groups(unsigned char* buf, size_t groups, const uint32_t k[4]) {
  for (size_t g = 0; g < groups; ++g) npk__tea_encipher_one(buf + 8 * g, k);
}

void npk__xxtea_encipher_groups(unsigned char* buf, size_t groups, const uint32_t k[4]) {
  for (size_t g = 0; g < groups; ++g) npk__xxtea_encipher_one(buf + 8 * g, k);
}

/* ---- Blocks of groups, built for the baseline and (on x86-64) for AVX2 ----
 * Eight vectors of each half side by side (32 groups at the baseline width, 64 with AVX2): the
 * cycles are bound by the vector units, and eight chains keep them busier than four do, even with
 * a few vectors spilled to the stack (AVX2 about a fifth faster, the baseline a little). */

#define NPK__KERNEL(name) name##_base
#define NPK__KERNEL_ATTR
#define NPK__VEC_BYTES 16
#define NPK__VECS 8
#include "npk_cipher_kernels.inc"
#undef NPK__KERNEL
#undef NPK__KERNEL_ATTR
#undef NPK__VEC_BYTES
#undef NPK__VECS

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define NPK__HAVE_AVX2_BUILD 1
#define NPK__KERNEL(name) name##_avx2
#define NPK__KERNEL_ATTR __attribute__((target("avx2")))
#define NPK__VEC_BYTES 32
#define NPK__VECS 8
#include "npk_cipher_kernels.inc"
#undef NPK__KERNEL
#undef NPK__KERNEL_ATTR
#undef NPK__VEC_BYTES
#undef NPK__VECS
#endif

/* ---- Blocks of groups with NEON (ARM) ---- */
#include "npk_cipher_neon.inc"

/* The wide kernels of this build: AVX2 on x86-64, NEON on ARM. */
#if defined(NPK__HAVE_AVX2_BUILD)
#define NPK__WIDE_NAME "avx2"
#define NPK__WIDE(name) name##_avx2
#elif defined(NPK__HAVE_NEON_BUILD)
#define NPK__WIDE_NAME "neon"
#define NPK__WIDE(name) name##_neon
#endif

/* The kernel's bit for NEON in the hardware capabilities of 32-bit ARM (HWCAP_NEON). */
#define NPK__ARM_HWCAP_NEON (1ul << 12)

typedef void (*npk__block_fn)(unsigned char* buf, const uint32_t k[4]);

static int npk__dispatch_width; /* 0: not chosen yet */
static npk__block_fn npk__tea_block = tea_decipher_block_base;
static npk__block_fn npk__xxtea_block = xxtea_decipher_block_base;

static int npk__cpu_has_wide(void) {
#if defined(NPK__HAVE_AVX2_BUILD)
  return __builtin_cpu_supports("avx2") ? 1 : 0;
#elif defined(NPK__NEON_ALWAYS)
  return 1;
#elif defined(NPK__HAVE_NEON_BUILD) && defined(__linux__)
  return (getauxval(AT_HWCAP) & NPK__ARM_HWCAP_NEON) != 0 ? 1 : 0;
#else
  return 0;
#endif
}

const char* npk__cipher_wide_kernel(void) {
#ifdef NPK__WIDE_NAME
  return npk__cpu_has_wide() ? NPK__WIDE_NAME : NULL;
#else
  return NULL;
#endif
}

int npk__cipher_set_dispatch(int choice) {
  int wide = (choice == 0 || choice == 2) && npk__cpu_has_wide();
#ifdef NPK__WIDE_NAME
  npk__tea_block = wide ? NPK__WIDE(tea_decipher_block) : tea_decipher_block_base;
  npk__xxtea_block = wide ? NPK__WIDE(xxtea_decipher_block) : xxtea_decipher_block_base;
#endif
  npk__dispatch_width = wide ? 2 : 1;
  return npk__dispatch_width;
}

static inline void npk__ensure_dispatch(void) {
  if (npk__dispatch_width == 0) npk__cipher_set_dispatch(0);
}

void npk__tea_decipher_groups(unsigned char* buf, size_t groups, const uint32_t k[4]) {
  npk__ensure_dispatch();
  size_t g = 0;
  for (; g + NPK__BLOCK <= groups; g += NPK__BLOCK) npk__tea_block(buf + 8 * g, k);
  for (; g < groups; ++g) npk__tea_decipher_one(buf + 8 * g, k);
}

void npk__xxtea_decipher_groups(unsigned char* buf, size_t groups, const uint32_t k[4]) {
  npk__ensure_dispatch();
  size_t g = 0;
  for (; g + NPK__BLOCK <= groups; g += NPK__BLOCK) npk__xxtea_block(buf + 8 * g, k);
  for (; g < groups; ++g) npk__xxtea_decipher_one(buf + 8 * g, k);
}

/* ---- Tail mixer and whole buffers ---- */

void npk__tail_mix(unsigned char* tail, size_t r, enum npk__cipher cipher, const uint32_t k[4]) {
  const char* m = cipher == NPK__CIPHER_TEA ? npk__tea_tail : npk__xxtea_tail;
  for (size_t i = 0; i < r && i < 7; ++i) {
    size_t p = r - 1 - i;
    int32_t kj = (int32_t)k[p % 4];
    int32_t rem = kj % 255; /* truncated toward zero: negative for words of 2^31 and above */
    tail[i] = (unsigned char)(tail[i] ^ (unsigned char)m[p] ^ (unsigned char)(rem & 0xFF));
  }
}

void npk__decipher(unsigned char* buf, size_t len, enum npk__cipher cipher, int tail_rule,
                   const uint32_t k[4]) {
  size_t groups = len / 8;
  if (cipher == NPK__CIPHER_TEA) {
    npk__tea_decipher_groups(buf, groups, k);
  } else {
    npk__xxtea_decipher_groups(buf, groups, k);
  }
  if (tail_rule) npk__tail_mix(buf + 8 * groups, len % 8, cipher, k);
}

void npk__encipher(unsigned char* buf, size_t len, enum npk__cipher cipher, int tail_rule,
                   const uint32_t k[4]) {
  size_t groups = len / 8;
  if (cipher == NPK__CIPHER_TEA) {
    npk__tea_encipher_groups(buf, groups, k);
  } else {
    npk__xxtea_encipher_groups(buf, groups, k);
  }
  if (tail_rule) npk__tail_mix(buf + 8 * groups, len % 8, cipher, k);
}
