// Reads the input as a skeleton: the bytes after the first zero byte are the skeleton JSON and
// those before it the atlas; without a zero byte the whole input is the JSON, read with the
// fixture atlas. A skeleton that reads is played and drawn.
#include <cstdint>
#include <cstring>
#include <string>

#include "SkeletonFuzzCommon.hpp"
#include "engine/skeleton/Atlas.hpp"

namespace {
std::shared_ptr<const engine::Atlas> g_atlas;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::initialise();
  g_atlas = engine::Atlas::load("dancer.atlas");
  return g_atlas != nullptr ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const char* text = reinterpret_cast<const char*>(data);
  const void* zero = std::memchr(data, 0, size);
  std::shared_ptr<const engine::Atlas> atlas = g_atlas;
  std::string json(text, size);
  if (zero != nullptr) {
    const std::size_t cut = static_cast<std::size_t>(static_cast<const uint8_t*>(zero) - data);
    atlas = engine::Atlas::parse(std::string(text, cut), "fuzz.atlas");
    if (atlas == nullptr) return 0;
    json.assign(text + cut + 1, size - cut - 1);
  }
  const float scale = 0.5f + static_cast<float>(size % 4);
  fuzz::exercise(engine::SkeletonData::parse(json, atlas, scale, "fuzz.json"));
  return 0;
}
