/*
 * Poses a skeleton from shared SkeletonData: animation keys become local bone values and slot
 * states, and these become world transforms adjusted by constraints. apply() writes the pose,
 * update() saves up time for physics, and updateWorldTransform() then copies the pose into the
 * bones' applied values (the m_a fields), computes the world transforms parents first and runs the
 * constraints in their sorted order. Each constraint marks the bones it changed in m_moved, and
 * moveChildren() carries the change to the bones below them. Constraints leave the pose itself
 * alone, so the next pass starts clean from it.
 */
#include "engine/skeleton/Skeleton.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

namespace {

// Degrees times this are radians, and radians divided by it are degrees.
constexpr float kDegrees = 3.14159265358979323846f / 180.0f;

// The index of the last key at or before `time` (keys are in time order; the first when
// `time` is before it).
template <class Key>
std::size_t keyBefore(const std::vector<Key>& keys, float time) {
  // With keys at 0, 0.5 and 1, time 0.5 finds the key at 1 as the next one and returns 1. Of
  // several keys at the same time the last one counts. The list must not be empty: the callers
  // index it with the result.
  const auto next =
      std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
  return next == keys.begin() ? 0 : static_cast<std::size_t>(next - keys.begin()) - 1;
}

float mix(float a, float b, float t) {
  return a + (b - a) * t;
}

// A channel's value at `time` between key i (value va) and the next (vb): held when stepped, at
// or past the last key; straight, or along the key's curve sampled in `samples` (channel c).
template <class Key>
float between(const std::vector<Key>& keys, const std::vector<float>& samples, std::size_t i, std::size_t c,
              float va, float vb, float time) {
  const Key& a = keys[i];
  // `time` lies before key i only when it is before the first key, so a channel holds its first
  // value until then. Callers that want the file's value instead test for this themselves.
  if (a.stepped || i + 1 >= keys.size() || time <= a.time) return va;
  const Key& b = keys[i + 1];
  const float span = b.time - a.time;
  // Keeps the division by `span` below from dividing by zero when two keys share a time.
  if (span <= 0 || time >= b.time) return vb;
  const std::uint32_t count = a.curve.count[c];
  // A curve needs two sampled points to have a line between them; with fewer the channel goes
  // straight.
  if (a.curve.kind != CurveKind::BEZIER || count < 2) return mix(va, vb, (time - a.time) / span);
  // The points go forward in time: find the two around `time` and go straight between them.
  const float* p = &samples[static_cast<std::size_t>(a.curve.first[c]) * 2];
  // Samples are pairs, the time at even places and the value at odd ones, both absolute, so va and
  // vb play no part here. With points (0, 0), (0.5, 0.8) and (1, 1), time 0.25 ends with lo 0 and
  // hi 1 and gives 0.4.
  std::size_t lo = 0, hi = count - 1;
  while (hi - lo > 1) {
    const std::size_t middle = (lo + hi) / 2;
    if (p[middle * 2] <= time) {
      lo = middle;
    } else {
      hi = middle;
    }
  }
  const float x0 = p[lo * 2], x1 = p[hi * 2];
  // Two points at the same time form a jump, and the later value is taken instead of dividing by
  // zero.
  return x1 > x0 ? mix(p[lo * 2 + 1], p[hi * 2 + 1], (time - x0) / (x1 - x0)) : p[hi * 2 + 1];
}

// Degrees brought into (-180, 180].
float wrapDegrees(float degrees) {
  // 270 becomes -90, and both 180 and -180 become 180. Blends multiply the wrapped difference by
  // their mix, so that a bone turns the short way round.
  return degrees - 360 * std::ceil(degrees / 360 - 0.5f);
}

float angleOf(float x, float y) {
  return std::atan2(y, x) / kDegrees;
}

// The frame a sequence of `count` frames shows at `time`, from the key before it.
int sequenceFrame(const SequenceKey& key, float time, std::size_t frames) {
  const long count = static_cast<long>(frames);
  // With a single frame `round` below would be 0 and the remainder by it undefined, so this has to
  // come first.
  if (count <= 1) return 0;
  long step = key.index;
  if (key.mode != SequenceMode::HOLD && key.delay > 0) {
    // A frame's time is reached within a ten-thousandth of a frame (the keys' times are rounded).
    const double passed = std::floor(static_cast<double>(time - key.time) / key.delay + 1e-4);
    // The cap is applied while the number is still a double, so that the conversion to long stays
    // in range after a very long time.
    step += static_cast<long>(std::min(passed, 1e9));
  }
  const long round = 2 * count - 2;  // forwards and back, without showing the ends twice
  auto bounce = [&](long s) {
    // With 4 frames `round` is 6, and steps 0 to 6 show frames 0, 1, 2, 3, 2, 1, 0. The reverse
    // mode mirrors this and starts at frame 3.
    s %= round;
    return s < count ? s : round - s;
  };
  long frame = 0;
  switch (key.mode) {
    case SequenceMode::HOLD:
    case SequenceMode::ONCE:
      frame = std::min(step, count - 1);
      break;
    case SequenceMode::LOOP:
      frame = step % count;
      break;
    case SequenceMode::PINGPONG:
      frame = bounce(step);
      break;
    case SequenceMode::ONCE_REVERSE:
      frame = count - 1 - std::min(step, count - 1);
      break;
    case SequenceMode::LOOP_REVERSE:
      frame = count - 1 - step % count;
      break;
    case SequenceMode::PINGPONG_REVERSE:
      frame = count - 1 - bounce(step);
      break;
  }
  return static_cast<int>(frame);
}

}  // namespace

// Builds the skeleton's own changeable state beside the shared data. The parts keep plain pointers
// into that data, which stay good because m_data holds it.
Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : m_data(std::move(data)) {
  m_bones.resize(m_data->bones.size());
  for (std::size_t i = 0; i < m_bones.size(); ++i) {
    m_bones[i].m_data = &m_data->bones[i];
    m_bones[i].m_parent = m_data->bones[i].parent;
  }
  m_attachments.resize(m_data->attachments.size());
  for (std::size_t i = 0; i < m_attachments.size(); ++i) {
    m_attachments[i].m_data = &m_data->attachments[i];
    m_attachments[i].m_color = m_data->attachments[i].color;
  }
  m_slots.resize(m_data->slots.size());
  for (std::size_t i = 0; i < m_slots.size(); ++i) {
    m_slots[i].m_data = &m_data->slots[i];
    // Slots point into m_bones, and the draw order points into m_slots, so neither vector may be
    // resized once it is filled here.
    m_slots[i].m_bone = &m_bones[static_cast<std::size_t>(m_data->slots[i].bone)];
  }
  m_ik.resize(m_data->ikConstraints.size());
  for (std::size_t i = 0; i < m_ik.size(); ++i) m_ik[i].data = &m_data->ikConstraints[i];
  m_transforms.resize(m_data->transformConstraints.size());
  for (std::size_t i = 0; i < m_transforms.size(); ++i)
    m_transforms[i].data = &m_data->transformConstraints[i];
  m_paths.resize(m_data->pathConstraints.size());
  for (std::size_t i = 0; i < m_paths.size(); ++i) m_paths[i].data = &m_data->pathConstraints[i];
  // Constraints are added by kind, and the stable sort keeps that sequence among equal orders. An
  // IK and a path constraint of order 2 and a transform constraint of order 0 run as transform,
  // IK, path.
  for (std::size_t i = 0; i < m_ik.size(); ++i) m_constraintOrder.push_back({ConstraintKind::IK, i});
  for (std::size_t i = 0; i < m_transforms.size(); ++i)
    m_constraintOrder.push_back({ConstraintKind::TRANSFORM, i});
  for (std::size_t i = 0; i < m_paths.size(); ++i) m_constraintOrder.push_back({ConstraintKind::PATH, i});
  m_physics.resize(m_data->physicsConstraints.size());
  for (std::size_t i = 0; i < m_physics.size(); ++i) {
    m_physics[i].data = &m_data->physicsConstraints[i];
    m_constraintOrder.push_back({ConstraintKind::PHYSICS, i});
  }
  std::stable_sort(m_constraintOrder.begin(), m_constraintOrder.end(),
                   [this](const ConstraintRef& a, const ConstraintRef& b) {
                     auto order = [this](const ConstraintRef& c) {
                       switch (c.kind) {
                         case ConstraintKind::IK:
                           return m_ik[c.index].data->order;
                         case ConstraintKind::TRANSFORM:
                           return m_transforms[c.index].data->order;
                         case ConstraintKind::PATH:
                           return m_paths[c.index].data->order;
                         case ConstraintKind::PHYSICS:
                           break;
                       }
                       return m_physics[c.index].data->order;
                     };
                     return order(a) < order(b);
                   });
  // One mark for each bone. The marks are all zero between constraints, and moveChildren()
  // restores that.
  m_moved.assign(m_bones.size(), 0);
  // The sequence matters: the world pass skips inactive bones and reads the pose, so both must be
  // settled before it.
  updateActive();
  setToSetupPose();
  updateWorldTransform();
}

