// Atlas pages as the editor's packer lays them, drawn on each of SDL's renderers and read back
// pixel by pixel: regions packed turned, and premultiplied pages beside straight ones.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "SkeletonFixture.hpp"
#include "engine/graphics/Image.hpp"
#include "engine/graphics/Texture2D.hpp"
#include "engine/sdlrender/SdlRenderer.hpp"
#include "tests/support/Renderers.hpp"

namespace engine::test {
namespace {

using Backend = SdlRenderer::Backend;

// The upright picture of the turned regions: 64 × 32 texels in quadrants, red and green on top,
// blue and white below, so that any turn or mirror shows.
constexpr int kWide = 64;
constexpr int kHigh = 32;
// Takes x in 0–63 and y in 0–31, counted down from the top row; (40, 20) falls in the lower right
// quadrant and is white.
Color4B quadrant(int x, int y) {
  if (y < kHigh / 2) return x < kWide / 2 ? Color4B(255, 0, 0, 255) : Color4B(0, 255, 0, 255);
  return x < kWide / 2 ? Color4B(0, 0, 255, 255) : Color4B(255, 255, 255, 255);
}

// Pixels in rows from the top, four bytes each. Whoever builds one sizes rgba to width × height ×
// 4 beforehand, since put writes without growing it.
struct Page {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgba;
  void put(int x, int y, const Color4B& c) {
    unsigned char* p =
        &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) *
              4];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
  }
};

// A 96 × 64 page: the picture upright at (0, 0), and at (64, 0) turned a quarter turn
// counter-clockwise as the editor packs it (32 across, 64 down; its top edge runs up the left
// side).
Page turnedPage() {
  // The area below the upright copy stays transparent, so a region read from there would show the
  // background.
  Page page{96, 64, std::vector<unsigned char>(96 * 64 * 4, 0)};
  for (int y = 0; y < kHigh; ++y) {
    for (int x = 0; x < kWide; ++x) page.put(x, y, quadrant(x, y));
  }
  // Walking down the page walks the picture from right to left. Page pixel (64, 0) takes picture
  // (63, 0), green; (64, 63) takes (0, 0), red; (95, 0) takes (63, 31), white.
  for (int down = 0; down < kWide; ++down) {
    for (int across = 0; across < kHigh; ++across)
      page.put(kWide + across, down, quadrant(kWide - 1 - down, across));
  }
  return page;
}

// An upright region at the left and a mesh of the same region at the right, 1.25 units a texel.
std::string twoViews(const std::string& region) {
  // Both views are 80 × 40 units for 64 × 32 texels: the region spans x -90 to -10 from the node,
  // the mesh 10 to 90. The mesh's uvs run 0–1 over the region, not the page, with v = 0 at the top
  // (y 20), so for a region packed turned they have to be turned as well.
  return R"({"skeleton": {"spine": "4.1.17"}, "bones": [{"name": "root"}],
    "slots": [{"name": "flat", "bone": "root", "attachment": "flat"},
              {"name": "mesh", "bone": "root", "attachment": "mesh"}],
    "skins": [{"name": "default", "attachments": {
      "flat": {"flat": {"path": ")" +
         region + R"(", "x": -50, "width": 80, "height": 40}},
      "mesh": {"mesh": {"type": "mesh", "path": ")" +
         region + R"(", "uvs": [0, 0, 1, 0, 1, 1, 0, 1],
        "triangles": [0, 1, 2, 0, 2, 3], "vertices": [10, 20, 90, 20, 90, -20, 10, -20],
        "hull": 4, "width": 80, "height": 40}}}}]})";
}

