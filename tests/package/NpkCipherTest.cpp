// The group ciphers against their published test vectors, the blocked loops against the
// one-group-at-a-time loops, and the tail mixer against worked values.
#include "tests/package/NpkTestSupport.hpp"

#if defined(__arm__)
#include <sys/auxv.h>
#endif

namespace {

using npktest::Bytes;

Bytes le(std::initializer_list<uint32_t> words) {
  Bytes out;
  for (uint32_t w : words) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(w >> (8 * i)));
  }
  return out;
}

TEST(Cipher, TeaMatchesThePublishedVector) {
  // TEA with the all-zero key enciphers the all-zero block to 41ea3a0a 94baa940.
  const uint32_t zero[4] = {0, 0, 0, 0};
  Bytes block = le({0x41ea3a0a, 0x94baa940});
  npk__tea_decipher_groups(block.data(), 1, zero);
  EXPECT_EQ(block, le({0, 0}));
  npk__tea_encipher_groups(block.data(), 1, zero);
  EXPECT_EQ(block, le({0x41ea3a0a, 0x94baa940}));
}

TEST(Cipher, XxteaMatchesThePublishedVector) {
  // Two-word XXTEA with the all-zero key enciphers the all-zero block to 053704ab 575d8c80.
  const uint32_t zero[4] = {0, 0, 0, 0};
  Bytes block = le({0x053704ab, 0x575d8c80});
  npk__xxtea_decipher_groups(block.data(), 1, zero);
  EXPECT_EQ(block, le({0, 0}));
  npk__xxtea_encipher_groups(block.data(), 1, zero);
  EXPECT_EQ(block, le({0x053704ab, 0x575d8c80}));
}

// Blocks of groups, with each kernel this processor runs (the baseline, and AVX2 or NEON), give
// what one group at a time gives, for counts that fill no block, exactly one, and several with a
// remainder, and for groups that start at any byte (an entity's bytes lie wherever its buffer
// puts them).
TEST(Cipher, BlockedLoopsEqualOneGroupAtATime) {
  uint32_t k[4];
  npktest::keyWords(npktest::kKey, k);
  for (int width : {1, 2}) {
    const int inUse = npk__cipher_set_dispatch(width);
    EXPECT_EQ(inUse, width == 2 && npk__cipher_wide_kernel() != nullptr ? 2 : 1);
    const char* kernel = inUse == 2 ? npk__cipher_wide_kernel() : "baseline";
    for (size_t groups : {size_t{1}, size_t{63}, size_t{64}, size_t{65}, size_t{200}}) {
      for (size_t offset : {size_t{0}, size_t{3}}) {
        SCOPED_TRACE(testing::Message() << kernel << ", " << groups << " groups at byte " << offset);
        const Bytes data = npktest::spriteLike(offset + groups * 8, static_cast<uint32_t>(groups));
        Bytes a = data, b = data, c = data, d = data;
        npk__tea_decipher_groups(a.data() + offset, groups, k);
        npk__tea_decipher_groups_scalar(b.data() + offset, groups, k);
        EXPECT_EQ(a, b) << "TEA";
        npk__xxtea_decipher_groups(c.data() + offset, groups, k);
        npk__xxtea_decipher_groups_scalar(d.data() + offset, groups, k);
        EXPECT_EQ(c, d) << "XXTEA";
        npk__tea_encipher_groups(a.data() + offset, groups, k);
        npk__xxtea_encipher_groups(c.data() + offset, groups, k);
        EXPECT_EQ(a, data);
        EXPECT_EQ(c, data);
      }
    }
  }
  npk__cipher_set_dispatch(0);
}

#if defined(__aarch64__) || defined(__arm__)
// ARM builds hold NEON kernels and choose them wherever the processor has NEON: every arm64
// processor, and the 32-bit ones whose hardware capabilities name it (the suite runs once more on
// an emulated 32-bit processor without it).
TEST(Cipher, ArmChoosesNeonWhereTheProcessorHasIt) {
#if defined(__aarch64__)
  const bool neon = true;
#else
  const bool neon = (getauxval(AT_HWCAP) & (1ul << 12)) != 0;  // HWCAP_NEON
#endif
  EXPECT_STREQ(npk__cipher_wide_kernel(), neon ? "neon" : nullptr);
  EXPECT_EQ(npk__cipher_set_dispatch(0), neon ? 2 : 1);
}
#endif

class TailStrings : public testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(npk__set_tail_strings("ZEPHYRT", "ZEPHYRX"), 1); }
  void TearDown() override { npk__set_tail_strings(npk__build_tea_tail(), npk__build_xxtea_tail()); }
};

// Byte i of an r-byte tail is XORed with M[r-1-i] and the low byte of K[(r-1-i) % 4] rem 255,
// the remainder truncated toward zero (K1 and K2 of the test key are negative as signed words:
// -14 and -209).
TEST_F(TailStrings, TailMixerMatchesWorkedValues) {
  uint32_t k[4];
  npktest::keyWords(npktest::kKey, k);
  Bytes three(3, 0);
  npk__tail_mix(three.data(), 3, NPK__CIPHER_TEA, k);
  EXPECT_EQ(three, (Bytes{0x7f, 0xb7, 0x8a}));
  Bytes seven(7, 0);
  npk__tail_mix(seven.data(), 7, NPK__CIPHER_XXTEA, k);
  EXPECT_EQ(seven, (Bytes{0x77, 0xa0, 0x89, 0x45, 0x7f, 0xb7, 0x8a}));
  npk__tail_mix(seven.data(), 7, NPK__CIPHER_XXTEA, k);
  EXPECT_EQ(seven, Bytes(7, 0)) << "the mixer is its own inverse";
}

TEST_F(TailStrings, OnlyLettersAreAcceptedAsTailStrings) {
  EXPECT_EQ(npk__set_tail_strings("ABCDEF", "ZEPHYRX"), 0);
  EXPECT_EQ(npk__set_tail_strings("ABCDEFGH", "ZEPHYRX"), 0);
  EXPECT_EQ(npk__set_tail_strings("ABC1EFG", "ZEPHYRX"), 0);
  EXPECT_EQ(npk__set_tail_strings(nullptr, "ZEPHYRX"), 0);
  EXPECT_STREQ(npk__tea_tail, "ZEPHYRT");
}

// A buffer shorter than one group has no whole group: only the tail rule touches it.
TEST(Cipher, ShortBuffersGoThroughTheTailRuleOnly) {
  uint32_t k[4];
  npktest::keyWords(npktest::kKey, k);
  for (size_t n = 1; n < 8; ++n) {
    Bytes plain = npktest::spriteLike(n, 1);
    Bytes off = plain;
    npk__decipher(off.data(), n, NPK__CIPHER_TEA, 0, k);
    EXPECT_EQ(off, plain);
    Bytes on = plain, mixed = plain;
    npk__decipher(on.data(), n, NPK__CIPHER_XXTEA, 1, k);
    npk__tail_mix(mixed.data(), n, NPK__CIPHER_XXTEA, k);
    EXPECT_EQ(on, mixed);
  }
}

}  // namespace
