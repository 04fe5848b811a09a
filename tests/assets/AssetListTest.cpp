// Walks app/AssetList.h over the build's asset folder: every file the game loads is there and is
// what the code expects of it (pictures decode, sheets hold their frames on the packaged
// textures, skeletons hold their animations and slots, the package holds every packaged picture
// under the build's key, the sounds play).
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Log.hpp"
#include "engine/data/PlistReader.hpp"
#include "engine/graphics/Image.hpp"
#include "engine/graphics/SpriteFrame.hpp"
#include "engine/graphics/SpriteFrameCache.hpp"
#include "engine/graphics/Texture2D.hpp"
#include "engine/graphics/TextureCache.hpp"
#include "engine/platform/FileUtils.hpp"
#include "engine/sdlaudio/SdlAudioEngine.hpp"
#include "engine/skeleton/SkeletonAnimation.hpp"
#include "package/NPKHelper.hpp"
#include "package/npk.h"
#include "package/npk_key.h"
#include "shell/AssetList.h"
#include "tests/engine/scene/SceneFixture.hpp"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wunused-value"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmisleading-indentation"
#include <stb_vorbis.h>
#pragma GCC diagnostic pop

namespace {

namespace fs = std::filesystem;

// Gives the direct path of an asset for code that opens files itself (streams, the package reader,
// file copies) and so does not go through the FileUtils search paths.
std::string builtAsset(const std::string& name) {
  return std::string(ZL_BUILD_ASSETS) + "/" + name;
}

// Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole name is kept.
// "ROLE/obstacles.png" gives "obstacles.png".
std::string bareName(const std::string& path) {
  return path.substr(path.find_last_of('/') + 1);
}

// A file that cannot be opened gives an empty vector rather than an error; the callers notice
// through their size, frame-count or length checks.
std::vector<std::uint8_t> readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every file name the list holds.
std::vector<std::string> everyListedFile() {
  std::vector<std::string> names(AssetList::kPackagedPictures.begin(), AssetList::kPackagedPictures.end());
  for (const auto& sheet : AssetList::kSheets) names.insert(names.end(), {sheet.plist, sheet.texture});
  for (const auto& s : AssetList::kSkeletons) names.insert(names.end(), {s.json, s.atlas, s.page});
  names.insert(names.end(), AssetList::kLayouts.begin(), AssetList::kLayouts.end());
  names.insert(names.end(), AssetList::kLogos.begin(), AssetList::kLogos.end());
  names.insert(names.end(), AssetList::kEffects.begin(), AssetList::kEffects.end());
  names.insert(names.end(), {AssetList::kMusic, AssetList::kBurstParticles, AssetList::kBurstPicture,
                             AssetList::kFont, AssetList::kVideo, AssetList::kPackage});
  return names;
}

// The build's asset folder as the asset root, a fresh writable folder, caches emptied, warnings
// and errors of the log kept.
class AssetListTest : public engine::test::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    // The process id and the test's name keep test processes that run side by side out of each
    // other's writable folder.
    m_writable =
        fs::temp_directory_path() / ("zl-assets-" + std::to_string(::getpid()) + "-" +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Process ids are reused, so a run that was cut short may have left a folder of this name; a
    // stale package in it would change what the test loads.
    fs::remove_all(m_writable);
    fs::create_directories(m_writable);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setDefaultResourceRootPath(ZL_BUILD_ASSETS);
    files->setSearchPaths({""});
    files->setWritablePath(m_writable.string() + "/");
    // The sink may be called from threads other than the test's, so m_lines is touched only under
    // the mutex. It captures this and therefore must not outlive the fixture.
    engine::setLogSink([this](engine::LogPriority priority, const std::string& tag, const std::string& text) {
      if (priority < engine::LogPriority::WARN) return;
      std::lock_guard<std::mutex> lock(m_mutex);
      m_lines.push_back(tag + ": " + text);
    });
  }
  void TearDown() override {
    // The sink goes first: it points at this fixture, and the clean-up below may still log.
    engine::setLogSink({});
    // The caches are shared by the whole process. Frames, textures or skeleton data left in them
    // would let the next test find things it never loaded.
    engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
    engine::TextureCache::getInstance()->removeAllTextures();
    engine::SkeletonAnimation::purgeDataCache();
    fs::remove_all(m_writable);
    SceneFixture::TearDown();
  }

