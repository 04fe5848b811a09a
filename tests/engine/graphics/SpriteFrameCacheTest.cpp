/*
 * Tests how SpriteFrameCache turns a plist sheet and a texture into frames that can be looked up
 * by name. Each test writes its sheets and PNGs as files, loads them through
 * addSpriteFramesWithFile, then looks at the frames, at TextureCache and at the captured log. Both
 * caches are singletons, so the counts hold only if they are empty when a test starts, and a test
 * that reloads one file name has to clear the frames in between. The cases cover where the texture
 * comes from, the sheet formats, bad frames and unusable sheets, repeated loading, and who keeps
 * frames and textures alive.
 */
#include "engine/graphics/SpriteFrameCache.hpp"

#include <gtest/gtest.h>

#include "GraphicsFixtures.hpp"
#include "engine/base/AutoreleasePool.hpp"
#include "engine/graphics/Image.hpp"
#include "engine/graphics/SpriteFrame.hpp"
#include "engine/graphics/Texture2D.hpp"
#include "engine/graphics/TextureCache.hpp"
#include "engine/platform/FileUtils.hpp"

namespace {

using engine::Color4B;
using engine::Rect;
using engine::Size;
using engine::SpriteFrame;
using engine::SpriteFrameCache;
using engine::Texture2D;
using engine::TextureCache;
using engine::Vec2;
using testfixtures::encodePng;
using testfixtures::filled;
using testfixtures::LogCapture;

// Wraps a body in the XML declaration and the plist root element, so each test spells out only the
// dictionary it is about.
std::string plist(const std::string& body) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n" + body + "\n</plist>\n";
}

// A format-2 sheet for a 64 × 64 texture.
const std::string kSheet = plist(R"(<dict>
  <key>frames</key>
  <dict>
    <key>bg_star.png</key>
    <dict>
      <key>frame</key><string>{{2,4},{25,32}}</string>
      <key>offset</key><string>{1.5,-2}</string>
      <key>rotated</key><false/>
      <key>sourceColorRect</key><string>{{3,0},{25,32}}</string>
      <key>sourceSize</key><string>{28,36}</string>
    </dict>
    <key>bg_bar.png</key>
    <dict>
      <key>frame</key><string>{{30,0},{40,10}}</string>
      <key>offset</key><string>{0,0}</string>
      <key>rotated</key><true/>
      <key>sourceSize</key><string>{40,10}</string>
    </dict>
  </dict>
  <key>metadata</key>
  <dict>
    <key>format</key><integer>2</integer>
    <key>textureFileName</key><string>bgPlist.png</string>
    <key>size</key><string>{64,64}</string>
  </dict>
</dict>)");

class SpriteFrameCacheTest : public testfixtures::AssetTest {
 protected:
  static SpriteFrameCache* frames() { return SpriteFrameCache::getInstance(); }
  static TextureCache* textures() { return TextureCache::getInstance(); }
  // The default of 64 matches the size the shared sheet is written for; a smaller texture would
  // leave its frames partly outside.
  void writeTexture(const std::string& name, Color4B colour, int size = 64) {
    write(name, encodePng(filled(size, size, colour), size, size));
  }
};

TEST_F(SpriteFrameCacheTest, SheetBindsToTheTextureAlreadyCachedUnderTheFileName) {
  // As the packaged images are added before the sheets: the cached texture is used even though
  // a plain picture file of the same name exists.
  write("UI/bgPlist.plist", kSheet);
  writeTexture("UI/bgPlist.png", {255, 0, 0, 255});
  const std::vector<unsigned char> png = encodePng(filled(64, 64, {0, 0, 255, 255}), 64, 64);
  auto* image = new engine::Image();
  ASSERT_TRUE(image->initWithImageData(png.data(), png.size()));
  // Registers blue pixels under the very key the sheet will ask for, while the file of that name
  // on disk is red.
  Texture2D* packaged = textures()->addImage(image, "UI/bgPlist.png");
  image->release();

  ASSERT_TRUE(frames()->addSpriteFramesWithFile("UI/bgPlist.plist", "UI/bgPlist.png"));
  SpriteFrame* star = frames()->getSpriteFrameByName("bg_star.png");
  ASSERT_NE(star, nullptr);
  // Compares pointers: the frame must use the cached texture object itself, not an equal copy. The
  // blue pixel and the count of one below confirm that the red file was never loaded beside it.
  EXPECT_EQ(star->getTexture(), packaged);
  EXPECT_EQ(star->getTexture()->getPixel(0, 0), Color4B(0, 0, 255, 255));
  EXPECT_EQ(textures()->getTextureCount(), 1u);
}

