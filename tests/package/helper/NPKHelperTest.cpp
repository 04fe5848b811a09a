// NPKHelper against real packages in a temporary writable folder, with the engine's file lookup,
// image decoding and texture cache.
#include "package/NPKHelper.hpp"

#include <mutex>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#pragma GCC diagnostic pop

#include "engine/base/Log.hpp"
#include "engine/graphics/Texture2D.hpp"
#include "engine/graphics/TextureCache.hpp"
#include "engine/platform/FileUtils.hpp"
#include "tests/package/NpkTestSupport.hpp"

namespace {

using npktest::Bytes;

// The fixture points the engine's resource root at files that resolve but hold no picture, and its
// writable path at a folder where a test puts the package named challenge. An open hook counts
// package opens and a log sink collects messages; with these the tests tell a cache hit, a lookup
// that stopped early and a failed read apart. Paths, cache and sink belong to the whole process,
// so SetUp saves or clears them and TearDown puts them back. The last test makes its check in a
// child process.
void appendPng(void* context, void* data, int size) {
  auto* out = static_cast<Bytes*>(context);
  out->insert(out->end(), static_cast<unsigned char*>(data), static_cast<unsigned char*>(data) + size);
}

// A width x height RGBA picture in PNG form.
Bytes png(int width, int height, unsigned char shade) {
  std::vector<unsigned char> pixels(static_cast<size_t>(width * height * 4), shade);
  Bytes out;
  stbi_write_png_to_func(appendPng, &out, width, height, 4, pixels.data(), width * 4);
  return out;
}

// Counts the package opens (the hook forwards to the system's open).
int g_opens = 0;
// Counts before opening, so a failed attempt counts as well. The mode argument is ignored and the
// file is opened for reading only.
int countingOpen(const char* path, const char*) {
  ++g_opens;
  return open(path, O_RDONLY);
}

class NPKHelperTest : public testing::Test {
 protected:
  void SetUp() override {
    // The hook belongs to the process and outlives the fixture, so it is set once and SetUp resets
    // just the counter.
    static std::once_flag hook;
    std::call_once(hook, [] { npk_io_open_func(countingOpen); });
    engine::FileUtils* fu = engine::FileUtils::getInstance();
    // Saved before the first assertion: TearDown runs even when SetUp fails, and would otherwise
    // restore empty paths.
    m_oldRoot = fu->getDefaultResourceRootPath();
    m_oldSearch = fu->getSearchPaths();
    m_oldWritable = fu->getWritablePath();
    ASSERT_TRUE(fu->createDirectories(m_assets.path() + "/UI"));
    ASSERT_TRUE(fu->createDirectories(m_assets.path() + "/Other"));
    // The asset files exist (so the names resolve) but hold no picture: textures must come from
    // the package.
    m_assets.write("UI/bg6.png", Bytes{'n', 'o', 't'});
    m_assets.write("Other/bg6.png", Bytes{'n', 'o', 't'});
    m_assets.write("UI/missing.png", Bytes{'n', 'o', 't'});
    m_assets.write("UI/garbage.png", Bytes{'n', 'o', 't'});
    m_assets.write("UI/broken.png", Bytes{'n', 'o', 't'});
    fu->setDefaultResourceRootPath(m_assets.path());
    fu->setSearchPaths({""});
    fu->setWritablePath(m_writable.path());
    engine::TextureCache::getInstance()->removeAllTextures();
    // The sink captures this fixture, so TearDown has to remove it before the object goes.
    engine::setLogSink(
        [this](engine::LogPriority, const std::string&, const std::string& text) { m_log.push_back(text); });
    g_opens = 0;
  }
  void TearDown() override {
    engine::setLogSink({});
    engine::TextureCache::getInstance()->removeAllTextures();
    engine::FileUtils* fu = engine::FileUtils::getInstance();
    fu->setDefaultResourceRootPath(m_oldRoot);
    fu->setSearchPaths(m_oldSearch);
    fu->setWritablePath(m_oldWritable);
  }
  // Uses the file name and key under which AddImage looks for its package; npktest::build alone
  // would take the test key.
  void writePackage(const std::vector<npktest::Entry>& entries, int32_t version = 27) {
    m_writable.write("challenge", npktest::build(version, entries, g_npkKeyAry));
  }
  std::string full(const std::string& name) {
    return engine::FileUtils::getInstance()->fullPathForFilename(name);
  }

