// The floor of start-up: what any program must do to have the game's headless target and its
// pictures ready, done straight with SDL and libpng, with nothing of the engine or the game in
// between.
//
// - BM_StartUpFloor: the same headless target as the game's session (SDL's software renderer into
//   a 540 × 960 memory surface, or its OpenGL renderer in a hidden window of the offscreen video
//   driver) and the 41 packaged pictures read from plain PNG files (the package's own bytes,
//   written out once), each decoded into one buffer that is kept, as the game keeps its pictures.
//
// Against BM_StartUpToMainScene (same program, same renderer), whose frames nothing looks at, it
// is what the engine and the game add to start-up. Closing the target and freeing the pictures are
// not counted, as the session's stop is not.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/app/PlainPictures.hpp"
#include "shell/AssetList.h"

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;

std::vector<unsigned char> readFile(const std::string& path) {
  std::vector<unsigned char> bytes;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return bytes;
  unsigned char chunk[65536];
  std::size_t got = 0;
  while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) bytes.insert(bytes.end(), chunk, chunk + got);
  std::fclose(file);
  return bytes;
}

// The PNG file decoded into one buffer from malloc; null when it cannot be.
unsigned char* decodePicture(const std::string& path) {
  const std::vector<unsigned char> bytes = readFile(path);
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (bytes.empty() || !png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return nullptr;
  image.format = PNG_FORMAT_RGBA;
  auto* pixels = static_cast<unsigned char*>(std::malloc(PNG_IMAGE_SIZE(image)));
  if (pixels != nullptr && !png_image_finish_read(&image, nullptr, pixels, 0, nullptr)) {
    std::free(pixels);
    pixels = nullptr;
  }
  png_image_free(&image);
  return pixels;
}

int openGlDriver() {
  for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
    SDL_RendererInfo info;
    if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::strcmp(info.name, "opengl") == 0) return i;
  }
  return -1;
}

void BM_StartUpFloor(benchmark::State& state) {
  const bool openGl = state.range(0) != 0;
  const std::string& plain = bench::plainPictureFolder();
  if (plain.empty()) {
    state.SkipWithError("the packaged pictures could not be written out");
    return;
  }
  for (auto _ : state) {
    SDL_Window* window = nullptr;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    if (openGl) {
      SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
      if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
        window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight,
                                  SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        const int driver = openGlDriver();
        if (window != nullptr && driver >= 0)
          renderer = SDL_CreateRenderer(window, driver, SDL_RENDERER_ACCELERATED);
      }
    } else {
      surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
      if (surface != nullptr) renderer = SDL_CreateSoftwareRenderer(surface);
    }
    if (renderer == nullptr) {
      state.SkipWithError("no renderer");
      break;
    }
    std::vector<unsigned char*> pictures;
    for (const char* path : AssetList::kPackagedPictures) pictures.push_back(decodePicture(plain + path));
    benchmark::DoNotOptimize(pictures.data());
    state.PauseTiming();
    int decoded = 0;
    for (unsigned char* pixels : pictures) {
      if (pixels != nullptr) ++decoded;
      std::free(pixels);
    }
    SDL_DestroyRenderer(renderer);
    if (window != nullptr) SDL_DestroyWindow(window);
    if (surface != nullptr) SDL_FreeSurface(surface);
    if (openGl) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    state.ResumeTiming();
    if (decoded != static_cast<int>(AssetList::kPackagedPictures.size())) {
      state.SkipWithError("a picture did not decode");
      break;
    }
  }
}

BENCHMARK(BM_StartUpFloor)->ArgName("opengl")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