  // The launch's copy of the package into the writable folder.
  void copyPackage() {
    // The copy is named "challenge" whatever the packaged file is called. A test that does not
    // call this runs without a package, because SetUp starts with an empty writable folder.
    fs::copy_file(builtAsset(AssetList::kPackage), m_writable / "challenge",
                  fs::copy_options::overwrite_existing);
  }

  // The main scene's loading: the packaged pictures through the package, then the sheets.
  void loadTexturesAndSheets() {
    // The pictures come before the sheets, so that each sheet finds its texture already in the
    // cache and binds to that one.
    for (const char* picture : AssetList::kPackagedPictures) NPKHelper::AddImage(picture);
    for (const auto& sheet : AssetList::kSheets) {
      EXPECT_TRUE(
          engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet.plist, sheet.texture))
          << sheet.plist;
    }
  }

  // Returns a copy made under the lock, so a test can loop over it while the sink goes on adding
  // lines.
  std::vector<std::string> lines() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_lines;
  }

  fs::path m_writable;
  std::mutex m_mutex;
  std::vector<std::string> m_lines;
};

TEST_F(AssetListTest, EveryListedFileIsInTheAssetFolder) {
  for (const std::string& name : everyListedFile()) {
    EXPECT_FALSE(engine::FileUtils::getInstance()->fullPathForFilename(name).empty()) << name;
  }
}

// Entries in the package are looked up by bare file name, so two pictures with the same name in
// different folders could not be told apart. insert(...).second is false for the repeated name,
// and the message gives the second path.
TEST_F(AssetListTest, EveryPackagedPictureHasADistinctFileName) {
  std::set<std::string> names;
  for (const char* picture : AssetList::kPackagedPictures)
    EXPECT_TRUE(names.insert(bareName(picture)).second) << picture;
}

TEST_F(AssetListTest, ThePackageHoldsEveryPackagedPictureUnderTheBuildsKeyAndACheckerLiesAtItsPath) {
  // Opens the built package directly with the key compiled into the tests, without NPKHelper, so a
  // mismatch between key and package shows up here and not as a missing picture later.
  npk_package* package = npk_package_open(builtAsset(AssetList::kPackage).c_str(), g_npkKeyAry);
  ASSERT_NE(package, nullptr) << npk_error_to_str(g_npkError);
  for (const char* picture : AssetList::kPackagedPictures) {
    SCOPED_TRACE(picture);
    npk_entity* entity = npk_package_get_entity(package, bareName(picture).c_str());
    ASSERT_NE(entity, nullptr);
    // npk_entity_read fills a buffer the caller provides, so it has to be sized from the entity
    // first.
    std::vector<unsigned char> bytes(npk_entity_get_size(entity));
    ASSERT_EQ(npk_entity_read(entity, bytes.data()), 1) << npk_error_to_str(g_npkError);
    engine::Image* real = engine::Image::create();
    ASSERT_TRUE(real->initWithImageData(bytes.data(), bytes.size()));
    engine::Image* checker = engine::Image::create();
    ASSERT_TRUE(checker->initWithImageFile(picture));
    // The same size, so sheets and atlases cut their frames from either; other pixels.
    EXPECT_EQ(real->getWidth(), checker->getWidth());
    EXPECT_EQ(real->getHeight(), checker->getHeight());
    // Compares the whole decoded buffers; a single differing byte, or a differing length, is
    // enough to count as another picture.
    EXPECT_NE(std::vector<unsigned char>(real->getData(), real->getData() + real->getDataLen()),
              std::vector<unsigned char>(checker->getData(), checker->getData() + checker->getDataLen()));
  }
  npk_package_close(package);
}