  npktest::TempDir m_assets;
  npktest::TempDir m_writable;
  std::vector<std::string> m_log;
  std::string m_oldRoot, m_oldWritable;
  std::vector<std::string> m_oldSearch;
};

TEST_F(NPKHelperTest, AddsThePackagedImageUnderItsFullPathAndReturnsItFromTheCacheAfterwards) {
  const Bytes picture = png(3, 2, 200);
  writePackage({{"bg6.png", picture, NPK_ENTITY_COMPRESS | NPK_ENTITY_XXTEA}});
  engine::Texture2D* texture = NPKHelper::AddImage("UI/bg6.png");
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->getPixelsWide(), 3);
  EXPECT_EQ(texture->getPixelsHigh(), 2);
  EXPECT_EQ(engine::TextureCache::getInstance()->getTextureForKey(full("UI/bg6.png")), texture);
  EXPECT_EQ(g_opens, 1);
  // The second call finds the cached texture and opens nothing, even without the package.
  unlink(m_writable.file("challenge").c_str());
  EXPECT_EQ(NPKHelper::AddImage("UI/bg6.png"), texture);
  EXPECT_EQ(g_opens, 1);
  EXPECT_TRUE(m_log.empty());
}

TEST_F(NPKHelperTest, APackagedPictureDroppedByTheRendererIsReadFromThePackageAgain) {
  writePackage({{"bg6.png", png(3, 2, 200), NPK_ENTITY_COMPRESS | NPK_ENTITY_XXTEA}});
  engine::Texture2D* texture = NPKHelper::AddImage("UI/bg6.png");
  ASSERT_NE(texture, nullptr);
  // Read while the pixels are still held, to compare with the value decoded again after
  // releasePixels. That second getPixel opens the package, which makes two opens in all.
  const engine::Color4B pixel = texture->getPixel(2, 1);
  ASSERT_TRUE(texture->hasPixelSource());
  texture->releasePixels();
  EXPECT_FALSE(texture->holdsPixels());
  EXPECT_EQ(texture->getPixel(2, 1), pixel);
  EXPECT_EQ(g_opens, 2);
  EXPECT_TRUE(m_log.empty());
}

TEST_F(NPKHelperTest, UnresolvablePathOpensNothing) {
  // The entity is in the package, but no asset file has this name. AddImage needs the path to
  // resolve first and so does not reach the package.
  writePackage({{"nowhere.png", png(1, 1, 1), 0}});
  EXPECT_EQ(NPKHelper::AddImage("UI/nowhere.png"), nullptr);
  EXPECT_EQ(g_opens, 0);
  EXPECT_TRUE(m_log.empty());
}

TEST_F(NPKHelperTest, SameFileNameInTwoFoldersReadsTheSameEntity) {
  writePackage({{"bg6.png", png(4, 4, 9), NPK_ENTITY_TEA | NPK_ENTITY_TEA_STORED}});
  engine::Texture2D* a = NPKHelper::AddImage("UI/bg6.png");
  engine::Texture2D* b = NPKHelper::AddImage("Other/bg6.png");
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b) << "two full paths, two cache entries";
  EXPECT_EQ(a->getPixelsWide(), b->getPixelsWide());
  // ReadEntity reduces both a full path and a relative one with a backslash to bg6.png. The
  // buffers belong to the caller, who releases them with free.
  NPKHelper::Bytes one = NPKHelper::ReadEntity(full("UI/bg6.png"), m_writable.file("challenge"), g_npkKeyAry);
  NPKHelper::Bytes two = NPKHelper::ReadEntity("Other\\bg6.png", m_writable.file("challenge"), g_npkKeyAry);
  ASSERT_NE(one.first, nullptr);
  ASSERT_NE(two.first, nullptr);
  EXPECT_EQ(Bytes(one.first, one.first + one.second), Bytes(two.first, two.first + two.second));
  free(one.first);
  free(two.first);
}

