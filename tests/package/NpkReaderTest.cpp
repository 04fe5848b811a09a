// The reader's behaviour at the edges of the format and of its interface.
#include <sys/stat.h>

#include <zlib.h>
#include <algorithm>

#include "tests/package/NpkTestSupport.hpp"

namespace {

using npktest::Bytes;
using npktest::Entry;
using npktest::OpenPackage;
using npktest::TempDir;

// Stored bytes of an entity as they lie in the package.
Bytes storedBytes(const Bytes& pkg, npk_entity* e) {
  // The offset counts from the package's first byte, so `pkg` must be the package alone, not a
  // larger file around it. The result is still compressed or enciphered if the entity is.
  size_t at = npk_entity_get_offset(e);
  return Bytes(pkg.begin() + static_cast<long>(at),
               pkg.begin() + static_cast<long>(at + npk_entity_get_packed_size(e)));
}

// A missing first entity is a plain null, while a failed lookup also sets g_npkError.
TEST(Reader, PackageWithoutEntitiesOpensEmpty) {
  TempDir dir;
  for (int32_t version : {24, 25, 26, 27}) {
    OpenPackage pkg(dir, npktest::build(version, {}));
    ASSERT_TRUE(pkg) << version << ": " << npk_error_to_str(g_npkError);
    EXPECT_EQ(pkg.get()->header.entity_count, 0);
    EXPECT_EQ(npk_package_get_first_entity(pkg.get()), nullptr);
    EXPECT_EQ(npk_package_get_entity(pkg.get(), "a"), nullptr);
    EXPECT_EQ(g_npkError, NPK_ERROR_CANNOT_FIND_ENTITY);
  }
}

// The last length % 8 bytes of an entity stay as stored in version 24 and are mixed from 25 on;
// the same holds for the table, whose last bytes are the end of the last name.
TEST(Reader, TailBytesAreKeptInVersion24AndMixedFromVersion25) {
  TempDir dir;
  // 13 bytes make one whole 8-byte group and a tail of 5, so bytes 8 to 12 show whether the tail
  // was mixed.
  Bytes content = npktest::spriteLike(13, 5);
  for (int32_t version : {24, 25}) {
    Bytes bytes = npktest::build(version, {{"tail.bin", content, NPK_ENTITY_TEA | NPK_ENTITY_TEA_STORED}});
    OpenPackage pkg(dir, bytes);
    ASSERT_TRUE(pkg);
    npk_entity* e = npk_package_get_first_entity(pkg.get());
    Bytes stored = storedBytes(bytes, e);
    bool tailPlain = std::equal(stored.begin() + 8, stored.end(), content.begin() + 8);
    EXPECT_EQ(tailPlain, version == 24) << version;
    // Table: 28 + 8 = 36 bytes, so 4 tail bytes: the last four letters of the name, ".bin".
    bool tableTailPlain = std::equal(bytes.end() - 4, bytes.end(), std::string(".bin").begin());
    // The comparison can count back from the end of the file because the table comes last in these
    // versions.
    EXPECT_EQ(tableTailPlain, version == 24) << version;
    EXPECT_EQ(npktest::readWhole(e), content);
  }
}

// Takes one size on each side of the limit: 255 bytes stay as they are despite the flag, 256 bytes
// go through zlib.
TEST(Reader, CompressedFlagBelow256BytesIsCopiedAsStored) {
  TempDir dir;
  Bytes small = npktest::spriteLike(255, 1);
  Bytes large = npktest::spriteLike(256, 1);
  Bytes bytes =
      npktest::build(25, {{"small", small, NPK_ENTITY_COMPRESS}, {"large", large, NPK_ENTITY_COMPRESS}});
  OpenPackage pkg(dir, bytes);
  ASSERT_TRUE(pkg);
  npk_entity* s = npk_package_get_entity(pkg.get(), "small");
  npk_entity* l = npk_package_get_entity(pkg.get(), "large");
  EXPECT_EQ(npk_entity_get_packed_size(s), 255u);
  EXPECT_EQ(storedBytes(bytes, s), small);
  EXPECT_EQ(npktest::readWhole(s), small);
  // Only a difference is required, since the packed size depends on what zlib makes of the
  // content.
  EXPECT_NE(npk_entity_get_packed_size(l), 256u);
  EXPECT_EQ(npktest::readWhole(l), large);

  // 255 bytes that are no zlib stream at all are still the content.
  npk__writer* w = npk__writer_new(25, npktest::kKey);
  Bytes junk(255, 0xEE);
  // Hands over the stored bytes directly, with 255 as both stored and content size. If the reader
  // tried to inflate them, the read below would fail.
  ASSERT_EQ(npk__writer_add_raw(w, "junk", 4, junk.data(), junk.size(), 255, NPK_ENTITY_COMPRESS, 0), 1);
  unsigned char* buf;
  size_t len;
  ASSERT_EQ(npk__writer_build(w, &buf, &len), 1);
  // Copies the built package into a vector, so `buf` can be released before the reads below.
  OpenPackage raw(dir, Bytes(buf, buf + len));
  free(buf);
  npk__writer_free(w);
  ASSERT_TRUE(raw);
  EXPECT_EQ(npktest::readWhole(npk_package_get_first_entity(raw.get())), junk);
}

// A version 26 table is XXTEA, a version 25 table TEA: the same bytes under the other version
// number do not open.
TEST(Reader, TableCipherFollowsTheVersion) {
  TempDir dir;
  for (int32_t version : {25, 26}) {
    Bytes bytes = npktest::build(version, {{"a.png", npktest::spriteLike(40, 2), 0}});
    OpenPackage good(dir, bytes);
    EXPECT_TRUE(good) << version;
    // Changes only the version field in the header, at byte 4. The table keeps its old
    // encipherment, so the reader undoes it with the wrong cipher and finds no usable records.
    npktest::put32(bytes, 4, version == 25 ? 26 : 25);
    OpenPackage swapped(dir, bytes);
    EXPECT_FALSE(swapped) << version;
  }
}

TEST(Reader, Version27ShorterThanItsTableIsNotReady) {
  TempDir dir;
  Bytes content = npktest::spriteLike(3000, 4);
  Bytes bytes = npktest::build(27, {{"first", content, 0}, {"second", content, NPK_ENTITY_XXTEA}});
  // Header field at byte 16: where the table ends. In version 27 the entity data follows the
  // table, so a partly written file can already be opened.
  size_t tableEnd = npktest::get32(bytes, 16);

  // One byte short of the complete table, the longest file that must still count as not ready.
  Bytes cut(bytes.begin(), bytes.begin() + static_cast<long>(tableEnd - 1));
  OpenPackage notReady(dir, cut);
  EXPECT_FALSE(notReady);
  EXPECT_EQ(g_npkError, NPK_ERROR_PACKAGE_NOT_READY);
  EXPECT_STREQ(npk_error_to_str(g_npkError), "ERROR: Package is not ready.");

  // Cut inside the second entity: the package opens, the first entity is ready, the second not.
  Bytes partial(bytes.begin(), bytes.end() - 100);
  OpenPackage pkg(dir, partial);
  ASSERT_TRUE(pkg);
  npk_entity* first = npk_package_get_entity(pkg.get(), "first");
  npk_entity* second = npk_package_get_entity(pkg.get(), "second");
  EXPECT_EQ(npk_entity_is_ready(first), 1);
  EXPECT_EQ(npk_entity_is_ready(second), 0);
  EXPECT_EQ(npktest::readWhole(first), content);
  Bytes out(content.size());
  // Readiness is only a query; a read of an entity that is not ready fails by itself with a read
  // error.
  EXPECT_EQ(npk_entity_read(second, out.data()), 0);
  EXPECT_EQ(g_npkError, NPK_ERROR_FILE_READ);
}

TEST(Reader, WrongKeyIsRefused) {
  TempDir dir;
  std::vector<Entry> entries = {{"a.png", npktest::spriteLike(500, 1), NPK_ENTITY_COMPRESS},
                                {"b.png", npktest::spriteLike(90, 2), NPK_ENTITY_XXTEA}};
  for (int32_t version : {24, 25, 26}) {
    // Up to version 26 a table deciphered with the wrong key betrays itself by data offsets that
    // do not lie before the table, hence the specific error.
    OpenPackage pkg(dir, npktest::build(version, entries), npktest::kOtherKey);
    EXPECT_FALSE(pkg) << version;
    EXPECT_EQ(g_npkError, NPK_ERROR_INVALID_KEY) << version;
  }
  // From version 27 no offset check applies; this table's garbage names run past its end.
  OpenPackage pkg(dir, npktest::build(27, entries), npktest::kOtherKey);
  EXPECT_FALSE(pkg);
  EXPECT_EQ(g_npkError, NPK_ERROR_NOT_VALID_PACKAGE);
}

TEST(Reader, MissingFileAndMissingKey) {
  EXPECT_EQ(npk_package_open("/nonexistent/dir/challenge", npktest::kKey), nullptr);
  EXPECT_EQ(g_npkError, NPK_ERROR_FILE_NOT_FOUND);
  TempDir dir;
  std::string path = dir.write("pkg", npktest::build(25, {}));
  // The file exists and is valid here, so only the missing key can be the reason for the failure.
  EXPECT_EQ(npk_package_open(path.c_str(), nullptr), nullptr);
  EXPECT_EQ(g_npkError, NPK_ERROR_NEED_KEY);
}

TEST(Reader, LookupIgnoresCaseAndReadsBackslashesAsSlashes) {
  TempDir dir;
  Bytes content = npktest::spriteLike(33, 7);
  OpenPackage pkg(dir, npktest::build(26, {{"UI/Bg6.png", content, 0}}));
  ASSERT_TRUE(pkg);
  for (const char* name : {"UI/Bg6.png", "ui/bg6.PNG", "UI\\Bg6.png", "ui\\BG6.png"}) {
    npk_entity* e = npk_package_get_entity(pkg.get(), name);
    ASSERT_NE(e, nullptr) << name;
    EXPECT_EQ(npktest::readWhole(e), content);
  }
  // The whole path has to match: neither the bare file name nor a name one letter short finds the
  // entity.
  EXPECT_EQ(npk_package_get_entity(pkg.get(), "Bg6.png"), nullptr);
  EXPECT_EQ(npk_package_get_entity(pkg.get(), "UI/Bg6.pn"), nullptr);
  EXPECT_EQ(g_npkError, NPK_ERROR_CANNOT_FIND_ENTITY);
}

TEST(Reader, RequestedNamesOf512BytesAreRefused) {
  TempDir dir;
  // One name on each side of the limit: 511 characters plus the terminator fill 512 bytes, 512
  // characters do not fit.
  std::string n511(511, 'x'), n512(512, 'y');
  OpenPackage pkg(dir, npktest::build(27, {{n511, {1, 2, 3}, 0}, {n512, {4}, 0}}));
  ASSERT_TRUE(pkg);
  EXPECT_NE(npk_package_get_entity(pkg.get(), n511.c_str()), nullptr);
  // The package does hold this name; the lookup refuses the request for its length instead of
  // reporting that nothing was found.
  EXPECT_EQ(npk_package_get_entity(pkg.get(), n512.c_str()), nullptr);
  EXPECT_EQ(g_npkError, NPK_ERROR_NOT_VALID_ENTITY_NAME);
  EXPECT_EQ(npk_package_get_entity(pkg.get(), nullptr), nullptr);
  EXPECT_EQ(g_npkError, NPK_ERROR_NOT_VALID_ENTITY_NAME);
  // Enumeration still yields the long entity.
  npk_entity* second = npk_entity_next(npk_package_get_first_entity(pkg.get()));
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(std::string(npk_entity_get_name(second)), n512);
}

// 256 entities are scanned, 257 go through the buckets; every name gives the same answer.
TEST(Reader, ScanAndBucketsAgree) {
  TempDir dir;
  std::vector<Entry> entries;
  for (int i = 0; i < 257; ++i) {
    // 7919 shares no factor with 1000, so the numbers are distinct but out of order: 0, 919, 838,
    // 757 and so on. The content sizes run from 0 to 18, which includes empty entities and ones
    // shorter than a cipher group.
    entries.push_back({"Sprites/Frame_" + std::to_string(i * 7919 % 1000) + ".png",
                       npktest::spriteLike(static_cast<size_t>(i % 19), static_cast<uint32_t>(i)), 0});
  }
  entries.push_back({"", {9, 9}, 0});  // the empty name, in bucket 1
  // `scanned` gets the largest count that is still searched linearly; `hashed` gets 258, the 257
  // frames and the empty name.
  std::vector<Entry> first256(entries.begin(), entries.begin() + 256);
  OpenPackage scanned(dir, npktest::build(25, first256), npktest::kKey, "scanned");
  OpenPackage hashed(dir, npktest::build(25, entries), npktest::kKey, "hashed");
  ASSERT_TRUE(scanned);
  ASSERT_TRUE(hashed);
  EXPECT_EQ(scanned.get()->use_hash, 0);
  EXPECT_EQ(hashed.get()->use_hash, 1);
  for (size_t i = 0; i < entries.size(); ++i) {
    // Builds the hardest equivalent spelling, for example SPRITES\FRAME_0.PNG for
    // Sprites/Frame_0.png. The bucket must come out the same for both, so hashing has to fold case
    // and slashes just as the comparison does.
    std::string upper = entries[i].name;
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](char c) { return c == '/' ? '\\' : static_cast<char>(toupper(c)); });
    for (const std::string& name : {entries[i].name, upper}) {
      npk_entity* h = npk_package_get_entity(hashed.get(), name.c_str());
      ASSERT_NE(h, nullptr) << name;
      EXPECT_EQ(npktest::readWhole(h), entries[i].content) << name;
      npk_entity* s = npk_package_get_entity(scanned.get(), name.c_str());
      // Indices 256 and 257 exist only in the hashed package, so the scan must miss them.
      if (i < 256) {
        ASSERT_NE(s, nullptr) << name;
        EXPECT_STREQ(npk_entity_get_name(s), npk_entity_get_name(h));
      } else {
        EXPECT_EQ(s, nullptr);
      }
    }
  }
  // The number 1 would first appear at i = 679, well past the last frame, so this name is absent.
  EXPECT_EQ(npk_package_get_entity(hashed.get(), "Sprites/Frame_1.png"), nullptr);
  EXPECT_EQ(g_npkError, NPK_ERROR_CANNOT_FIND_ENTITY);
}

