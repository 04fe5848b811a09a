#include "engine/skeleton/SkeletonData.hpp"

#include <cmath>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/base/Log.hpp"

namespace engine {

namespace {

using Json = nlohmann::json;

constexpr float kDegrees = 3.14159265358979323846f / 180.0f;

// Reads the JSON tree into the data, checking every value it uses; the first fault ends the read
// and `error` says where (a JSON pointer) and what.
class Reader {
 public:
  Reader(SkeletonData& data, float scale) : m_data(data), m_scale(scale) {}

  std::string error;
  std::set<std::string> skippedKinds;
  std::vector<std::string> missingRegions;

  bool fail(const std::string& where, const std::string& what) {
    if (error.empty()) error = (where.empty() ? std::string("/") : where) + ": " + what;
    return false;
  }

  // An optional number under `key`, `fallback` when absent.
  bool number(const Json& object, const char* key, const std::string& where, float fallback, float& out) {
    const auto it = object.find(key);
    if (it == object.end()) {
      out = fallback;
      return true;
    }
    if (!it->is_number() || !std::isfinite(it->get<double>()))
      return fail(where + "/" + key, "expected a number");
    const double v = it->get<double>();
    if (std::fabs(v) > 1e7) return fail(where + "/" + key, "number out of range");
    out = static_cast<float>(v);
    return true;
  }

  bool string(const Json& object, const char* key, const std::string& where, bool required,
              std::string& out) {
    const auto it = object.find(key);
    if (it == object.end()) return !required || fail(where, std::string("needs a \"") + key + "\"");
    if (!it->is_string()) return fail(where + "/" + key, "expected a string");
    out = it->get<std::string>();
    return true;
  }

  bool color(const Json& object, const char* key, const std::string& where, Color4F& out) {
    const auto it = object.find(key);
    if (it == object.end()) return true;
    if (!it->is_string()) return fail(where + "/" + key, "expected a colour \"rrggbbaa\"");
    const std::string hex = it->get<std::string>();
    if (hex.size() != 6 && hex.size() != 8) return fail(where + "/" + key, "expected a colour \"rrggbbaa\"");
    float channels[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < hex.size() / 2; ++i) {
      int value = 0;
      for (std::size_t j = 0; j < 2; ++j) {
        const char c = hex[i * 2 + j];
        int digit = 0;
        if (c >= '0' && c <= '9') {
          digit = c - '0';
        } else if (c >= 'a' && c <= 'f') {
          digit = c - 'a' + 10;
        } else if (c >= 'A' && c <= 'F') {
          digit = c - 'A' + 10;
        } else {
          return fail(where + "/" + key, "expected a colour \"rrggbbaa\"");
        }
        value = value * 16 + digit;
      }
      channels[i] = static_cast<float>(value) / 255.0f;
    }
    out = Color4F(channels[0], channels[1], channels[2], channels[3]);
    return true;
  }

  template <class F>
  bool list(const Json& root, const char* key, F&& each) {
    const auto it = root.find(key);
    if (it == root.end()) return true;
    const std::string where = std::string("/") + key;
    if (!it->is_array()) return fail(where, "expected a list");
    for (std::size_t i = 0; i < it->size(); ++i) {
      const Json& item = (*it)[i];
      const std::string at = where + "/" + std::to_string(i);
      if (!item.is_object()) return fail(at, "expected an object");
      if (!each(item, at)) return false;
    }
    return true;
  }

