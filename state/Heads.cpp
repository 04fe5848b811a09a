/*
 * Maps a head id to the files it is drawn with and replaces unusable stored ids. The name
 * functions build a name for whatever number they get, so an id from the profile should pass
 * through worn first.
 */
#include "state/Heads.h"

#include "engine/base/Log.hpp"

namespace Heads {

namespace {

constexpr SkeletonFiles kHead20 = {"effect/juese2/skeleton.json", "effect/juese2/skeleton.atlas"};
constexpr SkeletonFiles kHead21 = {"effect/juese1/skeleton.json", "effect/juese1/skeleton.atlas"};

}  // namespace

bool isHeadId(int id) {
  return id >= 0 && id < kCount;
}

bool isSkeleton(int id) {
  return id == 20 || id == 21;
}

const SkeletonFiles* skeletonFiles(int id) {
  if (id == 20) return &kHead20;
  if (id == 21) return &kHead21;
  return nullptr;
}

std::string frameName(int id) {
  return "ROLE/ROLE" + std::to_string(id) + ".png";
}

std::string trailTextureName(int id) {
  return "ROLE/w" + std::to_string(id) + ".png";
}

// A stored 21 is returned as it is; 22 or -1 becomes 0.
int worn(int stored, const char* who) {
  if (isHeadId(stored)) return stored;
  engine::log("%s: \"headId\" %d is no head (0 to %d); the hero wears head 0", who, stored, kCount - 1);
  return 0;
}

}  // namespace Heads
