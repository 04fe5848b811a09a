// Damaged packages, each made from a valid one and written as a file of its own, with the error
// it must give: at the open, or when its one damaged entity is read (the package then stays
// usable).
#include <algorithm>

#include "tests/package/NpkTestSupport.hpp"

namespace {

using npktest::Bytes;

// Checks that a damaged package fails with the exact error expected, and at the expected moment.
// corpus() lists the cases; each starts from the bytes of base(), and its damage function edits or
// replaces them in place, reaching the entity table through victimField() or npktest::editTable.
// The Corpus test writes the result to a temporary file and opens it. A case of stage Open must be
// refused there, while one of stage Read must open, fail on "victim.png" and still deliver
// "good.png", so its damage has to leave that entity intact.
enum class Stage { Open, Read };

struct Damage {
  // Doubles as the file name and as the suffix of the generated test, so it must be unique and
  // hold only letters, digits and underscores, as GoogleTest requires.
  const char* name;
  int32_t version;
  std::function<void(Bytes&)> damage;
  Stage stage;
  int error;
};

// The valid package every case starts from: "good" (XXTEA, compressed) then "victim".
Bytes base(int32_t version, uint32_t victimFlags = NPK_ENTITY_COMPRESS) {
  // The order matters: the damage functions address the victim as record 1. The size and seed of
  // "good.png" are repeated in GivesItsError, which generates the same bytes again to compare.
  return npktest::build(version,
                        {{"good.png", npktest::spriteLike(3000, 1), NPK_ENTITY_COMPRESS | NPK_ENTITY_XXTEA},
                         {"victim.png", npktest::spriteLike(2000, 2), victimFlags}});
}

// Changes field `at` (byte offset inside the record) of the victim's record.
std::function<void(Bytes&)> victimField(size_t at, std::function<uint32_t(uint32_t)> change) {
  // Captures by value because the returned function runs long after `at` and `change` have gone
  // out of scope.
  return [=](Bytes& pkg) {
    npktest::editTable(pkg, [&](Bytes& table) {
      size_t r = npktest::recordAt(table, 1);
      npktest::put32(table, r + at, change(npktest::get32(table, r + at)));
    });
  };
}

// A local static rather than a global: INSTANTIATE_TEST_SUITE_P asks for the size during static
// initialization, and the vector is then built on that first call.
const std::vector<Damage>& corpus() {
  static const std::vector<Damage> cases = {
      {"empty_file", 25, [](Bytes& p) { p.clear(); }, Stage::Open, NPK_ERROR_PACKAGE_NOT_READY},
      {"truncated_header", 25, [](Bytes& p) { p.resize(23); }, Stage::Open, NPK_ERROR_PACKAGE_NOT_READY},
      {"bad_magic", 25, [](Bytes& p) { p[3] = 'X'; }, Stage::Open, NPK_ERROR_NOT_VALID_PACKAGE},
      {"version_23", 25, [](Bytes& p) { npktest::put32(p, 4, 23); }, Stage::Open, NPK_ERROR_VERSION_TOO_OLD},
      {"negative_version", 27, [](Bytes& p) { npktest::put32(p, 4, 0xFFFFFFFFu); }, Stage::Open,
       NPK_ERROR_VERSION_TOO_OLD},
      {"table_offset_past_end", 25,
       [](Bytes& p) { npktest::put32(p, 12, static_cast<uint32_t>(p.size() + 1)); }, Stage::Open,
       NPK_ERROR_NOT_VALID_PACKAGE},
      {"table_offset_huge", 26, [](Bytes& p) { npktest::put32(p, 12, 0xFFFFFFF0u); }, Stage::Open,
       NPK_ERROR_NOT_VALID_PACKAGE},
      {"v27_table_end_past_end", 27,
       [](Bytes& p) { npktest::put32(p, 16, static_cast<uint32_t>(p.size() + 1)); }, Stage::Open,
       NPK_ERROR_PACKAGE_NOT_READY},
      {"v27_table_end_before_offset", 27, [](Bytes& p) { npktest::put32(p, 16, 20); }, Stage::Open,
       NPK_ERROR_NOT_VALID_PACKAGE},
      {"count_past_table", 25, [](Bytes& p) { npktest::put32(p, 8, 3); }, Stage::Open,
       NPK_ERROR_NOT_VALID_PACKAGE},
      {"count_huge", 27, [](Bytes& p) { npktest::put32(p, 8, 0x7FFFFFFF); }, Stage::Open,
       NPK_ERROR_NOT_VALID_PACKAGE},
      {"record_past_table", 24,
       [](Bytes& p) { npktest::editTable(p, [](Bytes& t) { t.resize(npktest::recordAt(t, 1) + 27); }); },
       Stage::Open, NPK_ERROR_NOT_VALID_PACKAGE},
      {"name_length_past_table", 26,
       [](Bytes& p) {
         npktest::editTable(p, [](Bytes& t) {
           size_t r = npktest::recordAt(t, 1);
           // The two low bytes of the little-endian length become 0x7FFF, so a 10-byte name claims
           // 32767 bytes.
           t[r + 24] = 0xFF;
           t[r + 25] = 0x7F;
         });
       },
       Stage::Open, NPK_ERROR_NOT_VALID_PACKAGE},
      {"v27_name_length_past_table", 27,
       [](Bytes& p) {
         npktest::editTable(p, [](Bytes& t) {
           size_t r = npktest::recordAt(t, 1);
           // The smallest possible overrun: the length goes from 10 to 11, and the victim's name
           // is the last thing in the table.
           t[r + 24] = static_cast<unsigned char>(t[r + 24] + 1);
         });
       },
       Stage::Open, NPK_ERROR_NOT_VALID_PACKAGE},
      {"data_offset_at_table", 25,
       [](Bytes& p) {
         // An offset equal to the table's own is already out of range, as entity data lies before
         // the table in this version. The reader reports it as a wrong key, because a wrong key
         // also shows up as impossible offsets.
         uint32_t tableOffset = npktest::get32(p, 12);
         victimField(0, [=](uint32_t) { return tableOffset; })(p);
       },
       Stage::Open, NPK_ERROR_INVALID_KEY},
      {"v27_data_offset_past_file", 27, victimField(0, [](uint32_t) { return 0x7FFFFFFFu; }), Stage::Read,
       NPK_ERROR_FILE_READ},
      {"v27_stored_size_past_file", 27, victimField(4, [](uint32_t) { return 0xFFFFFFFFu; }), Stage::Read,
       NPK_ERROR_FILE_READ},
      {"stored_size_past_file_uncompressed", 25,
       [](Bytes& p) {
         // Starts again without compression, and both sizes get the same value below. Unequal
         // sizes would give NPK_ERROR_NOT_VALID_ENTITY instead, as in
         // stored_size_differs_from_content_uncompressed.
         p = base(25, 0);
         victimField(4, [](uint32_t) { return 0xFFFFFFF0u; })(p);
         victimField(8, [](uint32_t) { return 0xFFFFFFF0u; })(p);
       },
       Stage::Read, NPK_ERROR_FILE_READ},
      {"inflate_of_garbage", 25,
       [](Bytes& p) {
         // Overwrite the start of the victim's stored bytes with a constant.
         uint32_t at = 0;
         npktest::editTable(p, [&](Bytes& t) { at = npktest::get32(t, npktest::recordAt(t, 1)); });
         // The victim is compressed but not enciphered, so inflate sees these bytes as they are.
         // The low four bits of 0x5C are 12, not the 8 that a zlib header needs for deflate.
         std::fill(p.begin() + at, p.begin() + at + 200, 0x5C);
       },
       Stage::Read, NPK_ERROR_FAIL_TO_DECOMPRESS},
      {"content_size_too_large", 26, victimField(8, [](uint32_t v) { return v + 1; }), Stage::Read,
       NPK_ERROR_FAIL_TO_DECOMPRESS},
      {"content_size_too_small", 26, victimField(8, [](uint32_t v) { return v - 1; }), Stage::Read,
       NPK_ERROR_FAIL_TO_DECOMPRESS},
      {"content_size_beyond_any_inflate", 27, victimField(8, [](uint32_t) { return 0xFFFFFFFFu; }),
       Stage::Read, NPK_ERROR_FAIL_TO_DECOMPRESS},
      {"stored_size_differs_from_content_uncompressed", 25,
       [](Bytes& p) {
         // Uncompressed, so stored and content size must agree; here they become 2008 and 2000.
         p = base(25, NPK_ENTITY_XXTEA);
         victimField(4, [](uint32_t v) { return v + 8; })(p);
       },
       Stage::Read, NPK_ERROR_NOT_VALID_ENTITY},
      {"small_compressed_with_other_stored_size", 27,
       [](Bytes& p) {
         // 100 bytes are below the 256 from which the compress flag takes effect, so they are
         // stored as they are. With a content size of 60 against 100 stored bytes, the read must
         // refuse the entity rather than inflate it or copy part of it.
         p = npktest::build(27, {{"good.png", npktest::spriteLike(3000, 1), 0},
                                 {"victim.png", Bytes(100, 7), NPK_ENTITY_COMPRESS}});
         victimField(8, [](uint32_t) { return 60u; })(p);
       },
       Stage::Read, NPK_ERROR_NOT_VALID_ENTITY},
  };
  return cases;
}

class Corpus : public testing::TestWithParam<size_t> {};

TEST_P(Corpus, GivesItsError) {
  const Damage& c = corpus()[GetParam()];
  Bytes pkg = base(c.version);
  c.damage(pkg);
  npktest::TempDir dir;
  std::string path = dir.write(std::string(c.name) + ".npk", pkg);
  npk_package* p = npk_package_open(path.c_str(), npktest::kKey);
  if (c.stage == Stage::Open) {
    EXPECT_EQ(p, nullptr);
    EXPECT_EQ(g_npkError, c.error) << npk_error_to_str(g_npkError);
    // Reached only if the open wrongly succeeded; the expectations above do not stop the test.
    if (p) npk_package_close(p);
    return;
  }
  ASSERT_NE(p, nullptr) << npk_error_to_str(g_npkError);
  npk_entity* victim = npk_package_get_entity(p, "victim.png");
  ASSERT_NE(victim, nullptr);
  // The reader never writes more than the file holds or a correct content needs, so a buffer of
  // the file's size (at least 4096 bytes) is enough for every case here.
  Bytes out(std::max<size_t>(pkg.size(), 4096), 0);
  EXPECT_EQ(npk_entity_read(victim, out.data()), 0);
  EXPECT_EQ(g_npkError, c.error) << npk_error_to_str(g_npkError);
  // The package stays usable.
  EXPECT_EQ(npktest::readWhole(npk_package_get_entity(p, "good.png")), npktest::spriteLike(3000, 1));
  npk_package_close(p);
}

INSTANTIATE_TEST_SUITE_P(Damaged, Corpus, testing::Range(size_t{0}, corpus().size()),
                         [](const testing::TestParamInfo<size_t>& info) {
                           return std::string(corpus()[info.param].name);
                         });

}  // namespace