TEST_F(NPKHelperTest, WithoutThePackageEveryImageIsNullAndNothingIsLogged) {
  EXPECT_EQ(NPKHelper::AddImage("UI/bg6.png"), nullptr);
  EXPECT_EQ(NPKHelper::AddImage("Other/bg6.png"), nullptr);
  EXPECT_EQ(engine::TextureCache::getInstance()->getTextureCount(), 0u);
  EXPECT_TRUE(m_log.empty());
}

TEST_F(NPKHelperTest, UndecodableBytesGiveNullAndAddNoTexture) {
  // The 300 bytes are read back without trouble; it is the image decoder that rejects them.
  writePackage({{"garbage.png", Bytes(300, 0x42), NPK_ENTITY_COMPRESS}});
  EXPECT_EQ(NPKHelper::AddImage("UI/garbage.png"), nullptr);
  EXPECT_EQ(engine::TextureCache::getInstance()->getTextureForKey(full("UI/garbage.png")), nullptr);
  EXPECT_EQ(engine::TextureCache::getInstance()->getTextureCount(), 0u);
  // The bytes were read and handed back (ASan's leak check sees that they were freed).
  for (const std::string& line : m_log) EXPECT_EQ(line.find("package "), std::string::npos) << line;
}

TEST_F(NPKHelperTest, MissingEntityAndFailedReadAreLogged) {
  // broken.png is added last, so its stored bytes end the package and the damage below leaves
  // bg6.png readable, as the final check shows.
  Bytes pkg = npktest::build(
      27, {{"bg6.png", png(2, 2, 3), 0}, {"broken.png", npktest::spriteLike(3000, 1), NPK_ENTITY_COMPRESS}},
      g_npkKeyAry);
  std::fill(pkg.end() - 20, pkg.end(), 0);  // damages the end of broken.png's zlib stream
  m_writable.write("challenge", pkg);
  // missing.png exists as an asset, so its name resolves and the failure comes from the lookup in
  // the package.
  EXPECT_EQ(NPKHelper::AddImage("UI/missing.png"), nullptr);
  EXPECT_EQ(NPKHelper::AddImage("UI/broken.png"), nullptr);
  EXPECT_EQ(m_log, (std::vector<std::string>{"package not find entity,missing.png",
                                             "package read entity fail,broken.png"}));
  EXPECT_NE(NPKHelper::AddImage("UI/bg6.png"), nullptr);
}

TEST_F(NPKHelperTest, ReadEntityRealRefusesMissingArguments) {
  writePackage({{"a.png", {1, 2, 3}, 0}});
  const std::string pkg = m_writable.file("challenge");
  // A null key, an empty package path and an empty entity name are each refused before the file is
  // opened, hence no opens counted.
  EXPECT_EQ(NPKHelper::ReadEntityReal(pkg, nullptr, "a.png"), NPKHelper::Bytes(nullptr, 0));
  EXPECT_EQ(NPKHelper::ReadEntityReal("", g_npkKeyAry, "a.png"), NPKHelper::Bytes(nullptr, 0));
  EXPECT_EQ(NPKHelper::ReadEntityReal(pkg, g_npkKeyAry, ""), NPKHelper::Bytes(nullptr, 0));
  EXPECT_EQ(g_opens, 0);
  EXPECT_EQ(NPKHelper::ReadEntityReal(pkg, npktest::kOtherKey, "a.png"), NPKHelper::Bytes(nullptr, 0));
  EXPECT_TRUE(m_log.empty()) << "a package that does not open is not logged";
  // Lookup ignores case: A.PNG finds a.png.
  NPKHelper::Bytes got = NPKHelper::ReadEntityReal(pkg, g_npkKeyAry, "A.PNG");
  ASSERT_NE(got.first, nullptr);
  EXPECT_EQ(Bytes(got.first, got.first + got.second), (Bytes{1, 2, 3}));
  free(got.first);
}

