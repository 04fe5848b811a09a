// Every screen drawn with OpenGL ES 2, the API a phone draws with, against desktop OpenGL: the
// scripted sessions of scripts/screenshots.sh (the README's pictures come from them) are played
// headless on each renderer, and each picture is compared with the other's pixel by pixel. A
// fault of the OpenGL ES path (its shaders, texture formats, blending, reading the frame back the
// right way up) shows here first.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/Program.hpp"
#include "tests/support/TargetProgram.hpp"

namespace {

// How far a channel of any pixel may lie from desktop OpenGL's: rounding of blending and texture
// filtering, one step in 255 where they differ at all. Anything misplaced, mirrored, left out or
// blended another way differs by far more.
constexpr int kTolerance = 2;

// The sessions of scripts/screenshots.sh, as `--list` names them.
const char* const kSessions[] = {"first-start", "unlock",   "logo",    "round", "game-over",
                                 "pause",       "settings", "consent", "att"};

class ZephyrlineOpenGLES2 : public e2e::ProgramTest, public testing::WithParamInterface<const char*> {
 protected:
  // scripts/screenshots.sh with its arguments, drawing with `renderer` into the scratch folder's
  // `folder`.
  e2e::ProgramRun screenshots(const std::vector<std::string>& args, const std::string& renderer = "",
                              const std::string& folder = "") {
    return runExecutable(ZL_E2E_SOURCE_DIR "/scripts/screenshots.sh", args,
                         {{"ZL_BUILD_DIR", ZL_E2E_BUILD_DIR},
                          {"ZL_RENDERER", renderer},
                          {"ZL_SCREENSHOT_DIR", file(folder)},
                          // Sessions with the SDK stand-in run its VM (sanitizer builds).
                          {"ASAN_OPTIONS", "handle_segv=0:allow_user_segv_handler=1:detect_leaks=1"},
                          {"LSAN_OPTIONS", "suppressions=" ZL_LSAN_JVM_SUPPRESSIONS}});
  }
};

using ZephyrlineScreenshotSessions = e2e::ProgramTest;

TEST_F(ZephyrlineScreenshotSessions, AreTheOnesComparedOnOpenGLES2) {
  const e2e::ProgramRun r = runExecutable(ZL_E2E_SOURCE_DIR "/scripts/screenshots.sh", {"--list"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::string listed;
  for (const char* name : kSessions) listed += std::string(name) + "\n";
  EXPECT_EQ(r.out, listed) << "a session of scripts/screenshots.sh that kSessions does not compare, or gone";
}

// The largest difference of a channel between two pictures of one size, where it lies, and how many
// pixels differ at all.
struct Difference {
  int worst = 0;
  int x = 0, y = 0;
  long pixels = 0;
};

Difference compare(const e2e::Picture& a, const e2e::Picture& b) {
  Difference d;
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) {
      const e2e::Picture::Pixel p = a.at(x, y), q = b.at(x, y);
      const int most = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
      if (most > 0) ++d.pixels;
      if (most > d.worst) d = Difference{most, x, y, d.pixels};
    }
  }
  return d;
}

TEST_P(ZephyrlineOpenGLES2, DrawsEveryPictureOfTheSessionAsDesktopOpenGL) {
  // Both renderers are Mesa's llvmpipe, and under a cross build's emulator one session through it
  // takes minutes: the drawing code compared is the same on every processor, and is compared natively.
  if (zltest::underEmulation())
    GTEST_SKIP() << "every screen twice through llvmpipe, emulated, would take an hour";
  const std::string session = GetParam();
  for (const char* renderer : {"opengl", "opengles2"}) {
    const e2e::ProgramRun r = screenshots({session}, renderer, renderer);
    ASSERT_EQ(r.status, 0) << renderer << ": " << r.err;
    EXPECT_NE(r.out.find("screenshots: " + session), std::string::npos) << r.out;
  }
  std::set<std::string> desktop, phone;
  for (const auto& [folder, names] : {std::pair{"opengl", &desktop}, std::pair{"opengles2", &phone}}) {
    for (const auto& entry : std::filesystem::directory_iterator(file(folder)))
      names->insert(entry.path().filename().string());
  }
  ASSERT_FALSE(desktop.empty()) << "the session took no screenshot";
  EXPECT_EQ(phone, desktop);

  for (const std::string& name : desktop) {
    SCOPED_TRACE(name);
    const e2e::Picture gl = readPicture("opengl/" + name), es = readPicture("opengles2/" + name);
    ASSERT_EQ(es.width, gl.width);
    ASSERT_EQ(es.height, gl.height);
    ASSERT_GT(gl.width, 0);
    // Two renderers that both drew nothing would agree.
    EXPECT_FALSE(std::equal(gl.rgba.begin() + 4, gl.rgba.end(), gl.rgba.begin())) << "one colour throughout";
    const Difference d = compare(gl, es);
    std::ostringstream line;
    line << "opengles2 against opengl: " << name << ": worst difference " << d.worst << " at (" << d.x << ", "
         << d.y << "), " << d.pixels << " of " << gl.width * gl.height << " pixels differ";
    std::cout << line.str() << std::endl;
    RecordProperty(name, line.str());
    EXPECT_LE(d.worst, kTolerance) << line.str() << "; the pictures are in " << m_dir;
  }
}

INSTANTIATE_TEST_SUITE_P(Sessions, ZephyrlineOpenGLES2, testing::ValuesIn(kSessions),
                         [](const testing::TestParamInfo<const char*>& info) {
                           std::string name = info.param;
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

}  // namespace