TEST(Reader, DuplicateNamesFindTheFirstAndEnumerateBoth) {
  TempDir dir;
  // Two entities are searched by scan and 300 through the buckets; both ways must prefer the
  // earlier record.
  for (size_t count : {size_t{2}, size_t{300}}) {
    std::vector<Entry> entries = {{"dup.png", {1}, 0}, {"DUP.png", {2}, 0}};
    for (size_t i = 2; i < count; ++i) entries.push_back({"filler" + std::to_string(i), {3}, 0});
    OpenPackage pkg(dir, npktest::build(27, entries));
    ASSERT_TRUE(pkg);
    EXPECT_EQ(npktest::readWhole(npk_package_get_entity(pkg.get(), "dup.png")), Bytes{1}) << count;
    npk_entity* e = npk_package_get_first_entity(pkg.get());
    EXPECT_STREQ(npk_entity_get_name(e), "dup.png");
    EXPECT_STREQ(npk_entity_get_name(npk_entity_next(e)), "DUP.png");
  }
}

TEST(Reader, AddingEntitiesChecksNames) {
  TempDir dir;
  OpenPackage pkg(dir, npktest::build(25, {{"a", {1}, 0}}));
  ASSERT_TRUE(pkg);
  // Allocated with calloc and strdup because the package takes the entity over once it is added.
  auto* dup = static_cast<npk_entity*>(calloc(1, sizeof(npk_entity)));
  dup->name = strdup("A");
  // "A" equals the existing "a" when case is ignored. The refused entity still belongs to the
  // caller, who renames it and tries again.
  EXPECT_EQ(npk_package_add_entity(pkg.get(), dup), NPK_ERROR_SAME_ENTITY_NAME);
  EXPECT_EQ(npk_alloc_copy_string(&dup->name, "b"), 1);
  // Source and destination are the same string here; replacing the destination would destroy the
  // source, so the call has to refuse.
  EXPECT_EQ(npk_alloc_copy_string(&dup->name, dup->name), NPK_ERROR_COPY_STRING_TO_ITSELF);
  EXPECT_EQ(npk_package_add_entity(pkg.get(), dup), 1);  // owned by the package from now on
  EXPECT_EQ(npk_package_get_entity(pkg.get(), "B"), dup);
  EXPECT_EQ(pkg.get()->header.entity_count, 2);
  EXPECT_EQ(npk_package_add_entity(nullptr, dup), NPK_ERROR_PACKAGE_IS_NULL);
  EXPECT_EQ(npk_package_add_entity(pkg.get(), nullptr), NPK_ERROR_ENTITY_IS_NULL);

  // This also ends the life of `dup`, which the package owns by now, so the test does not use it
  // afterwards.
  EXPECT_EQ(npk_package_remove_all_entity(pkg.get()), 1);
  EXPECT_EQ(pkg.get()->header.entity_count, 0);
  EXPECT_EQ(npk_package_get_first_entity(pkg.get()), nullptr);
  EXPECT_EQ(npk_package_get_entity(pkg.get(), "a"), nullptr);
}