TEST_F(AssetListTest, PlainPicturesDecode) {
  std::vector<std::string> pictures(AssetList::kLogos.begin(), AssetList::kLogos.end());
  pictures.push_back(AssetList::kBurstPicture);
  for (const std::string& picture : pictures) {
    engine::Image* image = engine::Image::create();
    EXPECT_TRUE(image->initWithImageFile(picture)) << picture;
  }
}

TEST_F(AssetListTest, SheetsBindToThePackagedTexturesAndHoldTheFramesTheCodeNames) {
  copyPackage();
  loadTexturesAndSheets();
  auto* frames = engine::SpriteFrameCache::getInstance();
  for (const auto& named : AssetList::kCodeFrames) {
    engine::SpriteFrame* frame = frames->getSpriteFrameByName(named.frame);
    ASSERT_NE(frame, nullptr) << named.frame;
    // A null sheet means the list does not tie the frame to a particular sheet, so being in the
    // cache is all that is asked of it.
    if (named.sheet == nullptr) continue;
    // The frame is cut from its own sheet's texture, the one the package put in the cache.
    std::string texture = named.sheet;
    // Swaps the last five characters, "plist", for "png": "a.plist" has 7 characters, so the
    // replacement starts at index 2 and gives "a.png". A sheet name with another ending would come
    // out wrong.
    texture.replace(texture.size() - 5, 5, "png");
    const std::string fullPath = engine::FileUtils::getInstance()->fullPathForFilename(texture);
    // The cache is keyed by full path, and the comparison is by pointer: an equal picture loaded a
    // second time as another texture would fail.
    EXPECT_EQ(frame->getTexture(), engine::TextureCache::getInstance()->getTextureForKey(fullPath))
        << named.frame;
  }
  // Only warnings and errors are kept, so a line that speaks of the package here means that
  // loading through it had trouble.
  for (const std::string& line : lines()) EXPECT_EQ(line.find("package"), std::string::npos) << line;
}

// copyPackage is left out on purpose. The textures then come from the asset folder, and the frames
// and skeletons must load from them just the same.
TEST_F(AssetListTest, WithoutThePackageTheCheckersStandInAndEveryFrameStillLoads) {
  loadTexturesAndSheets();
  auto* frames = engine::SpriteFrameCache::getInstance();
  for (const auto& named : AssetList::kCodeFrames)
    EXPECT_NE(frames->getSpriteFrameByName(named.frame), nullptr) << named.frame;
  for (const auto& s : AssetList::kSkeletons) {
    EXPECT_NE(engine::SkeletonAnimation::createWithJsonFile(s.json, s.atlas, 1.0f), nullptr) << s.json;
  }
}

TEST_F(AssetListTest, HeadsFitTheirFramesAndTheObstacleIsOneFlatColour) {
  copyPackage();
  loadTexturesAndSheets();
  auto* frames = engine::SpriteFrameCache::getInstance();
  for (int id = 0; id < AssetList::kHeadCount; ++id) {
    engine::SpriteFrame* head = frames->getSpriteFrameByName("ROLE/ROLE" + std::to_string(id) + ".png");
    ASSERT_NE(head, nullptr);
    // Square, and centred on the point it spins about: trimming keeps the offset small.
    EXPECT_EQ(head->getOriginalSize().width, head->getOriginalSize().height) << id;
    // Only the horizontal offset is limited, to less than 12 either way; a larger one would make
    // the head wobble as it spins.
    EXPECT_LT(std::abs(head->getOffset().x), 12.0f) << id;
  }
  engine::SpriteFrame* obstacle = frames->getSpriteFrameByName("ROLE/obstacles.png");
  ASSERT_NE(obstacle, nullptr);
  EXPECT_FALSE(obstacle->isRotated());
  EXPECT_EQ(obstacle->getOffset(), engine::Vec2());
}