TEST_F(SpriteFrameCacheTest, SheetLoadsItsTextureFileWhenNotCached) {
  write("UI/bgPlist.plist", kSheet);
  writeTexture("UI/bgPlist.png", {255, 0, 0, 255});
  ASSERT_TRUE(frames()->addSpriteFramesWithFile("UI/bgPlist.plist", "UI/bgPlist.png"));
  // Looked up by the name passed to the call, which shows that the loaded texture is cached under
  // that same key.
  Texture2D* loaded = textures()->getTextureForKey("UI/bgPlist.png");
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->getPixel(0, 0), Color4B(255, 0, 0, 255));
  EXPECT_EQ(frames()->getSpriteFrameByName("bg_bar.png")->getTexture(), loaded);
  EXPECT_TRUE(frames()->isSpriteFramesWithFileLoaded("UI/bgPlist.plist"));
}

TEST_F(SpriteFrameCacheTest, FramesByNameCarryRectRotationOffsetAndSourceSize) {
  write("UI/bgPlist.plist", kSheet);
  writeTexture("UI/bgPlist.png", {0, 0, 0, 255});
  ASSERT_TRUE(frames()->addSpriteFramesWithFile("UI/bgPlist.plist", "UI/bgPlist.png"));
  EXPECT_EQ(frames()->getSpriteFrameCount(), 2u);

  SpriteFrame* star = frames()->getSpriteFrameByName("bg_star.png");
  ASSERT_NE(star, nullptr);
  EXPECT_EQ(star->getRect(), Rect(2, 4, 25, 32));
  EXPECT_FALSE(star->isRotated());
  EXPECT_EQ(star->getOffset(), Vec2(1.5f, -2));
  // The source size is larger than the 25 × 32 rect because the sheet stores the picture trimmed;
  // the offset of (1.5, -2) belongs to that trimming.
  EXPECT_EQ(star->getOriginalSize(), Size(28, 36));

  // Rotated: 40 × 10 upright, occupying 10 across and 40 down in the texture.
  SpriteFrame* bar = frames()->getSpriteFrameByName("bg_bar.png");
  ASSERT_NE(bar, nullptr);
  // The rect keeps the upright size even for a rotated frame. Its place in the texture runs from
  // 30 to 40 across and from 0 to 40 down, which fits into 64; read as unrotated, it would reach
  // 30 + 40 = 70 and fall outside.
  EXPECT_EQ(bar->getRect(), Rect(30, 0, 40, 10));
  EXPECT_TRUE(bar->isRotated());
}

TEST_F(SpriteFrameCacheTest, MissingFrameGivesNullAndALogLine) {
  write("UI/bgPlist.plist", kSheet);
  writeTexture("UI/bgPlist.png", {0, 0, 0, 255});
  ASSERT_TRUE(frames()->addSpriteFramesWithFile("UI/bgPlist.plist", "UI/bgPlist.png"));
  // Opened after the sheet has loaded, so the line found below can only come from the failed
  // lookup.
  LogCapture log;
  EXPECT_EQ(frames()->getSpriteFrameByName("bg_moon.png"), nullptr);
  EXPECT_TRUE(log.has({"SpriteFrameCache", "bg_moon.png"})) << log.all();
}

// The same two frames written in each sheet format.
struct FormatCase {
  // One sheet with the results that may differ between formats; rect, offset and source size are
  // the same for all and are checked as constants in the test.
  const char* name;
  std::string sheet;
  bool rotated;
  std::vector<const char*> aliases;
};

