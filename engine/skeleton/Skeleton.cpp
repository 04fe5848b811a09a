#include "engine/skeleton/Skeleton.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kDegrees = 3.14159265358979323846f / 180.0f;

// The index of the last key at or before `time` (keys are in time order; the first when
// `time` is before it).
template <class Key>
std::size_t keyBefore(const std::vector<Key>& keys, float time) {
  const auto next =
      std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
  return next == keys.begin() ? 0 : static_cast<std::size_t>(next - keys.begin()) - 1;
}

// How far from key i to key i + 1 the time lies (0 when stepped, at or past the last key, or
// when the keys share a time).
template <class Key>
float progress(const std::vector<Key>& keys, std::size_t i, float time, bool stepped) {
  if (stepped || i + 1 >= keys.size() || time <= keys[i].time) return 0;
  const float span = keys[i + 1].time - keys[i].time;
  if (span <= 0) return 1;
  return std::min(1.0f, (time - keys[i].time) / span);
}

float mix(float a, float b, float t) {
  return a + (b - a) * t;
}

}  // namespace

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
    m_slots[i].m_bone = &m_bones[static_cast<std::size_t>(m_data->slots[i].bone)];
  }
  setToSetupPose();
  updateWorldTransform();
}

void Skeleton::setToSetupPose() {
  setBonesToSetupPose();
  setSlotsToSetupPose();
}

void Skeleton::setBonesToSetupPose() {
  for (SkeletonBone& bone : m_bones) {
    bone.x = bone.m_data->x;
    bone.y = bone.m_data->y;
    bone.rotation = bone.m_data->rotation;
    bone.scaleX = bone.m_data->scaleX;
    bone.scaleY = bone.m_data->scaleY;
  }
}

void Skeleton::setSlotsToSetupPose() {
  for (std::size_t i = 0; i < m_slots.size(); ++i) {
    SkeletonSlot& slot = m_slots[i];
    slot.m_color = slot.m_data->color;
    const int attachment = m_data->findAttachment(static_cast<int>(i), slot.m_data->attachment);
    slot.m_attachment = attachment >= 0 ? &m_attachments[static_cast<std::size_t>(attachment)] : nullptr;
  }
}

void Skeleton::apply(const AnimationData& animation, float time, bool loop) {
  if (loop && animation.duration > 0) {
    time = std::fmod(time, animation.duration);
  } else {
    time = std::min(time, animation.duration);
  }
  time = std::max(time, 0.0f);
  for (const BoneTimelineData& timeline : animation.bones) {
    SkeletonBone& bone = m_bones[static_cast<std::size_t>(timeline.bone)];
    const std::size_t i = keyBefore(timeline.keys, time);
    const BoneKey& a = timeline.keys[i];
    const BoneKey& b = timeline.keys[std::min(i + 1, timeline.keys.size() - 1)];
    const float t = progress(timeline.keys, i, time, a.stepped);
    const float x = mix(a.x, b.x, t);
    const float y = mix(a.y, b.y, t);
    const BoneData& setup = *bone.m_data;
    switch (timeline.kind) {
      case BoneTimelineData::Kind::ROTATE:
        bone.rotation = setup.rotation + x;
        break;
      case BoneTimelineData::Kind::TRANSLATE:
        bone.x = setup.x + x;
        bone.y = setup.y + y;
        break;
      case BoneTimelineData::Kind::SCALE:
        bone.scaleX = setup.scaleX * x;
        bone.scaleY = setup.scaleY * y;
        break;
    }
  }
  for (const ColorTimelineData& timeline : animation.colors) {
    const std::size_t i = keyBefore(timeline.keys, time);
    const ColorKey& a = timeline.keys[i];
    const ColorKey& b = timeline.keys[std::min(i + 1, timeline.keys.size() - 1)];
    const float t = progress(timeline.keys, i, time, a.stepped);
    m_slots[static_cast<std::size_t>(timeline.slot)].m_color =
        Color4F(mix(a.color.r, b.color.r, t), mix(a.color.g, b.color.g, t), mix(a.color.b, b.color.b, t),
                mix(a.color.a, b.color.a, t));
  }
  for (const AttachmentTimelineData& timeline : animation.attachments) {
    const AttachmentKey& key = timeline.keys[keyBefore(timeline.keys, time)];
    if (time < key.time) continue;  // before the first key the slot keeps what it shows
    m_slots[static_cast<std::size_t>(timeline.slot)].m_attachment =
        key.attachment >= 0 ? &m_attachments[static_cast<std::size_t>(key.attachment)] : nullptr;
  }
}

void Skeleton::updateWorldTransform() {
  for (SkeletonBone& bone : m_bones) {
    const float c = std::cos(bone.rotation * kDegrees);
    const float s = std::sin(bone.rotation * kDegrees);
    AffineTransform local;
    local.a = c * bone.scaleX;
    local.b = s * bone.scaleX;
    local.c = -s * bone.scaleY;
    local.d = c * bone.scaleY;
    local.tx = bone.x;
    local.ty = bone.y;
    bone.m_world =
        bone.m_parent >= 0 ? m_bones[static_cast<std::size_t>(bone.m_parent)].m_world.after(local) : local;
  }
}

SkeletonBone* Skeleton::findBone(const std::string& name) {
  const int i = m_data->findBone(name);
  return i >= 0 ? &m_bones[static_cast<std::size_t>(i)] : nullptr;
}

SkeletonSlot* Skeleton::findSlot(const std::string& name) {
  const int i = m_data->findSlot(name);
  return i >= 0 ? &m_slots[static_cast<std::size_t>(i)] : nullptr;
}

}  // namespace engine