TEST_F(AssetListTest, SkeletonsHoldTheirAnimationsAndSlots) {
  copyPackage();
  // The skeletons need the packaged pictures but not the sprite sheets, so loadTexturesAndSheets
  // is not used here.
  for (const char* picture : AssetList::kPackagedPictures) NPKHelper::AddImage(picture);
  for (const auto& s : AssetList::kSkeletons) {
    SCOPED_TRACE(s.json);
    engine::SkeletonAnimation* skeleton =
        engine::SkeletonAnimation::createWithJsonFile(s.json, s.atlas, 1.0f);
    ASSERT_NE(skeleton, nullptr);
    // Null entries in the animation list are unused places and are skipped; the same goes for a
    // null slot below.
    for (const char* animation : s.animations) {
      if (animation != nullptr) {
        EXPECT_TRUE(skeleton->hasAnimation(animation)) << animation;
      }
    }
    if (s.slot != nullptr) {
      EXPECT_NE(skeleton->findSlot(s.slot), nullptr) << s.slot;
    }
    // A skeleton whose attachments were not resolved would have nothing to measure, so a width
    // above zero shows that something is there to draw.
    EXPECT_GT(skeleton->getSkeletonBounds().size.width, 0.0f);
  }
  // Every region of every skeleton is in its atlas, and no timeline is left out.
  for (const std::string& line : lines()) ADD_FAILURE() << line;
}

TEST_F(AssetListTest, TheBurstIsShortWithAboutAHundredParticles) {
  const engine::ValueMap burst = engine::PlistReader::readValueMapFromFile(AssetList::kBurstParticles);
  ASSERT_FALSE(burst.empty());
  const int particles = burst.at("maxParticles").asInt();
  EXPECT_GE(particles, 80);
  EXPECT_LE(particles, 120);
  const float duration = burst.at("duration").asFloat();
  EXPECT_GT(duration, 0.0f);  // -1 would emit for ever
  EXPECT_LT(duration, 2.0f);
  EXPECT_GT(burst.at("particleLifespan").asFloat(), 0.0f);
  EXPECT_EQ(burst.at("emitterType").asInt(), 0);
  engine::Image* picture = engine::Image::create();
  ASSERT_TRUE(picture->initWithImageFile(AssetList::kBurstPicture));
  // The code cuts a frame of this size out of the picture, so a smaller picture would put the
  // frame partly outside it.
  EXPECT_GE(picture->getWidth(), AssetList::kBurstFrameWidth);
  EXPECT_GE(picture->getHeight(), AssetList::kBurstFrameHeight);
}

// Seconds of an Ogg Vorbis file: the last page's granule position over the sample rate.
double oggSeconds(const std::vector<std::uint8_t>& ogg) {
  // A std::string may hold zero bytes, so the binary data can be searched with find and rfind.
  const std::string text(ogg.begin(), ogg.end());
  // The identification header starts with the byte 1 and "vorbis" (7 bytes), then a 4-byte version
  // and a 1-byte channel count, which puts the sample rate at offset 7 + 4 + 1 = 12.
  const std::size_t id = text.find("\x01vorbis");
  const std::size_t last = text.rfind("OggS");
  // The granule position takes bytes 6 to 13 of the page and the rate bytes 12 to 15 after the
  // header mark, hence the 14 and 16. A truncated or foreign file gives 0, which fails the
  // callers' lower bounds.
  if (id == std::string::npos || last == std::string::npos || last + 14 > ogg.size() || id + 16 > ogg.size())
    return 0;
  std::uint64_t granule = 0;
  // Both numbers are stored with the lowest byte first, so the loops run from the highest byte
  // down. A rate stored as 44 AC 00 00 builds up as 0, 0, 172, then 172 * 256 + 68 = 44100.
  for (int i = 7; i >= 0; --i) granule = (granule << 8) | ogg[last + 6 + i];
  std::uint32_t rate = 0;
  for (int i = 3; i >= 0; --i) rate = (rate << 8) | ogg[id + 12 + i];
  // The granule position counts samples per channel, so the channel count plays no part: 66150 at
  // 44100 Hz is 1.5 seconds.
  return rate == 0 ? 0 : static_cast<double>(granule) / rate;
}