class SkeletonPagesTest : public SkeletonFixture, public ::testing::WithParamInterface<Backend> {
 protected:
  // The device is made after the scene is up. Its 200 × 100 size is repeated as plain numbers in
  // expectPixels, and frameOf's centre depends on it, so they must change together.
  void SetUp() override {
    SkeletonFixture::SetUp();
    SdlRenderer::Settings settings;
    settings.target = SdlRenderer::Target::OFFSCREEN;
    settings.backend = GetParam();
    // With a fallback, a backend that is not available could be tested as the software one under
    // the wrong name. A null device stops the test before its body runs.
    settings.fallbackToSoftware = false;
    settings.width = 200;
    settings.height = 100;
    m_device = SdlRenderer::create(settings);
    ASSERT_NE(m_device, nullptr);
  }
  void TearDown() override {
    // The device goes before the base empties the texture cache and ends the scene, the reverse of
    // the order in SetUp.
    m_device.reset();
    SkeletonFixture::TearDown();
  }

  // Registers the page's pixels under its name, as the package does for packed pages.
  static void addPage(const std::string& name, const Page& page) {
    // The reference from new is held here and released once the cache has been given the image.
    // ASSERT needs a function returning void; a failure ends this helper, not the test that called
    // it.
    auto* image = new Image();
    ASSERT_TRUE(image->initWithRawData(page.rgba.data(), page.width, page.height));
    Texture2D* texture = TextureCache::getInstance()->addImage(image, name);
    image->release();
    ASSERT_NE(texture, nullptr);
    // At 10 pixels a texel on the 8 × 8 pages, smoothing would mix neighbours up to 5 pixels from
    // their border, beyond the 2 pixels that expectPixels leaves out.
    texture->setAntiAlias(false);
  }

  // The tests register the page named in the atlas text with addPage beforehand. EXPECT is used
  // because the method returns a value; without data it gives null, which callers must check, and
  // the last log line serves as the failure message.
  SkeletonAnimation* make(const std::string& atlasText, const std::string& json) {
    auto atlas = Atlas::parse(atlasText, "pages.atlas");
    EXPECT_NE(atlas, nullptr);
    auto data = SkeletonData::parse(json, atlas, 1, "pages.json");
    EXPECT_NE(data, nullptr) << lastLine();
    return data ? SkeletonAnimation::createWithData(data) : nullptr;
  }

  // The frame with the node at (100, 50) over the background, as RGBA rows from the top.
  std::vector<unsigned char> frameOf(SkeletonAnimation* node, const Color4B& background) {
    // (100, 50) is the centre of the device, so attachments at x -50 and 50 land in its left and
    // right halves.
    node->setPosition(100, 50);
    m_device->beginFrame(background);
    node->visit(*m_device, AffineTransform::IDENTITY, 255);
    std::vector<unsigned char> rgba;
    int width = 0, height = 0;
    // Pixels are read before present, after which SDL no longer guarantees what the back buffer
    // holds.
    EXPECT_TRUE(m_device->readPixels(rgba, width, height));
    m_device->present();
    return rgba;
  }

  // Every pixel whose centre lies inside `box` (world units) but not within two pixels of the
  // lines that split it into `across` × `down` cells is checked against `expected(x, y)`, x and y 0–1 across
  // and down.
  static void expectPixels(const std::vector<unsigned char>& rgba, const Rect& box, int across, int down,
                           const std::function<Color4B(float, float)>& expected, int tolerance,
                           const std::string& what) {
    int checked = 0, wrong = 0;
    for (int py = 0; py < 100; ++py) {
      for (int px = 0; px < 200; ++px) {
        const float x = static_cast<float>(px) + 0.5f;
        // Rows count down while the world counts up: row 30 has its centre at y 69.5, which in a
        // box with its top at 70 and a height of 40 gives v = 0.0125.
        const float y = 100.0f - (static_cast<float>(py) + 0.5f);  // world y up
        const float u = (x - box.getMinX()) / box.size.width;
        const float v = (box.getMaxY() - y) / box.size.height;
        if (u <= 0 || u >= 1 || v <= 0 || v >= 1) continue;
        const float cu = u * static_cast<float>(across), cv = v * static_cast<float>(down);
        // The distance to the nearest cell line, in cells, times the cell size gives pixels; the
        // box's outer edges count as lines too. With 2 cells over 80 pixels from x 10, px 49 has
        // cu = 0.9875, half a pixel from the middle line, and is skipped. This keeps edge
        // rounding, which may differ between renderers, out of the result.
        if (std::fabs(cu - std::round(cu)) * box.size.width / static_cast<float>(across) < 2 ||
            std::fabs(cv - std::round(cv)) * box.size.height / static_cast<float>(down) < 2)
          continue;
        const Color4B want = expected(u, v);
        const unsigned char* got =
            &rgba[(static_cast<std::size_t>(py) * 200 + static_cast<std::size_t>(px)) * 4];
        ++checked;
        if (std::abs(got[0] - want.r) > tolerance || std::abs(got[1] - want.g) > tolerance ||
            std::abs(got[2] - want.b) > tolerance) {
          // Details are printed for the first three misses; later ones are still counted for the
          // total below.
          if (++wrong <= 3) {
            ADD_FAILURE() << what << ": pixel (" << px << ", " << py << ") is (" << int(got[0]) << ", "
                          << int(got[1]) << ", " << int(got[2]) << "), expected (" << int(want.r) << ", "
                          << int(want.g) << ", " << int(want.b) << ")";
          }
        }
      }
    }
    // Catches a box or grid that leaves next to nothing to check; an 80 × 40 box in 2 × 2 cells
    // keeps 72 × 32 = 2304 pixels.
    EXPECT_GT(checked, 1000) << what;
    EXPECT_EQ(wrong, 0) << what;
  }

