#pragma once

#include <cstdint>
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
  float shearX = 0;  ///< degrees the x axis leans (counter-clockwise)
  float shearY = 0;  ///< degrees the y axis leans
  float length = 0;  ///< along the bone's x axis, to its tip (what IK reaches with)
  /// Only in play while the active skin lists the bone (`"skin": true`): otherwise neither it nor
  /// its children's slots are drawn.
  bool skinRequired = false;
};

/// An IK constraint: turns one bone, or a parent and its child, so that the last one's tip
/// reaches the target bone.
struct IkConstraintData {
  std::string name;
  int order = 0;              ///< constraints apply in this order
  bool skinRequired = false;  ///< only in play while the active skin lists it
  std::vector<int> bones;     ///< one bone, or a parent and its child
  int target = 0;
  float mix = 1;          ///< 0: the bones' own pose, 1: fully turned to the target
  float softness = 0;     ///< design units before full reach where two bones slow down
  int bendDirection = 1;  ///< 1 or -1: which way a two-bone chain bends
  bool compress = false;  ///< one bone: shrinks to the target when it is nearer
  bool stretch = false;   ///< grows to the target when it is farther
  bool uniform = false;   ///< stretch and compress scale both axes
};

/// A transform constraint: moves the bones' rotation, position, scale and shear towards the
/// target bone's (plus offsets), in the skeleton's space or each bone's own, absolutely or
/// added to the bones' own values.
struct TransformConstraintData {
  std::string name;
  int order = 0;
  bool skinRequired = false;
  std::vector<int> bones;
  int target = 0;
  float offsetRotation = 0;  ///< degrees
  float offsetX = 0;         ///< design units (scaled)
  float offsetY = 0;
  float offsetScaleX = 0;
  float offsetScaleY = 0;
  float offsetShearY = 0;  ///< degrees
  /// How far each part follows the target, 0–1: rotate, x, y, scale x, scale y, shear y.
  float mix[6] = {1, 1, 1, 1, 1, 1};
  bool local = false;     ///< in each bone's parent space rather than the skeleton's
  bool relative = false;  ///< adds the target's values to the bone's own rather than replacing them
};

/// A path constraint: places the bones along the path shown by the target slot (a path
/// attachment), one after the other, and turns them along it.
struct PathConstraintData {
  /// Where the first bone goes: a length along the path (design units, scaled), or a fraction of
  /// the path's length.
  enum class PositionMode { FIXED, PERCENT };
  /// How far apart the bones go: each bone's length plus `spacing` (units), `spacing` units, a
  /// fraction of the path's length, or that fraction shared out in proportion to the bones' lengths.
  enum class SpacingMode { LENGTH, FIXED, PERCENT, PROPORTIONAL };
  /// Which way each bone turns: along the path there, towards the next bone's place, or that and
  /// grown or shrunk along its length to reach it.
  enum class RotateMode { TANGENT, CHAIN, CHAIN_SCALE };
  std::string name;
  int order = 0;
  bool skinRequired = false;
  std::vector<int> bones;
  int target = 0;  ///< the slot whose path attachment the bones follow
  PositionMode positionMode = PositionMode::PERCENT;
  SpacingMode spacingMode = SpacingMode::LENGTH;
  RotateMode rotateMode = RotateMode::TANGENT;
  float offsetRotation = 0;  ///< degrees added to the direction
  float position = 0;
  float spacing = 0;
  /// How far the bones follow: rotate, x, y (0–1).
  float mix[3] = {1, 1, 1};
};