TEST_F(AssetListTest, EverySoundPlaysOnTheDummyDriverAndTheMusicLastsHalfAMinute) {
  engine::SdlAudioEngine::Settings settings;
  // Lets the test run on machines without a sound device.
  settings.headless = true;
  auto audio = engine::SdlAudioEngine::create(settings);
  ASSERT_NE(audio, nullptr);
  for (const char* effect : AssetList::kEffects) {
    audio->preloadEffect(effect);
    // An id of 0 means that the effect did not start.
    EXPECT_NE(audio->playEffect(effect), 0u) << effect;
    const double seconds = oggSeconds(readBytes(builtAsset(effect)));
    EXPECT_GT(seconds, 0.03) << effect;
    EXPECT_LT(seconds, 3.0) << effect;
  }
  audio->playBackgroundMusic(AssetList::kMusic, true);
  EXPECT_TRUE(audio->isBackgroundMusicPlaying());
  EXPECT_GE(oggSeconds(readBytes(builtAsset(AssetList::kMusic))), 30.0);
  // Destroys the engine before the log is read, so that warnings from its shutdown count as well.
  audio.reset();
  for (const std::string& line : lines()) ADD_FAILURE() << line;
}

TEST_F(AssetListTest, TheMusicLoopsWithoutAJumpWhereItsEndMeetsItsStart) {
  const std::vector<std::uint8_t> ogg = readBytes(builtAsset(AssetList::kMusic));
  int channels = 0, rate = 0;
  short* samples = nullptr;
  // Returns the number of samples per channel, or a negative number on failure. The samples are
  // interleaved, so channel c of frame i is at i * channels + c, and the buffer belongs to the
  // caller.
  const int frames =
      stb_vorbis_decode_memory(ogg.data(), static_cast<int>(ogg.size()), &channels, &rate, &samples);
  ASSERT_GT(frames, 0);
  ASSERT_GT(channels, 0);
  // Frames divided by rate gives seconds, so this asks for at least 30 of them: 1,323,000 frames
  // at 44100 Hz.
  EXPECT_GE(frames, 30 * rate);
  for (int c = 0; c < channels; ++c) {
    // The step from the last sample back to the first is no larger than the steps inside the
    // music: nine in ten of those are at least as large.
    std::vector<int> steps;
    // Takes every third pair of neighbours, which still gives a fair spread of steps. In stereo,
    // with c = 1 and i = 3, it compares samples[9] with samples[7].
    for (int i = 0; i + 1 < frames; i += 3)
      steps.push_back(std::abs(samples[(i + 1) * channels + c] - samples[i * channels + c]));
    std::sort(steps.begin(), steps.end());
    const int seam = std::abs(samples[c] - samples[(frames - 1) * channels + c]);
    // The steps are in ascending order, so with 1000 of them index 900 is the limit. A seam above
    // it would stand out from the music and could be heard as a click on each pass.
    EXPECT_LE(seam, steps[steps.size() * 9 / 10]) << "channel " << c;
    // And the loop does not start or end in silence, as a pass without its echoes would.
    long long head = 0, tail = 0;
    // Sums the first and the last twentieth of a second, 2205 frames at 44100 Hz. The integer
    // division below gives the mean level, which must reach 101 out of a possible 32768.
    for (int i = 0; i < rate / 20; ++i) {
      head += std::abs(samples[i * channels + c]);
      tail += std::abs(samples[(frames - 1 - i) * channels + c]);
    }
    EXPECT_GT(head / (rate / 20), 100) << "channel " << c;
    EXPECT_GT(tail / (rate / 20), 100) << "channel " << c;
  }
  // stb_vorbis allocates the buffer with malloc, so it has to go back through free and not delete.
  std::free(samples);
}

TEST_F(AssetListTest, TheFontIsATrueTypeFile) {
  const std::vector<std::uint8_t> font = readBytes(builtAsset(AssetList::kFont));
  // Guards the iterator range below, which needs four bytes.
  ASSERT_GE(font.size(), 4u);
  // A font with TrueType outlines starts with version 1.0 as 00 01 00 00; an OpenType font with
  // CFF outlines starts with "OTTO" and would fail.
  EXPECT_EQ(std::vector<std::uint8_t>(font.begin(), font.begin() + 4),
            (std::vector<std::uint8_t>{0, 1, 0, 0}));
}

}  // namespace
