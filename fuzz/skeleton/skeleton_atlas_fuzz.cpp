// Reads the input as an atlas; when it is one, reads the fixture skeleton against it (so its
// regions are looked up, placed and drawn).
#include <cstdint>
#include <string>

#include "SkeletonFuzzCommon.hpp"
#include "engine/skeleton/Atlas.hpp"

namespace {
std::string g_skeleton;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::initialise();
  g_skeleton = engine::FileUtils::getInstance()->getStringFromFile("dancer.json");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto atlas = engine::Atlas::parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz.atlas");
  if (atlas == nullptr) return 0;
  for (const engine::AtlasRegion& region : atlas->regions) {
    if (atlas->findRegion(region.name) == nullptr) __builtin_trap();
  }
  fuzz::exercise(engine::SkeletonData::parse(g_skeleton, atlas, 1, "dancer.json"));
  return 0;
}