// Decides which bones and constraints take part under the current skin. Something marked
// skinRequired is on only when the skin lists it, so without a skin it is off.
void Skeleton::updateActive() {
  const SkinData* skin = m_skin >= 0 ? &m_data->skins[static_cast<std::size_t>(m_skin)] : nullptr;
  auto listed = [&](const std::vector<int>& list, std::size_t index) {
    return skin != nullptr && std::find(list.begin(), list.end(), static_cast<int>(index)) != list.end();
  };
  for (std::size_t i = 0; i < m_bones.size(); ++i) {
    SkeletonBone& bone = m_bones[i];
    // The parent's flag has been renewed earlier in this same loop, as parents come first. A bone
    // below an inactive one is inactive even when the skin lists it.
    const bool parentActive = bone.m_parent < 0 || m_bones[static_cast<std::size_t>(bone.m_parent)].m_active;
    bone.m_active =
        parentActive && (!bone.m_data->skinRequired || (skin != nullptr && listed(skin->bones, i)));
  }
  // A constraint runs only when its target and each bone it moves are active; otherwise it would
  // work with world transforms that are no longer being renewed.
  auto bonesActive = [&](const std::vector<int>& bones, int target) {
    bool active = m_bones[static_cast<std::size_t>(target)].m_active;
    for (int b : bones) active = active && m_bones[static_cast<std::size_t>(b)].m_active;
    return active;
  };
  for (std::size_t i = 0; i < m_ik.size(); ++i) {
    const IkConstraintData& d = *m_ik[i].data;
    m_ik[i].active = (!d.skinRequired || (skin != nullptr && listed(skin->ikConstraints, i))) &&
                     bonesActive(d.bones, d.target);
  }
  for (std::size_t i = 0; i < m_transforms.size(); ++i) {
    const TransformConstraintData& d = *m_transforms[i].data;
    m_transforms[i].active =
        (!d.skinRequired || (skin != nullptr && listed(skin->transformConstraints, i))) &&
        bonesActive(d.bones, d.target);
  }
  for (std::size_t i = 0; i < m_physics.size(); ++i) {
    const PhysicsConstraintData& d = *m_physics[i].data;
    m_physics[i].active = (!d.skinRequired || (skin != nullptr && listed(skin->physicsConstraints, i))) &&
                          m_bones[static_cast<std::size_t>(d.bone)].m_active;
  }
  for (std::size_t i = 0; i < m_paths.size(); ++i) {
    const PathConstraintData& d = *m_paths[i].data;
    // A path constraint's target is a slot, so the bone to ask about is the one carrying that
    // slot.
    m_paths[i].active = (!d.skinRequired || (skin != nullptr && listed(skin->pathConstraints, i))) &&
                        bonesActive(d.bones, m_data->slots[static_cast<std::size_t>(d.target)].bone);
  }
}

SkeletonAttachment* Skeleton::findAttachment(int slot, const std::string& name) {
  const int index = m_data->findAttachment(slot, name, m_skin);
  // The result is this skeleton's own copy from m_attachments, with its own colour, not the shared
  // data.
  return index >= 0 ? &m_attachments[static_cast<std::size_t>(index)] : nullptr;
}

// Changes the skin and swaps what the slots show. An index past the last skin means no skin. The
// world transforms are not renewed here: bones that become active get theirs at the next
// updateWorldTransform().
void Skeleton::setSkin(int skin) {
  if (skin >= static_cast<int>(m_data->skins.size())) skin = -1;
  if (skin == m_skin) return;
  const bool hadSkin = m_skin >= 0;
  m_skin = skin;
  for (std::size_t i = 0; i < m_slots.size(); ++i) {
    SkeletonSlot& slot = m_slots[i];
    const int index = static_cast<int>(i);
    if (slot.m_attachment != nullptr) {
      // The new skin's attachment of the same name takes over; when none is found the slot keeps
      // showing the old one.
      if (SkeletonAttachment* same = findAttachment(index, slot.m_attachment->getName()))
        slot.m_attachment = same;
    } else if (!hadSkin && !slot.m_data->attachment.empty()) {
      // Coming from no skin, an empty slot may be empty because its setup attachment exists only
      // in a skin, so it is looked up again. Between two skins an empty slot stays empty.
      slot.m_attachment = findAttachment(index, slot.m_data->attachment);
    }
  }
  updateActive();
}

// Resets the pose and the constraints' values, but neither the world transforms nor the physics
// points' motion. Those wait for updateWorldTransform() and resetPhysics().
void Skeleton::setToSetupPose() {
  setBonesToSetupPose();
  setSlotsToSetupPose();
  for (SkeletonIk& ik : m_ik) {
    ik.mix = ik.data->mix;
    ik.softness = ik.data->softness;
    ik.bendDirection = ik.data->bendDirection;
    ik.compress = ik.data->compress;
    ik.stretch = ik.data->stretch;
  }
  for (SkeletonTransform& constraint : m_transforms) std::copy_n(constraint.data->mix, 6, constraint.mix);
  for (SkeletonPhysics& physics : m_physics)
    std::copy_n(physics.data->values, PhysicsConstraintData::VALUES, physics.values);
  for (SkeletonPath& path : m_paths) {
    path.position = path.data->position;
    path.spacing = path.data->spacing;
    std::copy_n(path.data->mix, 3, path.mix);
  }
}

// Touches the local pose only; the applied values and the world transform follow at the next
// updateWorldTransform().
void Skeleton::setBonesToSetupPose() {
  for (SkeletonBone& bone : m_bones) {
    bone.x = bone.m_data->x;
    bone.y = bone.m_data->y;
    bone.rotation = bone.m_data->rotation;
    bone.scaleX = bone.m_data->scaleX;
    bone.scaleY = bone.m_data->scaleY;
    bone.shearX = bone.m_data->shearX;
    bone.shearY = bone.m_data->shearY;
  }
}

void Skeleton::setSlotsToSetupPose() {
  for (std::size_t i = 0; i < m_slots.size(); ++i) {
    SkeletonSlot& slot = m_slots[i];
    slot.m_color = slot.m_data->color;
    slot.m_dark = slot.m_data->dark;
    // Looked up again under the current skin, so the same setup name can lead to another picture
    // than before.
    slot.m_attachment = findAttachment(static_cast<int>(i), slot.m_data->attachment);
    slot.m_deform.clear();
    // -1 says that no sequence key has chosen a frame, as apply() also writes before a sequence's
    // first key.
    slot.m_sequenceIndex = -1;
  }
  setupDrawOrder();
}