/// A physics constraint: secondary motion of one bone. A point at the bone's origin and one at
/// its tip lag behind where the pose puts them and are pulled back by a damped spring (with wind
/// and gravity), stepped at a fixed rate; the bone then moves, turns, stretches and shears
/// towards them, each by its share.
struct PhysicsConstraintData {
  /// The values that timelines may key (in this order in keys: inertia, strength, damping,
  /// mass, wind, gravity, mix).
  enum Value { INERTIA, STRENGTH, DAMPING, MASS, WIND, GRAVITY, MIX, VALUES };
  std::string name;
  int order = 0;
  bool skinRequired = false;
  int bone = 0;
  /// How much of the motion the bone takes, 0–1: along x, along y, turning, stretching along its
  /// length, shearing.
  float x = 0;
  float y = 0;
  float rotate = 0;
  float scaleX = 0;
  float shearX = 0;
  /// The fastest motion of the bone followed (design units a second, scaled); a faster one is a
  /// jump the points make with it.
  float limit = 5000;
  float step = 1.0f / 60;  ///< seconds a step (from the file's steps a second, `fps`)
  /// inertia 0–1 (how much the points keep their place when the bone moves), strength (the
  /// spring's pull a second²), damping 0–1 (the share of speed kept each sixtieth of a second),
  /// mass (divides the forces), wind (a force along x, units a second², scaled), gravity (a force
  /// down, scaled), mix 0–1 (how far the bone goes to the points).
  float values[VALUES] = {1, 100, 1, 1, 0, 0, 1};
  /// Per value: whether the timelines keyed for every constraint at once change it.
  bool global[VALUES] = {};
};

/// A named set of attachments per slot, with the bones and constraints only it switches on.
struct SkinData {
  std::string name;
  /// Per slot: attachment name → index into SkeletonData::attachments.
  std::vector<std::unordered_map<std::string, int>> attachments;
  std::vector<int> bones;
  std::vector<int> ikConstraints;
  std::vector<int> transformConstraints;
  std::vector<int> pathConstraints;
  std::vector<int> physicsConstraints;
};

/// How a slot's pictures combine with what is below: over it, added to it, darkening it by their
/// colour (multiply) or lightening it by their colour's inverse (screen).
enum class SkeletonBlend { NORMAL, ADDITIVE, MULTIPLY, SCREEN };

/// A slot: a place in the drawing order, on a bone, showing at most one attachment.
struct SlotData {
  std::string name;
  int bone = 0;
  Color4F color;
  std::string attachment;  ///< shown in the setup pose ("" for none)
  SkeletonBlend blend = SkeletonBlend::NORMAL;
  /// The colour the texels' dark parts take (two-colour tint, alpha unused): each channel drawn
  /// is `color × texel + dark × (1 − texel)`. Black (the default) leaves the plain tint.
  Color4F dark{0, 0, 0, 1};
};

/// An attachment: a region (a rectangle of an atlas region placed on its slot's bone), a mesh
/// (textured triangles whose corners sit on one bone, or are weighted between several), a
/// clipping polygon (the slots drawn after it, up to its end slot, show only inside it) or a path
/// (Bezier curves that path constraints place bones along; drawn as nothing).
struct AttachmentData {
  enum class Kind { REGION, MESH, CLIPPING, PATH };
  std::string name;  ///< the name the slot knows it by
  int slot = 0;
  Kind kind = Kind::REGION;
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

  // Sequences only (regions and meshes whose picture changes frame by frame).
  /// Every frame's region in order (frame k: the region's name followed by `start` + k, written
  /// `digits` wide; a frame missing from the atlas shows the setup frame's); empty without a
  /// sequence. `region` is the setup frame's.
  std::vector<AtlasRegion> frames;
  /// Regions: each frame's corners, as `corners` (8 per frame).
  std::vector<float> frameCorners;
  int setupFrame = 0;  ///< the frame shown in the setup pose

  // Meshes only.
  /// Per corner: where it lies on the untrimmed region, 0–1 across and down.
  std::vector<float> uvs;
  /// Corner indices, three per triangle.
  std::vector<int> triangles;
  /// Unweighted: x, y per corner in the slot's bone's space. Weighted: per corner and bone it
  /// follows, x, y in that bone's space.
  std::vector<float> vertices;
  /// Weighted meshes: per corner, how many bones it follows, then their indices; empty otherwise.
  std::vector<int> weightBones;
  /// Weighted meshes: one weight per entry of `vertices` (x, y pair).
  std::vector<float> weights;
  /// The attachment whose deform timelines move this one (itself, or a linked mesh's parent).
  int deformSource = -1;
  /// Clipping polygons only: the last slot clipped (index into SkeletonData::slots; -1: every
  /// slot after it).
  int endSlot = -1;
  std::size_t clipCorners = 0;  ///< clipping polygons and paths: number of corners