  std::unique_ptr<SdlRenderer> m_device;
};

struct TurnCase {
  const char* name;
  const char* atlas;
};

TEST_P(SkeletonPagesTest, RegionsPackedTurnedAreDrawnUpright) {
  addPage("turned.png", turnedPage());
  // Size and bounds give the upright 64 × 32 picture even where it lies turned, 32 × 64, on the
  // page. The first case reads the upright copy, the others the turned one, and all must draw the
  // same.
  const TurnCase cases[] = {
      {"upright", "turned.png\nsize: 96,64\nfilter: Nearest,Nearest\npicture\n  xy: 0, 0\n  size: 64, 32\n"},
      // The newer layout gives the quarter turn in degrees, the older as true.
      {"rotate: 90", "turned.png\n\tsize: 96, 64\npicture\n\trotate: 90\n\tbounds: 64, 0, 64, 32\n"},
      {"rotate: true",
       "turned.png\nsize: 96,64\nformat: RGBA8888\npicture\n  rotate: true\n  xy: 64, 0\n  size: 64, 32\n  "
       "orig: "
       "64, 32\n  offset: 0, 0\n  index: -1\n"},
  };
  const auto picture = [](float u, float v) {
    // expectPixels passes u and v strictly between 0 and 1, so the indices stay within 0–63 and
    // 0–31.
    return quadrant(static_cast<int>(u * kWide), static_cast<int>(v * kHigh));
  };
  for (const TurnCase& c : cases) {
    SkeletonAnimation* node = make(c.atlas, twoViews("picture"));
    ASSERT_NE(node, nullptr) << c.name;
    const std::vector<unsigned char> frame = frameOf(node, Color4B(0, 0, 0, 255));
    expectPixels(frame, Rect(10, 30, 80, 40), 2, 2, picture, 3, std::string(c.name) + ", region");
    expectPixels(frame, Rect(110, 30, 80, 40), 2, 2, picture, 3, std::string(c.name) + ", mesh");
  }
}

// A translucent picture with the same look as a straight page and as a premultiplied one (its
// texels multiplied by their alpha, the page marked `pma: true`).
Page translucentPage(bool premultiplied) {
  Page page{8, 8, std::vector<unsigned char>(8 * 8 * 4, 0)};
  const Color4B straight[2] = {Color4B(128, 128, 128, 128), Color4B(240, 120, 40, 200)};
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      Color4B c = straight[x < 4 ? 0 : 1];
      if (premultiplied) {
        // Rounded to the nearest step with alpha kept: 240 at alpha 200 becomes 188, and 128 at
        // alpha 128 becomes 64 (from 64.25).
        c.r = static_cast<uint8_t>(std::lround(c.r * c.a / 255.0));
        c.g = static_cast<uint8_t>(std::lround(c.g * c.a / 255.0));
        c.b = static_cast<uint8_t>(std::lround(c.b * c.a / 255.0));
      }
      page.put(x, y, c);
    }
  }
  return page;
}

