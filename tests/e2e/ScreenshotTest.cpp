// The engine's demo scene (--demo) drawn headless, by each renderer (desktop OpenGL, OpenGL ES 2, software):
// colours at chosen points of the picture (540 x 960 pixels for the 1080 x 1920 design, so a design point (x,
// y) is the pixel (x / 2, 960 - y / 2)).
#include <cstdlib>

#include "tests/e2e/Program.hpp"

namespace {

using e2e::Picture;

struct Expect {
  const char* what;
  int x, y;       // pixel
  int r, g, b;    // expected colour
  int tolerance;  // per channel
};

void expectColours(const Picture& shot, const std::vector<Expect>& expectations) {
  for (const Expect& e : expectations) {
    const Picture::Pixel p = shot.at(e.x, e.y);
    EXPECT_LE(std::abs(p.r - e.r), e.tolerance) << e.what << ": red " << p.r;
    EXPECT_LE(std::abs(p.g - e.g), e.tolerance) << e.what << ": green " << p.g;
    EXPECT_LE(std::abs(p.b - e.b), e.tolerance) << e.what << ": blue " << p.b;
    EXPECT_EQ(p.a, 255) << e.what;
  }
}

class ZephyrlineScreenshot : public e2e::ProgramTest, public testing::WithParamInterface<const char*> {};

TEST_P(ZephyrlineScreenshot, TheDemoSceneShowsItsPartsWhereTheyBelong) {
  const e2e::ProgramRun r =
      runHeadless({"--demo", "--renderer", GetParam(), "--frames", "60", "--screenshot", "demo.png"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find(std::string("drawing with the ") + GetParam()), std::string::npos) << r.err;
  const Picture shot = readPicture("demo.png");
  ASSERT_EQ(shot.width, 540);
  ASSERT_EQ(shot.height, 960);

  expectColours(shot,
                {
                    // The gradient: deep blue at the top, plum at the bottom (right edge, clear of the rest).
                    {"gradient top", 535, 3, 20, 30, 90, 6},
                    {"gradient bottom", 535, 956, 120, 40, 110, 6},
                    {"gradient middle", 535, 480, 70, 35, 100, 6},
                    // The still tile: flat colour inside its border (design (150, 150), 128 units wide).
                    {"tile", 75, 885, 250, 200, 40, 4},
                    {"tile near its corner", 75 + 26, 885 - 26, 250, 200, 40, 4},
                });

  // The ring after one second of four is a quarter full: its upper right quadrant is drawn, the
  // upper left is not (design centre (540, 1000), mid-ring radius 134).
  const Picture::Pixel drawn = shot.at(270 + 47, 460 - 47);
  const Picture::Pixel empty = shot.at(270 - 47, 460 - 47);
  EXPECT_GT(drawn.b, 230);
  EXPECT_GT(drawn.g, 170);
  EXPECT_LT(empty.g, 80);
  EXPECT_LT(empty.b, 140);

  // The comet has gone a third of the way round (12 to 4 o'clock) with its streak fading behind
  // it: light blue a little way back (design angle 96 degrees), nothing on the far side (240).
  const Picture::Pixel streak = shot.at(384, 472);
  const Picture::Pixel noStreak = shot.at(170, 517);
  EXPECT_GT(streak.g, 130);
  EXPECT_GT(streak.b, 180);
  EXPECT_LT(noStreak.g, 60);

  // The title's white letters in Clear Sans at design (540, 1720).
  const Picture::Pixel title = shot.brightestAround(270, 100, 40);
  EXPECT_GT(title.r + title.g + title.b, 3 * 240);
  // The button, a green ball at design (540, 250).
  const Picture::Pixel button = shot.at(270, 835);
  EXPECT_GT(button.g, button.r + 60);
  EXPECT_GT(button.g, button.b + 60);
}

TEST_P(ZephyrlineScreenshot, ATouchBurstsIntoSparksWhereItLands) {
  write("tap.txt", "wait 30\ntap 270 1500\nwait 4\nscreenshot tapped.png\n");
  write("still.txt", "wait 36\nscreenshot still.png\n");
  ASSERT_EQ(runHeadless({"--demo", "--renderer", GetParam(), "--script", "tap.txt"}).status, 0);
  ASSERT_EQ(runHeadless({"--demo", "--renderer", GetParam(), "--script", "still.txt"}).status, 0);
  const Picture tapped = readPicture("tapped.png"), still = readPicture("still.png");
  // Around design (270, 1500), pixel (135, 210): bright additive sparks, against the gradient.
  const Picture::Pixel spark = tapped.brightestAround(135, 210, 20);
  const Picture::Pixel plain = still.brightestAround(135, 210, 20);
  EXPECT_GT(spark.r + spark.g + spark.b, plain.r + plain.g + plain.b + 200)
      << spark.r << "," << spark.g << "," << spark.b << " vs " << plain.r << "," << plain.g << "," << plain.b;
}

INSTANTIATE_TEST_SUITE_P(Renderers, ZephyrlineScreenshot, testing::Values("opengl", "opengles2", "software"));

}  // namespace
