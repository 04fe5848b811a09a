// zl_assetgen: writes the pictures the program loads into an asset folder.
//
//   zl_assetgen --out DIR
//
// Pictures are drawn here, pixel by pixel, and written as PNG files with stb_image_write, so
// the build needs no picture files in the source tree. Today it writes the demo scene's
// pictures (demo/*.png); the game's own assets join them as they are made.
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace {

struct Rgba {
  float r, g, b, a;  // 0–1
};

/// Fills a width × height picture from a function of the pixel's centre, (0, 0) at the top left.
using Shader = std::function<Rgba(float x, float y)>;

bool makeDirectories(const std::string& path) {
  std::string partial;
  for (std::size_t i = 0; i <= path.size(); ++i) {
    if (i == path.size() || path[i] == '/') {
      if (!partial.empty() && ::mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST) {
        std::fprintf(stderr, "zl_assetgen: cannot create %s: %s\n", partial.c_str(), std::strerror(errno));
        return false;
      }
    }
    if (i < path.size()) partial += path[i];
  }
  return true;
}

unsigned char toByte(float v) {
  return static_cast<unsigned char>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

bool writePicture(const std::string& root, const std::string& name, int width, int height,
                  const Shader& shade) {
  std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const Rgba c = shade(x + 0.5f, y + 0.5f);
      unsigned char* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
      p[0] = toByte(c.r);
      p[1] = toByte(c.g);
      p[2] = toByte(c.b);
      p[3] = toByte(c.a);
    }
  }
  const std::string path = root + "/" + name;
  const std::size_t slash = path.rfind('/');
  if (!makeDirectories(path.substr(0, slash))) return false;
  if (stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4) == 0) {
    std::fprintf(stderr, "zl_assetgen: cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}

/// Coverage of a disc edge: 1 inside, 0 outside, a one-pixel ramp between (smooth edges).
float inside(float distance, float radius) {
  return std::clamp(radius - distance + 0.5f, 0.0f, 1.0f);
}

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

}  // namespace

int main(int argc, char** argv) {
  std::string out;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--out" && i + 1 < argc) {
      out = argv[++i];
    } else {
      std::fprintf(stderr, "usage: zl_assetgen --out DIR\n");
      return 2;
    }
  }
  if (out.empty()) {
    std::fprintf(stderr, "usage: zl_assetgen --out DIR\n");
    return 2;
  }
  return writeDemoPictures(out) ? 0 : 1;
}