  // Paths only. Corners come in threes per point: the handle before it, the point, the handle
  // after it; each curve runs from a point over its after handle and the next point's before
  // handle to the next point (a closed path also from the last point back to the first).
  bool closed = false;
  /// Places along the path are found at an even speed along the curves (their lengths measured
  /// as posed); otherwise from `lengths`, evenly in each curve's own parameter.
  bool constantSpeed = true;
  /// The path's length from its start to the end of each curve in the setup pose (scaled).
  std::vector<float> lengths;

  /// Number of corners (meshes; 4 for a region).
  std::size_t cornerCount() const {
    return kind == Kind::REGION ? 4 : kind == Kind::MESH ? uvs.size() / 2 : clipCorners;
  }
  bool weighted() const { return !weightBones.empty(); }
};

/// How a key's values go to the next key's: straight, held, or along a Bezier curve.
enum class CurveKind : unsigned char { LINEAR, STEPPED, BEZIER };

/// A key's curve. Bezier: per value channel, the curve sampled when the file was read, as
/// points (time in seconds, value in the channel's units) in the animation's `curveSamples`,
/// from the key's own to the next key's, in time order.
template <std::size_t Channels>
struct KeyCurve {
  CurveKind kind = CurveKind::LINEAR;
  std::uint32_t first[Channels] = {};  ///< index of the channel's first point (x, y pairs)
  std::uint32_t count[Channels] = {};  ///< number of points
};

/// One key of a bone timeline: at `time` seconds, values (angle; x and y offsets; x and y scale).
struct BoneKey {
  float time = 0;
  float x = 0;
  float y = 0;
  bool stepped = false;  ///< hold this key's value until the next one
  KeyCurve<2> curve;     ///< how x and y go to the next key's
};

/// A bone's rotation (x = degrees added to the setup rotation), translation (x, y added to the
/// setup position), scale (x, y multiplying the setup scale) or shear (x, y degrees added to the
/// setup shear) over time; the _X and _Y kinds key one of the two (in x).
struct BoneTimelineData {
  enum class Kind {
    ROTATE,
    TRANSLATE,
    TRANSLATE_X,
    TRANSLATE_Y,
    SCALE,
    SCALE_X,
    SCALE_Y,
    SHEAR,
    SHEAR_X,
    SHEAR_Y
  };
  int bone = 0;
  Kind kind = Kind::ROTATE;
  std::vector<BoneKey> keys;
};

struct ColorKey {
  float time = 0;
  Color4F color;
  bool stepped = false;
  KeyCurve<4> curve;  ///< per channel r, g, b, a
};

/// A slot's colour over time: all four channels, the colour without alpha, or alpha alone.
struct ColorTimelineData {
  enum class Channels { RGBA, RGB, ALPHA };
  int slot = 0;
  Channels channels = Channels::RGBA;
  std::vector<ColorKey> keys;
};

struct AttachmentKey {
  float time = 0;
  std::string name;  ///< the attachment shown, found in the active skin and then the default one; "" for none
};

/// A key of a slot's two colours: the light colour (the slot colour) and the dark one.
struct TwoColorKey {
  float time = 0;
  Color4F light;
  Color4F dark{0, 0, 0, 1};
  bool stepped = false;
  KeyCurve<7> curve;  ///< per channel: light r, g, b, a, dark r, g, b
};

/// A slot's light and dark colours over time, with the light colour's alpha or without it.
struct TwoColorTimelineData {
  int slot = 0;
  bool alpha = true;  ///< keys the light colour's alpha too
  std::vector<TwoColorKey> keys;
};

/// Which attachment a slot shows over time.
struct AttachmentTimelineData {
  int slot = 0;
  std::vector<AttachmentKey> keys;
};

