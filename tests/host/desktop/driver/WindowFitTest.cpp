// The window opens as large as the display's usable area takes it, in the phone's shape to the
// pixel, never larger than the phone's screen.
#include "host/desktop/driver/WindowFit.hpp"

#include <gtest/gtest.h>

namespace {

using host::WindowBorders;
using host::WindowSize;

TEST(WindowFitTest, TheLargestWholeStepOfTheShapeThatFitsWithTheBorders) {
  const WindowSize phone{540, 960}, tall{540, 1170};
  const WindowBorders frame{20, 1, 5, 1};  // a title bar and a thin frame
  const struct {
    const char* what;
    WindowSize asked;
    WindowSize usable;
    WindowBorders borders;
    WindowSize expected;
  } cases[] = {
      {"1366 x 768 with a title bar", phone, {1366, 768}, frame, {414, 736}},
      {"1366 x 768 without borders", phone, {1366, 768}, {}, {432, 768}},
      {"1366 x 768 less a 32-point panel", phone, {1366, 736}, frame, {396, 704}},
      {"1920 x 1080: the phone's own size, no larger", phone, {1920, 1080}, frame, {540, 960}},
      {"3840 x 2160: the phone's own size", phone, {3840, 2160}, {}, {540, 960}},
      {"a tall phone on 1280 x 1024", tall, {1280, 1024}, frame, {456, 988}},
      {"a tall phone on 1920 x 1080", tall, {1920, 1080}, frame, {486, 1053}},
      {"a narrow area limits the width", phone, {300, 2000}, {}, {297, 528}},
      {"an area smaller than the smallest step", phone, {8, 8}, {}, {9, 16}},
      {"an area of unknown size", phone, {0, 0}, frame, phone},
  };
  for (const auto& c : cases) {
    const WindowSize size = host::fitWindowSize(c.asked, c.usable, c.borders);
    EXPECT_EQ(size.width, c.expected.width) << c.what;
    EXPECT_EQ(size.height, c.expected.height) << c.what;
    // The shape to the pixel.
    EXPECT_EQ(static_cast<long long>(size.width) * c.asked.height,
              static_cast<long long>(size.height) * c.asked.width)
        << c.what;
  }
}

}  // namespace