// Record of what the callback was told. `stopAt` is compared with the index of the current call,
// counted from 0, so the default of -1 never cancels.
struct ProgressLog {
  int calls = 0;
  int stopAt = -1;  // call index whose answer is 0
  std::vector<std::pair<int64_t, int64_t>> seen;
  std::vector<int> types;
};
// The callback is a plain function and gets null as its `reserved` argument, so it can reach the
// current test's log only through a global.
ProgressLog* g_progress = nullptr;

int progress(void* reserved, int type, const char*, int64_t done, int64_t total) {
  EXPECT_EQ(reserved, nullptr);
  g_progress->types.push_back(type);
  g_progress->seen.emplace_back(done, total);
  // Compares before counting: with stopAt = 0 the first call answers 0 and cancels, and `calls`
  // still ends at 1.
  return g_progress->calls++ == g_progress->stopAt ? 0 : 1;
}

class Progress : public testing::Test {
 protected:
  void SetUp() override { g_progress = &m_log; }
  void TearDown() override {
    // Comes before the pointer is cleared, because a report arriving after that would dereference
    // null.
    npk_disable_callback();
    g_progress = nullptr;
  }
  ProgressLog m_log;
};

TEST_F(Progress, CallbackThatAnswersZeroCancels) {
  TempDir dir;
  Bytes content = npktest::spriteLike(1000, 1);
  std::string path = dir.write("pkg", npktest::build(25, {{"a", content, 0}}));

  // Cancels at the first report, made for the header, so the open must give up before it gets to
  // the table.
  m_log.stopAt = 0;
  npk_enable_callback(progress, 0);
  EXPECT_EQ(npk_package_open(path.c_str(), npktest::kKey), nullptr);
  EXPECT_EQ(g_npkError, NPK_ERROR_CANCELED);
  EXPECT_EQ(m_log.calls, 1);
  EXPECT_EQ(m_log.types[0], NPK_PROGRESS_HEADER);

  npk_disable_callback();
  // Opened with the callback off, so that the cancellation below falls on the entity read and not
  // on the open.
  npk_package* pkg = npk_package_open(path.c_str(), npktest::kKey);
  ASSERT_NE(pkg, nullptr);
  npk_enable_callback(progress, 0);
  // Assigns into the same object, so g_progress stays valid and only the counts start again.
  m_log = ProgressLog{};
  m_log.stopAt = 0;
  Bytes out(content.size(), 0x11);
  EXPECT_EQ(npk_entity_read(npk_package_get_first_entity(pkg), out.data()), 0);
  EXPECT_EQ(g_npkError, NPK_ERROR_CANCELED);
  EXPECT_EQ(out, Bytes(content.size(), 0x11)) << "nothing was read";
  npk_package_close(pkg);
}