/// A key of a mesh's deformation: offsets added to every entry of the mesh's `vertices`.
struct DeformKey {
  float time = 0;
  std::vector<float> offsets;  ///< as long as the mesh's `vertices`
  bool stepped = false;
  KeyCurve<1> curve;  ///< progress 0–1 between this key's offsets and the next's
};

/// How a mesh (and the linked meshes that follow it) is deformed on a slot over time.
struct DeformTimelineData {
  int slot = 0;
  int attachment = 0;  ///< index into SkeletonData::attachments
  std::vector<DeformKey> keys;
};

/// A key of an IK constraint's values.
struct IkKey {
  float time = 0;
  float mix = 1;
  float softness = 0;
  int bendDirection = 1;
  bool compress = false;
  bool stretch = false;
  bool stepped = false;
  KeyCurve<2> curve;  ///< mix, softness
};

struct IkTimelineData {
  int constraint = 0;  ///< index into SkeletonData::ikConstraints
  std::vector<IkKey> keys;
};

/// A key of a transform constraint's mixes (rotate, x, y, scale x, scale y, shear y).
struct TransformKey {
  float time = 0;
  float mix[6] = {1, 1, 1, 1, 1, 1};
  bool stepped = false;
  KeyCurve<6> curve;
};

struct TransformTimelineData {
  int constraint = 0;  ///< index into SkeletonData::transformConstraints
  std::vector<TransformKey> keys;
};

/// How a sequence's frames go from a key on: held at the key's frame, played once to the last
/// frame, in a loop, forwards and back; the reverse forms count the frames from the last one.
enum class SequenceMode { HOLD, ONCE, LOOP, PINGPONG, ONCE_REVERSE, LOOP_REVERSE, PINGPONG_REVERSE };

struct SequenceKey {
  float time = 0;
  SequenceMode mode = SequenceMode::HOLD;
  int index = 0;    ///< the frame at the key's time (counted as the mode counts)
  float delay = 0;  ///< seconds each frame shows
};

/// Which frame of a sequence attachment a slot shows over time.
struct SequenceTimelineData {
  int slot = 0;
  int attachment = 0;  ///< index into SkeletonData::attachments
  std::vector<SequenceKey> keys;
};

/// A key of a path constraint's position, spacing or mixes (rotate, x, y).
struct PathKey {
  float time = 0;
  float value[3] = {0, 1, 1};
  bool stepped = false;
  KeyCurve<3> curve;
};

/// A path constraint's position (value[0]), spacing (value[0]) or mixes over time.
struct PathTimelineData {
  enum class Kind { POSITION, SPACING, MIX };
  int constraint = 0;  ///< index into SkeletonData::pathConstraints
  Kind kind = Kind::POSITION;
  std::vector<PathKey> keys;
};

/// A key of one of a physics constraint's values.
struct PhysicsKey {
  float time = 0;
  float value = 0;
  bool stepped = false;
  KeyCurve<1> curve;
};

/// One value (PhysicsConstraintData::Value) of a physics constraint over time, or of every one
/// whose value is global.
struct PhysicsTimelineData {
  int constraint = -1;  ///< index into SkeletonData::physicsConstraints; -1: every global one
  int value = 0;
  std::vector<PhysicsKey> keys;
};

/// The drawing order from a time on: slot indices in drawing order (empty: the setup order).
struct DrawOrderKey {
  float time = 0;
  std::vector<int> order;
};

/// An event as the file declares it, with its default values.
struct EventData {
  std::string name;
  int intValue = 0;
  float floatValue = 0;
  std::string stringValue;
};

/// An event fired by an animation at a time, with its values.
struct EventKey {
  float time = 0;
  int event = 0;  ///< index into SkeletonData::events
  int intValue = 0;
  float floatValue = 0;
  std::string stringValue;
};