// A content size that the stored bytes cannot yield gets no buffer: the read fails as a read.
TEST_F(NPKHelperTest, ImpossibleContentSizeIsRefusedBeforeAllocating) {
  Bytes pkg = npktest::build(27, {{"big.png", png(30, 30, 5), NPK_ENTITY_COMPRESS}}, g_npkKeyAry);
  // Offset 8 of the first record holds the content size. 0xFFFFFFF0 is nearly 4 GiB, while deflate
  // yields at most about 1032 bytes for each stored byte, so this small picture cannot reach it.
  npktest::editTable(
      pkg, [](Bytes& t) { npktest::put32(t, 8, 0xFFFFFFF0u); }, g_npkKeyAry);
  m_writable.write("challenge", pkg);
  EXPECT_EQ(NPKHelper::ReadEntityReal(m_writable.file("challenge"), g_npkKeyAry, "big.png"),
            NPKHelper::Bytes(nullptr, 0));
  EXPECT_EQ(m_log, (std::vector<std::string>{"package read entity fail,big.png"}));
}

struct NameCase {
  const char* path;
  const char* name;
};

TEST(NPKHelperName, EntityNameIsThePartAfterTheLastSeparator) {
  const NameCase cases[] = {{"UI/bg6.png", "bg6.png"},
                            {"UI\\bg6.png", "bg6.png"},
                            {"a/b\\c.png", "c.png"},
                            {"a\\b/c.png", "c.png"},
                            {"bg6.png", "bg6.png"},
                            {"", ""},
                            {"UI/", ""},
                            {"UI\\", ""},
                            {"/abs/path/x.png", "x.png"}};
  for (const NameCase& c : cases)
    EXPECT_EQ(NPKHelper::GetEntityNameFromFileFullPath(c.path), c.name) << c.path;
}

#ifndef NPK_TEST_UNDER_ASAN
int g_closes = 0;
int countingClose(int h) {
  return ++g_closes, close(h);
}
#endif

// When the content buffer cannot be allocated, ReadEntityReal gives null and 0 and closes the
// package. The process limits its address space so that the allocation fails.
TEST_F(NPKHelperTest, ReadEntityRealWithoutMemoryClosesThePackage) {
#ifdef NPK_TEST_UNDER_ASAN
  GTEST_SKIP() << "the address sanitizer reserves more address space than the limit allows";
#else
  if (!npktest::addressSpaceLimitHolds())
    GTEST_SKIP() << "address-space limits do not hold here (an emulator)";
  Bytes pkg =
      npktest::build(27, {{"big.png", npktest::spriteLike(4096, 1), NPK_ENTITY_COMPRESS}}, g_npkKeyAry);
  // 1 MiB stored against 1 GiB of content is a ratio of 1024, below deflate's limit of about 1032.
  // The sizes are therefore plausible, unlike those of
  // ImpossibleContentSizeIsRefusedBeforeAllocating, and the read gets as far as allocating.
  const uint32_t stored = 1u << 20;
  npktest::editTable(
      pkg,
      [&](Bytes& t) {
        npktest::put32(t, 4, stored);
        npktest::put32(t, 8, 1u << 30);
      },
      g_npkKeyAry);
  const std::string path = m_writable.write("challenge", pkg);
  // Extends the file with zeros by the claimed stored size, so the entity's range lies inside the
  // file.
  ASSERT_EQ(truncate(path.c_str(), static_cast<off_t>(pkg.size()) + stored), 0);
  // The child keeps the close hook and the memory limit out of the other tests. 256 MiB of
  // headroom leaves room for the package but not for 1 GiB. Exit code 11 means that the limit
  // could not be set; 13 means a wrong result or a close count other than one.
  EXPECT_EXIT(
      {
        npk_io_close_func(countingClose);
        if (!npktest::limitAddressSpace(256u << 20)) _exit(11);
        NPKHelper::Bytes got = NPKHelper::ReadEntityReal(path, g_npkKeyAry, "big.png");
        _exit(got.first == nullptr && got.second == 0 && g_closes == 1 ? 0 : 13);
      },
      testing::ExitedWithCode(0), "");
#endif
}
}  // namespace
