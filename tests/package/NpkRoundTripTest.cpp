// Every version and every combination of entity flags, with contents and tables whose lengths
// leave 0 to 7 tail bytes: what the writer packs, the reader gives back, whole and in parts.
#include <set>
#include <sstream>

#include "tests/package/NpkTestSupport.hpp"

namespace {

using npktest::Bytes;
using npktest::Entry;

// Packs one entity per content length into a package, opens it and compares what comes back, once
// for each pairing of version and flag set. The test walks the entity list in the order in which
// the entries were added and checks names, sizes, flags and bytes. Partial reads then go one of
// three ways: refused for compressed entities, a dense set of ranges for small contents, chosen
// ranges for large ones. Two plain tests vary the table's length and use the build's own key.
struct RoundTripCase {
  int32_t version;
  uint32_t flags;
};

// A parameter name may hold only letters, digits and underscores, and must be unique. std::hex is
// set after the version, so version 27 with flags 0x1010 gives v27_flags1010.
std::string caseName(const testing::TestParamInfo<RoundTripCase>& info) {
  std::ostringstream s;
  s << "v" << info.param.version << "_flags" << std::hex << info.param.flags;
  return s.str();
}

std::vector<RoundTripCase> allCases() {
  std::vector<RoundTripCase> cases;
  // Four versions times sixteen flag sets make 64 cases.
  for (int32_t v : {24, 25, 26, 27}) {
    for (uint32_t f : npktest::kFlagSets) cases.push_back({v, f});
  }
  return cases;
}

class RoundTrip : public testing::TestWithParam<RoundTripCase> {};

// Content lengths: every tail length below one group and after a few groups, both sides of the
// 256-byte compression threshold, and larger contents whose compressed sizes take every residue.
std::vector<size_t> contentLengths() {
  std::vector<size_t> lengths;
  for (size_t n = 0; n <= 17; ++n) lengths.push_back(n);
  for (size_t n = 248; n <= 264; ++n) lengths.push_back(n);
  for (size_t n = 1000; n < 1040; ++n) lengths.push_back(n);
  lengths.push_back(70000);
  return lengths;
}

TEST_P(RoundTrip, WholeAndPartialReadsGiveTheContentBack) {
  const RoundTripCase c = GetParam();
  std::vector<Entry> entries;
  for (size_t n : contentLengths()) {
    entries.push_back({"dir/entity_" + std::to_string(n) + ".bin",
                       npktest::spriteLike(n, static_cast<uint32_t>(n)), c.flags});
  }
  // Declared before the package and so destroyed after it: the file is closed before its folder is
  // removed.
  npktest::TempDir dir;
  npktest::OpenPackage pkg(dir, npktest::build(c.version, entries));
  ASSERT_TRUE(pkg) << npk_error_to_str(g_npkError);
  ASSERT_EQ(pkg.get()->header.entity_count, static_cast<int32_t>(entries.size()));

  std::set<uint32_t> storedTails;
  npk_entity* e = npk_package_get_first_entity(pkg.get());
  for (const Entry& want : entries) {
    ASSERT_NE(e, nullptr);
    SCOPED_TRACE(want.name);
    EXPECT_STREQ(npk_entity_get_name(e), want.name.c_str());
    EXPECT_EQ(npk_entity_get_size(e), want.content.size());
    uint32_t flags = 0;
    EXPECT_EQ(npk_entity_get_current_flag(e, &flags), 1);
    EXPECT_EQ(flags, c.flags);
    storedTails.insert(npk_entity_get_packed_size(e) % 8);
    EXPECT_EQ(npk_entity_is_ready(e), 1);

    Bytes whole = npktest::readWhole(e);
    ASSERT_EQ(whole, want.content) << npk_error_to_str(g_npkError);

    const size_t n = want.content.size();
    if (c.flags & NPK_ENTITY_COMPRESS) {
      unsigned char b = 0;
      // The refusal goes by the flag, so a 13-byte content below the compression threshold is
      // refused too. Empty content asks for 0 bytes, which keeps the range valid and leaves
      // compression as the cause.
      EXPECT_EQ(npk_entity_read_partial(e, &b, 0, n ? 1 : 0), 0);
      EXPECT_EQ(g_npkError, NPK_ERROR_CANNOT_READ_COMPRESSED_PARTIALLY);
    } else if (n <= 264) {
      // Every range of the small contents; odd offsets and sizes below one group included.
      for (size_t off = 0; off <= n; ++off) {
        // Longer contents keep the first ten offsets, the last ten and one in the middle. For n =
        // 256 these are 0 to 9, 129 and 247 to 256.
        if (n > 24 && off > 9 && off + 9 < n && off != n / 2 + 1) continue;
        for (size_t len = 0; off + len <= n; len += (len < 20 ? 1 : 7)) {
          // One guard byte on each side catches a write outside the range, and starting at data()
          // + 1 also makes the destination address odd.
          Bytes part(len + 2, 0x5A);
          ASSERT_EQ(npk_entity_read_partial(e, part.data() + 1, static_cast<uint32_t>(off),
                                            static_cast<uint32_t>(len)),
                    1)
              << off << "+" << len << ": " << npk_error_to_str(g_npkError);
          EXPECT_EQ(part.front(), 0x5A);
          EXPECT_EQ(part.back(), 0x5A);
          ASSERT_TRUE(
              std::equal(part.begin() + 1, part.end() - 1, want.content.begin() + static_cast<long>(off)))
              << off << "+" << len;
        }
      }
    } else {
      for (size_t off : {size_t{0}, size_t{1}, size_t{7}, size_t{8}, size_t{13}, n / 2 + 3, n - 9, n - 1}) {
        for (size_t len : {size_t{1}, size_t{5}, size_t{8}, size_t{9}, size_t{77}, n - off}) {
          // At offset n - 1 a length of 5 would end at n + 4, so it is left out; n - off still
          // tests the read up to the last byte.
          if (off + len > n) continue;
          Bytes part(len);
          ASSERT_EQ(
              npk_entity_read_partial(e, part.data(), static_cast<uint32_t>(off), static_cast<uint32_t>(len)),
              1);
          ASSERT_TRUE(std::equal(part.begin(), part.end(), want.content.begin() + static_cast<long>(off)));
        }
      }
    }
    e = npk_entity_next(e);
  }
  EXPECT_EQ(e, nullptr);
  EXPECT_EQ(storedTails.size(), 8u) << "stored sizes should leave every tail length 0 to 7";
}

INSTANTIATE_TEST_SUITE_P(AllVersionsAndFlags, RoundTrip, testing::ValuesIn(allCases()), caseName);

// Tables of every length modulo 8 (one entity whose name is 1 to 8 bytes long).
TEST(RoundTripTable, TablesWithEveryTailLengthOpen) {
  npktest::TempDir dir;
  // The library packs and opens version 30 as well, which the tool's --version refuses.
  for (int32_t version : {24, 25, 26, 27, 30}) {
    for (size_t nameLength = 1; nameLength <= 8; ++nameLength) {
      std::string name(nameLength, 'a');
      Bytes content = npktest::spriteLike(40, 3);
      Bytes bytes = npktest::build(version, {{name, content, NPK_ENTITY_XXTEA}});
      npktest::OpenPackage pkg(dir, bytes);
      ASSERT_TRUE(pkg) << version << "/" << nameLength << ": " << npk_error_to_str(g_npkError);
      npk_entity* e = npk_package_get_entity(pkg.get(), name.c_str());
      ASSERT_NE(e, nullptr);
      EXPECT_EQ(npktest::readWhole(e), content);
    }
  }
}

// The build's own key and tail strings pack and read like any other.
TEST(RoundTripTable, BuildKeyPacksAndReads) {
  npktest::TempDir dir;
  Bytes content = npktest::spriteLike(5000, 9);
  Bytes bytes =
      npktest::build(27, {{"bg6.png", content, NPK_ENTITY_COMPRESS | NPK_ENTITY_XXTEA}}, g_npkKeyAry);
  // The key goes to both calls because each defaults to kKey, and a package does not open under
  // another key.
  npktest::OpenPackage pkg(dir, bytes, g_npkKeyAry);
  ASSERT_TRUE(pkg);
  EXPECT_EQ(npktest::readWhole(npk_package_get_entity(pkg.get(), "bg6.png")), content);
}

}  // namespace
