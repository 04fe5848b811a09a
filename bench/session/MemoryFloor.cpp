// zl_memory_floor: the floor of a headless session's peak memory, done straight with SDL, libpng and
// the package reader, with nothing of the engine or the game in between. It makes the same
// headless target as the game's session (`software`: SDL's software renderer into a 540 × 960
// memory surface; `opengl`: its OpenGL renderer in a hidden window of the offscreen video
// driver), reads the 41 packaged pictures from the package as the main scene does, decodes each
// into one buffer, uploads it and frees the buffer, then draws every picture in each of 60 frames
// (waiting for each GL frame before the next, as the session does) and ends. Large blocks are mapped
// on their own, as the program maps them, so that a freed picture's memory goes back at once.
//
// Usage: zl_memory_floor software|opengl PACKAGE   (exit status 0 when every picture was shown)
#include <SDL.h>
#include <png.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "package/npk.h"
#include "package/npk_key.h"
#include "shell/AssetList.h"

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr int kFrames = 60;

// The entity's bytes (stored under the picture's bare file name); empty when they cannot be read.
std::vector<unsigned char> readEntity(npk_package* package, const std::string& path) {
  const std::string name = path.substr(path.find_last_of('/') + 1);
  npk_entity* entity = npk_package_get_entity(package, name.c_str());
  std::vector<unsigned char> bytes;
  if (entity == nullptr) return bytes;
  bytes.resize(npk_entity_get_size(entity));
  if (!npk_entity_read(entity, bytes.data())) bytes.clear();
  return bytes;
}

SDL_Texture* upload(SDL_Renderer* renderer, const std::vector<unsigned char>& bytes) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (bytes.empty() || !png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return nullptr;
  image.format = PNG_FORMAT_RGBA;
  auto* pixels = static_cast<unsigned char*>(std::malloc(PNG_IMAGE_SIZE(image)));
  SDL_Texture* texture = nullptr;
  if (pixels != nullptr && png_image_finish_read(&image, nullptr, pixels, 0, nullptr)) {
    const int width = static_cast<int>(image.width), height = static_cast<int>(image.height);
    texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
    if (texture != nullptr) SDL_UpdateTexture(texture, nullptr, pixels, width * 4);
  }
  png_image_free(&image);
  std::free(pixels);
  return texture;
}

// Waits for the GL frame before the last one presented, as the session's device does (Mesa would
// otherwise queue frames without end).
class FrameWait {
 public:
  FrameWait() {
    m_fence = reinterpret_cast<Fence>(SDL_GL_GetProcAddress("glFenceSync"));
    m_wait = reinterpret_cast<Wait>(SDL_GL_GetProcAddress("glClientWaitSync"));
    m_delete = reinterpret_cast<Delete>(SDL_GL_GetProcAddress("glDeleteSync"));
  }
  void frameDone() {
    if (!m_fence || !m_wait || !m_delete) return;
    if (m_pending) {
      m_wait(m_pending, 1 /* flush */, 1000000000ull);
      m_delete(m_pending);
    }
    m_pending = m_fence(0x9117 /* GL_SYNC_GPU_COMMANDS_COMPLETE */, 0);
  }

 private:
  using Fence = void* (*)(unsigned, unsigned);
  using Wait = unsigned (*)(void*, unsigned, unsigned long long);
  using Delete = void (*)(void*);
  Fence m_fence = nullptr;
  Wait m_wait = nullptr;
  Delete m_delete = nullptr;
  void* m_pending = nullptr;
};

int openGlDriver() {
  for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
    SDL_RendererInfo info;
    if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::strcmp(info.name, "opengl") == 0) return i;
  }
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 || (std::strcmp(argv[1], "software") != 0 && std::strcmp(argv[1], "opengl") != 0)) {
    std::fprintf(stderr, "usage: zl_memory_floor software|opengl PACKAGE\n");
    return 2;
  }
#if defined(__GLIBC__)
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
  const bool openGl = std::strcmp(argv[1], "opengl") == 0;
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
  npk_package* package = npk_package_open(argv[2], g_npkKeyAry);
  if (renderer == nullptr || package == nullptr) {
    std::fprintf(stderr, "zl_memory_floor: no renderer or no package\n");
    return 1;
  }
  std::vector<SDL_Texture*> textures;
  for (const char* path : AssetList::kPackagedPictures) {
    if (SDL_Texture* texture = upload(renderer, readEntity(package, path))) textures.push_back(texture);
  }
  npk_package_close(package);
  FrameWait wait;
  for (int frame = 0; frame < kFrames; ++frame) {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    for (std::size_t i = 0; i < textures.size(); ++i) {
      const SDL_Rect to{static_cast<int>(i % 8) * 64, static_cast<int>(i / 8) * 64, 64, 64};
      SDL_RenderCopy(renderer, textures[i], nullptr, &to);
    }
    SDL_RenderPresent(renderer);
    if (openGl) wait.frameDone();
  }
  const bool shown = textures.size() == AssetList::kPackagedPictures.size();
  for (SDL_Texture* texture : textures) SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
  if (window != nullptr) SDL_DestroyWindow(window);
  if (surface != nullptr) SDL_FreeSurface(surface);
  SDL_Quit();
  return shown ? 0 : 1;
}