void Skeleton::setupDrawOrder() {
  m_drawOrder.clear();
  for (SkeletonSlot& slot : m_slots) m_drawOrder.push_back(&slot);
}

// Writes the animation's values at `time` over the pose, without blending with what was there.
// What no timeline names keeps its present value, so leftovers of another animation stay until a
// setup pose call clears them. With duration 2, time 5 becomes 1 when looping and 2 when not.
void Skeleton::apply(const AnimationData& animation, float time, bool loop) {
  // Looping, the time wraps; an animation that lasts no time (a sequence's key alone) goes on
  // with the track's time, so that its frames keep stepping.
  if (loop && animation.duration > 0) {
    time = std::fmod(time, animation.duration);
  } else if (!loop) {
    time = std::min(time, animation.duration);
  }
  // fmod keeps the sign of a negative time, so the lower bound is applied after the wrapping.
  time = std::max(time, 0.0f);
  const std::vector<float>& samples = animation.curveSamples;
  using Kind = BoneTimelineData::Kind;
  for (const BoneTimelineData& timeline : animation.bones) {
    SkeletonBone& bone = m_bones[static_cast<std::size_t>(timeline.bone)];
    const std::size_t i = keyBefore(timeline.keys, time);
    const BoneKey& a = timeline.keys[i];
    // At the last key the next one is that key again, which keeps the index in range; between()
    // then holds its value.
    const BoneKey& b = timeline.keys[std::min(i + 1, timeline.keys.size() - 1)];
    const float x = between(timeline.keys, samples, i, 0, a.x, b.x, time);
    const float y = between(timeline.keys, samples, i, 1, a.y, b.y, time);
    const BoneData& setup = *bone.m_data;
    switch (timeline.kind) {
      case Kind::ROTATE:
        // Keys hold changes from the setup pose: added for rotation, position and shear,
        // multiplied for scale. With setup rotation 30 and keys 0 and 90, halfway gives 30 + 45 =
        // 75; setup scale 2 with key value 1.5 gives 3.
        bone.rotation = setup.rotation + x;
        break;
      case Kind::TRANSLATE:
        bone.x = setup.x + x;
        bone.y = setup.y + y;
        break;
      case Kind::TRANSLATE_X:
        bone.x = setup.x + x;
        break;
      case Kind::TRANSLATE_Y:
        // A timeline for a single axis keeps its number in the key's x and in curve channel 0,
        // also when the axis is y.
        bone.y = setup.y + x;
        break;
      case Kind::SCALE:
        bone.scaleX = setup.scaleX * x;
        bone.scaleY = setup.scaleY * y;
        break;
      case Kind::SCALE_X:
        bone.scaleX = setup.scaleX * x;
        break;
      case Kind::SCALE_Y:
        bone.scaleY = setup.scaleY * x;
        break;
      case Kind::SHEAR:
        bone.shearX = setup.shearX + x;
        bone.shearY = setup.shearY + y;
        break;
      case Kind::SHEAR_X:
        bone.shearX = setup.shearX + x;
        break;
      case Kind::SHEAR_Y:
        bone.shearY = setup.shearY + x;
        break;
    }
  }
  for (const ColorTimelineData& timeline : animation.colors) {
    const std::size_t i = keyBefore(timeline.keys, time);
    const Color4F& a = timeline.keys[i].color;
    const Color4F& b = timeline.keys[std::min(i + 1, timeline.keys.size() - 1)].color;
    Color4F& color = m_slots[static_cast<std::size_t>(timeline.slot)].m_color;
    // RGB and ALPHA timelines leave the other part of the colour as it is; the remaining kind
    // writes all four numbers. The keys replace the setup colour instead of multiplying it.
    if (timeline.channels != ColorTimelineData::Channels::ALPHA) {
      color.r = between(timeline.keys, samples, i, 0, a.r, b.r, time);
      color.g = between(timeline.keys, samples, i, 1, a.g, b.g, time);
      color.b = between(timeline.keys, samples, i, 2, a.b, b.b, time);
    }
    if (timeline.channels != ColorTimelineData::Channels::RGB)
      color.a = between(timeline.keys, samples, i, 3, a.a, b.a, time);
  }
  for (const TwoColorTimelineData& timeline : animation.twoColors) {
    const std::size_t i = keyBefore(timeline.keys, time);
    const TwoColorKey& a = timeline.keys[i];
    const TwoColorKey& b = timeline.keys[std::min(i + 1, timeline.keys.size() - 1)];
    SkeletonSlot& slot = m_slots[static_cast<std::size_t>(timeline.slot)];
    slot.m_color.r = between(timeline.keys, samples, i, 0, a.light.r, b.light.r, time);
    slot.m_color.g = between(timeline.keys, samples, i, 1, a.light.g, b.light.g, time);
    slot.m_color.b = between(timeline.keys, samples, i, 2, a.light.b, b.light.b, time);
    // Channel 3 stays reserved for alpha when the timeline has none, so the dark colour's curves
    // are at 4 to 6 either way.
    if (timeline.alpha) slot.m_color.a = between(timeline.keys, samples, i, 3, a.light.a, b.light.a, time);
    slot.m_dark.r = between(timeline.keys, samples, i, 4, a.dark.r, b.dark.r, time);
    slot.m_dark.g = between(timeline.keys, samples, i, 5, a.dark.g, b.dark.g, time);
    slot.m_dark.b = between(timeline.keys, samples, i, 6, a.dark.b, b.dark.b, time);
  }
  // Attachments must be settled before the sequences further down, which act only on the
  // attachment a slot shows now.
  for (const AttachmentTimelineData& timeline : animation.attachments) {
    const AttachmentKey& key = timeline.keys[keyBefore(timeline.keys, time)];
    if (time < key.time) continue;  // before the first key the slot keeps what it shows
    m_slots[static_cast<std::size_t>(timeline.slot)].m_attachment =
        key.name.empty() ? nullptr : findAttachment(timeline.slot, key.name);
  }
  for (const IkTimelineData& timeline : animation.ik) {
    SkeletonIk& ik = m_ik[static_cast<std::size_t>(timeline.constraint)];
    const std::size_t i = keyBefore(timeline.keys, time);
    const IkKey& a = timeline.keys[i];
    const IkKey& b = timeline.keys[std::min(i + 1, timeline.keys.size() - 1)];
    if (time < a.time) {  // before the first key: the file's values
      ik.mix = ik.data->mix;
      ik.softness = ik.data->softness;
      ik.bendDirection = ik.data->bendDirection;
      ik.compress = ik.data->compress;
      ik.stretch = ik.data->stretch;
      continue;
    }
    ik.mix = between(timeline.keys, samples, i, 0, a.mix, b.mix, time);
    ik.softness = between(timeline.keys, samples, i, 1, a.softness, b.softness, time);
    // Direction and switches cannot be blended; they change at the moment their key is reached.
    ik.bendDirection = a.bendDirection;
    ik.compress = a.compress;
    ik.stretch = a.stretch;
  }
  for (const TransformTimelineData& timeline : animation.transforms) {
    SkeletonTransform& constraint = m_transforms[static_cast<std::size_t>(timeline.constraint)];
    const std::size_t i = keyBefore(timeline.keys, time);
    const TransformKey& a = timeline.keys[i];
    const TransformKey& b = timeline.keys[std::min(i + 1, timeline.keys.size() - 1)];
    // The six mixes are separate channels, each with its own curve.
    for (std::size_t c = 0; c < 6; ++c) {
      constraint.mix[c] = time < a.time ? constraint.data->mix[c]
                                        : between(timeline.keys, samples, i, c, a.mix[c], b.mix[c], time);
    }
  }
  for (const PathTimelineData& timeline : animation.paths) {
    SkeletonPath& path = m_paths[static_cast<std::size_t>(timeline.constraint)];
    const std::size_t i = keyBefore(timeline.keys, time);
    const PathKey& a = timeline.keys[i];
    const PathKey& b = timeline.keys[std::min(i + 1, timeline.keys.size() - 1)];
    const bool before = time < a.time;  // before the first key: the file's values
    switch (timeline.kind) {
      case PathTimelineData::Kind::POSITION:
        path.position = before ? path.data->position
                               : between(timeline.keys, samples, i, 0, a.value[0], b.value[0], time);
        break;
      case PathTimelineData::Kind::SPACING:
        path.spacing =
            before ? path.data->spacing : between(timeline.keys, samples, i, 0, a.value[0], b.value[0], time);
        break;
      case PathTimelineData::Kind::MIX:
        for (std::size_t c = 0; c < 3; ++c) {
          path.mix[c] = before ? path.data->mix[c]
                               : between(timeline.keys, samples, i, c, a.value[c], b.value[c], time);
        }
        break;
    }
  }
  for (const PhysicsTimelineData& timeline : animation.physics) {
    const std::size_t i = keyBefore(timeline.keys, time);
    const PhysicsKey& a = timeline.keys[i];
    const PhysicsKey& b = timeline.keys[std::min(i + 1, timeline.keys.size() - 1)];
    // The timeline's value kind serves directly as the position in `values` and `global`, so the
    // three must keep the same order.
    const auto v = static_cast<std::size_t>(timeline.value);
    const float value = between(timeline.keys, samples, i, 0, a.value, b.value, time);
    for (std::size_t c = 0; c < m_physics.size(); ++c) {
      SkeletonPhysics& physics = m_physics[c];
      // Keys for every constraint move the values the constraints take from there.
      if (timeline.constraint >= 0 ? static_cast<std::size_t>(timeline.constraint) != c
                                   : !physics.data->global[v])
        continue;
      physics.values[v] = time < a.time ? physics.data->values[v] : value;
    }
  }
  for (const DeformTimelineData& timeline : animation.deforms) {
    SkeletonSlot& slot = m_slots[static_cast<std::size_t>(timeline.slot)];
    const std::size_t i = keyBefore(timeline.keys, time);
    const DeformKey& a = timeline.keys[i];
    const DeformKey& b = timeline.keys[std::min(i + 1, timeline.keys.size() - 1)];
    if (time < a.time) {  // before the first key the mesh keeps its setup shape
      slot.m_deform.clear();
      continue;
    }
    // Asks for the progress from 0 to 1 instead of a value, because one curve drives the whole
    // list of offsets. Curve samples of a deform timeline therefore hold progress. Both keys need
    // offset lists of the same length for the loop below.
    const float t = between(timeline.keys, samples, i, 0, 0.0f, 1.0f, time);
    slot.m_deform.resize(a.offsets.size());
    for (std::size_t k = 0; k < a.offsets.size(); ++k) slot.m_deform[k] = mix(a.offsets[k], b.offsets[k], t);
    // Remembers which attachment the offsets were made for, since the slot may show another one.
    slot.m_deformAttachment = timeline.attachment;
  }
  for (const SequenceTimelineData& timeline : animation.sequences) {
    SkeletonSlot& slot = m_slots[static_cast<std::size_t>(timeline.slot)];
    // A sequence steps frames of one particular attachment; while the slot shows another, its
    // frame index is left alone.
    if (slot.m_attachment == nullptr ||
        &slot.m_attachment->getData() != &m_data->attachments[static_cast<std::size_t>(timeline.attachment)])
      continue;
    const SequenceKey& key = timeline.keys[keyBefore(timeline.keys, time)];
    slot.m_sequenceIndex =
        time < key.time ? -1 : sequenceFrame(key, time, slot.m_attachment->getData().frames.size());
  }
  if (!animation.drawOrder.empty()) {
    const DrawOrderKey& key = animation.drawOrder[keyBefore(animation.drawOrder, time)];
    // An empty order in a key stands for the setup order. Otherwise the key lists slot indices
    // from the first drawn to the last.
    if (time < key.time || key.order.empty()) {
      setupDrawOrder();
    } else {
      for (std::size_t k = 0; k < key.order.size() && k < m_drawOrder.size(); ++k)
        m_drawOrder[k] = &m_slots[static_cast<std::size_t>(key.order[k])];
    }
  }
}