  bool bones(const Json& root) {
    return list(root, "bones", [&](const Json& j, const std::string& at) {
      if (m_data.bones.size() >= SkeletonData::kMaxBones) return fail(at, "too many bones");
      BoneData bone;
      std::string parent;
      if (!string(j, "name", at, true, bone.name) || !string(j, "parent", at, false, parent)) return false;
      if (m_data.findBone(bone.name) >= 0)
        return fail(at + "/name", "bone \"" + bone.name + "\" is named twice");
      if (!parent.empty()) {
        bone.parent = m_data.findBone(parent);
        if (bone.parent < 0) return fail(at + "/parent", "no bone \"" + parent + "\" before this one");
      }
      if (!number(j, "x", at, 0, bone.x) || !number(j, "y", at, 0, bone.y) ||
          !number(j, "rotation", at, 0, bone.rotation) || !number(j, "scaleX", at, 1, bone.scaleX) ||
          !number(j, "scaleY", at, 1, bone.scaleY)) {
        return false;
      }
      bone.x *= m_scale;
      bone.y *= m_scale;
      m_data.bones.push_back(bone);
      return true;
    });
  }

  bool slots(const Json& root) {
    return list(root, "slots", [&](const Json& j, const std::string& at) {
      if (m_data.slots.size() >= SkeletonData::kMaxSlots) return fail(at, "too many slots");
      SlotData slot;
      std::string bone, blend;
      if (!string(j, "name", at, true, slot.name) || !string(j, "bone", at, true, bone) ||
          !color(j, "color", at, slot.color) || !string(j, "blend", at, false, blend)) {
        return false;
      }
      if (m_data.findSlot(slot.name) >= 0)
        return fail(at + "/name", "slot \"" + slot.name + "\" is named twice");
      slot.bone = m_data.findBone(bone);
      if (slot.bone < 0) return fail(at + "/bone", "no bone \"" + bone + "\"");
      const auto attachment = j.find("attachment");
      if (attachment != j.end() && !attachment->is_null()) {
        if (!attachment->is_string()) return fail(at + "/attachment", "expected a string");
        slot.attachment = attachment->get<std::string>();
      }
      slot.blend = blend == "additive" ? SkeletonBlend::ADDITIVE : SkeletonBlend::NORMAL;
      m_data.slots.push_back(slot);
      return true;
    });
  }

  // The default skin: {"default": {...}} or [{"name": "default", "attachments": {...}}].
  bool skins(const Json& root) {
    m_data.slotAttachments.assign(m_data.slots.size(), {});
    const auto it = root.find("skins");
    if (it == root.end()) return true;
    if (it->is_object()) {
      const auto skin = it->find("default");
      return skin == it->end() || skinAttachments(*skin, "/skins/default");
    }
    if (!it->is_array()) return fail("/skins", "expected an object or a list");
    for (std::size_t i = 0; i < it->size(); ++i) {
      const Json& skin = (*it)[i];
      const std::string at = "/skins/" + std::to_string(i);
      if (!skin.is_object()) return fail(at, "expected an object");
      std::string name;
      if (!string(skin, "name", at, true, name)) return false;
      if (name != "default") continue;
      const auto attachments = skin.find("attachments");
      return attachments == skin.end() || skinAttachments(*attachments, at + "/attachments");
    }
    return true;
  }

  bool skinAttachments(const Json& skin, const std::string& where) {
    if (!skin.is_object()) return fail(where, "expected an object of slots");
    for (const auto& [slotName, entries] : skin.items()) {
      const std::string at = where + "/" + slotName;
      const int slot = m_data.findSlot(slotName);
      if (slot < 0) return fail(at, "no slot \"" + slotName + "\"");
      if (!entries.is_object()) return fail(at, "expected an object of attachments");
      for (const auto& [name, value] : entries.items()) {
        if (!attachment(slot, name, value, at + "/" + name)) return false;
      }
    }
    return true;
  }