TEST_F(Progress, ChunkSizeZeroReportsBeforeAndAfter) {
  TempDir dir;
  Bytes content = npktest::spriteLike(1000, 1);
  std::string path = dir.write("pkg", npktest::build(24, {{"a", content, 0}}));
  npk_enable_callback(progress, 0);
  npk_package* pkg = npk_package_open(path.c_str(), npktest::kKey);
  ASSERT_NE(pkg, nullptr);
  // Header (type 3) and table (type 1), each before and after.
  EXPECT_EQ(m_log.types, (std::vector<int>{3, 3, 1, 1}));
  m_log = ProgressLog{};
  Bytes out(content.size());
  ASSERT_EQ(npk_entity_read(npk_package_get_first_entity(pkg), out.data()), 1);
  // With chunk size 0 the content is read in one piece, so there is a report at 0 and one at the
  // full 1000 bytes.
  EXPECT_EQ(m_log.seen, (std::vector<std::pair<int64_t, int64_t>>{{0, 1000}, {1000, 1000}}));
  EXPECT_EQ(m_log.types, (std::vector<int>{2, 2}));

  m_log = ProgressLog{};
  // Chunks of 300 split 1000 bytes into three full ones and a last one of 100, with a report
  // before the first and after each.
  npk_enable_callback(progress, 300);
  ASSERT_EQ(npk_entity_read(npk_package_get_first_entity(pkg), out.data()), 1);
  EXPECT_EQ(m_log.seen, (std::vector<std::pair<int64_t, int64_t>>{
                            {0, 1000}, {300, 1000}, {600, 1000}, {900, 1000}, {1000, 1000}}));
  EXPECT_EQ(out, content);
  npk_disable_callback();
  // Disabling the callback keeps the chunk size that was set last.
  EXPECT_EQ(g_callbackSize, 300);
  npk_package_close(pkg);
}