// Each sheet describes frame "a" with the keys of its own format. Format 0 gives separate numbers,
// and its height of -36 must come out as 36. Format 1 packs them into strings and carries a
// rotated key that has to be ignored. Format 3 uses other key names and adds aliases, further
// names for the same frame.
std::vector<FormatCase> formatCases() {
  return {
      {"format 0",
       plist(R"(<dict><key>frames</key><dict>
         <key>a</key><dict>
           <key>x</key><real>2</real><key>y</key><real>4</real>
           <key>width</key><real>25</real><key>height</key><real>32</real>
           <key>offsetX</key><real>1.5</real><key>offsetY</key><real>-2</real>
           <key>originalWidth</key><real>28</real><key>originalHeight</key><real>-36</real>
         </dict></dict>
         <key>metadata</key><dict><key>format</key><integer>0</integer></dict></dict>)"),
       false,
       {}},
      {"no metadata means format 0",
       plist(R"(<dict><key>frames</key><dict>
         <key>a</key><dict>
           <key>x</key><integer>2</integer><key>y</key><integer>4</integer>
           <key>width</key><integer>25</integer><key>height</key><integer>32</integer>
           <key>offsetX</key><real>1.5</real><key>offsetY</key><real>-2</real>
           <key>originalWidth</key><integer>28</integer><key>originalHeight</key><integer>36</integer>
         </dict></dict></dict>)"),
       false,
       {}},
      {"format 1",
       plist(R"(<dict><key>frames</key><dict>
         <key>a</key><dict>
           <key>frame</key><string>{{2,4},{25,32}}</string><key>offset</key><string>{1.5,-2}</string>
           <key>sourceSize</key><string>{28,36}</string>
           <key>rotated</key><true/>
         </dict></dict>
         <key>metadata</key><dict><key>format</key><integer>1</integer></dict></dict>)"),
       false,
       {}},  // format 1 has no rotation
      {"format 3",
       plist(R"(<dict><key>frames</key><dict>
         <key>a</key><dict>
           <key>aliases</key><array><string>a_alias</string><string>a_other</string></array>
           <key>spriteOffset</key><string>{1.5,-2}</string>
           <key>spriteSize</key><string>{25,32}</string>
           <key>spriteSourceSize</key><string>{28,36}</string>
           <key>textureRect</key><string>{{2,4},{25,32}}</string>
           <key>textureRotated</key><true/>
         </dict></dict>
         <key>metadata</key><dict><key>format</key><integer>3</integer></dict></dict>)"),
       true,
       {"a_alias", "a_other"}},
  };
}