/// A named animation: its timelines and its duration (the last key's time).
struct AnimationData {
  std::string name;
  float duration = 0;
  std::vector<BoneTimelineData> bones;
  std::vector<ColorTimelineData> colors;
  std::vector<TwoColorTimelineData> twoColors;
  std::vector<AttachmentTimelineData> attachments;
  std::vector<DeformTimelineData> deforms;
  std::vector<SequenceTimelineData> sequences;
  std::vector<IkTimelineData> ik;
  std::vector<TransformTimelineData> transforms;
  std::vector<PathTimelineData> paths;
  std::vector<PhysicsTimelineData> physics;
  /// Times at which the physics constraints (`constraint` -1: all) start afresh from the pose.
  std::vector<std::pair<float, int>> physicsResets;
  std::vector<DrawOrderKey> drawOrder;  ///< in time order
  std::vector<EventKey> events;         ///< in time order
  /// The Bezier curves of every key, sampled: x (seconds), y (value) pairs.
  std::vector<float> curveSamples;
};

/// A skeleton file read with its atlas (the subset of the format in docs/skeleton-format.md):
/// bones, slots, skins and their attachments, constraints and the animations. Shared, read-only.
struct SkeletonData {
  static constexpr std::size_t MAX_FILE_SIZE = 16u << 20;
  static constexpr std::size_t MAX_BONES = 1024;
  static constexpr std::size_t MAX_SLOTS = 1024;
  static constexpr std::size_t MAX_ATTACHMENTS = 16384;
  static constexpr std::size_t MAX_ANIMATIONS = 1024;
  static constexpr std::size_t MAX_KEYS = 1u << 20;  ///< keys in all animations together
  static constexpr float MAX_TIME = 100000;          ///< seconds
  static constexpr std::size_t MAX_MESH_CORNERS = 65536;
  static constexpr std::size_t MAX_MESH_VALUES = 1u << 22;   ///< numbers in all meshes and deform keys
  static constexpr std::size_t MAX_CURVE_VALUES = 1u << 24;  ///< numbers of all sampled curves

  /// The editor version the file was exported from (`skeleton.spine`, "3.6.53"): its first
  /// number, 0 when the file does not say.
  int majorVersion = 0;

  std::string sourceName;
  std::shared_ptr<const Atlas> atlas;
  std::vector<BoneData> bones;
  std::vector<SlotData> slots;
  std::vector<AttachmentData> attachments;
  /// The default skin: per slot, attachment name → index into `attachments`.
  std::vector<std::unordered_map<std::string, int>> slotAttachments;
  /// The named skins other than the default one.
  std::vector<SkinData> skins;
  std::vector<IkConstraintData> ikConstraints;
  std::vector<TransformConstraintData> transformConstraints;
  std::vector<PathConstraintData> pathConstraints;
  std::vector<PhysicsConstraintData> physicsConstraints;
  std::vector<AnimationData> animations;
  std::vector<EventData> events;
  /// Every feature the file uses that is not read (once each).
  std::vector<std::string> leftOut;
  /// Every shortfall logged when the file was read (regions missing from the atlas, features
  /// left out), as the log lines say it.
  std::vector<std::string> shortfalls;

  /// The index of the bone or slot with the name, or -1; the animation with the name, or null.
  int findBone(const std::string& name) const;
  int findSlot(const std::string& name) const;
  const AnimationData* findAnimation(const std::string& name) const;
  /// The attachment the slot knows by the name in the skin (index into `skins`; -1: none), else
  /// in the default skin; -1 when neither has it.
  int findAttachment(int slot, const std::string& name, int skin = -1) const;
  /// The index of the named skin in `skins`, or -1.
  int findSkin(const std::string& name) const;

  /// The event with the name, or -1.
  int findEvent(const std::string& name) const;

  /// Reads a skeleton from JSON text, scaling lengths by `scale`. Attachments whose region is not
  /// in the atlas, and every feature not read, are left out with a log line (one per feature). Null
  /// with a log line naming `sourceName` and the cause (with the place in the file) when the text
  /// is malformed.
  [[nodiscard]] static std::shared_ptr<const SkeletonData> parse(const std::string& text,
                                                                 std::shared_ptr<const Atlas> atlas,
                                                                 float scale, const std::string& sourceName);
};

}  // namespace engine