// A package inside a larger file, on the caller's descriptor: read at its base, and the
// descriptor stays open after the close.
TEST(Reader, BorrowedDescriptorWithBaseOffset) {
  TempDir dir;
  Bytes content = npktest::spriteLike(777, 3);
  Bytes pkgBytes = npktest::build(26, {{"inner.png", content, NPK_ENTITY_COMPRESS | NPK_ENTITY_XXTEA},
                                       {"plain", content, NPK_ENTITY_TEA}});
  // The package sits between 100 leading and 50 trailing foreign bytes. Reading it correctly
  // requires adding the base to each offset and taking the package's length from the argument
  // rather than from the file.
  Bytes file(100, 0x42);
  file.insert(file.end(), pkgBytes.begin(), pkgBytes.end());
  file.insert(file.end(), 50, 0x43);
  std::string path = dir.write("outer", file);
  int fd = open(path.c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);

  npk_package* pkg =
      npk_package_open_with_fd("outer", fd, 100, static_cast<int64_t>(pkgBytes.size()), npktest::kKey);
  ASSERT_NE(pkg, nullptr) << npk_error_to_str(g_npkError);
  EXPECT_EQ(npktest::readWhole(npk_package_get_entity(pkg, "inner.png")), content);
  npk_entity* plain = npk_package_get_entity(pkg, "plain");
  Bytes part(10);
  // Reads bytes 3 to 12, which begin inside the first 8-byte group and end inside the second. Both
  // groups must be deciphered whole and then cut to the requested range. Despite its name, this
  // entity is enciphered with TEA.
  ASSERT_EQ(npk_entity_read_partial(plain, part.data(), 3, 10), 1);
  EXPECT_TRUE(std::equal(part.begin(), part.end(), content.begin() + 3));
  EXPECT_EQ(npk_entity_is_ready(plain), 1);
  EXPECT_EQ(npk_package_close(pkg), 1);
  // fcntl with F_GETFD returns -1 for a closed descriptor, which makes it a check that changes
  // nothing.
  EXPECT_NE(fcntl(fd, F_GETFD), -1) << "the borrowed descriptor was closed";

  // The length is measured only for a package that is the whole file.
  EXPECT_EQ(npk_package_open_with_fd("outer", fd, 100, 0, npktest::kKey), nullptr);
  EXPECT_EQ(g_npkError, NPK_ERROR_FILE_OPEN);
  EXPECT_NE(fcntl(fd, F_GETFD), -1);
  close(fd);

  std::string whole = dir.write("whole", pkgBytes);
  fd = open(whole.c_str(), O_RDONLY);
  // Base 0 and length 0 together mean the whole file, so measuring is allowed.
  pkg = npk_package_open_with_fd("whole", fd, 0, 0, npktest::kKey);
  ASSERT_NE(pkg, nullptr);
  EXPECT_EQ(npktest::readWhole(npk_package_get_entity(pkg, "plain")), content);
  npk_package_close(pkg);
  EXPECT_NE(fcntl(fd, F_GETFD), -1);
  close(fd);
}

