#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Types.hpp"
#include "engine/skeleton/SkeletonData.hpp"
#include "engine/skeleton/SkeletonPath.hpp"

namespace engine {

/// A bone of a posed skeleton: its local values (setup pose plus animation) and where that puts
/// it in the skeleton's space.
class SkeletonBone {
 public:
  const std::string& getName() const { return m_data->name; }
  const BoneData& getData() const { return *m_data; }
  /// Local position, rotation (degrees, counter-clockwise) and scale, relative to the parent.
  float x = 0;
  float y = 0;
  float rotation = 0;
  float scaleX = 1;
  float scaleY = 1;
  float shearX = 0;  ///< degrees
  float shearY = 0;
  /// Maps the bone's space to the skeleton's (valid after Skeleton::updateWorldTransform), with
  /// the constraints applied.
  const AffineTransform& getWorldTransform() const { return m_world; }
  /// Whether the bone is in play: not one that only a skin switches on while the active skin
  /// lacks it (nor a child of such a bone).
  bool isActive() const { return m_active; }

 private:
  friend class Skeleton;
  const BoneData* m_data = nullptr;
  int m_parent = -1;
  bool m_active = true;
  AffineTransform m_world;
  // The local values the world transform was made from: the pose, then what constraints did.
  float m_ax = 0, m_ay = 0, m_arotation = 0, m_ascaleX = 1, m_ascaleY = 1, m_ashearX = 0, m_ashearY = 0;
};

/// An IK constraint of a posed skeleton, with its values now (the file's unless animated).
struct SkeletonIk {
  const IkConstraintData* data = nullptr;
  float mix = 1;
  float softness = 0;
  int bendDirection = 1;
  bool compress = false;
  bool stretch = false;
  bool active = true;  ///< its skin (if it needs one), bones and target are in play
};

/// A transform constraint of a posed skeleton, with its mixes now.
struct SkeletonTransform {
  const TransformConstraintData* data = nullptr;
  float mix[6] = {1, 1, 1, 1, 1, 1};  ///< rotate, x, y, scale x, scale y, shear y
  bool active = true;
};

/// A path constraint of a posed skeleton, with its position, spacing and mixes now (the file's
/// unless animated; position and spacing in the constraint's modes).
struct SkeletonPath {
  const PathConstraintData* data = nullptr;
  float position = 0;
  float spacing = 0;
  float mix[3] = {1, 1, 1};  ///< rotate, x, y
  bool active = true;
};

/// A physics constraint of a posed skeleton: its values now (the file's unless animated) and the
/// state of its simulated points.
struct SkeletonPhysics {
  const PhysicsConstraintData* data = nullptr;
  float values[PhysicsConstraintData::VALUES] = {};
  bool active = true;

 private:
  friend class Skeleton;
  bool m_fresh = true;     // starts again from the pose at the next update
  float m_remaining = 0;   // seconds not yet stepped
  Vec2 m_last, m_lastTip;  // where the pose put the bone's origin and tip at the last step
  Vec2 m_offset, m_speed;  // the origin point: how far from the pose, and its speed
  Vec2 m_tipOffset, m_tipSpeed;
};

/// One attachment of a posed skeleton, with a colour of its own (white unless the file gives
/// one) that multiplies its slot's colour. The colour belongs to this skeleton: changing it
/// does not change other skeletons made from the same file.
class SkeletonAttachment {
 public:
  const std::string& getName() const { return m_data->name; }
  const AttachmentData& getData() const { return *m_data; }
  /// The colour, 0–1 per channel; modifiable in place.
  Color4F& getColor() { return m_color; }
  const Color4F& getColor() const { return m_color; }
  void setColor(const Color4F& color) { m_color = color; }
  /// Sets the colour's alpha only (0 hides the attachment, 1 shows it as drawn).
  void setAlpha(float alpha) { m_color.a = alpha; }

