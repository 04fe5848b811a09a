// Linked into the test programs whose tests show text: the SDL2_ttf rasteriser is installed
// before the first test and taken away after the last, as the host does around a session.

#include <gtest/gtest.h>

#include "engine/font/FontRasterizer.hpp"
#include "engine/sdlfont/SdlFontRasterizer.hpp"

namespace {

class SdlFontsInstalled : public ::testing::Environment {
 public:
  void SetUp() override { engine::FontRasterizer::setInstance(engine::SdlFontRasterizer::create()); }
  void TearDown() override { engine::FontRasterizer::setInstance(nullptr); }
};

[[maybe_unused]] ::testing::Environment* const kInstalled =
    ::testing::AddGlobalTestEnvironment(new SdlFontsInstalled());

}  // namespace