// Recomputes the world transform from the applied local values. The parent's world transform must
// already be up to date, and the bones below are not touched.
void Skeleton::worldFromApplied(SkeletonBone& bone) {
  // The x axis turns by rotation + shearX, the y axis by rotation + shearY (at right angles to x
  // when there is no shear).
  const float rx = (bone.m_arotation + bone.m_ashearX) * kDegrees;
  const float ry = (bone.m_arotation + bone.m_ashearY) * kDegrees;
  AffineTransform local;
  // (a, b) is the bone's x axis and (c, d) its y axis in the parent's space. Rotation 90 with
  // scaleX 2 and no shear gives a = 0, b = 2: the x axis points up, two units long.
  local.a = std::cos(rx) * bone.m_ascaleX;
  local.b = std::sin(rx) * bone.m_ascaleX;
  local.c = -std::sin(ry) * bone.m_ascaleY;
  local.d = std::cos(ry) * bone.m_ascaleY;
  local.tx = bone.m_ax;
  local.ty = bone.m_ay;
  bone.m_world =
      bone.m_parent >= 0 ? m_bones[static_cast<std::size_t>(bone.m_parent)].m_world.after(local) : local;
}

// The local values that give the bone's world transform as it stands (after a constraint set it
// in the skeleton's space), so that what comes later starts from there.
void Skeleton::appliedFromWorld(SkeletonBone& bone) {
  const AffineTransform local =
      bone.m_parent >= 0
          ? m_bones[static_cast<std::size_t>(bone.m_parent)].m_world.inverted().after(bone.m_world)
          : bone.m_world;
  bone.m_ax = local.tx;
  bone.m_ay = local.ty;
  bone.m_ascaleX = std::sqrt(local.a * local.a + local.b * local.b);
  bone.m_ascaleY = std::sqrt(local.c * local.c + local.d * local.d);
  bone.m_arotation = angleOf(local.a, local.b);
  // Four matrix numbers cannot tell rotation from shearX, so the x axis's whole angle goes into
  // the rotation and the lean between the axes into shearY. The values may differ from those the
  // bone started with, but they give the same world transform.
  bone.m_ashearX = 0;
  float ry = angleOf(local.d, -local.c);
  if (local.a * local.d - local.b * local.c < 0) {  // mirrored: the y axis points the other way
    // The mirroring is kept as a negative y scale. For a = 1, d = -1 this gives scaleY -1 and
    // shearY 0, where the unmirrored reading would give scaleY 1 and a shear of 180.
    bone.m_ascaleY = -bone.m_ascaleY;
    ry = angleOf(-local.d, local.c);
  }
  bone.m_ashearY = wrapDegrees(ry - bone.m_arotation);
}