  bool attachment(int slot, const std::string& name, const Json& j, const std::string& at) {
    if (!j.is_object()) return fail(at, "expected an attachment (an object)");
    std::string type = "region";
    std::string region = name;
    if (!string(j, "type", at, false, type) || !string(j, "name", at, false, region) ||
        !string(j, "path", at, false, region)) {
      return false;
    }
    if (type != "region") {
      skippedKinds.insert(type);
      return true;
    }
    if (m_data.attachments.size() >= SkeletonData::kMaxAttachments) return fail(at, "too many attachments");
    const AtlasRegion* found = m_data.atlas->findRegion(region);
    if (found == nullptr) {
      missingRegions.push_back(region);
      return true;
    }
    AttachmentData a;
    a.name = name;
    a.slot = slot;
    a.region = *found;
    if (!number(j, "x", at, 0, a.x) || !number(j, "y", at, 0, a.y) ||
        !number(j, "rotation", at, 0, a.rotation) || !number(j, "scaleX", at, 1, a.scaleX) ||
        !number(j, "scaleY", at, 1, a.scaleY) ||
        !number(j, "width", at, static_cast<float>(found->originalWidth), a.width) ||
        !number(j, "height", at, static_cast<float>(found->originalHeight), a.height) ||
        !color(j, "color", at, a.color)) {
      return false;
    }
    a.x *= m_scale;
    a.y *= m_scale;
    a.width *= m_scale;
    a.height *= m_scale;
    placeCorners(a);
    m_data.slotAttachments[static_cast<std::size_t>(slot)][name] =
        static_cast<int>(m_data.attachments.size());
    m_data.attachments.push_back(a);
    return true;
  }

  // The drawn rectangle in the bone's space: the attachment's size around its centre, less the
  // region's trimmed margins, scaled, rotated and moved by the attachment's own values.
  static void placeCorners(AttachmentData& a) {
    const AtlasRegion& r = a.region;
    const float originalWidth = r.originalWidth > 0 ? static_cast<float>(r.originalWidth) : 1;
    const float originalHeight = r.originalHeight > 0 ? static_cast<float>(r.originalHeight) : 1;
    const float regionScaleX = a.width / originalWidth * a.scaleX;
    const float regionScaleY = a.height / originalHeight * a.scaleY;
    const float x1 = -a.width / 2 * a.scaleX + static_cast<float>(r.offsetX) * regionScaleX;
    const float y1 = -a.height / 2 * a.scaleY + static_cast<float>(r.offsetY) * regionScaleY;
    const float x2 = x1 + static_cast<float>(r.width) * regionScaleX;
    const float y2 = y1 + static_cast<float>(r.height) * regionScaleY;
    const float c = std::cos(a.rotation * kDegrees);
    const float s = std::sin(a.rotation * kDegrees);
    const float local[8] = {x1, y1, x2, y1, x2, y2, x1, y2};
    for (std::size_t i = 0; i < 4; ++i) {
      const float px = local[i * 2];
      const float py = local[i * 2 + 1];
      a.corners[i * 2] = px * c - py * s + a.x;
      a.corners[i * 2 + 1] = px * s + py * c + a.y;
    }
  }

  // Common parts of a key: its time (not before the previous key's) and its curve.
  bool keyTime(const Json& key, const std::string& at, float previous, float& time, bool& stepped) {
    if (!key.is_object()) return fail(at, "expected a key (an object)");
    if (++m_keys > SkeletonData::kMaxKeys) return fail(at, "too many keys");
    if (!number(key, "time", at, 0, time)) return false;
    if (time < 0 || time > SkeletonData::kMaxTime) return fail(at + "/time", "time out of range");
    if (time < previous) return fail(at + "/time", "times must not go back");
    const auto curve = key.find("curve");
    stepped = curve != key.end() && curve->is_string() && curve->get<std::string>() == "stepped";
    return true;
  }

  template <class F>
  bool keys(const Json& list, const std::string& at, F&& each) {
    if (!list.is_array()) return fail(at, "expected a list of keys");
    float previous = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
      float time = 0;
      bool stepped = false;
      const std::string k = at + "/" + std::to_string(i);
      if (!keyTime(list[i], k, previous, time, stepped) || !each(list[i], k, time, stepped)) return false;
      previous = time;
    }
    return true;
  }

