#include "tools/assetgen/DemoPictures.hpp"

#include <algorithm>
#include <cmath>
#include <functional>

#include "tools/assetgen/Picture.hpp"

namespace assetgen {

namespace {

struct Rgba {
  float r, g, b, a;  // 0–1
};

/// Fills a width × height picture from a function of the pixel's centre, (0, 0) at the top left.
using Shader = std::function<Rgba(float x, float y)>;

unsigned char toByte(float v) {
  return static_cast<unsigned char>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

bool writePicture(const std::string& root, const std::string& name, int width, int height,
                  const Shader& shade) {
  Picture picture(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const Rgba c = shade(x + 0.5f, y + 0.5f);
      unsigned char* p = picture.at(x, y);
      p[0] = toByte(c.r);
      p[1] = toByte(c.g);
      p[2] = toByte(c.b);
      p[3] = toByte(c.a);
    }
  }
  return writePng(root + "/" + name, picture);
}

/// Coverage of a disc edge: 1 inside, 0 outside, a one-pixel ramp between (smooth edges).
float inside(float distance, float radius) {
  return std::clamp(radius - distance + 0.5f, 0.0f, 1.0f);
}

}  // namespace

bool writeDemoPictures(const std::string& root) {
  bool ok = true;
  // A shaded ball, lit from the upper left; white so that a sprite's colour tints it.
  ok &= writePicture(root, "demo/ball.png", 64, 64, [](float x, float y) {
    const float dx = x - 32, dy = y - 32, d = std::sqrt(dx * dx + dy * dy);
    const float lx = x - 22, ly = y - 22, light = std::sqrt(lx * lx + ly * ly) / 50.0f;
    const float v = 1.0f - 0.55f * std::min(light, 1.0f);
    return Rgba{v, v, v, inside(d, 30)};
  });
  // A soft white spark for particles: alpha falls off from the centre.
  ok &= writePicture(root, "demo/spark.png", 32, 32, [](float x, float y) {
    const float dx = x - 16, dy = y - 16, d = std::sqrt(dx * dx + dy * dy) / 16.0f;
    const float a = std::clamp(1.0f - d, 0.0f, 1.0f);
    return Rgba{1, 1, 1, a * a};
  });
  // A thick ring for the progress timer: cyan outside to white inside.
  ok &= writePicture(root, "demo/ring.png", 160, 160, [](float x, float y) {
    const float dx = x - 80, dy = y - 80, d = std::sqrt(dx * dx + dy * dy);
    const float t = std::clamp((d - 56) / 22.0f, 0.0f, 1.0f);
    return Rgba{1 - 0.8f * t, 1 - 0.2f * t, 1, inside(d, 78) * (1 - inside(d, 56))};
  });
  // An opaque square tile: one flat colour inside a darker two-pixel border.
  ok &= writePicture(root, "demo/tile.png", 64, 64, [](float x, float y) {
    const bool border = x < 2 || y < 2 || x > 62 || y > 62;
    return border ? Rgba{0.5f, 0.35f, 0.05f, 1} : Rgba{250 / 255.0f, 200 / 255.0f, 40 / 255.0f, 1};
  });
  return ok;
}

}  // namespace assetgen