// Every bone below a bone marked moved gets its world transform again (parents come first).
void Skeleton::moveChildren() {
  for (std::size_t i = 0; i < m_bones.size(); ++i) {
    SkeletonBone& bone = m_bones[i];
    // One pass is enough because a bone marked here is seen by its own children later in the loop.
    // Bones the constraint marked itself are passed over, so they keep the transform it gave them.
    if (m_moved[i] || bone.m_parent < 0 || !m_moved[static_cast<std::size_t>(bone.m_parent)]) continue;
    if (bone.m_active) worldFromApplied(bone);
    m_moved[i] = 1;
  }
  // The marks belong to a single constraint; left set, they would make the next one move bones it
  // has nothing to do with.
  std::fill(m_moved.begin(), m_moved.end(), 0);
}

// Only saves the time up; applyPhysics() spends it in whole steps. NaN, infinite, zero and
// negative times are ignored. The cap of one second limits how many steps follow a long pause: at
// a step of 1/60 about 60.
void Skeleton::update(float delta) {
  if (!std::isfinite(delta) || delta <= 0) return;
  for (SkeletonPhysics& physics : m_physics)
    physics.m_remaining = std::min(physics.m_remaining + delta, 1.0f);
}

// A negative index resets each physics constraint. The reset itself happens when applyPhysics()
// next runs and finds the flag.
void Skeleton::resetPhysics(int constraint) {
  for (std::size_t i = 0; i < m_physics.size(); ++i) {
    if (constraint < 0 || static_cast<std::size_t>(constraint) == i) m_physics[i].m_fresh = true;
  }
}

void Skeleton::resetPhysicsBetween(const AnimationData& animation, float from, float to, bool loop) {
  // Written as a negated comparison so that a NaN time leaves here too.
  if (animation.physicsResets.empty() || !(to > from)) return;
  const float duration = animation.duration;
  if (!loop || duration <= 0) {
    for (const auto& [time, constraint] : animation.physicsResets) {
      // The start is left out and the end counted, so a key exactly where two updates meet fires
      // once.
      if (time > from && time <= to) resetPhysics(constraint);
    }
    return;
  }
  // Each loop pass's keys (a step over many passes resets once).
  const double first = std::floor(static_cast<double>(from) / duration);
  const double last = std::floor(static_cast<double>(to) / duration);
  // At most two passes are looked at. When the step covers more, the pass before the last lies
  // wholly inside it and already reaches each key. With duration 2, a step from 1.5 to 4.5 and a
  // key at 0.5, passes 1 and 2 give 2.5 and 4.5, and both reset.
  for (double pass = std::max(first, last - 1); pass <= last; ++pass) {
    for (const auto& [time, constraint] : animation.physicsResets) {
      const double at = pass * duration + time;
      if (at > from && at <= to) resetPhysics(constraint);
    }
  }
}

// Starts over from the pose each time, so the bone, transform and path results do not pile up over
// repeated calls. Inactive bones keep their old world transform. `physics` decides whether the
// saved time is simulated, the points are reset, or their present offsets are merely applied.
void Skeleton::updateWorldTransform(Physics physics) {
  for (SkeletonBone& bone : m_bones) {
    bone.m_ax = bone.x;
    bone.m_ay = bone.y;
    bone.m_arotation = bone.rotation;
    bone.m_ascaleX = bone.scaleX;
    bone.m_ascaleY = bone.scaleY;
    bone.m_ashearX = bone.shearX;
    bone.m_ashearY = bone.shearY;
    if (bone.m_active) worldFromApplied(bone);
  }
  // Order matters, as each constraint works on the world transforms the earlier ones left.
  for (const ConstraintRef& c : m_constraintOrder) {
    switch (c.kind) {
      case ConstraintKind::IK:
        if (m_ik[c.index].active && m_ik[c.index].mix > 0) applyIk(m_ik[c.index]);
        break;
      case ConstraintKind::TRANSFORM:
        if (m_transforms[c.index].active) applyTransform(m_transforms[c.index]);
        break;
      case ConstraintKind::PATH:
        if (m_paths[c.index].active) applyPath(m_paths[c.index]);
        break;
      case ConstraintKind::PHYSICS:
        if (m_physics[c.index].active) applyPhysics(m_physics[c.index], physics);
        break;
    }
  }
}

namespace {

// The direction (degrees) in the bone's parent's space that a direction in the skeleton's space
// is, less the bone's shear of its x axis: the local rotation that points the bone that way.
float localRotationToward(const AffineTransform* parent, float worldAngle, float shearX) {
  float x = std::cos(worldAngle * kDegrees), y = std::sin(worldAngle * kDegrees);
  if (parent != nullptr) {
    AffineTransform inverse = parent->inverted();
    // A direction has no position, so the parent's translation must not shift it.
    inverse.tx = inverse.ty = 0;
    const Vec2 v = inverse.apply(Vec2(x, y));
    x = v.x;
    y = v.y;
  }
  // worldFromApplied() adds shearX to the rotation again, so it is taken off here. Under a parent
  // turned by 90 degrees, world angle 90 gives local rotation 0 without shear.
  return angleOf(x, y) - shearX;
}

}  // namespace