  bool boneTimelines(const Json& bones, const std::string& where, AnimationData& animation) {
    if (!bones.is_object()) return fail(where, "expected an object of bones");
    for (const auto& [boneName, timelines] : bones.items()) {
      const std::string at = where + "/" + boneName;
      const int bone = m_data.findBone(boneName);
      if (bone < 0) return fail(at, "no bone \"" + boneName + "\"");
      if (!timelines.is_object()) return fail(at, "expected an object of timelines");
      for (const auto& [kindName, list] : timelines.items()) {
        BoneTimelineData timeline;
        timeline.bone = bone;
        if (kindName == "rotate") {
          timeline.kind = BoneTimelineData::Kind::ROTATE;
        } else if (kindName == "translate") {
          timeline.kind = BoneTimelineData::Kind::TRANSLATE;
        } else if (kindName == "scale") {
          timeline.kind = BoneTimelineData::Kind::SCALE;
        } else {
          skippedKinds.insert(kindName + " timeline");
          continue;
        }
        const bool ok = keys(list, at + "/" + kindName,
                             [&](const Json& k, const std::string& kat, float time, bool stepped) {
                               BoneKey key;
                               key.time = time;
                               key.stepped = stepped;
                               switch (timeline.kind) {
                                 case BoneTimelineData::Kind::ROTATE:
                                   if (!number(k, k.contains("value") ? "value" : "angle", kat, 0, key.x))
                                     return false;
                                   break;
                                 case BoneTimelineData::Kind::TRANSLATE:
                                   if (!number(k, "x", kat, 0, key.x) || !number(k, "y", kat, 0, key.y))
                                     return false;
                                   key.x *= m_scale;
                                   key.y *= m_scale;
                                   break;
                                 case BoneTimelineData::Kind::SCALE:
                                   if (!number(k, "x", kat, 1, key.x) || !number(k, "y", kat, 1, key.y))
                                     return false;
                                   break;
                               }
                               timeline.keys.push_back(key);
                               animation.duration = std::max(animation.duration, time);
                               return true;
                             });
        if (!ok) return false;
        if (!timeline.keys.empty()) animation.bones.push_back(std::move(timeline));
      }
    }
    return true;
  }

  bool slotTimelines(const Json& slots, const std::string& where, AnimationData& animation) {
    if (!slots.is_object()) return fail(where, "expected an object of slots");
    for (const auto& [slotName, timelines] : slots.items()) {
      const std::string at = where + "/" + slotName;
      const int slot = m_data.findSlot(slotName);
      if (slot < 0) return fail(at, "no slot \"" + slotName + "\"");
      if (!timelines.is_object()) return fail(at, "expected an object of timelines");
      for (const auto& [kindName, list] : timelines.items()) {
        const std::string lat = at + "/" + kindName;
        if (kindName == "color" || kindName == "rgba") {
          ColorTimelineData timeline;
          timeline.slot = slot;
          const bool ok =
              keys(list, lat, [&](const Json& k, const std::string& kat, float time, bool stepped) {
                ColorKey key;
                key.time = time;
                key.stepped = stepped;
                if (!color(k, k.contains("color") ? "color" : "rgba", kat, key.color)) return false;
                timeline.keys.push_back(key);
                animation.duration = std::max(animation.duration, time);
                return true;
              });
          if (!ok) return false;
          if (!timeline.keys.empty()) animation.colors.push_back(std::move(timeline));
        } else if (kindName == "attachment") {
          AttachmentTimelineData timeline;
          timeline.slot = slot;
          const bool ok = keys(list, lat, [&](const Json& k, const std::string& kat, float time, bool) {
            AttachmentKey key;
            key.time = time;
            const auto name = k.find("name");
            if (name != k.end() && !name->is_null()) {
              if (!name->is_string()) return fail(kat + "/name", "expected a string or null");
              key.attachment = m_data.findAttachment(slot, name->get<std::string>());
            }
            timeline.keys.push_back(key);
            animation.duration = std::max(animation.duration, time);
            return true;
          });
          if (!ok) return false;
          if (!timeline.keys.empty()) animation.attachments.push_back(std::move(timeline));
        } else {
          skippedKinds.insert(kindName + " timeline");
        }
      }
    }
    return true;
  }