TEST_P(SkeletonPagesTest, PremultipliedPagesLookAsStraightOnes) {
  addPage("straight.png", translucentPage(false));
  addPage("premultiplied.png", translucentPage(true));
  const Color4B background(40, 40, 60, 255);
  // Left: normal blend, half the slot's alpha; right: an additive slot.
  const std::string json = R"({"bones": [{"name": "root"}],
    "slots": [{"name": "glass", "bone": "root", "color": "ffffff80", "attachment": "p"},
              {"name": "glow", "bone": "root", "blend": "additive", "attachment": "q"}],
    "skins": {"default": {"glass": {"p": {"path": "picture", "x": -50, "width": 80, "height": 80}},
                          "glow": {"q": {"path": "picture", "x": 50, "width": 80, "height": 80}}}}})";
  // Works from the straight colours whichever page is drawn. Left half at slot alpha 128/255: a =
  // 0.252, so red is 128 × 0.252 + 40 × 0.748 = 62. Right half, additive at full slot alpha: 240 ×
  // 0.784 + 40 = 228.
  const auto blend = [&](float u, float slotAlpha, bool additive) {
    const Color4B c = u < 0.5f ? Color4B(128, 128, 128, 128) : Color4B(240, 120, 40, 200);
    const float a = c.a / 255.0f * slotAlpha;
    auto channel = [&](int src, int dst) {
      const float v = additive ? src * a + dst : src * a + dst * (1 - a);
      return static_cast<uint8_t>(std::lround(std::min(v, 255.0f)));
    };
    return Color4B(channel(c.r, background.r), channel(c.g, background.g), channel(c.b, background.b), 255);
  };
  std::vector<unsigned char> frames[2];
  for (int premultiplied = 0; premultiplied < 2; ++premultiplied) {
    const std::string atlas =
        premultiplied ? "premultiplied.png\n\tsize: 8, 8\n\tpma: true\npicture\n\tbounds: 0, 0, 8, 8\n"
                      : "straight.png\n\tsize: 8, 8\npicture\n\tbounds: 0, 0, 8, 8\n";
    SkeletonAnimation* node = make(atlas, json);
    ASSERT_NE(node, nullptr);
    frames[premultiplied] = frameOf(node, background);
    const std::string what = premultiplied ? "premultiplied page" : "straight page";
    expectPixels(
        frames[premultiplied], Rect(10, 10, 80, 80), 2, 1,
        [&](float u, float) { return blend(u, 128 / 255.0f, false); }, 3, what + ", normal");
    expectPixels(
        frames[premultiplied], Rect(110, 10, 80, 80), 2, 1, [&](float u, float) { return blend(u, 1, true); },
        3, what + ", additive");
  }
  // Pixel by pixel, the two page kinds give the same frame.
  int apart = 0;
  // Covers the whole frame, including alpha, the background and the borders that expectPixels
  // skips. The small allowance is for premultiplied texels having been rounded to whole steps
  // before blending.
  for (std::size_t i = 0; i < frames[0].size(); ++i)
    apart = std::max(apart, std::abs(frames[0][i] - frames[1][i]));
  EXPECT_LE(apart, 2);
}

// A page of four columns: black, white, a purple and a translucent orange, straight or
// premultiplied.
const Color4B kShades[4] = {Color4B(0, 0, 0, 255), Color4B(255, 255, 255, 255), Color4B(128, 64, 200, 255),
                            Color4B(200, 100, 50, 128)};
Page shadesPage(bool premultiplied) {
  Page page{8, 8, std::vector<unsigned char>(8 * 8 * 4, 0)};
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      // Two texel columns a shade, so a shade fills a quarter of the drawn width, hence the 4 × 1
      // grids in the tests below.
      Color4B c = kShades[x / 2];
      if (premultiplied) {
        // Changes the orange alone, to (100, 50, 25), as the other shades are opaque.
        c.r = static_cast<uint8_t>(std::lround(c.r * c.a / 255.0));
        c.g = static_cast<uint8_t>(std::lround(c.g * c.a / 255.0));
        c.b = static_cast<uint8_t>(std::lround(c.b * c.a / 255.0));
      }
      page.put(x, y, c);
    }
  }
  return page;
}