// Turns one bone, or a chain of two, towards the target bone's origin. The first bone's origin
// stays where it is. With two bones, the second must be a direct child of the first, since its
// rotation is worked out in the first one's space.
void Skeleton::applyIk(const SkeletonIk& ik) {
  const IkConstraintData& d = *ik.data;
  const AffineTransform& targetWorld = m_bones[static_cast<std::size_t>(d.target)].m_world;
  const Vec2 target(targetWorld.tx, targetWorld.ty);
  SkeletonBone& first = m_bones[static_cast<std::size_t>(d.bones[0])];
  const AffineTransform* parentWorld =
      first.m_parent >= 0 ? &m_bones[static_cast<std::size_t>(first.m_parent)].m_world : nullptr;
  const Vec2 origin(first.m_world.tx, first.m_world.ty);
  const float tx = target.x - origin.x, ty = target.y - origin.y;
  const float distance = std::sqrt(tx * tx + ty * ty);
  if (d.bones.size() == 1) {
    const float wanted = localRotationToward(parentWorld, angleOf(tx, ty), first.m_ashearX);
    // Going from 170 to -170 with mix 0.5, the wrapped difference is 20 and the result 180, not a
    // turn of 170 degrees the other way.
    first.m_arotation += wrapDegrees(wanted - first.m_arotation) * ik.mix;
    // The tip reaches the target by growing or shrinking along the bone.
    const float length = first.m_data->length *
                         std::sqrt(first.m_world.a * first.m_world.a + first.m_world.b * first.m_world.b);
    if ((ik.compress && distance < length) || (ik.stretch && distance > length)) {
      if (length > 1e-4f) {
        // Length 100, distance 150 and mix 0.5 give a scale of 1.25, half of the growth that would
        // reach the target.
        const float s = (distance / length - 1) * ik.mix + 1;
        first.m_ascaleX *= s;
        if (d.uniform) first.m_ascaleY *= s;
      }
    }
    worldFromApplied(first);
    m_moved[static_cast<std::size_t>(d.bones[0])] = 1;
    moveChildren();
    return;
  }
  SkeletonBone& child = m_bones[static_cast<std::size_t>(d.bones[1])];
  // Lengths as drawn: parent to the child's origin, and the child to its tip.
  const Vec2 joint(child.m_world.tx, child.m_world.ty);
  const float l1 =
      std::sqrt((joint.x - origin.x) * (joint.x - origin.x) + (joint.y - origin.y) * (joint.y - origin.y));
  const float l2 =
      child.m_data->length * std::sqrt(child.m_world.a * child.m_world.a + child.m_world.b * child.m_world.b);
  // With the child on the parent's origin there is no line between them to turn.
  if (l1 < 1e-4f) return;
  // How far the bone's own x axis lies from the line to the child's origin.
  const float offset =
      angleOf(joint.x - origin.x, joint.y - origin.y) - angleOf(first.m_world.a, first.m_world.b);
  float reach = distance;
  float stretchBy = 1;
  const float full = l1 + l2;
  if (ik.softness > 0 && reach > full - ik.softness) {
    // Within the soft zone the chain straightens slowly, reaching full length only at softness past it.
    const float q = std::min(1.0f, (reach - (full - ik.softness)) / (2 * ik.softness));
    reach = full - ik.softness + ik.softness * (2 * q - q * q);
  }
  if (reach > full) {
    // With softness 0, full length 100, distance 130 and mix 1 the factor is 1.3. Only the parent
    // bone gets it; the child takes it over through the parent's transform.
    if (ik.stretch && full > 1e-4f) stretchBy = (distance / full - 1) * ik.mix + 1;
    reach = full;
  }
  // Nearer than the difference of the lengths no triangle exists: with 80 and 30 the chain cannot
  // reach closer than 50.
  reach = std::max(reach, std::fabs(l1 - l2));
  float bend = 0;     // the child's turn from the parent's line, degrees
  float opening = 0;  // the parent's line's turn from the line to the target
  if (reach > 1e-4f && l2 > 1e-4f) {
    // The law of cosines, for the angle the child turns away from the parent's line, so 0 means a
    // straight chain. Lengths 50 and 50 with reach 70.71 give cosine 0, bend 90 and opening 45.
    // The clamp keeps rounding from handing acos() a number outside its range.
    const float cosJoint = std::clamp((reach * reach - l1 * l1 - l2 * l2) / (2 * l1 * l2), -1.0f, 1.0f);
    bend = std::acos(cosJoint) / kDegrees * static_cast<float>(ik.bendDirection);
    opening = angleOf(l1 + l2 * std::cos(bend * kDegrees), l2 * std::sin(bend * kDegrees));
  }
  const float parentLine = angleOf(tx, ty) - opening;
  // The child's origin may lie off the bone's own x axis. It is the line to that origin that has
  // to point along `parentLine`, so the difference is taken off the bone's angle.
  const float wantedParent = localRotationToward(parentWorld, parentLine - offset, first.m_ashearX);
  first.m_arotation += wrapDegrees(wantedParent - first.m_arotation) * ik.mix;
  if (stretchBy != 1) {
    first.m_ascaleX *= stretchBy;
    if (d.uniform) first.m_ascaleY *= stretchBy;
  }
  // The child's angle is worked out against the parent as it now stands.
  const float previousChild = child.m_arotation;
  // Must come before the child's angle is worked out, which is measured in the parent's new space.
  worldFromApplied(first);
  worldFromApplied(child);
  const AffineTransform* solvedParent = &first.m_world;
  const float wantedChild = localRotationToward(solvedParent, parentLine + bend, child.m_ashearX);
  // The mix starts from the child's rotation before solving, just as the parent's did.
  child.m_arotation = previousChild + wrapDegrees(wantedChild - previousChild) * ik.mix;
  worldFromApplied(child);
  m_moved[static_cast<std::size_t>(d.bones[0])] = 1;
  m_moved[static_cast<std::size_t>(d.bones[1])] = 1;
  moveChildren();
}

// Moves bones towards the target bone, or by its values when the constraint is relative. It works
// either on local values or in the skeleton's space. The six mixes stand for rotation, x, y,
// scaleX, scaleY and shearY, in that order.
void Skeleton::applyTransform(const SkeletonTransform& constraint) {
  const TransformConstraintData& d = *constraint.data;
  const float* mix = constraint.mix;
  SkeletonBone& target = m_bones[static_cast<std::size_t>(d.target)];
  const AffineTransform& t = target.m_world;
  for (int index : d.bones) {
    SkeletonBone& bone = m_bones[static_cast<std::size_t>(index)];
    if (d.local) {
      // In the bones' own (parent) spaces, from the target's local values.
      if (d.relative) {
        bone.m_arotation += (target.m_arotation + d.offsetRotation) * mix[0];
        bone.m_ax += (target.m_ax + d.offsetX) * mix[1];
        bone.m_ay += (target.m_ay + d.offsetY) * mix[2];
        // A target scale of 1 means no change, so only the difference from 1 is mixed in: target
        // 1.5 with offset 0 and mix 0.5 multiplies the bone's scale by 1.25.
        bone.m_ascaleX *= (target.m_ascaleX - 1 + d.offsetScaleX) * mix[3] + 1;
        bone.m_ascaleY *= (target.m_ascaleY - 1 + d.offsetScaleY) * mix[4] + 1;
        bone.m_ashearY += (target.m_ashearY + d.offsetShearY) * mix[5];
      } else {
        // The absolute form goes a share of the way to the target's value, so mix 1 lands on it,
        // offset included.
        bone.m_arotation += wrapDegrees(target.m_arotation + d.offsetRotation - bone.m_arotation) * mix[0];
        bone.m_ax += (target.m_ax + d.offsetX - bone.m_ax) * mix[1];
        bone.m_ay += (target.m_ay + d.offsetY - bone.m_ay) * mix[2];
        bone.m_ascaleX += (target.m_ascaleX + d.offsetScaleX - bone.m_ascaleX) * mix[3];
        bone.m_ascaleY += (target.m_ascaleY + d.offsetScaleY - bone.m_ascaleY) * mix[4];
        bone.m_ashearY += wrapDegrees(target.m_ashearY + d.offsetShearY - bone.m_ashearY) * mix[5];
      }
      worldFromApplied(bone);
      m_moved[static_cast<std::size_t>(index)] = 1;
      continue;
    }
    // In the skeleton's space: the bone's world axes and origin move towards the target's.
    AffineTransform& w = bone.m_world;
    float xAngle = angleOf(w.a, w.b), yAngle = angleOf(w.c, w.d);
    float xLength = std::sqrt(w.a * w.a + w.b * w.b), yLength = std::sqrt(w.c * w.c + w.d * w.d);
    const float targetX = angleOf(t.a, t.b), targetY = angleOf(t.c, t.d);
    const float targetXLength = std::sqrt(t.a * t.a + t.b * t.b),
                targetYLength = std::sqrt(t.c * t.c + t.d * t.d);
    const float turn = d.relative ? (targetX + d.offsetRotation) * mix[0]
                                  : wrapDegrees(targetX + d.offsetRotation - xAngle) * mix[0];
    const float leanBefore = yAngle - xAngle;
    xAngle += turn;
    // The offset is given in the target's own space, so it turns and scales with the target.
    const Vec2 to = t.apply(Vec2(d.offsetX, d.offsetY));
    if (d.relative) {
      w.tx += to.x * mix[1];
      w.ty += to.y * mix[2];
      xLength *= (targetXLength - 1 + d.offsetScaleX) * mix[3] + 1;
      yLength *= (targetYLength - 1 + d.offsetScaleY) * mix[4] + 1;
    } else {
      w.tx += (to.x - w.tx) * mix[1];
      w.ty += (to.y - w.ty) * mix[2];
      // An axis of almost no length has no reliable direction and is left alone. The scale offset
      // is a share of the target's length: bone 1, target 2, offset 0.1 and mix 1 give 1 + (2 - 1
      // + 0.2) = 2.2.
      if (xLength > 1e-5f) xLength += (targetXLength - xLength + d.offsetScaleX * targetXLength) * mix[3];
      if (yLength > 1e-5f) yLength += (targetYLength - yLength + d.offsetScaleY * targetYLength) * mix[4];
    }
    // The y axis keeps its lean from the x axis, moved towards the target's lean.
    const float targetLean = targetY - targetX;
    // Axes at right angles mean no shear, so the relative form adds only what the target's lean
    // differs from 90.
    const float lean = d.relative
                           ? leanBefore + (wrapDegrees(targetLean - 90) + d.offsetShearY) * mix[5]
                           : leanBefore + wrapDegrees(targetLean - leanBefore + d.offsetShearY) * mix[5];
    yAngle = xAngle + lean;
    w.a = std::cos(xAngle * kDegrees) * xLength;
    w.b = std::sin(xAngle * kDegrees) * xLength;
    w.c = std::cos(yAngle * kDegrees) * yLength;
    w.d = std::sin(yAngle * kDegrees) * yLength;
    // Later constraints and children read the applied values as well, so these must be brought in
    // line with the new axes.
    appliedFromWorld(bone);
    m_moved[static_cast<std::size_t>(index)] = 1;
  }
  // A listed bone below another listed one keeps the transform given to it above, as
  // moveChildren() passes over marked bones.
  moveChildren();
}