TEST_F(SpriteFrameCacheTest, EverySheetFormatGivesTheSameFrame) {
  writeTexture("sheet.png", {0, 0, 0, 255});
  for (const FormatCase& c : formatCases()) {
    SCOPED_TRACE(c.name);
    // Also forgets that sheet.plist was loaded. Without this, the next format, written under the
    // same name, would be taken as already loaded and never read.
    frames()->removeSpriteFrames();
    write("sheet.plist", c.sheet);
    LogCapture log;
    ASSERT_TRUE(frames()->addSpriteFramesWithFile("sheet.plist", "sheet.png")) << log.all();
    // The sheets are all valid, so loading one must not produce a warning, not even for the
    // negative height or the missing metadata.
    EXPECT_TRUE(log.lines().empty()) << log.all();
    SpriteFrame* a = frames()->getSpriteFrameByName("a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->getRect(), Rect(2, 4, 25, 32));
    EXPECT_EQ(a->isRotated(), c.rotated);
    EXPECT_EQ(a->getOffset(), Vec2(1.5f, -2));
    EXPECT_EQ(a->getOriginalSize(), Size(28, 36));
    // An alias must give the same object as the main name, not a second frame with equal values.
    for (const char* alias : c.aliases) EXPECT_EQ(frames()->getSpriteFrameByName(alias), a) << alias;
    // Aliases count as entries of their own, so the format 3 sheet gives 1 + 2 = 3.
    EXPECT_EQ(frames()->getSpriteFrameCount(), 1u + c.aliases.size());
  }
}

TEST_F(SpriteFrameCacheTest, BadFramesAreSkippedWithALogLineAndTheRestLoad) {
  writeTexture("sheet.png", {0, 0, 0, 255}, 32);  // 32 × 32
  // The frames sit just inside or just outside the 32 × 32 texture. "outside" reaches 16 + 17 =
  // 33. A rotated frame swaps its sides: "rotatedOutside" runs down to 8 + 32 = 40, while
  // "rotatedInside" takes 24 + 8 = 32 across and 32 down, which touches the edge and is allowed.
  // The others have a negative origin, a zero width, text that does not parse or an entry that is
  // not a dictionary.
  write("sheet.plist", plist(R"(<dict><key>frames</key><dict>
    <key>good</key><dict><key>frame</key><string>{{0,0},{32,32}}</string></dict>
    <key>outside</key><dict><key>frame</key><string>{{16,16},{17,8}}</string></dict>
    <key>rotatedOutside</key><dict><key>frame</key><string>{{0,8},{32,8}}</string><key>rotated</key><true/></dict>
    <key>rotatedInside</key><dict><key>frame</key><string>{{24,0},{32,8}}</string><key>rotated</key><true/></dict>
    <key>negative</key><dict><key>frame</key><string>{{-1,0},{4,4}}</string></dict>
    <key>empty</key><dict><key>frame</key><string>{{0,0},{0,4}}</string></dict>
    <key>garbled</key><dict><key>frame</key><string>{{0,0},{four,4}}</string></dict>
    <key>threeNumbers</key><dict><key>frame</key><string>{{0,0},{4}}</string></dict>
    <key>badOffset</key><dict><key>frame</key><string>{{0,0},{4,4}}</string><key>offset</key><string>up</string></dict>
    <key>notADict</key><string>{{0,0},{4,4}}</string>
  </dict><key>metadata</key><dict><key>format</key><integer>2</integer></dict></dict>)"));
  LogCapture log;
  // The call succeeds although eight of the ten entries are bad: a bad frame costs only itself,
  // not the sheet.
  ASSERT_TRUE(frames()->addSpriteFramesWithFile("sheet.plist", "sheet.png"));
  EXPECT_NE(frames()->getSpriteFrameByName("good"), nullptr);
  EXPECT_NE(frames()->getSpriteFrameByName("rotatedInside"), nullptr);
  EXPECT_EQ(frames()->getSpriteFrameCount(), 2u);
  for (const char* bad : {"outside", "rotatedOutside", "negative", "empty", "garbled", "threeNumbers",
                          "badOffset", "notADict"}) {
    // Each skipped frame is named together with its sheet, so every one of the eight must leave a
    // trace in the log.
    EXPECT_TRUE(log.has({"sheet.plist: frame \"", bad, "skipped"})) << bad << "\n" << log.all();
  }
}

TEST_F(SpriteFrameCacheTest, UnusableSheetsGiveFalseALogLineAndNoFrames) {
  writeTexture("sheet.png", {0, 0, 0, 255});
  // Cut off in the middle of a dictionary, so it fails as XML, whereas the next two are
  // well-formed and fail on their content.
  write("broken.plist", "<plist><dict><key>frames</key>");
  write("noframes.plist", plist("<dict><key>metadata</key><dict/></dict>"));
  write("format9.plist", plist(R"(<dict><key>frames</key><dict/>
    <key>metadata</key><dict><key>format</key><integer>9</integer></dict></dict>)"));
  // This sheet is good; its case fails only because the texture named with it does not exist.
  write("ok.plist", kSheet);
  struct Case {
    const char* sheet;
    const char* texture;
    const char* cause;
  };
  // The cases share one cache, so a frame left behind by one failure would also upset the count in
  // the next.
  for (const Case& c :
       {Case{"missing.plist", "sheet.png", "missing.plist: the sprite sheet is missing or malformed"},
        Case{"broken.plist", "sheet.png", "broken.plist: the sprite sheet is missing or malformed"},
        Case{"noframes.plist", "sheet.png", "no \"frames\" dictionary"},
        Case{"format9.plist", "sheet.png", "format 9 is not supported"},
        Case{"ok.plist", "nothere.png", "ok.plist: no texture from \"nothere.png\""}}) {
    SCOPED_TRACE(c.sheet);
    LogCapture log;
    EXPECT_FALSE(frames()->addSpriteFramesWithFile(c.sheet, c.texture));
    EXPECT_TRUE(log.has({"SpriteFrameCache: ", c.cause})) << log.all();
    EXPECT_EQ(frames()->getSpriteFrameCount(), 0u);
    // A failed sheet must not be marked as loaded, or a later attempt would return true without
    // reading it.
    EXPECT_FALSE(frames()->isSpriteFramesWithFileLoaded(c.sheet));
  }
}

TEST_F(SpriteFrameCacheTest, ALoadedSheetIsNotReadAgain) {
  write("UI/bgPlist.plist", kSheet);
  writeTexture("UI/bgPlist.png", {0, 0, 0, 255});
  ASSERT_TRUE(frames()->addSpriteFramesWithFile("UI/bgPlist.plist", "UI/bgPlist.png"));
  SpriteFrame* star = frames()->getSpriteFrameByName("bg_star.png");
  // Ruins the file on disk, so a second reading could not succeed; true, a silent log and the same
  // frame pointer together show that the sheet was not opened again.
  write("UI/bgPlist.plist", "now broken");
  LogCapture log;
  EXPECT_TRUE(frames()->addSpriteFramesWithFile("UI/bgPlist.plist", "UI/bgPlist.png"));
  EXPECT_TRUE(log.lines().empty()) << log.all();
  EXPECT_EQ(frames()->getSpriteFrameByName("bg_star.png"), star);
}

TEST_F(SpriteFrameCacheTest, TextureNameFromTheSheetsMetadataOrItsOwnName) {
  write("UI/bgPlist.plist", kSheet);  // metadata names "bgPlist.png", beside the sheet
  writeTexture("UI/bgPlist.png", {0, 255, 0, 255});
  write("UI/plain.plist",
        plist("<dict><key>frames</key><dict><key>p</key><dict>"
              "<key>frame</key><string>{{0,0},{4,4}}</string></dict></dict>"
              "<key>metadata</key><dict><key>format</key><integer>2</integer></dict></dict>"));
  writeTexture("UI/plain.png", {0, 0, 255, 255});
  // Without a texture argument the name comes from the metadata and is resolved against the
  // sheet's folder, so "bgPlist.png" becomes "UI/bgPlist.png".
  ASSERT_TRUE(frames()->addSpriteFramesWithFile("UI/bgPlist.plist"));
  // This sheet's metadata names no texture, so its own path is used with the ending changed:
  // UI/plain.plist leads to UI/plain.png.
  ASSERT_TRUE(frames()->addSpriteFramesWithFile("UI/plain.plist"));
  EXPECT_EQ(frames()->getSpriteFrameByName("bg_star.png")->getTexture(),
            textures()->getTextureForKey("UI/bgPlist.png"));
  EXPECT_EQ(frames()->getSpriteFrameByName("p")->getTexture(), textures()->getTextureForKey("UI/plain.png"));
}

TEST_F(SpriteFrameCacheTest, RemovingFramesKeepsFramesRetainedElsewhere) {
  write("UI/bgPlist.plist", kSheet);
  writeTexture("UI/bgPlist.png", {0, 0, 0, 255});
  ASSERT_TRUE(frames()->addSpriteFramesWithFile("UI/bgPlist.plist", "UI/bgPlist.png"));
  SpriteFrame* star = frames()->getSpriteFrameByName("bg_star.png");
  // The test's own reference; without it the frame could be destroyed by removeSpriteFrames below
  // and the pointer would dangle.
  star->retain();
  EXPECT_TRUE(frames()->removeSpriteFrameByName("bg_bar.png"));
  // The second removal finds nothing under that name and reports it by returning false.
  EXPECT_FALSE(frames()->removeSpriteFrameByName("bg_bar.png"));
  frames()->removeSpriteFrames();
  // Both caches have now let go, so what is left of the texture is held through the star frame
  // alone.
  textures()->removeAllTextures();
  EXPECT_EQ(frames()->getSpriteFrameCount(), 0u);
  EXPECT_FALSE(frames()->isSpriteFramesWithFileLoaded("UI/bgPlist.plist"));
  EXPECT_EQ(star->getTexture()->getPixelsWide(), 64);  // the frame still holds its texture
  // Gives back the reference taken above; star must not be used after this.
  star->release();

  // A replaced frame name drops the old frame.
  engine::AutoreleasePool pool;
  // The texture cache was emptied above, so this reads the file again, which is still on disk.
  auto* tex = textures()->addImage("UI/bgPlist.png");
  SpriteFrame* one = SpriteFrame::createWithTexture(tex, Rect(0, 0, 1, 1));
  SpriteFrame* two = SpriteFrame::createWithTexture(tex, Rect(0, 0, 2, 2));
  // Keeps the first frame valid after the cache drops it, so that its count can be read below.
  one->retain();
  frames()->addSpriteFrame(one, "x");
  // Adding under a name in use replaces the entry: the cache releases the first frame and holds
  // the second.
  frames()->addSpriteFrame(two, "x");
  EXPECT_EQ(frames()->getSpriteFrameByName("x"), two);
  // The pool has not been drained yet, so its pending release still counts as one reference. A
  // cache that kept the replaced frame would make this 3.
  EXPECT_EQ(one->getReferenceCount(), 2u);  // its creator's autorelease and this test's
  one->release();
}

}  // namespace