// Without the stored-bytes bit, TEA covers the content before compression and leaves its last
// content size % 8 bytes plain.
TEST(Reader, TeaOverTheContentLeavesItsTailPlain) {
  TempDir dir;
  // 1003 bytes are 125 groups and a tail of 3.
  Bytes content = npktest::spriteLike(1003, 8);
  Bytes bytes = npktest::build(25, {{"t", content, NPK_ENTITY_TEA | NPK_ENTITY_COMPRESS}});
  OpenPackage pkg(dir, bytes);
  ASSERT_TRUE(pkg);
  npk_entity* e = npk_package_get_first_entity(pkg.get());
  Bytes stored = storedBytes(bytes, e);
  Bytes inflated(content.size());
  // uncompress takes the buffer's capacity through `n` and returns the inflated length in it.
  uLongf n = inflated.size();
  ASSERT_EQ(uncompress(inflated.data(), &n, stored.data(), stored.size()), Z_OK);
  // Inflating the stored bytes by hand exposes the layer below: content with its groups enciphered
  // and its last 3 bytes untouched.
  EXPECT_TRUE(std::equal(inflated.end() - 3, inflated.end(), content.end() - 3));
  EXPECT_FALSE(std::equal(inflated.begin(), inflated.begin() + 8, content.begin()));
  EXPECT_EQ(npktest::readWhole(e), content);
}

// A range past the entity's content fails without touching the caller's buffer.
TEST(Reader, PartialReadPastTheContentFails) {
  TempDir dir;
  Bytes content = npktest::spriteLike(20, 8);
  OpenPackage pkg(dir, npktest::build(25, {{"a", content, NPK_ENTITY_XXTEA}, {"b", content, 0}}));
  ASSERT_TRUE(pkg);
  // Covers an enciphered entity and a plain one, as both must check the range before any byte
  // reaches the caller.
  for (const char* name : {"a", "b"}) {
    npk_entity* e = npk_package_get_entity(pkg.get(), name);
    // The first two ranges end at 21, one past the 20 bytes of content. {21, 0} starts past the
    // end and fails even though it asks for nothing. The last two would wrap in 32-bit arithmetic,
    // 0xFFFFFFFF + 2 to 1 and 1 + 0xFFFFFFFF to 0, and so pass a check that simply adds offset and
    // length.
    for (auto [off, len] :
         {std::pair<uint32_t, uint32_t>{0, 21}, {15, 6}, {21, 0}, {0xFFFFFFFFu, 2}, {1, 0xFFFFFFFFu}}) {
      Bytes out(32, 0x77);
      EXPECT_EQ(npk_entity_read_partial(e, out.data(), off, len), 0) << name << " " << off << "+" << len;
      EXPECT_EQ(g_npkError, NPK_ERROR_FILE_READ);
      EXPECT_EQ(out, Bytes(32, 0x77));
    }
    Bytes out(1, 0x77);
    // An empty range exactly at the end is valid: it succeeds and writes nothing.
    EXPECT_EQ(npk_entity_read_partial(e, out.data(), 20, 0), 1);
    EXPECT_EQ(out[0], 0x77);
  }
}

// Both bits of a doubly enciphered entity are undone by partial reads as by whole reads.
TEST(Reader, PartialReadsOfDoublyEncipheredEntitiesEqualTheWholeRead) {
  TempDir dir;
  Bytes content = npktest::spriteLike(45, 9);
  // The two sets differ in whether TEA covers the content or the stored bytes, which decides how
  // the tail is treated. Neither is compressed, as compressed entities cannot be read partially.
  for (uint32_t flags :
       {NPK_ENTITY_TEA | NPK_ENTITY_XXTEA, NPK_ENTITY_TEA | NPK_ENTITY_TEA_STORED | NPK_ENTITY_XXTEA}) {
    OpenPackage pkg(dir, npktest::build(26, {{"d", content, flags}}));
    npk_entity* e = npk_package_get_first_entity(pkg.get());
    Bytes part(11);
    // Bytes 37 to 44 take the last three of the group at 32 to 39 and the whole 5-byte tail, so
    // one read crosses from the group cipher to the tail rule.
    ASSERT_EQ(npk_entity_read_partial(e, part.data(), 37, 8), 1);
    EXPECT_TRUE(std::equal(part.begin(), part.begin() + 8, content.begin() + 37)) << std::hex << flags;
  }
}