 private:
  friend class Skeleton;
  const AttachmentData* m_data = nullptr;
  Color4F m_color;
};

/// A slot of a posed skeleton: its colour and the attachment it shows (or none).
class SkeletonSlot {
 public:
  const std::string& getName() const { return m_data->name; }
  const SlotData& getData() const { return *m_data; }
  /// The slot's colour, 0–1 per channel (its setup colour unless animated).
  Color4F& getColor() { return m_color; }
  const Color4F& getColor() const { return m_color; }
  /// The colour the texels' dark parts take (two-colour tint; black: none), 0–1 per channel.
  Color4F& getDarkColor() { return m_dark; }
  const Color4F& getDarkColor() const { return m_dark; }
  /// The attachment shown, or null.
  SkeletonAttachment* getAttachment() const { return m_attachment; }
  /// The frame a sequence attachment shows (index into its frames); -1: its setup frame.
  int getSequenceIndex() const { return m_sequenceIndex; }
  /// The bone the slot sits on.
  SkeletonBone* getBone() const { return m_bone; }
  /// Offsets added to the vertices of `mesh` when an animation deforms it on this slot (the
  /// mesh itself, or the mesh a linked mesh follows); null otherwise.
  const std::vector<float>* getDeform(const AttachmentData& mesh) const {
    return !m_deform.empty() && mesh.deformSource == m_deformAttachment &&
                   m_deform.size() == mesh.vertices.size()
               ? &m_deform
               : nullptr;
  }

 private:
  friend class Skeleton;
  const SlotData* m_data = nullptr;
  SkeletonBone* m_bone = nullptr;
  Color4F m_color;
  Color4F m_dark{0, 0, 0, 1};
  SkeletonAttachment* m_attachment = nullptr;
  std::vector<float> m_deform;
  int m_deformAttachment = -1;
  int m_sequenceIndex = -1;
};

/// The pose of one skeleton made from shared SkeletonData: bones, slots and attachments that
/// animations move. Not copyable (slots point at its bones and attachments).
class Skeleton {
 public:
  explicit Skeleton(std::shared_ptr<const SkeletonData> data);
  Skeleton(const Skeleton&) = delete;
  Skeleton& operator=(const Skeleton&) = delete;

  /// The file's data the skeleton was made from (shared).
  const SkeletonData& getData() const { return *m_data; }

  /// Every bone, slot, constraint and slot attachment back to the setup pose (attachment colours
  /// stay).
  void setToSetupPose();
  void setBonesToSetupPose();
  void setSlotsToSetupPose();

  /// Poses the bones and slots that the animation keys as they are at `time` seconds (looping:
  /// the time wraps at the animation's duration, or goes on when it lasts no time; otherwise it
  /// stops at the end). What it does not key is left as it is. Values: bone rotation = setup +
  /// key, position = setup + key, scale = setup × key, shear = setup + key; slot colour (and dark
  /// colour) = key; mesh vertices = setup + deform offsets; a sequence's frame as its key's mode counts from
  /// the key's time; the drawing order as keyed; straight between keys unless a key is stepped or curved.
  void apply(const AnimationData& animation, float time, bool loop);

  /// What physics constraints do in updateWorldTransform: move their bones as their points lie
  /// now, step their points through the time that update() added first, or start them afresh
  /// from the pose.
  enum class Physics { POSE, UPDATE, RESET };

  /// Computes every bone's world transform from the local values (parents first), then applies
  /// the constraints (IK, transform, path, physics) in their order, each moving its bones and
  /// their children.
  void updateWorldTransform(Physics physics = Physics::POSE);

  /// Adds `delta` seconds for the physics constraints to step through at the next
  /// updateWorldTransform(Physics::UPDATE) (in whole steps of each constraint's rate; the rest
  /// waits for the next update).
  void update(float delta);
  /// Makes the physics constraint (index into SkeletonData::physicsConstraints; -1: every one)
  /// start afresh from the pose at the next update.
  void resetPhysics(int constraint = -1);
  /// Resets the physics constraints whose reset keys in the animation lie after `from` and up to
  /// `to` (seconds on the track; looping, every pass's).
  void resetPhysicsBetween(const AnimationData& animation, float from, float to, bool loop);