  bool animations(const Json& root) {
    const auto it = root.find("animations");
    if (it == root.end()) return true;
    if (!it->is_object()) return fail("/animations", "expected an object of animations");
    for (const auto& [name, j] : it->items()) {
      const std::string at = "/animations/" + name;
      if (m_data.animations.size() >= SkeletonData::kMaxAnimations) return fail(at, "too many animations");
      if (!j.is_object()) return fail(at, "expected an animation (an object)");
      AnimationData animation;
      animation.name = name;
      const auto bones = j.find("bones");
      if (bones != j.end() && !boneTimelines(*bones, at + "/bones", animation)) return false;
      const auto slots = j.find("slots");
      if (slots != j.end() && !slotTimelines(*slots, at + "/slots", animation)) return false;
      m_data.animations.push_back(std::move(animation));
    }
    return true;
  }

 private:
  SkeletonData& m_data;
  float m_scale;
  std::size_t m_keys = 0;
};

}  // namespace

int SkeletonData::findBone(const std::string& name) const {
  for (std::size_t i = 0; i < bones.size(); ++i) {
    if (bones[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

int SkeletonData::findSlot(const std::string& name) const {
  for (std::size_t i = 0; i < slots.size(); ++i) {
    if (slots[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

const AnimationData* SkeletonData::findAnimation(const std::string& name) const {
  for (const AnimationData& animation : animations) {
    if (animation.name == name) return &animation;
  }
  return nullptr;
}

int SkeletonData::findAttachment(int slot, const std::string& name) const {
  if (slot < 0 || static_cast<std::size_t>(slot) >= slotAttachments.size()) return -1;
  const auto& names = slotAttachments[static_cast<std::size_t>(slot)];
  const auto it = names.find(name);
  return it == names.end() ? -1 : it->second;
}

std::shared_ptr<const SkeletonData> SkeletonData::parse(const std::string& text,
                                                        std::shared_ptr<const Atlas> atlas, float scale,
                                                        const std::string& sourceName) {
  if (atlas == nullptr) {
    logPrint(LogPriority::Error, "engine", "SkeletonData.cpp: skeleton \"%s\" has no atlas",
             sourceName.c_str());
    return nullptr;
  }
  if (!std::isfinite(scale) || scale <= 0) {
    logPrint(LogPriority::Error, "engine", "SkeletonData.cpp: skeleton \"%s\": scale %g must be above 0",
             sourceName.c_str(), static_cast<double>(scale));
    return nullptr;
  }
  Json json;
  try {
    json = Json::parse(text);
  } catch (const Json::exception& e) {
    logPrint(LogPriority::Error, "engine", "SkeletonData.cpp: skeleton \"%s\" is not valid JSON: %s",
             sourceName.c_str(), e.what());
    return nullptr;
  }
  auto data = std::make_shared<SkeletonData>();
  data->sourceName = sourceName;
  data->atlas = std::move(atlas);
  Reader reader(*data, scale);
  const bool ok = json.is_object() ? reader.bones(json) && reader.slots(json) && reader.skins(json) &&
                                         reader.animations(json)
                                   : reader.fail("", "expected an object");
  if (!ok) {
    logPrint(LogPriority::Error, "engine", "SkeletonData.cpp: skeleton \"%s\" is malformed at %s",
             sourceName.c_str(), reader.error.c_str());
    return nullptr;
  }
  for (const std::string& region : reader.missingRegions) {
    logPrint(LogPriority::Error, "engine", "SkeletonData.cpp: skeleton \"%s\": no region \"%s\" in its atlas",
             sourceName.c_str(), region.c_str());
  }
  for (const std::string& kind : reader.skippedKinds) {
    logPrint(LogPriority::Warn, "engine",
             "SkeletonData.cpp: skeleton \"%s\": \"%s\" is not supported, left out", sourceName.c_str(),
             kind.c_str());
  }
  return data;
}

}  // namespace engine