TEST_P(SkeletonPagesTest, DarkColourTintsTheTexelsDarkParts) {
  addPage("shades.png", shadesPage(false));
  addPage("shades-pma.png", shadesPage(true));
  const Color4B background(40, 40, 60, 255);
  // Left: smoke as the editor tints it, black light and a white dark colour, at 80 % (its black
  // texels come out white); right: an additive slot, its dark parts red.
  const std::string json = R"({"skeleton": {"spine": "4.1.17"}, "bones": [{"name": "root"}],
    "slots": [{"name": "smoke", "bone": "root", "color": "000000cc", "dark": "ffffff", "attachment": "p"},
              {"name": "glow", "bone": "root", "color": "4080ffff", "dark": "ff0000", "blend": "additive",
               "attachment": "q"}],
    "skins": [{"name": "default", "attachments": {
      "smoke": {"p": {"path": "picture", "x": -50, "width": 80, "height": 80}},
      "glow": {"q": {"path": "picture", "x": 50, "width": 80, "height": 80}}}}]})";
  // The light colour scales the texel and the dark colour scales what the texel lacks to full. A
  // black texel of the smoke gives 255, and at alpha 0.8 over 40 that is 204 + 8 = 212; a white
  // one gives 0 and leaves 8. To match on a premultiplied page, the lack is counted from alpha:
  // the orange's red gives 128 - 100 = 28, close to the straight 55 × 128/255 = 27.6. The dark
  // colour's alpha plays no part.
  const auto tinted = [&](float u, const Color4F& light, const Color4F& dark, bool additive) {
    const Color4B t = kShades[std::min(3, static_cast<int>(u * 4))];
    const float a = light.a * t.a / 255.0f;
    auto channel = [&](float l, float d, int texel, int dst) {
      const float c = (l * texel / 255.0f + d * (1 - texel / 255.0f)) * 255;
      const float v = additive ? c * a + dst : c * a + dst * (1 - a);
      return static_cast<uint8_t>(std::lround(std::min(v, 255.0f)));
    };
    return Color4B(channel(light.r, dark.r, t.r, background.r), channel(light.g, dark.g, t.g, background.g),
                   channel(light.b, dark.b, t.b, background.b), 255);
  };
  // The slots' hex colours as fractions, cc being 0.8; they have to follow the text above.
  const Color4F smokeLight(0, 0, 0, 0xcc / 255.0f), smokeDark(1, 1, 1, 1);
  const Color4F glowLight(0x40 / 255.0f, 0x80 / 255.0f, 1, 1), glowDark(1, 0, 0, 1);
  std::vector<unsigned char> frames[2];
  for (int premultiplied = 0; premultiplied < 2; ++premultiplied) {
    const std::string atlas =
        premultiplied ? "shades-pma.png\n\tsize: 8, 8\n\tpma: true\npicture\n\tbounds: 0, 0, 8, 8\n"
                      : "shades.png\n\tsize: 8, 8\npicture\n\tbounds: 0, 0, 8, 8\n";
    SkeletonAnimation* node = make(atlas, json);
    ASSERT_NE(node, nullptr);
    frames[premultiplied] = frameOf(node, background);
    const std::string what = premultiplied ? "premultiplied page" : "straight page";
    expectPixels(
        frames[premultiplied], Rect(10, 10, 80, 80), 4, 1,
        [&](float u, float) { return tinted(u, smokeLight, smokeDark, false); }, 3, what + ", smoke");
    expectPixels(
        frames[premultiplied], Rect(110, 10, 80, 80), 4, 1,
        [&](float u, float) { return tinted(u, glowLight, glowDark, true); }, 3, what + ", additive");
  }
  int apart = 0;
  for (std::size_t i = 0; i < frames[0].size(); ++i)
    apart = std::max(apart, std::abs(frames[0][i] - frames[1][i]));
  EXPECT_LE(apart, 3);
}