  /// Makes the skin (index into SkeletonData::skins; -1: the default skin alone) the active one:
  /// slots showing an attachment by a name the new skin has show the new skin's; with no skin
  /// before, slots show their setup attachment from it. Bones and constraints only a skin
  /// switches on follow it. Attachments are looked up in the active skin, then the default one.
  void setSkin(int skin);
  /// The active skin (index into SkeletonData::skins), -1 for the default skin alone.
  int getSkin() const { return m_skin; }
  /// The attachment the slot has by the name in the active skin or the default one; null when
  /// neither has it.
  SkeletonAttachment* findAttachment(int slot, const std::string& name);

  std::vector<SkeletonIk>& getIkConstraints() { return m_ik; }
  std::vector<SkeletonTransform>& getTransformConstraints() { return m_transforms; }
  std::vector<SkeletonPath>& getPathConstraints() { return m_paths; }
  std::vector<SkeletonPhysics>& getPhysicsConstraints() { return m_physics; }

  /// The bone or slot with the name, or null.
  SkeletonBone* findBone(const std::string& name);
  SkeletonSlot* findSlot(const std::string& name);

  /// Every bone (parents before children) and every slot (in drawing order), as in the file.
  std::vector<SkeletonBone>& getBones() { return m_bones; }
  std::vector<SkeletonSlot>& getSlots() { return m_slots; }
  const std::vector<SkeletonSlot>& getSlots() const { return m_slots; }
  /// The slots in the order they are drawn now (the setup order unless an animation changes it).
  const std::vector<SkeletonSlot*>& getDrawOrder() const { return m_drawOrder; }
  /// All attachments of the default skin, indexed as in SkeletonData::attachments.
  std::vector<SkeletonAttachment>& getAttachments() { return m_attachments; }

 private:
  std::shared_ptr<const SkeletonData> m_data;
  std::vector<SkeletonBone> m_bones;
  std::vector<SkeletonSlot> m_slots;
  std::vector<SkeletonAttachment> m_attachments;
  std::vector<SkeletonSlot*> m_drawOrder;
  std::vector<SkeletonIk> m_ik;
  std::vector<SkeletonTransform> m_transforms;
  std::vector<SkeletonPath> m_paths;
  std::vector<SkeletonPhysics> m_physics;
  // Constraints in the order they apply: which list, and the index in it.
  enum class ConstraintKind : unsigned char { IK, TRANSFORM, PATH, PHYSICS };
  struct ConstraintRef {
    ConstraintKind kind;
    std::size_t index;
  };
  std::vector<ConstraintRef> m_constraintOrder;
  // Reused by path constraints: the path's corners, and where each bone goes and which way.
  PathSampler m_pathSampler;
  std::vector<Vec2> m_pathCorners;
  std::vector<Vec2> m_pathPoints;
  std::vector<float> m_pathAngles;
  std::vector<char> m_moved;  // per bone, while a constraint's effect goes down to the children
  int m_skin = -1;

  void setupDrawOrder();
  void updateActive();
  void worldFromApplied(SkeletonBone& bone);
  void appliedFromWorld(SkeletonBone& bone);
  void moveChildren();
  void applyIk(const SkeletonIk& ik);
  void applyTransform(const SkeletonTransform& constraint);
  void applyPath(const SkeletonPath& constraint);
  void applyPhysics(SkeletonPhysics& constraint, Physics physics);
};

/// Where the corners of a mesh, clipping polygon or path attachment on the slot lie in the
/// skeleton's space (weighted between `bones` or on the slot's bone, deformed as the slot's
/// animation says), into `out` (replaced).
void attachmentWorldVertices(const SkeletonSlot& slot, const AttachmentData& attachment,
                             const std::vector<SkeletonBone>& bones, std::vector<Vec2>& out);

}  // namespace engine
