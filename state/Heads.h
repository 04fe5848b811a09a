#pragma once

#include <string>

/// The heads the hero can wear: what each one is drawn with, and what a stored head id that names
/// no head means. The round, the tutorial, the shop and the dialogs all read them from here.
namespace Heads {

/// Number of heads, ids 0 to 21.
inline constexpr int kCount = 22;
/// Heads 0 to 19 are drawn from a sprite frame on the hero; 20 and 21 are animated skeletons.
inline constexpr int kFrameCount = 20;
/// The animation a skeleton head plays, looping.
inline constexpr const char* kSkeletonAnimation = "animation";

/// The files of a skeleton head.
struct SkeletonFiles {
  const char* json;
  const char* atlas;
};

/// Whether `id` names a head (0 to 21).
bool isHeadId(int id);
/// Whether head `id` is drawn as a skeleton on the hero (20 and 21).
bool isSkeleton(int id);
/// The skeleton files of head 20 ("effect/juese2/...") or 21 ("effect/juese1/..."); null for any
/// other id.
const SkeletonFiles* skeletonFiles(int id);
/// The head's picture, the sprite frame "ROLE/ROLE" + id + ".png" (the shop and the dialogs show
/// one for every head, the hero for heads 0 to 19).
std::string frameName(int id);
/// The texture of the trail behind a hero wearing head `id`, "ROLE/w" + id + ".png".
std::string trailTextureName(int id);
/// The head worn for the profile's stored "headId": the stored id when it names a head, else
/// head 0 (a damaged or edited profile), with a log line that `who` (the reader) begins; the stored value is
/// left alone.
int worn(int stored, const char* who);

}  // namespace Heads