TEST(Reader, NullPointers) {
  EXPECT_EQ(npk_package_close(nullptr), 0);
  EXPECT_EQ(g_npkError, NPK_ERROR_PACKAGE_IS_NULL);
  EXPECT_EQ(npk_package_get_entity(nullptr, "a"), nullptr);
  EXPECT_EQ(g_npkError, NPK_ERROR_PACKAGE_IS_NULL);
  EXPECT_EQ(npk_package_get_first_entity(nullptr), nullptr);
  EXPECT_EQ(npk_package_remove_all_entity(nullptr), NPK_ERROR_PACKAGE_IS_NULL);
  // Cleared before each getter: they all report the same error, and a value left by an earlier
  // call would hide one that sets nothing.
  g_npkError = 0;
  EXPECT_EQ(npk_entity_get_size(nullptr), 0u);
  EXPECT_EQ(g_npkError, NPK_ERROR_ENTITY_IS_NULL);
  g_npkError = 0;
  EXPECT_EQ(npk_entity_get_packed_size(nullptr), 0u);
  EXPECT_EQ(g_npkError, NPK_ERROR_ENTITY_IS_NULL);
  g_npkError = 0;
  EXPECT_EQ(npk_entity_get_offset(nullptr), 0u);
  EXPECT_EQ(g_npkError, NPK_ERROR_ENTITY_IS_NULL);
  EXPECT_EQ(npk_entity_get_name(nullptr), nullptr);
  uint32_t flags = 0;
  EXPECT_EQ(npk_entity_get_current_flag(nullptr, &flags), NPK_ERROR_ENTITY_IS_NULL);
  EXPECT_EQ(npk_entity_is_ready(nullptr), 0);
  EXPECT_EQ(npk_entity_next(nullptr), nullptr);
  // `flags` merely serves as a destination that is not null, so the null entity is the only
  // possible cause of failure.
  EXPECT_EQ(npk_entity_read(nullptr, &flags), 0);
  EXPECT_EQ(npk_entity_read_partial(nullptr, &flags, 0, 1), 0);
  EXPECT_EQ(g_npkError, NPK_ERROR_ENTITY_IS_NULL);
}

TEST(Reader, ErrorMessages) {
  // 0 and negative numbers without a message share one fallback text, so the result can be printed
  // whatever the number.
  EXPECT_STREQ(npk_error_to_str(0), "ERROR: Unrecognized error number.");
  EXPECT_STREQ(npk_error_to_str(-255), "ERROR: Unrecognized error number.");
  EXPECT_STREQ(npk_error_to_str(-16), "ERROR: Unrecognized error number.");
  EXPECT_STREQ(npk_error_to_str(1), "SUCCESS");
  EXPECT_STREQ(npk_error_to_str(-50), "ERROR: Invalid tea key.");
  EXPECT_STREQ(npk_error_to_str(-43), "ERROR: Cannot read compressed entity partially.");
  EXPECT_STREQ(npk_error_to_str(-200), "ERROR: Canceled by user input.");
  // Stores the code in g_npkError and returns it, so a caller can record and return an error in
  // one expression.
  EXPECT_EQ(npk_error(-30), -30);
  EXPECT_EQ(g_npkError, -30);
}

TEST(Reader, Utilities) {
  int32_t seconds = 0;
  // One day after the Unix epoch plus 9999999 ticks of 100 ns, one tick short of the next second.
  // The result stays 86400, so the fraction is dropped and not rounded.
  EXPECT_EQ(npk_filetime_to_unixtime(116444736000000000ULL + 86400ULL * 10000000ULL + 9999999ULL, &seconds),
            1);
  EXPECT_EQ(seconds, 86400);
  EXPECT_EQ(npk_filetime_to_unixtime(npk__unixtime_to_filetime(1700000000), &seconds), 1);
  EXPECT_EQ(seconds, 1700000000);
  char* s = nullptr;
  // Fails without needing a destination string; the next call shows that a null destination
  // pointer is a valid start. The copy belongs to the caller, who frees it.
  EXPECT_EQ(npk_alloc_copy_string(&s, nullptr), NPK_ERROR_SOURCE_STRING_IS_NULL);
  EXPECT_EQ(npk_alloc_copy_string(&s, "abc"), 1);
  EXPECT_STREQ(s, "abc");
  free(s);
  npk_enable_criticalsection();
  EXPECT_EQ(g_useCriticalSection, 1);
  npk_disable_criticalsection();
  EXPECT_EQ(g_useCriticalSection, 0);
}

