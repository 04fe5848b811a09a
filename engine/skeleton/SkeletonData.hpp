#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Types.hpp"
#include "engine/skeleton/Atlas.hpp"

namespace engine {

/// A bone of a skeleton file in its setup pose (lengths in design units after the load scale).
struct BoneData {
  std::string name;
  int parent = -1;  ///< index of the parent bone (always before this one), -1 for a root
  float x = 0;
  float y = 0;
  float rotation = 0;  ///< degrees, counter-clockwise
  float scaleX = 1;
  float scaleY = 1;
};

/// How a slot's pictures combine with what is below.
enum class SkeletonBlend { NORMAL, ADDITIVE };

/// A slot: a place in the drawing order, on a bone, showing at most one attachment.
struct SlotData {
  std::string name;
  int bone = 0;
  Color4F color;
  std::string attachment;  ///< shown in the setup pose ("" for none)
  SkeletonBlend blend = SkeletonBlend::NORMAL;
};

/// A region attachment: a rectangle of an atlas region placed on its slot's bone.
struct AttachmentData {
  std::string name;  ///< the name the slot knows it by
  int slot = 0;
  AtlasRegion region;
  float x = 0;
  float y = 0;
  float rotation = 0;  ///< degrees, counter-clockwise
  float scaleX = 1;
  float scaleY = 1;
  float width = 0;
  float height = 0;
  Color4F color;
  /// Corners of the drawn rectangle in the bone's space: bottom left, bottom right, top right,
  /// top left (x, y each).
  float corners[8] = {};
};

/// One key of a bone timeline: at `time` seconds, values (angle; x and y offsets; x and y scale).
struct BoneKey {
  float time = 0;
  float x = 0;
  float y = 0;
  bool stepped = false;  ///< hold this key's value until the next one
};

/// A bone's rotation (x = degrees added to the setup rotation), translation (x, y added to the
/// setup position) or scale (x, y multiplying the setup scale) over time.
struct BoneTimelineData {
  enum class Kind { ROTATE, TRANSLATE, SCALE };
  int bone = 0;
  Kind kind = Kind::ROTATE;
  std::vector<BoneKey> keys;
};

struct ColorKey {
  float time = 0;
  Color4F color;
  bool stepped = false;
};

/// A slot's colour over time.
struct ColorTimelineData {
  int slot = 0;
  std::vector<ColorKey> keys;
};

struct AttachmentKey {
  float time = 0;
  int attachment = -1;  ///< index into SkeletonData::attachments, -1 for none
};

/// Which attachment a slot shows over time.
struct AttachmentTimelineData {
  int slot = 0;
  std::vector<AttachmentKey> keys;
};

/// A named animation: its timelines and its duration (the last key's time).
struct AnimationData {
  std::string name;
  float duration = 0;
  std::vector<BoneTimelineData> bones;
  std::vector<ColorTimelineData> colors;
  std::vector<AttachmentTimelineData> attachments;
};

/// A skeleton file read with its atlas (the subset of the format in docs/skeleton-format.md):
/// bones, slots, the default skin's region attachments and the animations. Shared, read-only.
struct SkeletonData {
  static constexpr std::size_t kMaxFileSize = 16u << 20;
  static constexpr std::size_t kMaxBones = 1024;
  static constexpr std::size_t kMaxSlots = 1024;
  static constexpr std::size_t kMaxAttachments = 16384;
  static constexpr std::size_t kMaxAnimations = 1024;
  static constexpr std::size_t kMaxKeys = 1u << 20;  ///< keys in all animations together
  static constexpr float kMaxTime = 100000;          ///< seconds

  std::string sourceName;
  std::shared_ptr<const Atlas> atlas;
  std::vector<BoneData> bones;
  std::vector<SlotData> slots;
  std::vector<AttachmentData> attachments;
  /// Per slot: attachment name → index into `attachments`.
  std::vector<std::unordered_map<std::string, int>> slotAttachments;
  std::vector<AnimationData> animations;

  /// The index of the bone or slot with the name, or -1; the animation with the name, or null.
  int findBone(const std::string& name) const;
  int findSlot(const std::string& name) const;
  const AnimationData* findAnimation(const std::string& name) const;
  /// The attachment the slot knows by the name, or -1.
  int findAttachment(int slot, const std::string& name) const;

  /// Reads a skeleton from JSON text, scaling lengths by `scale`. Attachments whose region is not
  /// in the atlas, and attachment kinds other than regions, are left out with a log line. Null
  /// with a log line naming `sourceName` and the cause (with the place in the file) when the text
  /// is malformed.
  static std::shared_ptr<const SkeletonData> parse(const std::string& text,
                                                   std::shared_ptr<const Atlas> atlas, float scale,
                                                   const std::string& sourceName);
};

}  // namespace engine