// Places the bones along the path shown in the target slot and turns them to follow it. First each
// bone's place on the path is found from the lengths as they stand, then the bones are moved one
// by one. The mixes are rotation, x and y.
void Skeleton::applyPath(const SkeletonPath& constraint) {
  const PathConstraintData& d = *constraint.data;
  const SkeletonSlot& slot = m_slots[static_cast<std::size_t>(d.target)];
  const SkeletonAttachment* shown = slot.m_attachment;
  // When the slot shows nothing, or something that is not a path, the bones stay as posed.
  if (shown == nullptr || shown->getData().kind != AttachmentData::Kind::PATH) return;
  const AttachmentData& path = shown->getData();
  attachmentWorldVertices(slot, path, m_bones, m_pathCorners);
  m_pathSampler.set(m_pathCorners, path.closed, path.constantSpeed, path.lengths);
  const float pathLength = m_pathSampler.length();
  using Mode = PathConstraintData::RotateMode;
  using Spacing = PathConstraintData::SpacingMode;
  // In the chain modes a bone points at the next bone's place instead of along the path, so the
  // last bone needs one more place to aim at.
  const bool chain = d.rotateMode != Mode::TANGENT;
  // The bones' world lengths, which the spacing may go by.
  auto worldLength = [&](std::size_t i) {
    const AffineTransform& w = m_bones[static_cast<std::size_t>(d.bones[i])].m_world;
    return m_bones[static_cast<std::size_t>(d.bones[i])].m_data->length * std::sqrt(w.a * w.a + w.b * w.b);
  };
  float lengths = 0;
  if (d.spacingMode == Spacing::PROPORTIONAL) {
    for (std::size_t i = 0; i < d.bones.size(); ++i) lengths += worldLength(i);
  }
  // Each bone's place along the path, and (chain modes) one past the last bone for its tip.
  const std::size_t places = d.bones.size() + (chain ? 1 : 0);
  m_pathPoints.resize(places);
  m_pathAngles.resize(places);
  // In percent mode position 0.5 on a path 400 long starts at 200; otherwise the position is a
  // distance already.
  float along = d.positionMode == PathConstraintData::PositionMode::PERCENT ? constraint.position * pathLength
                                                                            : constraint.position;
  for (std::size_t i = 0; i < places; ++i) {
    m_pathSampler.at(along, m_pathPoints[i], m_pathAngles[i]);
    // The extra place has been sampled now, and there is no further bone whose length could be
    // asked for.
    if (i >= d.bones.size()) break;
    switch (d.spacingMode) {
      case Spacing::LENGTH:
        // A bone 50 long with spacing 5 puts the next place 55 further on.
        along += worldLength(i) + constraint.spacing;
        break;
      case Spacing::FIXED:
        along += constraint.spacing;
        break;
      case Spacing::PERCENT:
        along += constraint.spacing * pathLength;
        break;
      case Spacing::PROPORTIONAL:
        // The bones share the path by their lengths: with spacing 1 and a path of 300, bones of 50
        // and 100 advance by 100 and 200. If they have no length at all, they share one place.
        along += lengths > 0 ? constraint.spacing * pathLength * worldLength(i) / lengths : 0;
        break;
    }
  }
  const float* mix = constraint.mix;
  for (std::size_t i = 0; i < d.bones.size(); ++i) {
    const auto index = static_cast<std::size_t>(d.bones[i]);
    SkeletonBone& bone = m_bones[index];
    // A bone below one placed before it starts from where that one went.
    if (bone.m_parent >= 0 && m_moved[static_cast<std::size_t>(bone.m_parent)]) worldFromApplied(bone);
    AffineTransform& w = bone.m_world;
    const Vec2& to = m_pathPoints[i];
    w.tx += (to.x - w.tx) * mix[1];
    w.ty += (to.y - w.ty) * mix[2];
    float direction = m_pathAngles[i];
    float stretch = 1;
    if (chain) {
      const Vec2& next = m_pathPoints[i + 1];
      // Measured from where the bone stands after the position mix, which need not be its place on
      // the path.
      const float dx = next.x - w.tx, dy = next.y - w.ty;
      const float reach = std::sqrt(dx * dx + dy * dy);
      // With the next place practically on the bone there is no direction to it, so the path's own
      // angle stays.
      if (reach > 1e-4f) direction = angleOf(dx, dy);
      const float length = worldLength(i);
      // A bone 50 long whose next place is 60 away grows to 1.2 at rotation mix 1.
      if (d.rotateMode == Mode::CHAIN_SCALE && length > 1e-4f) stretch = (reach / length - 1) * mix[0] + 1;
    }
    const float turn = wrapDegrees(direction + d.offsetRotation - angleOf(w.a, w.b)) * mix[0] * kDegrees;
    const float c = std::cos(turn), s = std::sin(turn);
    const float a = w.a * stretch, b = w.b * stretch;
    // Both axes turn together, so scale and lean survive; the stretch went into the x axis alone.
    w.a = c * a - s * b;
    w.b = s * a + c * b;
    const float wc = w.c, wd = w.d;
    w.c = c * wc - s * wd;
    w.d = s * wc + c * wd;
    appliedFromWorld(bone);
    m_moved[index] = 1;
  }
  moveChildren();
}

namespace {

// One step of a simulated point: the pose moved by `moved`, which the point keeps its place
// against by `inertia` (unless the move is a jump); the spring pulls it back to the pose, wind
// and gravity push it, its speed is damped.
void stepPoint(Vec2& offset, Vec2& speed, const Vec2& moved, bool jump, const float* values, float step) {
  using V = PhysicsConstraintData;
  // `offset` is the point's distance from the pose. With inertia 1 the point stays behind in full,
  // with 0 it rides along; a move of 10 at inertia 0.5 leaves it 5 behind. In a jump it simply
  // goes with the pose.
  if (!jump) {
    offset.x -= moved.x * values[V::INERTIA];
    offset.y -= moved.y * values[V::INERTIA];
  }
  // Keeps a mass of zero from dividing by zero below.
  const float mass = std::max(values[V::MASS], 1e-4f);
  const float strength = values[V::STRENGTH];
  speed.x += (-strength * offset.x + values[V::WIND]) / mass * step;
  // Gravity is subtracted, so a positive value pulls towards negative y, while wind pushes along
  // x.
  speed.y += (-strength * offset.y - values[V::GRAVITY]) / mass * step;
  // Damping is the share of speed kept over 1/60 second, whatever the step: at 0.9, two steps of
  // 1/120 keep 0.9 together.
  const float keep = std::pow(std::clamp(values[V::DAMPING], 0.0f, 1.0f), 60 * step);
  speed.x *= keep;
  speed.y *= keep;
  // The position uses the speed just renewed; a spring stepped the other way round would gain
  // energy.
  offset.x += speed.x * step;
  offset.y += speed.y * step;
  // A spring too stiff for its step would fly apart: the points stay within reach.
  constexpr float kFarthest = 1e6f;
  if (!std::isfinite(offset.x) || !std::isfinite(offset.y) || std::fabs(offset.x) > kFarthest ||
      std::fabs(offset.y) > kFarthest) {
    offset = Vec2();
    speed = Vec2();
  }
}

}  // namespace