// File hooks replace the system's calls (these forward to them, so installing them for good, as
// the library does, changes nothing for the other tests).
int g_hookCalls[4];
int hookOpen(const char* path, const char* mode) {
  ++g_hookCalls[0];
  // The library asks for read and write access, but a read-only descriptor is enough for the
  // reader.
  EXPECT_STREQ(mode, "rb+");
  return open(path, O_RDONLY);
}
int hookClose(int h) {
  return ++g_hookCalls[1], close(h);
}
size_t hookRead(void* buf, size_t size, size_t count, int h) {
  ++g_hookCalls[2];
  EXPECT_EQ(size, 1u);
  ssize_t n = read(h, buf, count);
  // The result is an unsigned count of elements, here of single bytes. A -1 from read must become
  // 0, or it would turn into a huge count.
  return n < 0 ? 0 : static_cast<size_t>(n);
}
int64_t hookSeek(int h, int64_t off, int whence) {
  return ++g_hookCalls[3], lseek(h, off, whence);
}
size_t hookWrite(const void*, size_t, size_t, int) {
  // Reading a package must not write, so any call here fails the test; the 0 says that nothing was
  // written.
  ADD_FAILURE() << "write hook called";
  return 0;
}

TEST(Reader, FileHooksAreUsed) {
  TempDir dir;
  Bytes content = npktest::spriteLike(600, 3);
  std::string path = dir.write("pkg", npktest::build(27, {{"a", content, NPK_ENTITY_COMPRESS}}));
  npk_io_open_func(hookOpen);
  npk_io_close_func(hookClose);
  npk_io_read_func(hookRead);
  npk_io_seek_func(hookSeek);
  npk_io_write_func(hookWrite);
  // The sum is 5 only if each of the five setters has turned its switch on.
  EXPECT_EQ(__use_open + __use_close + __use_read + __use_seek + __use_write, 5);
  npk_package* pkg = npk_package_open(path.c_str(), npktest::kKey);
  ASSERT_NE(pkg, nullptr);
  EXPECT_EQ(npktest::readWhole(npk_package_get_first_entity(pkg)), content);
  npk_package_close(pkg);
  EXPECT_EQ(g_hookCalls[0], 1);
  EXPECT_EQ(g_hookCalls[1], 1);
  // At least one read each for the header, the table and the entity. Reads and seeks have lower
  // bounds only, so the reader may split them further.
  EXPECT_GE(g_hookCalls[2], 3);
  EXPECT_GE(g_hookCalls[3], 2);
}

// When the temporary buffer of a compressed entity cannot be allocated, the read fails with -100
// and writes nothing. The process limits its address space so that the allocation fails.
TEST(ReaderDeathTest, CompressedReadWithoutMemoryFails) {
#ifdef NPK_TEST_UNDER_ASAN
  GTEST_SKIP() << "the address sanitizer reserves more address space than the limit allows";
#else
  if (!npktest::addressSpaceLimitHolds())
    GTEST_SKIP() << "address-space limits do not hold here (an emulator)";
  TempDir dir;
  Bytes bytes = npktest::build(27, {{"big", npktest::spriteLike(4096, 1), NPK_ENTITY_COMPRESS}});
  // 1 GiB of stored bytes, four times the 256 MiB the child process may address, so the temporary
  // buffer cannot be had.
  const uint32_t stored = 1u << 30;
  npktest::editTable(bytes, [&](Bytes& table) {
    // The first record starts at byte 0 of the table, so 4 and 8 are its stored size and content
    // size.
    npktest::put32(table, 4, stored);
    npktest::put32(table, 8, 1u << 31);
  });
  std::string path = dir.write("pkg", bytes);
  uint32_t offset;
  {
    OpenPackage pkg(dir, bytes);
    ASSERT_TRUE(pkg);
    // The scope closes this package before the file is stretched; only the offset of the data is
    // kept.
    offset = npk_entity_get_offset(npk_package_get_first_entity(pkg.get()));
  }
  // The file must reach offset + stored, or the read would fail for missing bytes before it came
  // to the allocation.
  ASSERT_EQ(truncate(path.c_str(), static_cast<off_t>(offset) + stored), 0);  // sparse: the bytes "are there"
  // The statement runs in a child process, so the memory limit disappears with it. The package is
  // opened before the limit is set, which leaves the read as the only step under test. The exit
  // code tells what went wrong: 10 the open, 11 the limit, 13 a touched buffer, 14 a wrong result
  // or error.
  EXPECT_EXIT(
      {
        npk_package* pkg = npk_package_open(path.c_str(), npktest::kKey);
        if (!pkg) _exit(10);
        if (!npktest::limitAddressSpace(256u << 20)) _exit(11);
        unsigned char out[64];
        memset(out, 0x33, sizeof out);
        int ok = npk_entity_read(npk_package_get_first_entity(pkg), out);
        for (unsigned char b : out) {
          if (b != 0x33) _exit(13);
        }
        _exit(ok == 0 && g_npkError == NPK_ERROR_NOT_ENOUGH_MEMORY ? 0 : 14);
      },
      testing::ExitedWithCode(0), "");
#endif
}

}  // namespace
