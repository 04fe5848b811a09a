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

float mix(float a, float b, float t) {
  return a + (b - a) * t;
}

float bezier(float p0, float p1, float p2, float p3, float s) {
  const float u = 1 - s;
  return u * u * u * p0 + 3 * u * u * s * p1 + 3 * u * s * s * p2 + s * s * s * p3;
}

// A channel's value at `time` between key i (value va) and the next (vb): held when stepped, at
// or past the last key; straight or along the key's Bezier curve (channel c) otherwise.
template <class Key>
float between(const std::vector<Key>& keys, std::size_t i, std::size_t c, float va, float vb, float time) {
  const Key& a = keys[i];
  if (a.stepped || i + 1 >= keys.size() || time <= a.time) return va;
  const Key& b = keys[i + 1];
  const float span = b.time - a.time;
  if (span <= 0 || time >= b.time) return vb;
  if (a.curve.kind != CurveKind::BEZIER) return mix(va, vb, (time - a.time) / span);
  // The curve's time goes forward from a to b (its inner times lie between): find where it
  // reaches `time`, then take the value there.
  const float* p = &a.curve.points[c * 4];
  float lo = 0, hi = 1;
  for (int step = 0; step < 24; ++step) {
    const float s = (lo + hi) / 2;
    if (bezier(a.time, p[0], p[2], b.time, s) < time) {
      lo = s;
    } else {
      hi = s;
    }
  }
  return bezier(va, p[1], p[3], vb, (lo + hi) / 2);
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
    bone.shearX = bone.m_data->shearX;
    bone.shearY = bone.m_data->shearY;
  }
}

void Skeleton::setSlotsToSetupPose() {
  for (std::size_t i = 0; i < m_slots.size(); ++i) {
    SkeletonSlot& slot = m_slots[i];
    slot.m_color = slot.m_data->color;
    const int attachment = m_data->findAttachment(static_cast<int>(i), slot.m_data->attachment);
    slot.m_attachment = attachment >= 0 ? &m_attachments[static_cast<std::size_t>(attachment)] : nullptr;
    slot.m_deform.clear();
  }
  setupDrawOrder();
}

void Skeleton::setupDrawOrder() {
  m_drawOrder.clear();
  for (SkeletonSlot& slot : m_slots) m_drawOrder.push_back(&slot);
}

void Skeleton::apply(const AnimationData& animation, float time, bool loop) {
  if (loop && animation.duration > 0) {
    time = std::fmod(time, animation.duration);
  } else {
    time = std::min(time, animation.duration);
  }
  time = std::max(time, 0.0f);
  using Kind = BoneTimelineData::Kind;
  for (const BoneTimelineData& timeline : animation.bones) {
    SkeletonBone& bone = m_bones[static_cast<std::size_t>(timeline.bone)];
    const std::size_t i = keyBefore(timeline.keys, time);
    const BoneKey& a = timeline.keys[i];
    const BoneKey& b = timeline.keys[std::min(i + 1, timeline.keys.size() - 1)];
    const float x = between(timeline.keys, i, 0, a.x, b.x, time);
    const float y = between(timeline.keys, i, 1, a.y, b.y, time);
    const BoneData& setup = *bone.m_data;
    switch (timeline.kind) {
      case Kind::ROTATE:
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
    if (timeline.channels != ColorTimelineData::Channels::ALPHA) {
      color.r = between(timeline.keys, i, 0, a.r, b.r, time);
      color.g = between(timeline.keys, i, 1, a.g, b.g, time);
      color.b = between(timeline.keys, i, 2, a.b, b.b, time);
    }
    if (timeline.channels != ColorTimelineData::Channels::RGB)
      color.a = between(timeline.keys, i, 3, a.a, b.a, time);
  }
  for (const AttachmentTimelineData& timeline : animation.attachments) {
    const AttachmentKey& key = timeline.keys[keyBefore(timeline.keys, time)];
    if (time < key.time) continue;  // before the first key the slot keeps what it shows
    m_slots[static_cast<std::size_t>(timeline.slot)].m_attachment =
        key.attachment >= 0 ? &m_attachments[static_cast<std::size_t>(key.attachment)] : nullptr;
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
    const float t = between(timeline.keys, i, 0, 0.0f, 1.0f, time);
    slot.m_deform.resize(a.offsets.size());
    for (std::size_t k = 0; k < a.offsets.size(); ++k) slot.m_deform[k] = mix(a.offsets[k], b.offsets[k], t);
    slot.m_deformAttachment = timeline.attachment;
  }
  if (!animation.drawOrder.empty()) {
    const DrawOrderKey& key = animation.drawOrder[keyBefore(animation.drawOrder, time)];
    if (time < key.time || key.order.empty()) {
      setupDrawOrder();
    } else {
      for (std::size_t k = 0; k < key.order.size() && k < m_drawOrder.size(); ++k)
        m_drawOrder[k] = &m_slots[static_cast<std::size_t>(key.order[k])];
    }
  }
}

void Skeleton::updateWorldTransform() {
  for (SkeletonBone& bone : m_bones) {
    // The x axis turns by rotation + shearX, the y axis by rotation + shearY (at right angles
    // to x when there is no shear).
    const float rx = (bone.rotation + bone.shearX) * kDegrees;
    const float ry = (bone.rotation + bone.shearY) * kDegrees;
    AffineTransform local;
    local.a = std::cos(rx) * bone.scaleX;
    local.b = std::sin(rx) * bone.scaleX;
    local.c = -std::sin(ry) * bone.scaleY;
    local.d = std::cos(ry) * bone.scaleY;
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