// Simulates two points, the bone's origin and its tip, as offsets from the pose, and then moves,
// turns, stretches and shears the bone to follow them. It needs the world transform from before
// its own effect, which updateWorldTransform() provides anew on each pass.
void Skeleton::applyPhysics(SkeletonPhysics& c, Physics physics) {
  const PhysicsConstraintData& d = *c.data;
  const auto index = static_cast<std::size_t>(d.bone);
  SkeletonBone& bone = m_bones[index];
  AffineTransform& w = bone.m_world;
  const float length = bone.m_data->length;
  const Vec2 origin(w.tx, w.ty);
  const Vec2 tip = w.apply(Vec2(length, 0));
  if (physics == Physics::RESET || c.m_fresh) {
    c.m_fresh = false;
    // A reset also drops the saved time, so the points start at rest on the pose with nothing left
    // to catch up.
    c.m_remaining = 0;
    c.m_last = origin;
    c.m_lastTip = tip;
    c.m_offset = c.m_speed = c.m_tipOffset = c.m_tipSpeed = Vec2();
  }
  // With less than one step saved, nothing is simulated and m_last stays, so the pose's move is
  // not lost but counted at the next step. The old offsets still apply below.
  if (physics == Physics::UPDATE && c.m_remaining >= d.step) {
    // The pose's move since the last step is shared out over the steps taken now.
    const auto steps = static_cast<int>(std::floor(c.m_remaining / d.step));
    // With a step of 1/60, 0.04 saved seconds give two steps and leave about 0.0067 for next time.
    c.m_remaining -= static_cast<float>(steps) * d.step;
    const float share = 1.0f / static_cast<float>(steps);
    const Vec2 moved((origin.x - c.m_last.x) * share, (origin.y - c.m_last.y) * share);
    const Vec2 tipMoved((tip.x - c.m_lastTip.x) * share, (tip.y - c.m_lastTip.y) * share);
    // The limit is a speed, so times the step it is the farthest move one step may make; a faster
    // one counts as a jump and leaves no lag behind. Squares are compared to save a root.
    const float reach = d.limit * d.step;
    const bool jump = moved.x * moved.x + moved.y * moved.y > reach * reach;
    const bool tipJump = tipMoved.x * tipMoved.x + tipMoved.y * tipMoved.y > reach * reach;
    for (int k = 0; k < steps; ++k) {
      stepPoint(c.m_offset, c.m_speed, moved, jump, c.values, d.step);
      stepPoint(c.m_tipOffset, c.m_tipSpeed, tipMoved, tipJump, c.values, d.step);
    }
    c.m_last = origin;
    c.m_lastTip = tip;
  }
  const float mix = c.values[PhysicsConstraintData::MIX];
  // Tested after the simulation, so the points keep moving while the mix is 0 and are in the right
  // place when it rises again.
  if (mix <= 0) return;
  w.tx += c.m_offset.x * d.x * mix;
  w.ty += c.m_offset.y * d.y * mix;
  // A bone without length has no tip to point at, so only its origin can follow.
  if (length > 1e-4f && (d.rotate != 0 || d.scaleX != 0 || d.shearX != 0)) {
    // The bone turns, stretches and shears towards its tip point.
    const Vec2 at(w.tx, w.ty);
    const Vec2 posed = w.apply(Vec2(length, 0));
    // Built on the tip as posed, taken before the origin was shifted, because the tip's offset is
    // measured from there.
    const Vec2 wanted(tip.x + c.m_tipOffset.x, tip.y + c.m_tipOffset.y);
    const float turn =
        wrapDegrees(angleOf(wanted.x - at.x, wanted.y - at.y) - angleOf(posed.x - at.x, posed.y - at.y)) *
        kDegrees;
    const float posedLength = std::hypot(posed.x - at.x, posed.y - at.y);
    const float stretch =
        posedLength > 1e-4f
            ? (std::hypot(wanted.x - at.x, wanted.y - at.y) / posedLength - 1) * d.scaleX * mix + 1
            : 1;
    // Rotation turns both axes; shear turns the x axis further by itself, which leans the two
    // against each other.
    const float rx = turn * (d.rotate + d.shearX) * mix, ry = turn * d.rotate * mix;
    const float a = w.a * stretch, b = w.b * stretch, wc = w.c, wd = w.d;
    w.a = std::cos(rx) * a - std::sin(rx) * b;
    w.b = std::sin(rx) * a + std::cos(rx) * b;
    w.c = std::cos(ry) * wc - std::sin(ry) * wd;
    w.d = std::sin(ry) * wc + std::cos(ry) * wd;
  }
  appliedFromWorld(bone);
  m_moved[index] = 1;
  moveChildren();
}

// Puts the corners of a mesh or path into the skeleton's space, with the slot's deform offsets
// added before the bones act on them. `out` is emptied first, so the caller can use one buffer
// again and again.
void attachmentWorldVertices(const SkeletonSlot& slot, const AttachmentData& mesh,
                             const std::vector<SkeletonBone>& bones, std::vector<Vec2>& out) {
  out.clear();
  const std::vector<float>* deform = slot.getDeform(mesh);
  auto vertex = [&](std::size_t k) {
    return deform != nullptr ? Vec2(mesh.vertices[k] + (*deform)[k], mesh.vertices[k + 1] + (*deform)[k + 1])
                             : Vec2(mesh.vertices[k], mesh.vertices[k + 1]);
  };
  if (!mesh.weighted()) {
    const AffineTransform& bone = slot.getBone()->getWorldTransform();
    for (std::size_t k = 0; k + 1 < mesh.vertices.size(); k += 2) out.push_back(bone.apply(vertex(k)));
    return;
  }
  // Weighted: each corner is the weighted sum of where the bones it follows put it.
  std::size_t w = 0, v = 0;
  // weightBones holds, for each corner, a count and then that many bone indices, while `vertices`
  // and `weights` have one entry per corner and bone. {2, 3, 5, 1, 4} means a first corner on
  // bones 3 and 5 (entries 0 and 1) and a second on bone 4 (entry 2). Each entry's position is in
  // its own bone's space. The weights are used as they are, so they should add up to 1 for each
  // corner.
  while (w < mesh.weightBones.size()) {
    const int count = mesh.weightBones[w++];
    Vec2 p;
    for (int b = 0; b < count; ++b, ++v) {
      const SkeletonBone& bone = bones[static_cast<std::size_t>(mesh.weightBones[w++])];
      const Vec2 q = bone.getWorldTransform().apply(vertex(v * 2));
      p.x += q.x * mesh.weights[v];
      p.y += q.y * mesh.weights[v];
    }
    out.push_back(p);
  }
}

// Null when there is no such bone. The pointer leads into this skeleton's own bones and must not
// outlive it; the same goes for findSlot().
SkeletonBone* Skeleton::findBone(const std::string& name) {
  const int i = m_data->findBone(name);
  return i >= 0 ? &m_bones[static_cast<std::size_t>(i)] : nullptr;
}

SkeletonSlot* Skeleton::findSlot(const std::string& name) {
  const int i = m_data->findSlot(name);
  return i >= 0 ? &m_slots[static_cast<std::size_t>(i)] : nullptr;
}

}  // namespace engine