TEST_P(SkeletonPagesTest, MultiplyDarkensAndScreenLightens) {
  addPage("shades.png", shadesPage(false));
  addPage("shades-pma.png", shadesPage(true));
  // Bright enough for multiply to darken it clearly, yet below 255 so that screen can still
  // lighten it.
  const Color4B background(200, 180, 120, 255);
  // Left: a shadow multiplied over the background; right: a shine screened over it, at 80 %.
  const std::string json = R"({"skeleton": {"spine": "4.1.17"}, "bones": [{"name": "root"}],
    "slots": [{"name": "shadow", "bone": "root", "color": "ff8040ff", "blend": "multiply", "attachment": "p"},
              {"name": "shine", "bone": "root", "color": "4080ffcc", "blend": "screen", "attachment": "q"}],
    "skins": [{"name": "default", "attachments": {
      "shadow": {"p": {"path": "picture", "x": -50, "width": 80, "height": 80}},
      "shine": {"q": {"path": "picture", "x": 50, "width": 80, "height": 80}}}}]})";
  // Both modes start from a premultiplied source, so transparent texels leave the background as it
  // is. White under the shadow turns green 180 into 180 × 128/255 = 90, while opaque black gives
  // 0. White under the shine has a red source of 0.251 × 0.8 = 0.201, which lifts 200 to 211;
  // black adds nothing there.
  const auto blended = [&](float u, const Color4F& light, bool screen) {
    const Color4B t = kShades[std::min(3, static_cast<int>(u * 4))];
    const float a = light.a * t.a / 255.0f;
    auto channel = [&](float l, int texel, int dst) {
      const float src = l * texel / 255.0f * a;  // premultiplied, 0–1
      const float d = dst / 255.0f;
      const float v = screen ? src + d * (1 - src) : src * d + d * (1 - a);
      return static_cast<uint8_t>(std::lround(std::min(v, 1.0f) * 255));
    };
    return Color4B(channel(light.r, t.r, background.r), channel(light.g, t.g, background.g),
                   channel(light.b, t.b, background.b), 255);
  };
  const Color4F shadow(1, 0x80 / 255.0f, 0x40 / 255.0f, 1),
      shine(0x40 / 255.0f, 0x80 / 255.0f, 1, 0xcc / 255.0f);
  std::vector<unsigned char> frames[2];
  for (int premultiplied = 0; premultiplied < 2; ++premultiplied) {
    const std::string atlas =
        premultiplied ? "shades-pma.png\n\tsize: 8, 8\n\tpma: true\npicture\n\tbounds: 0, 0, 8, 8\n"
                      : "shades.png\n\tsize: 8, 8\npicture\n\tbounds: 0, 0, 8, 8\n";
    SkeletonAnimation* node = make(atlas, json);
    ASSERT_NE(node, nullptr);
    frames[premultiplied] = frameOf(node, background);
    const std::string what = premultiplied ? "premultiplied page" : "straight page";
    expectPixels(
        frames[premultiplied], Rect(10, 10, 80, 80), 4, 1,
        [&](float u, float) { return blended(u, shadow, false); }, 3, what + ", multiply");
    expectPixels(
        frames[premultiplied], Rect(110, 10, 80, 80), 4, 1,
        [&](float u, float) { return blended(u, shine, true); }, 3, what + ", screen");
  }
  int apart = 0;
  for (std::size_t i = 0; i < frames[0].size(); ++i)
    apart = std::max(apart, std::abs(frames[0][i] - frames[1][i]));
  EXPECT_LE(apart, 3);
  // Asked after both passes, so it holds for the straight and the premultiplied page: neither
  // blend mode may have been reported as left out.
  EXPECT_FALSE(logged({"left out"}));
}

// Runs the tests above once for each entry of kEveryRenderer, which SetUp gets through GetParam;
// rendererName supplies the ending of the test's name.
INSTANTIATE_TEST_SUITE_P(Renderers, SkeletonPagesTest, kEveryRenderer, rendererName);

}  // namespace
}  // namespace engine::test
