/*
 * Turns a skeleton's JSON text into a `SkeletonData` and looks things up in it by name. `parse`
 * builds the JSON tree and runs a `Reader` over it section by section; later sections refer to
 * names from earlier ones, so the order of those calls matters. The reader's methods record a
 * fault and return false, and that false travels up through the callers until `parse` drops the
 * half-filled data. Absent regions, linked meshes without a parent and features that are not read
 * do not end the load: they gather in lists that `parse` logs and keeps as shortfalls.
 */
#include "engine/skeleton/SkeletonData.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/base/Log.hpp"

namespace engine {

namespace {

using Json = nlohmann::json;

// Radians per degree, because `std::cos` and `std::sin` take radians while the file's rotations
// are in degrees: 90 times this is about 1.5708.
constexpr float kDegrees = 3.14159265358979323846f / 180.0f;

// Reads the JSON tree into the data, checking every value it uses; the first fault ends the read
// and `error` says where (a JSON pointer) and what.
class Reader {
 public:
  // Keeps a reference to `data` and fills it in place, so `data` has to outlive the reader. The
  // scale is applied while reading, so setup lengths such as bone positions are stored already
  // scaled.
  Reader(SkeletonData& data, float scale) : m_data(data), m_scale(scale) {}

  // Empty until something fails; `parse` prints it once one of the section calls has returned
  // false.
  std::string error;
  // Regions the atlas did not have, one entry per failed lookup, so a region asked for twice is
  // listed twice. They do not make the read fail.
  std::vector<std::string> missingRegions;
  // Linked meshes for which `linkMeshes` found no usable parent. They stay in the data, without a
  // shape.
  std::vector<std::string> unlinkedMeshes;

  // Returns false so that a caller can write `return fail(...)`. Only the first message is kept,
  // since the callers above may fail again for the same reason. An empty place is shown as the
  // root: a bad x in the fourth bone reads "/bones/3/x: expected a number".
  bool fail(const std::string& where, const std::string& what) {
    if (error.empty()) error = (where.empty() ? std::string("/") : where) + ": " + what;
    return false;
  }

  // An optional number under `key`, `fallback` when absent.
  bool number(const Json& object, const char* key, const std::string& where, float fallback, float& out) {
    // `out` is written on success only. `fallback` comes by value, so a caller may hand in the
    // same variable as fallback and result, as `physicsConstraints` does to keep the defaults of
    // its values.
    const auto it = object.find(key);
    if (it == object.end()) {
      out = fallback;
      return true;
    }
    if (!it->is_number() || !std::isfinite(it->get<double>()))
      return fail(where + "/" + key, "expected a number");
    const double v = it->get<double>();
    // The limit of ten million lies below 16,777,216, up to which a float holds whole numbers
    // exactly, and within the range of an int. The casts to int made later from numbers read here
    // therefore neither overflow nor lose units.
    if (std::fabs(v) > 1e7) return fail(where + "/" + key, "number out of range");
    out = static_cast<float>(v);
    return true;
  }

  // An absent optional string leaves `out` as it was. Callers use this for defaults, and to try
  // several keys in turn on one variable, where the last key present wins.
  bool string(const Json& object, const char* key, const std::string& where, bool required,
              std::string& out) {
    const auto it = object.find(key);
    if (it == object.end()) return !required || fail(where, std::string("needs a \"") + key + "\"");
    if (!it->is_string()) return fail(where + "/" + key, "expected a string");
    out = it->get<std::string>();
    return true;
  }

  // Reads six or eight hexadecimal digits, two per channel, into 0 to 1. An absent key is no fault
  // and leaves `out` at the caller's default.
  bool color(const Json& object, const char* key, const std::string& where, Color4F& out) {
    const auto it = object.find(key);
    if (it == object.end()) return true;
    if (!it->is_string()) return fail(where + "/" + key, "expected a colour \"rrggbbaa\"");
    const std::string hex = it->get<std::string>();
    if (hex.size() != 6 && hex.size() != 8) return fail(where + "/" + key, "expected a colour \"rrggbbaa\"");
    // With six digits the loop below does not reach the fourth channel, so alpha ends as 1,
    // whatever `out` held before.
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
        // Two digits make one channel: "80" gives 8 × 16 + 0 = 128, then 128 / 255, about 0.502.
        // "ff" gives 255, which becomes exactly 1.
        value = value * 16 + digit;
      }
      channels[i] = static_cast<float>(value) / 255.0f;
    }
    out = Color4F(channels[0], channels[1], channels[2], channels[3]);
    return true;
  }

  // Walks a top-level list and hands each object to `each` with its JSON pointer, such as
  // "/slots/2". An absent list counts as empty. `each` has to have called `fail` before it returns
  // false, as nothing is recorded here.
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

  // Notes a feature the file uses that is not read; each is logged once per file.
  void leaveOut(const std::string& what) {
    // `insert` reports whether the text was new, so a feature used by hundreds of keys is listed
    // once. The list in the data keeps the order in which the features were first met.
    if (m_leftOut.insert(what).second) m_data.leftOut.push_back(what);
  }

  // The editor version the file was exported from, and what the file has that is not read at
  // its top level.
  bool header(const Json& root) {
    // The sections that the other methods read. A name not in this list is reported as left out,
    // so a new section reader also needs its name here.
    static const char* const kRead[] = {"skeleton", "bones", "slots",     "skins", "animations",
                                        "events",   "ik",    "transform", "path",  "physics"};
    for (const auto& [key, value] : root.items()) {
      if (std::find(std::begin(kRead), std::end(kRead), key) != std::end(kRead)) continue;
      leaveOut("top-level \"" + key + "\"");
    }
    const auto it = root.find("skeleton");
    if (it == root.end()) return true;
    if (!it->is_object()) return fail("/skeleton", "expected an object");
    std::string version;
    if (!string(*it, "spine", "/skeleton", false, version)) return false;
    // Takes the digits before the first other character, four at most, so the number stays small:
    // "3.8.99" gives 3, "4.1" gives 4. A version that is absent or does not start with a digit
    // gives 0, which `olderFile` counts as not old and `curve` treats as unknown.
    int major = 0;
    for (std::size_t i = 0; i < version.size() && i < 4 && version[i] >= '0' && version[i] <= '9'; ++i)
      major = major * 10 + (version[i] - '0');
    m_data.majorVersion = major;
    return true;
  }

  // Whether rotations between keys take the shorter way round and curves are given from 0 to 1
  // (files of the 3.x editors), rather than the raw difference and curves in the keys' values.
  bool olderFile() const { return m_data.majorVersion > 0 && m_data.majorVersion < 4; }

  // Reads the bones in file order. A parent is looked up among the bones already stored, so a
  // bone's parent has a lower index than the bone itself, and a single forward pass over the list
  // meets parents before children. Cycles cannot arise.
  bool bones(const Json& root) {
    return list(root, "bones", [&](const Json& j, const std::string& at) {
      if (m_data.bones.size() >= SkeletonData::MAX_BONES) return fail(at, "too many bones");
      BoneData bone;
      std::string parent, inherit = "normal";
      if (!string(j, "name", at, true, bone.name) || !string(j, "parent", at, false, parent)) return false;
      // Names are the keys by which slots, constraints, skins and timelines find a bone, and
      // `findBone` returns the first match, so a second bone of the same name could not be
      // reached.
      if (m_data.findBone(bone.name) >= 0)
        return fail(at + "/name", "bone \"" + bone.name + "\" is named twice");
      // A bone without a parent name keeps the parent value of a new `BoneData`. More than one
      // such bone is accepted.
      if (!parent.empty()) {
        bone.parent = m_data.findBone(parent);
        if (bone.parent < 0) return fail(at + "/parent", "no bone \"" + parent + "\" before this one");
      }
      // `transform` and `inherit` are two names for the same setting and go into one variable:
      // with neither it stays "normal", with both `inherit` wins because it is read last.
      if (!number(j, "x", at, 0, bone.x) || !number(j, "y", at, 0, bone.y) ||
          !number(j, "rotation", at, 0, bone.rotation) || !number(j, "scaleX", at, 1, bone.scaleX) ||
          !number(j, "scaleY", at, 1, bone.scaleY) || !number(j, "shearX", at, 0, bone.shearX) ||
          !number(j, "shearY", at, 0, bone.shearY) || !number(j, "length", at, 0, bone.length) ||
          !string(j, "transform", at, false, inherit) || !string(j, "inherit", at, false, inherit)) {
        return false;
      }
      // Bones take their parent's whole transform; other ways of inheriting are not read.
      if (inherit != "normal") leaveOut("bone inherit \"" + inherit + "\"");
      // Another spelling of the same setting, as two flags. Only an explicit false asks for
      // something that is not read, so true or an absent flag is not reported.
      for (const char* flag : {"inheritRotation", "inheritScale"}) {
        const auto f = j.find(flag);
        if (f != j.end() && f->is_boolean() && !f->get<bool>())
          leaveOut(std::string("bone ") + flag + " false");
      }
      if (!boolean(j, "skin", at, bone.skinRequired)) return false;
      // Positions and length are lengths and take the scale. Rotation and shear are angles and the
      // scale factors are ratios, so they stay as given.
      bone.x *= m_scale;
      bone.y *= m_scale;
      bone.length *= m_scale;
      m_data.bones.push_back(bone);
      return true;
    });
  }

  // Reads the slots in file order; that order is the setup drawing order and the index space for
  // attachments, draw order keys and path targets. The bones have to be read already, since an
  // unknown bone name is a fault.
  bool slots(const Json& root) {
    return list(root, "slots", [&](const Json& j, const std::string& at) {
      if (m_data.slots.size() >= SkeletonData::MAX_SLOTS) return fail(at, "too many slots");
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
      // An absent or null attachment means that the slot names none in the setup pose. The name is
      // not checked here, because the skins that define attachments are read later.
      const auto attachment = j.find("attachment");
      if (attachment != j.end() && !attachment->is_null()) {
        if (!attachment->is_string()) return fail(at + "/attachment", "expected a string");
        slot.attachment = attachment->get<std::string>();
      }
      // An unknown blend falls through to normal, so the skeleton still loads; the test below
      // tells that case from a blend that was left out or really is "normal", and notes it.
      slot.blend = blend == "additive"   ? SkeletonBlend::ADDITIVE
                   : blend == "multiply" ? SkeletonBlend::MULTIPLY
                   : blend == "screen"   ? SkeletonBlend::SCREEN
                                         : SkeletonBlend::NORMAL;
      if (!blend.empty() && slot.blend == SkeletonBlend::NORMAL && blend != "normal")
        leaveOut("blend \"" + blend + "\"");
      if (!color(j, "dark", at, slot.dark)) return false;
      // The dark colour has no alpha of its own: whatever an eight-digit value gave is replaced by
      // 1.
      slot.dark.a = 1;
      m_data.slots.push_back(slot);
      return true;
    });
  }

  // The bones a constraint moves and its target, by name.
  bool constraintBones(const Json& j, const std::string& at, std::vector<int>& bones, int& target,
                       std::size_t most) {
    // `most` caps the list: an IK constraint passes 2, a transform constraint the bone limit. An
    // empty list is refused too, so code using the result can count on a first bone. Indices are
    // appended in file order, which for IK makes the first one the parent.
    const auto list = j.find("bones");
    if (list == j.end() || !list->is_array() || list->empty() || list->size() > most)
      return fail(at + "/bones", "expected a list of up to " + std::to_string(most) + " bone names");
    for (std::size_t i = 0; i < list->size(); ++i) {
      const Json& name = (*list)[i];
      const int bone = name.is_string() ? m_data.findBone(name.get<std::string>()) : -1;
      if (bone < 0) return fail(at + "/bones/" + std::to_string(i), "no such bone");
      bones.push_back(bone);
    }
    std::string targetName;
    if (!string(j, "target", at, true, targetName)) return false;
    target = m_data.findBone(targetName);
    if (target < 0) return fail(at + "/target", "no bone \"" + targetName + "\"");
    return true;
  }

  // Reads the place of a constraint among the others, 0 when absent. A fraction is cut off: 2.7
  // gives 2.
  bool order(const Json& j, const std::string& at, int& out) {
    float value = 0;
    if (!number(j, "order", at, 0, value)) return false;
    out = static_cast<int>(value);
    return true;
  }

  // IK constraints: {name, order, skin, bones (one, or a parent and its child), target, mix,
  // softness, bendPositive, compress, stretch, uniform}.
  bool ikConstraints(const Json& root) {
    return list(root, "ik", [&](const Json& j, const std::string& at) {
      if (m_data.ikConstraints.size() >= SkeletonData::MAX_BONES) return fail(at, "too many constraints");
      IkConstraintData ik;
      bool bendPositive = true;
      if (!string(j, "name", at, true, ik.name) || !order(j, at, ik.order) ||
          !boolean(j, "skin", at, ik.skinRequired) || !constraintBones(j, at, ik.bones, ik.target, 2) ||
          !number(j, "mix", at, 1, ik.mix) || !number(j, "softness", at, 0, ik.softness) ||
          !boolean(j, "bendPositive", at, bendPositive) || !boolean(j, "compress", at, ik.compress) ||
          !boolean(j, "stretch", at, ik.stretch) || !boolean(j, "uniform", at, ik.uniform)) {
        return false;
      }
      // With two bones the pair has to be a direct parent and child. If bone 4 has parent 3, the
      // list [3, 4] passes, while [4, 3] and a grandchild are refused.
      if (ik.bones.size() == 2 && m_data.bones[static_cast<std::size_t>(ik.bones[1])].parent != ik.bones[0])
        return fail(at + "/bones", "the second bone must be the first one's child");
      // The target has to be a bone the constraint does not move itself. The bones' other
      // relations to the target are not checked here.
      for (int bone : ik.bones) {
        if (bone == ik.target) return fail(at + "/target", "a bone cannot be its own target");
      }
      ik.softness *= m_scale;
      // The flag becomes a sign, 1 or -1. `ikTimelines` turns it back with `> 0` to find the
      // default for its keys.
      ik.bendDirection = bendPositive ? 1 : -1;
      m_data.ikConstraints.push_back(std::move(ik));
      return true;
    });
  }

  // Transform constraints: {name, order, skin, bones, target, rotation, x, y, scaleX, scaleY,
  // shearY (offsets), the mixes (mixRotate, mixX, mixY, mixScaleX, mixScaleY, mixShearY; older
  // files rotateMix, translateMix, scaleMix, shearMix), local, relative}.
  bool transformConstraints(const Json& root) {
    return list(root, "transform", [&](const Json& j, const std::string& at) {
      if (m_data.transformConstraints.size() >= SkeletonData::MAX_BONES)
        return fail(at, "too many constraints");
      TransformConstraintData t;
      // The offsets default to 0, scale included: they are offsets and not factors, so 0 leaves a
      // value as it is. The mixes default to 1 through `transformMixes`.
      if (!string(j, "name", at, true, t.name) || !order(j, at, t.order) ||
          !boolean(j, "skin", at, t.skinRequired) ||
          !constraintBones(j, at, t.bones, t.target, SkeletonData::MAX_BONES) ||
          !number(j, "rotation", at, 0, t.offsetRotation) || !number(j, "x", at, 0, t.offsetX) ||
          !number(j, "y", at, 0, t.offsetY) || !number(j, "scaleX", at, 0, t.offsetScaleX) ||
          !number(j, "scaleY", at, 0, t.offsetScaleY) || !number(j, "shearY", at, 0, t.offsetShearY) ||
          !boolean(j, "local", at, t.local) || !boolean(j, "relative", at, t.relative) ||
          !transformMixes(j, at, t.mix)) {
        return false;
      }
      for (int bone : t.bones) {
        if (bone == t.target) return fail(at + "/target", "a bone cannot be its own target");
      }
      t.offsetX *= m_scale;
      t.offsetY *= m_scale;
      m_data.transformConstraints.push_back(std::move(t));
      return true;
    });
  }

  // One of the names a mode may have (its index in `names`), `fallback` when absent.
  template <std::size_t N>
  bool mode(const Json& j, const char* key, const std::string& at, const char* const (&names)[N], int& out) {
    // An absent or empty name leaves `out` alone, so the caller sets the default beforehand. The
    // result is a position in `names`; callers cast it to an enum, so a list of names has to keep
    // the order of that enum's values.
    std::string name;
    if (!string(j, key, at, false, name)) return false;
    if (name.empty()) return true;
    for (std::size_t i = 0; i < N; ++i) {
      if (name == names[i]) {
        out = static_cast<int>(i);
        return true;
      }
    }
    return fail(at + "/" + key, "no mode \"" + name + "\"");
  }

  // Path constraints: {name, order, skin, bones, target (a slot), positionMode, spacingMode,
  // rotateMode, rotation, position, spacing, mixRotate, mixX, mixY (older files: rotateMix,
  // translateMix)}.
  bool pathConstraints(const Json& root) {
    return list(root, "path", [&](const Json& j, const std::string& at) {
      if (m_data.pathConstraints.size() >= SkeletonData::MAX_BONES) return fail(at, "too many constraints");
      PathConstraintData p;
      // These three lists are matched to the enums of `PathConstraintData` by position alone.
      // Reordering either side without the other would silently select another mode.
      static const char* const kPositions[] = {"fixed", "percent"};
      static const char* const kSpacings[] = {"length", "fixed", "percent", "proportional"};
      static const char* const kRotations[] = {"tangent", "chain", "chainScale"};
      // Start from the modes of a new `PathConstraintData`, which then stand when the file names
      // none.
      int position = static_cast<int>(p.positionMode), spacing = static_cast<int>(p.spacingMode),
          rotate = static_cast<int>(p.rotateMode);
      std::string target;
      if (!string(j, "name", at, true, p.name) || !order(j, at, p.order) ||
          !boolean(j, "skin", at, p.skinRequired) || !pathBones(j, at, p.bones) ||
          !string(j, "target", at, true, target) || !mode(j, "positionMode", at, kPositions, position) ||
          !mode(j, "spacingMode", at, kSpacings, spacing) || !mode(j, "rotateMode", at, kRotations, rotate) ||
          !number(j, "rotation", at, 0, p.offsetRotation) || !number(j, "position", at, 0, p.position) ||
          !number(j, "spacing", at, 0, p.spacing) || !pathMixes(j, at, p.mix)) {
        return false;
      }
      // Unlike the other constraints' targets this is a slot, so the slots have to be read before
      // the path constraints.
      p.target = m_data.findSlot(target);
      if (p.target < 0) return fail(at + "/target", "no slot \"" + target + "\"");
      p.positionMode = static_cast<PathConstraintData::PositionMode>(position);
      p.spacingMode = static_cast<PathConstraintData::SpacingMode>(spacing);
      p.rotateMode = static_cast<PathConstraintData::RotateMode>(rotate);
      // A fixed position is a distance and takes the scale, a percentage does not: at scale 0.5 a
      // fixed 200 becomes 100, while 0.25 of the path stays 0.25. The mode therefore has to be
      // settled before this line; the spacing below works alike.
      if (p.positionMode == PathConstraintData::PositionMode::FIXED) p.position *= m_scale;
      if (lengthSpacing(p)) p.spacing *= m_scale;
      m_data.pathConstraints.push_back(std::move(p));
      return true;
    });
  }

  // Physics constraints: {name, order, skin, bone, x, y, rotate, scaleX, shearX, limit, fps,
  // inertia, strength, damping, mass, wind, gravity, mix, and each of the last seven with the
  // suffix Global}.
  bool physicsConstraints(const Json& root) {
    return list(root, "physics", [&](const Json& j, const std::string& at) {
      if (m_data.physicsConstraints.size() >= SkeletonData::MAX_BONES)
        return fail(at, "too many constraints");
      PhysicsConstraintData p;
      std::string bone;
      float fps = 60;
      if (!string(j, "name", at, true, p.name) || !order(j, at, p.order) ||
          !boolean(j, "skin", at, p.skinRequired) || !string(j, "bone", at, true, bone) ||
          !number(j, "x", at, 0, p.x) || !number(j, "y", at, 0, p.y) ||
          !number(j, "rotate", at, 0, p.rotate) || !number(j, "scaleX", at, 0, p.scaleX) ||
          !number(j, "shearX", at, 0, p.shearX) || !number(j, "limit", at, 5000, p.limit) ||
          !number(j, "fps", at, 60, fps)) {
        return false;
      }
      p.bone = m_data.findBone(bone);
      if (p.bone < 0) return fail(at + "/bone", "no bone \"" + bone + "\"");
      // The lower bound keeps the division below away from zero and the step at one second or
      // less; the upper bound keeps the step at a thousandth of a second or more. 60 gives about
      // 0.0167 seconds.
      if (fps < 1 || fps > 1000) return fail(at + "/fps", "expected 1 to 1000 steps a second");
      p.step = 1 / fps;
      p.limit *= m_scale;
      // The value already in `p` serves as the default, so an absent key keeps what a new
      // constraint has. Each name also has a flag: for "wind" that is "windGlobal".
      for (int v = 0; v < PhysicsConstraintData::VALUES; ++v) {
        const std::string key = PHYSICS_VALUES[v];
        if (!number(j, key.c_str(), at, p.values[v], p.values[v]) ||
            !boolean(j, (key + "Global").c_str(), at, p.global[v]))
          return false;
      }
      if (p.values[PhysicsConstraintData::MASS] <= 0) return fail(at + "/mass", "expected a mass above 0");
      p.values[PhysicsConstraintData::WIND] *= m_scale;
      p.values[PhysicsConstraintData::GRAVITY] *= m_scale;
      m_data.physicsConstraints.push_back(std::move(p));
      return true;
    });
  }

  // Position in this list is the index into `PhysicsConstraintData::values`, so the names have to
  // follow the order of its constants, such as `MASS` and `WIND`. The same list names the keys of
  // a constraint and the timelines in `physicsTimelines`.
  static constexpr const char* PHYSICS_VALUES[PhysicsConstraintData::VALUES] = {
      "inertia", "strength", "damping", "mass", "wind", "gravity", "mix"};

  // Whether the constraint's spacing is a length (scaled with the skeleton) rather than a fraction.
  static bool lengthSpacing(const PathConstraintData& p) {
    return p.spacingMode == PathConstraintData::SpacingMode::LENGTH ||
           p.spacingMode == PathConstraintData::SpacingMode::FIXED;
  }

  // Like `constraintBones` but without a target, as a path constraint follows a slot and looks it
  // up itself. An empty list or an unknown name is a fault.
  bool pathBones(const Json& j, const std::string& at, std::vector<int>& bones) {
    const auto list = j.find("bones");
    if (list == j.end() || !list->is_array() || list->empty() || list->size() > SkeletonData::MAX_BONES)
      return fail(at + "/bones", "expected a list of bone names");
    for (std::size_t i = 0; i < list->size(); ++i) {
      const Json& name = (*list)[i];
      const int bone = name.is_string() ? m_data.findBone(name.get<std::string>()) : -1;
      if (bone < 0) return fail(at + "/bones/" + std::to_string(i), "no such bone");
      bones.push_back(bone);
    }
    return true;
  }

  // The three mixes of a path constraint or its key: the newer names, else the older two
  // (translate for x and y), 1 when absent.
  bool pathMixes(const Json& j, const std::string& at, float (&mix)[3]) {
    // Each call supplies the default of a later one, so their order counts and `&&` keeps it.
    // {"translateMix": 0.3} gives 0.3 for x and y; {"mixX": 0.5} gives 0.5 for both, since y falls
    // back on x; with {"mixX": 0.5, "mixY": 0} y stays 0.
    float rotate = 1, translate = 1;
    return number(j, "rotateMix", at, 1, rotate) && number(j, "translateMix", at, 1, translate) &&
           number(j, "mixRotate", at, rotate, mix[0]) && number(j, "mixX", at, translate, mix[1]) &&
           number(j, "mixY", at, mix[1], mix[2]);
  }

  // The six mixes of a transform constraint or its key: the newer names, else the older four
  // (translate for x and y, scale for both axes), 1 when absent.
  bool transformMixes(const Json& j, const std::string& at, float (&mix)[6]) {
    // The same chain as in `pathMixes`, for six values: older name, then newer name, and for the y
    // axes the x value just read. {"scaleMix": 0.2, "mixScaleY": 1} therefore gives 0.2 for scale
    // x and 1 for scale y. The order of the calls must stay.
    float rotate = 1, translate = 1, scale = 1, shear = 1;
    if (!number(j, "rotateMix", at, 1, rotate) || !number(j, "translateMix", at, 1, translate) ||
        !number(j, "scaleMix", at, 1, scale) || !number(j, "shearMix", at, 1, shear) ||
        !number(j, "mixRotate", at, rotate, mix[0]) || !number(j, "mixX", at, translate, mix[1]) ||
        !number(j, "mixY", at, mix[1], mix[2]) || !number(j, "mixScaleX", at, scale, mix[3]) ||
        !number(j, "mixScaleY", at, mix[3], mix[4]) || !number(j, "mixShearY", at, shear, mix[5])) {
      return false;
    }
    return true;
  }

  // Event declarations: {name: {int, float, string}}.
  bool events(const Json& root) {
    const auto it = root.find("events");
    if (it == root.end()) return true;
    if (!it->is_object()) return fail("/events", "expected an object of events");
    for (const auto& [name, j] : it->items()) {
      const std::string at = "/events/" + name;
      if (!j.is_object()) return fail(at, "expected an event (an object)");
      if (m_data.events.size() >= SkeletonData::MAX_ANIMATIONS) return fail(at, "too many events");
      EventData event;
      event.name = name;
      // The integer is read as a float and then cut to whole: 2.9 gives 2, -2.9 gives -2. The
      // range check in `number` keeps the whole values it admits exact.
      float whole = 0;
      if (!number(j, "int", at, 0, whole) || !number(j, "float", at, 0, event.floatValue) ||
          !string(j, "string", at, false, event.stringValue)) {
        return false;
      }
      event.intValue = static_cast<int>(whole);
      if (j.contains("audio")) leaveOut("event audio");
      m_data.events.push_back(event);
    }
    return true;
  }

  // Skins: {name: {slot: {attachment}}} (older files) or [{name, attachments, bones, ik,
  // transform}]; the one named "default" is the default skin.
  bool skins(const Json& root) {
    // Gives the default skin one map per slot before anything else, even when the file has no
    // skins, because `skinSlot` and `findIn` index these lists by slot without a check. The number
    // of slots has to be final by now.
    m_data.slotAttachments.assign(m_data.slots.size(), {});
    const auto it = root.find("skins");
    if (it == root.end()) return linkMeshes();
    if (it->is_object()) {
      // The JSON library goes through an object in the order of its names, so a skin may be read
      // before "default". Linked meshes can name a parent from a skin still to come, which is why
      // `linkMeshes` runs after the loop.
      for (const auto& [name, skin] : it->items()) {
        const int index = addSkin(name);
        if (!skinAttachments(skin, "/skins/" + name, index)) return false;
      }
      return linkMeshes();
    }
    if (!it->is_array()) return fail("/skins", "expected an object or a list");
    for (std::size_t i = 0; i < it->size(); ++i) {
      const Json& skin = (*it)[i];
      const std::string at = "/skins/" + std::to_string(i);
      if (!skin.is_object()) return fail(at, "expected an object");
      std::string name;
      if (!string(skin, "name", at, true, name)) return false;
      // "default" is exempt because `addSkin` gives it no entry of its own: a repeated default
      // skin adds to the same maps, and a name met again replaces the earlier attachment.
      if (name != "default" && m_data.findSkin(name) >= 0)
        return fail(at + "/name", "skin \"" + name + "\" is named twice");
      const int index = addSkin(name);
      const auto attachments = skin.find("attachments");
      if (attachments != skin.end() && !skinAttachments(*attachments, at + "/attachments", index))
        return false;
      // The index is looked up in the list anew instead of keeping a reference across the loop,
      // since adding a skin can move the list's elements.
      if (index >= 0 && !skinMembers(skin, at, m_data.skins[static_cast<std::size_t>(index)])) return false;
    }
    return linkMeshes();
  }

  // The skin's index in SkeletonData::skins (-1 for the default skin), made when new.
  int addSkin(const std::string& name) {
    // The default skin lives in `slotAttachments` and not in `skins`; -1 stands for it wherever
    // this reader passes a skin index.
    if (name == "default") return -1;
    const int found = m_data.findSkin(name);
    if (found >= 0) return found;
    SkinData skin;
    skin.name = name;
    // One map per slot, empty ones included, so that a slot index can be used on any skin
    // directly.
    skin.attachments.assign(m_data.slots.size(), {});
    m_data.skins.push_back(std::move(skin));
    return static_cast<int>(m_data.skins.size()) - 1;
  }

  // The bones and constraints a skin switches on, by name.
  bool skinMembers(const Json& skin, const std::string& at, SkinData& out) {
    // Reads one optional list of names into indices. `find` says which kind of thing is meant and
    // returns -1 for an unknown name, which is a fault here. This is why the bones and all four
    // kinds of constraint have to be read before the skins.
    auto names = [&](const char* key, const std::function<int(const std::string&)>& find,
                     std::vector<int>& into) {
      const auto list = skin.find(key);
      if (list == skin.end()) return true;
      if (!list->is_array()) return fail(at + "/" + key, "expected a list of names");
      for (std::size_t i = 0; i < list->size(); ++i) {
        const Json& name = (*list)[i];
        const int index = name.is_string() ? find(name.get<std::string>()) : -1;
        if (index < 0) return fail(at + "/" + key + "/" + std::to_string(i), "no such name");
        into.push_back(index);
      }
      return true;
    };
    return names(
               "bones", [&](const std::string& n) { return m_data.findBone(n); }, out.bones) &&
           names(
               "ik", [&](const std::string& n) { return findNamed(m_data.ikConstraints, n); },
               out.ikConstraints) &&
           names(
               "transform", [&](const std::string& n) { return findNamed(m_data.transformConstraints, n); },
               out.transformConstraints) &&
           names(
               "path", [&](const std::string& n) { return findNamed(m_data.pathConstraints, n); },
               out.pathConstraints) &&
           names(
               "physics", [&](const std::string& n) { return findNamed(m_data.physicsConstraints, n); },
               out.physicsConstraints);
  }

  // Index of the first element with that name, or -1. Works for any list whose elements have a
  // `name`, which lets the four constraint types share it.
  template <class T>
  static int findNamed(const std::vector<T>& list, const std::string& name) {
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (list[i].name == name) return static_cast<int>(i);
    }
    return -1;
  }

  // The map from attachment name to index for one slot of one skin, -1 being the default skin.
  // Neither index is checked. The reference is meant for immediate use: adding a skin may move the
  // maps.
  std::unordered_map<std::string, int>& skinSlot(int skin, int slot) {
    auto& maps = skin < 0 ? m_data.slotAttachments : m_data.skins[static_cast<std::size_t>(skin)].attachments;
    return maps[static_cast<std::size_t>(slot)];
  }

  // Reads one skin's attachments, slot by slot. A slot the skeleton does not have is a fault,
  // whereas `attachment` may pass over an entry and still return true.
  bool skinAttachments(const Json& skin, const std::string& where, int skinIndex) {
    if (!skin.is_object()) return fail(where, "expected an object of slots");
    for (const auto& [slotName, entries] : skin.items()) {
      const std::string at = where + "/" + slotName;
      const int slot = m_data.findSlot(slotName);
      if (slot < 0) return fail(at, "no slot \"" + slotName + "\"");
      if (!entries.is_object()) return fail(at, "expected an object of attachments");
      for (const auto& [name, value] : entries.items()) {
        if (!attachment(slot, name, value, at + "/" + name, skinIndex)) return false;
      }
    }
    return true;
  }

  // An attachment's sequence of frames: {count, start, digits, setup}.
  struct Sequence {
    // Tells a file without a sequence from one with a single frame; the other fields mean nothing
    // while it is false.
    bool present = false;
    long count = 1;
    long start = 1;
    std::size_t digits = 0;
    long setup = 0;
    // The region of frame k: the attachment's path followed by start + k, `digits` wide.
    std::string frameName(const std::string& path, long frame) const {
      // With start 1 and two digits the path "star" gives "star01" for frame 0 and "star10" for
      // frame 9. A number already wide enough is not cut: frame 99 gives "star100".
      std::string index = std::to_string(start + frame);
      if (index.size() < digits) index.insert(0, digits - index.size(), '0');
      return path + index;
    }
  };

  // Reads the optional sequence; without one `out` keeps `present` false and the result is still
  // true. The numbers are read as floats, checked, then cut to whole.
  bool sequence(const Json& j, const std::string& at, Sequence& out) {
    const auto it = j.find("sequence");
    if (it == j.end()) return true;
    if (!it->is_object()) return fail(at + "/sequence", "expected an object");
    float start = 1, digits = 0, setup = 0, count = 1;
    const std::string sat = at + "/sequence";
    if (!number(*it, "count", sat, 1, count) || !number(*it, "start", sat, 1, start) ||
        !number(*it, "digits", sat, 0, digits) || !number(*it, "setup", sat, 0, setup)) {
      return false;
    }
    // The digit count sets how many zeros `frameName` may insert, so it is bounded before it is
    // turned into an unsigned size; a negative number would become a huge one.
    if (digits < 0 || digits > 16) return fail(sat + "/digits", "number out of range");
    if (count > static_cast<float>(SkeletonData::MAX_MESH_CORNERS))
      return fail(sat + "/count", "too many frames");
    out.present = true;
    // At least one frame, also for a count of 0 or less. `sequenceFrames` relies on it: `count -
    // 1` is its upper bound for the setup frame and must not be below 0.
    out.count = std::max(1L, static_cast<long>(count));
    out.start = static_cast<long>(start);
    out.digits = static_cast<std::size_t>(digits);
    out.setup = static_cast<long>(setup);
    return true;
  }

  // Every frame's region (a frame missing from the atlas shows the setup frame's).
  bool sequenceFrames(const Sequence& sequence, const std::string& path, const std::string& at,
                      AttachmentData& a) {
    // Frames count against the limit for mesh numbers, eight for each: four corners of x and y.
    // The check comes before the reservation, so a long sequence is refused before memory is taken
    // for it.
    m_meshValues += static_cast<std::size_t>(sequence.count) * 8;
    if (m_meshValues > SkeletonData::MAX_MESH_VALUES) return fail(at + "/sequence", "too many frames");
    // Holds the setup frame within the sequence: with five frames 7 becomes 4 and -1 becomes 0.
    a.setupFrame = static_cast<int>(std::clamp(sequence.setup, 0L, sequence.count - 1));
    a.frames.reserve(static_cast<std::size_t>(sequence.count));
    for (long k = 0; k < sequence.count; ++k) {
      const std::string name = sequence.frameName(path, k);
      const AtlasRegion* frame = m_data.atlas->findRegion(name);
      if (frame == nullptr) missingRegions.push_back(name);
      // One entry is pushed per frame, found or not, so position k in `frames` is frame k. The
      // fallback needs `a.region` to be set already.
      a.frames.push_back(frame != nullptr ? *frame : a.region);
    }
    return true;
  }

  // Reads one entry of a slot in a skin and files it under its name. Clipping polygons and paths
  // go to their own methods, as they need no picture. For the rest the region is found first, then
  // size and placement, then the corners or the mesh. True does not mean that something was
  // stored: an unread type or an absent region leaves no entry.
  bool attachment(int slot, const std::string& name, const Json& j, const std::string& at, int skin) {
    if (!j.is_object()) return fail(at, "expected an attachment (an object)");
    std::string type = "region";
    std::string path = name;
    Sequence frames;
    // The picture's path starts as the entry's name; `name` replaces it and `path` replaces both,
    // by being read last. Under entry "hand" with the path "left/hand" the region is "left/hand",
    // while timelines still find the attachment as "hand".
    if (!string(j, "type", at, false, type) || !string(j, "name", at, false, path) ||
        !string(j, "path", at, false, path) || !sequence(j, at, frames)) {
      return false;
    }
    // With a sequence the setup frame's picture.
    const std::string region = frames.present ? frames.frameName(path, frames.setup) : path;
    if (type == "clipping") return clipping(slot, name, j, at, skin);
    if (type == "path") return pathAttachment(slot, name, j, at, skin);
    if (type != "region" && type != "mesh" && type != "linkedmesh") {
      leaveOut(type);
      return true;
    }
    if (m_data.attachments.size() >= SkeletonData::MAX_ATTACHMENTS) return fail(at, "too many attachments");
    const AtlasRegion* found = m_data.atlas->findRegion(region);
    // The entry is passed over instead of failing the file. As no name is filed, later lookups
    // give -1, and timelines for this attachment have to cope with that.
    if (found == nullptr) {
      missingRegions.push_back(region);
      return true;
    }
    AttachmentData a;
    a.name = name;
    a.slot = slot;
    a.region = *found;
    // Width and height default to the region's size before trimming, so that `placeCorners` starts
    // from a ratio of 1. The scale is applied to them afterwards, defaults included.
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
    if (frames.present && !sequenceFrames(frames, path, at, a)) return false;
    // The index this attachment will have once it is pushed at the end. Nothing may be added to
    // the list in between, since `deformSource`, the pending link and the skin's map all store
    // this number.
    const int index = static_cast<int>(m_data.attachments.size());
    if (type == "region") {
      placeCorners(a);
      // Frames may be trimmed differently, so each gets corners of its own, worked out on a copy
      // that differs in its region alone. Eight floats are appended per frame: frame k starts at k
      // × 8.
      for (const AtlasRegion& frame : a.frames) {
        AttachmentData shown = a;
        shown.region = frame;
        placeCorners(shown);
        a.frameCorners.insert(a.frameCorners.end(), std::begin(shown.corners), std::end(shown.corners));
      }
    } else {
      a.kind = AttachmentData::Kind::MESH;
      // A mesh follows its own deformation by default. `linkMeshes` may later point a linked mesh
      // at its parent's.
      a.deformSource = index;
      if (type == "mesh") {
        if (!mesh(j, at, a)) return false;
      } else {
        // The parent may be defined further on, in this skin or another, so only the wish is noted
        // here and `linkMeshes` settles it when everything has been read.
        PendingLink link;
        link.attachment = index;
        link.at = at;
        bool follows = true;
        const auto parentSkin = j.find("skin");
        if (parentSkin != j.end() && !parentSkin->is_null()) {
          if (!parentSkin->is_string()) return fail(at + "/skin", "expected a string");
          link.skin = parentSkin->get<std::string>();
        }
        // `deform` and `timelines` are two names for one flag; the second wins when both are
        // present, and without either the mesh follows its parent's deformation.
        if (!string(j, "parent", at, true, link.parent) || !boolean(j, "deform", at, follows) ||
            !boolean(j, "timelines", at, follows)) {
          return false;
        }
        link.followsDeform = follows;
        m_links.push_back(link);
        m_linked.insert(index);
      }
    }
    // The name is filed at the last moment, after the checks that can fail or skip the attachment,
    // and right before the push that makes the index valid.
    skinSlot(skin, slot)[name] = index;
    m_data.attachments.push_back(std::move(a));
    return true;
  }

  // A clipping polygon: {end, vertexCount, vertices} (the vertices as a mesh's: x, y per corner
  // on the slot's bone, or weighted).
  bool clipping(int slot, const std::string& name, const Json& j, const std::string& at, int skin) {
    if (m_data.attachments.size() >= SkeletonData::MAX_ATTACHMENTS) return fail(at, "too many attachments");
    AttachmentData a;
    a.name = name;
    a.slot = slot;
    a.kind = AttachmentData::Kind::CLIPPING;
    std::string end;
    float count = 0;
    if (!string(j, "end", at, false, end) || !number(j, "vertexCount", at, 0, count) ||
        !color(j, "color", at, a.color)) {
      return false;
    }
    // Without an `end` the field keeps its initial value. A name that is given has to be a known
    // slot.
    if (!end.empty()) {
      a.endSlot = m_data.findSlot(end);
      if (a.endSlot < 0) return fail(at + "/end", "no slot \"" + end + "\"");
    }
    std::vector<float> vertices;
    if (!numbers(j, "vertices", at, vertices)) return false;
    // The count decides how the vertex list is split up, so it has to be whole, and at least 3 for
    // a polygon with an area. An absent count reads as 0 and fails here.
    if (count < 3 || count > static_cast<float>(SkeletonData::MAX_MESH_CORNERS) || count != std::floor(count))
      return fail(at + "/vertexCount", "expected at least 3 corners");
    a.clipCorners = static_cast<std::size_t>(count);
    if (!meshVertices(vertices, a.clipCorners, at, a)) return false;
    const int index = static_cast<int>(m_data.attachments.size());
    skinSlot(skin, slot)[name] = index;
    m_data.attachments.push_back(std::move(a));
    return true;
  }

  // A path: {closed, constantSpeed, lengths, vertexCount, vertices} (the vertices as a mesh's, three
  // corners per point: the handle before it, the point, the handle after it).
  bool pathAttachment(int slot, const std::string& name, const Json& j, const std::string& at, int skin) {
    if (m_data.attachments.size() >= SkeletonData::MAX_ATTACHMENTS) return fail(at, "too many attachments");
    AttachmentData a;
    a.name = name;
    a.slot = slot;
    a.kind = AttachmentData::Kind::PATH;
    float count = 0;
    std::vector<float> vertices;
    if (!boolean(j, "closed", at, a.closed) || !boolean(j, "constantSpeed", at, a.constantSpeed) ||
        !number(j, "vertexCount", at, 0, count) || !color(j, "color", at, a.color) ||
        !numbers(j, "lengths", at, a.lengths) || !numbers(j, "vertices", at, vertices)) {
      return false;
    }
    // An open path needs two points for a curve, a closed one a point.
    const float least = a.closed ? 3 : 6;
    // Points come as three corners each, so the count is a multiple of 3: an open path with 6
    // corners has two points and one curve, and 7 corners are refused.
    if (count < least || count > static_cast<float>(SkeletonData::MAX_MESH_CORNERS) ||
        count != std::floor(count) || std::fmod(count, 3.0f) != 0)
      return fail(at + "/vertexCount",
                  "expected three corners per point, at least " + std::to_string(static_cast<int>(least)));
    a.clipCorners = static_cast<std::size_t>(count);
    // Paths can be deformed as meshes can, and `deformTimeline` accepts both kinds. The number is
    // the index the path gets when it is pushed below.
    a.deformSource = static_cast<int>(m_data.attachments.size());
    // A closed path has one curve more, from the last point back to the first: 9 corners are 3
    // points, which give 3 curves closed and 2 open. Further lengths in the file are allowed and
    // kept.
    const std::size_t curves = a.clipCorners / 3 - (a.closed ? 0 : 1);
    if (a.lengths.size() < curves) return fail(at + "/lengths", "expected a length per curve");
    for (float& length : a.lengths) length *= m_scale;
    if (!meshVertices(vertices, a.clipCorners, at, a)) return false;
    const int index = static_cast<int>(m_data.attachments.size());
    skinSlot(skin, slot)[name] = index;
    m_data.attachments.push_back(std::move(a));
    return true;
  }

  // The drawn rectangle in the bone's space: the attachment's size around its centre, less the
  // region's trimmed margins, scaled, rotated and moved by the attachment's own values.
  static void placeCorners(AttachmentData& a) {
    const AtlasRegion& r = a.region;
    // A region without an original size counts as 1, which keeps the divisions below defined.
    const float originalWidth = r.originalWidth > 0 ? static_cast<float>(r.originalWidth) : 1;
    const float originalHeight = r.originalHeight > 0 ? static_cast<float>(r.originalHeight) : 1;
    // Units of the skeleton per pixel of the picture. An attachment 50 wide showing a picture 100
    // wide gives 0.5, times the attachment's own scale.
    const float regionScaleX = a.width / originalWidth * a.scaleX;
    const float regionScaleY = a.height / originalHeight * a.scaleY;
    // The lower left corner: half the size to the left of the centre, then right by the trimmed
    // margin. A 100-wide picture trimmed to 80 with a margin of 10, at size 100 and scale 1, runs
    // from -50 + 10 = -40 to 40.
    const float x1 = -a.width / 2 * a.scaleX + static_cast<float>(r.offsetX) * regionScaleX;
    const float y1 = -a.height / 2 * a.scaleY + static_cast<float>(r.offsetY) * regionScaleY;
    const float x2 = x1 + static_cast<float>(r.width) * regionScaleX;
    const float y2 = y1 + static_cast<float>(r.height) * regionScaleY;
    const float c = std::cos(a.rotation * kDegrees);
    const float s = std::sin(a.rotation * kDegrees);
    // The order is lower left, lower right, upper right, upper left, which `regionCornersShown`
    // and `corners` of the node expect.
    const float local[8] = {x1, y1, x2, y1, x2, y2, x1, y2};
    for (std::size_t i = 0; i < 4; ++i) {
      const float px = local[i * 2];
      const float py = local[i * 2 + 1];
      // Rotates about the attachment's origin first and moves afterwards, so that x and y are not
      // rotated by the attachment's own angle. At 90 degrees the point (40, 0) goes to (0, 40)
      // before the move.
      a.corners[i * 2] = px * c - py * s + a.x;
      a.corners[i * 2 + 1] = px * s + py * c + a.y;
    }
  }

  // An absent flag leaves `out` at the caller's default. Numbers such as 0 or 1 are not accepted
  // in place of false and true.
  bool boolean(const Json& object, const char* key, const std::string& where, bool& out) {
    const auto it = object.find(key);
    if (it == object.end()) return true;
    if (!it->is_boolean()) return fail(where + "/" + key, "expected true or false");
    out = it->get<bool>();
    return true;
  }

  // A list of numbers under `key`, each within range; counted against the meshes' limit.
  bool numbers(const Json& object, const char* key, const std::string& where, std::vector<float>& out) {
    const auto it = object.find(key);
    // Unlike a single number, a list has no default: a mesh without its vertices or a path without
    // its lengths is a fault.
    if (it == object.end()) return fail(where, std::string("needs \"") + key + "\"");
    if (!it->is_array()) return fail(where + "/" + key, "expected a list of numbers");
    // The total runs over the whole file, so that many lists of moderate length are bounded as
    // well as a single long one. It is checked before memory is reserved.
    m_meshValues += it->size();
    if (m_meshValues > SkeletonData::MAX_MESH_VALUES) return fail(where + "/" + key, "too many numbers");
    out.reserve(it->size());
    for (std::size_t i = 0; i < it->size(); ++i) {
      const Json& v = (*it)[i];
      if (!v.is_number() || !std::isfinite(v.get<double>()) || std::fabs(v.get<double>()) > 1e7)
        return fail(where + "/" + key + "/" + std::to_string(i), "expected a number within ±1e7");
      out.push_back(static_cast<float>(v.get<double>()));
    }
    return true;
  }

  // A mesh: corners on the region (uvs), triangles between them, and where the corners lie:
  // x, y each on the slot's bone, or weighted (per corner: the bone count, then per bone its
  // index, x, y and weight).
  bool mesh(const Json& j, const std::string& at, AttachmentData& a) {
    std::vector<float> triangles, vertices;
    if (!numbers(j, "uvs", at, a.uvs) || !numbers(j, "triangles", at, triangles) ||
        !numbers(j, "vertices", at, vertices)) {
      return false;
    }
    if (a.uvs.size() % 2 != 0 || a.uvs.size() / 2 > SkeletonData::MAX_MESH_CORNERS)
      return fail(at + "/uvs", "expected x, y pairs (at most 65536)");
    const std::size_t corners = a.uvs.size() / 2;
    if (triangles.size() % 3 != 0) return fail(at + "/triangles", "expected three corners per triangle");
    // The corner numbers come as floats and are used as indices later, so each is checked to be
    // whole and below the number of corners before the cast.
    for (std::size_t i = 0; i < triangles.size(); ++i) {
      const float t = triangles[i];
      if (t < 0 || t >= static_cast<float>(corners) || t != std::floor(t))
        return fail(at + "/triangles/" + std::to_string(i), "no such corner");
      a.triangles.push_back(static_cast<int>(t));
    }
    return meshVertices(vertices, corners, at, a);
  }

  // Where a mesh's or clipping polygon's corners lie: x, y each on the slot's bone, or weighted.
  bool meshVertices(std::vector<float>& vertices, std::size_t corners, const std::string& at,
                    AttachmentData& a) {
    // Two numbers per corner mean plain positions; `weights` and `weightBones` then stay empty. A
    // weighted list cannot have this size by chance, because a corner takes at least five numbers
    // there: the bone count, and four for its first bone.
    if (vertices.size() == corners * 2) {
      for (float& v : vertices) v *= m_scale;
      a.vertices = std::move(vertices);
      return true;
    }
    // `k` is the read position. A corner on two bones takes nine numbers, [2, bone, x, y, weight,
    // bone, x, y, weight]; it moves k by 1 + 2 × 4.
    std::size_t k = 0;
    for (std::size_t corner = 0; corner < corners; ++corner) {
      if (k >= vertices.size()) return fail(at + "/vertices", "fewer numbers than the corners need");
      const float count = vertices[k++];
      // A count of 0 is refused, so each weighted corner hangs on at least one bone. The upper
      // bound also limits the loop below.
      if (count < 1 || count > static_cast<float>(m_data.bones.size()) || count != std::floor(count))
        return fail(at + "/vertices/" + std::to_string(k - 1), "bad bone count");
      // `weightBones` holds the counts and the bone indices in one row, as in [2, 0, 3, 1, 5] for
      // a corner on bones 0 and 3 followed by one on bone 5. It can only be read from the front,
      // in step with two entries of `vertices` and one of `weights` per bone.
      a.weightBones.push_back(static_cast<int>(count));
      for (int b = 0; b < static_cast<int>(count); ++b) {
        // Checked before the four numbers are touched, since the count just read comes from the
        // file and may promise more than the list holds.
        if (k + 4 > vertices.size()) return fail(at + "/vertices", "fewer numbers than the corners need");
        const float bone = vertices[k];
        if (bone < 0 || bone >= static_cast<float>(m_data.bones.size()) || bone != std::floor(bone))
          return fail(at + "/vertices/" + std::to_string(k), "no such bone");
        a.weightBones.push_back(static_cast<int>(bone));
        a.vertices.push_back(vertices[k + 1] * m_scale);
        a.vertices.push_back(vertices[k + 2] * m_scale);
        a.weights.push_back(vertices[k + 3]);
        k += 4;
      }
    }
    // Numbers left over mean that the counts and the corners do not belong together, even though
    // each step on its own was valid.
    if (k != vertices.size()) return fail(at + "/vertices", "more numbers than the corners need");
    return true;
  }

  // Linked meshes take their parent's shape (a mesh of the same slot, in the skin named or the
  // default one) with a region of their own.
  bool linkMeshes() {
    for (const PendingLink& link : m_links) {
      // The reference stays valid because the loop adds no attachments; it only fills those
      // already there.
      AttachmentData& a = m_data.attachments[static_cast<std::size_t>(link.attachment)];
      // -1 means two things here, the default skin and an unknown one. The next statement
      // separates them: an unknown name gives no parent at all, where passing -1 on would quietly
      // search the default skin.
      const int skin = link.skin.empty() ? -1 : m_data.findSkin(link.skin);
      const int parent = skin < 0 && !link.skin.empty() && link.skin != "default"
                             ? -1
                             : m_data.findAttachment(a.slot, link.parent, skin);
      const AttachmentData* p = parent >= 0 ? &m_data.attachments[static_cast<std::size_t>(parent)] : nullptr;
      // A parent that is itself linked is refused, because its shape might not be filled in yet at
      // this point. The same test keeps a mesh from naming itself.
      if (p == nullptr || p->kind != AttachmentData::Kind::MESH || m_linked.count(parent) > 0) {
        unlinkedMeshes.push_back(a.name);  // drawn as nothing
        continue;
      }
      // The shape is copied, so the two meshes are independent afterwards. Region, colour and
      // frames stay the linked mesh's own.
      a.uvs = p->uvs;
      a.triangles = p->triangles;
      a.vertices = p->vertices;
      a.weightBones = p->weightBones;
      a.weights = p->weights;
      // Takes the parent's source, so keys made for the parent's deformation count for this mesh
      // too. The copied vertices have the same number of values as the offsets in those keys.
      if (link.followsDeform) a.deformSource = p->deformSource;
    }
    return true;
  }

  // ---- Timelines ----

  // A key's curve as the file gives it: Bezier control points from 0 to 1 between the two keys
  // (older files, one curve for every channel) or in the keys' times and values (per channel).
  struct RawCurve {
    CurveKind kind = CurveKind::LINEAR;
    // True when `points` holds one curve in fractions from 0 to 1 that serves all channels; false
    // when it holds four numbers per channel.
    bool normalized = false;
    float points[28] = {};  // up to seven channels of four numbers
  };

  // Reads a key's curve without interpreting it, as the values of the next key are not known yet;
  // `settleCurves` does that. Without a curve, or with 0 channels, the result is linear. A string
  // other than "stepped" also gives a linear curve.
  bool curve(const Json& key, const std::string& at, std::size_t channels, RawCurve& out) {
    out = RawCurve();
    const auto it = key.find("curve");
    if (it == key.end() || channels == 0) return true;
    if (it->is_string()) {
      if (it->get<std::string>() == "stepped") out.kind = CurveKind::STEPPED;
      return true;
    }
    // The four numbers lie beside each other in the key. Those left out give 0 for the first
    // point's value and 1 for both parts of the second.
    if (it->is_number()) {  // "curve": cx1, "c2": cy1, "c3": cx2, "c4": cy2
      out.kind = CurveKind::BEZIER;
      out.normalized = true;
      return number(key, "curve", at, 0, out.points[0]) && number(key, "c2", at, 0, out.points[1]) &&
             number(key, "c3", at, 1, out.points[2]) && number(key, "c4", at, 1, out.points[3]);
    }
    if (!it->is_array()) return fail(at + "/curve", "expected \"stepped\", a number or a list");
    // The version decides. Without one the size does: four numbers for several channels can only
    // be the shared form, as the other needs at least eight for two channels. For one channel both
    // forms have four numbers, and the list is taken to be in times and values.
    const bool normalized = olderFile() || (m_data.majorVersion == 0 && it->size() == 4 && channels > 1);
    // A colour with four channels needs 16 numbers, or 4 in the shared form. Further numbers in
    // the list are ignored.
    const std::size_t need = normalized ? 4 : channels * 4;
    if (it->size() < need) return fail(at + "/curve", "expected " + std::to_string(need) + " numbers");
    for (std::size_t i = 0; i < need; ++i) {
      const Json& v = (*it)[i];
      if (!v.is_number() || !std::isfinite(v.get<double>()) || std::fabs(v.get<double>()) > 1e7)
        return fail(at + "/curve/" + std::to_string(i), "expected a number within ±1e7");
      out.points[i] = static_cast<float>(v.get<double>());
    }
    out.kind = CurveKind::BEZIER;
    out.normalized = normalized;
    return true;
  }

  // Common parts of a key: its time (not before the previous key's) and its curve.
  bool keyTime(const Json& key, const std::string& at, float previous, float& time, std::size_t channels,
               RawCurve& raw) {
    if (!key.is_object()) return fail(at, "expected a key (an object)");
    // Counts the keys of the whole file, across animations and timelines.
    if (++m_keys > SkeletonData::MAX_KEYS) return fail(at, "too many keys");
    if (!number(key, "time", at, 0, time)) return false;
    if (time < 0 || time > SkeletonData::MAX_TIME) return fail(at + "/time", "time out of range");
    // Equal times are allowed, so two keys may share a moment; only going back is refused. An
    // absent time reads as 0, which can only pass while the earlier keys are at 0 as well.
    if (time < previous) return fail(at + "/time", "times must not go back");
    return curve(key, at, channels, raw);
  }

  // Reads a list of keys; `each(key, place, time)` reads one key's values. `curves` gets each
  // key's curve (for `channels` values; none when 0).
  template <class F>
  bool keys(const Json& list, const std::string& at, std::size_t channels, std::vector<RawCurve>& curves,
            F&& each) {
    if (!list.is_array()) return fail(at, "expected a list of keys");
    float previous = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
      float time = 0;
      RawCurve raw;
      const std::string k = at + "/" + std::to_string(i);
      if (!keyTime(list[i], k, previous, time, channels, raw)) return false;
      // One curve is stored per key, also for a linear one. `each` has to add exactly one key in
      // turn, since `settleCurves` pairs the two lists by position.
      curves.push_back(raw);
      if (!each(list[i], k, time)) return false;
      previous = time;
    }
    return true;
  }

  // Puts the curves read into the keys: Bezier control points in the keys' times and values
  // (channel c of the file's curve goes to channel `first` + c of the key; `progress`: the
  // values go from 0 to 1), inner times kept between the two keys' so that the curve goes
  // forward in time, then sampled into the animation's points.
  template <std::size_t N, class Key, class Values>
  bool settleCurves(std::vector<Key>& keys, const std::vector<RawCurve>& curves, std::size_t first,
                    std::size_t channels, const std::string& where, AnimationData& animation, Values values,
                    bool progress = false) {
    for (std::size_t i = 0; i < keys.size(); ++i) {
      Key& key = keys[i];
      const RawCurve& raw = curves[i];
      // Set for every key, also when the curve is not a Bezier one and the rest of the loop is
      // skipped.
      key.stepped = raw.kind == CurveKind::STEPPED;
      key.curve.kind = raw.kind;
      if (raw.kind != CurveKind::BEZIER) continue;
      // A curve leads to the next key, and the last key has none, so its curve is dropped.
      if (i + 1 >= keys.size()) {
        key.curve.kind = CurveKind::LINEAR;
        continue;
      }
      const float t0 = key.time, t1 = keys[i + 1].time;
      // `N` is the number of values a key has, while `channels` says how many of them this call
      // settles. `values` fills all N, and `first` picks where to begin.
      float v0[N] = {}, v1[N] = {};
      values(key, v0);
      values(keys[i + 1], v1);
      // Deformation keys have no single value to interpolate, so the curve runs from 0 to 1 and
      // gives the share of the way to the next key.
      if (progress) {
        v0[0] = 0;
        v1[0] = 1;
      }
      for (std::size_t c = 0; c < channels; ++c) {
        const std::size_t k = first + c;
        float p[4];
        if (raw.normalized) {
          // Turns fractions into times and values. Between a key at 0 seconds with value 10 and
          // one at 2 seconds with value 20, the points (0.25, 0, 0.75, 1) become 0.5 seconds with
          // value 10 and 1.5 seconds with value 20.
          p[0] = t0 + raw.points[0] * (t1 - t0);
          p[1] = v0[k] + raw.points[1] * (v1[k] - v0[k]);
          p[2] = t0 + raw.points[2] * (t1 - t0);
          p[3] = v0[k] + raw.points[3] * (v1[k] - v0[k]);
        } else {
          for (std::size_t j = 0; j < 4; ++j) p[j] = raw.points[c * 4 + j];
        }
        // The values are not limited, so a curve may still swing beyond the two keys' values.
        p[0] = std::clamp(p[0], t0, t1);
        p[2] = std::clamp(p[2], t0, t1);
        std::vector<float>& out = animation.curveSamples;
        // All curves of an animation share one list. Remembering its size before sampling is what
        // gives the curve's start and, afterwards, its length.
        const std::size_t before = out.size();
        sampleBezier(t0, v0[k], p, t1, v1[k], out);
        m_curveValues += out.size() - before;
        // The first limit covers the whole file; the second makes sure that the point numbers
        // stored below fit into 32 bits.
        if (m_curveValues > SkeletonData::MAX_CURVE_VALUES || out.size() / 2 > UINT32_MAX)
          return fail(where, "too many curve points");
        // Counted in points and not in floats, with two floats per point: a curve starting at
        // float 20 has 10 as its first point.
        key.curve.first[k] = static_cast<std::uint32_t>(before / 2);
        key.curve.count[k] = static_cast<std::uint32_t>((out.size() - before) / 2);
      }
    }
    return true;
  }

  // A cubic Bezier curve at parameter s, for one coordinate. At 0.5 the weights are 0.125, 0.375,
  // 0.375 and 0.125; at 0 and 1 the result is the end point itself.
  static float bezier(float p0, float p1, float p2, float p3, float s) {
    const float u = 1 - s;
    return u * u * u * p0 + 3 * u * u * s * p1 + 3 * u * s * s * p2 + s * s * s * p3;
  }

  // Appends points (time, value) of the Bezier curve from (t0, v0) over the inner points p to
  // (t1, v1), close enough that straight lines between them stay within a ten-thousandth of the
  // curve's span of values from it at every time (finer where the curve turns sharply or rises
  // steeply, down to 1/32768 of the curve apart).
  static void sampleBezier(float t0, float v0, const float* p, float t1, float v1, std::vector<float>& out) {
    // The inner points are included because the curve can rise above or fall below its ends, but
    // not leave the range of the four.
    const float span = std::max({v0, v1, p[1], p[3]}) - std::min({v0, v1, p[1], p[3]});
    // A flat curve has a span of 0; the lower bound keeps the tolerance above zero, so rounding
    // alone does not force it to be split down to the finest step.
    const float tolerance = std::max(span * 1e-4f, 1e-6f);
    auto at = [&](float s) {
      return std::pair<float, float>(bezier(t0, p[0], p[2], t1, s), bezier(v0, p[1], p[3], v1, s));
    };
    // Whether the straight line between the curve's points at s = a and s = b stays close.
    auto straight = [&](float a, float b) {
      // Three inner points are compared with the straight line at the same time, not at the same
      // parameter, since readers look the value up by time. When both ends fall on one moment
      // there is no line to measure by, and the piece counts as straight.
      const auto [xa, ya] = at(a);
      const auto [xb, yb] = at(b);
      for (float f : {0.25f, 0.5f, 0.75f}) {
        const auto [x, y] = at(a + (b - a) * f);
        const float line = xb > xa ? ya + (x - xa) / (xb - xa) * (yb - ya) : y;
        if (std::fabs(y - line) > tolerance) return false;
      }
      return true;
    };
    constexpr float kFinest = 1.0f / 32768;
    // Halves a piece until it is straight enough or has reached the finest step, taking the left
    // half first so that the points come out in order of time. From a quarter down to 1/32768 that
    // is at most 13 halvings.
    const std::function<void(float, float)> split = [&](float a, float b) {
      if (b - a > kFinest && !straight(a, b)) {
        split(a, (a + b) / 2);
        split((a + b) / 2, b);
        return;
      }
      // Only the end of a piece is added: its start was added by the piece before, or as the first
      // point of the curve.
      const auto [x, y] = at(b);
      out.push_back(x);
      out.push_back(y);
    };
    out.push_back(t0);
    out.push_back(v0);
    // Starting from quarters gives each curve at least five points, also when it is a straight
    // line, and at most 32769.
    for (int quarter = 0; quarter < 4; ++quarter) split(quarter / 4.0f, (quarter + 1) / 4.0f);
  }

  // Reads {bone: {kind: keys}}. A bone that does not exist is a fault; a kind of timeline that is
  // not in the table is noted and passed over, so files with further kinds still load.
  bool boneTimelines(const Json& bones, const std::string& where, AnimationData& animation) {
    using Kind = BoneTimelineData::Kind;
    struct KindName {
      const char* name;
      Kind kind;
      std::size_t channels;
      float fallback;
    };
    // Name in the file, kind, number of values per key, and the value of one that is left out.
    // That is 1 for the scales, where 0 would shrink the bone to nothing, and 0 for the rest.
    static const KindName kKinds[] = {{"rotate", Kind::ROTATE, 1, 0},
                                      {"translate", Kind::TRANSLATE, 2, 0},
                                      {"translatex", Kind::TRANSLATE_X, 1, 0},
                                      {"translatey", Kind::TRANSLATE_Y, 1, 0},
                                      {"scale", Kind::SCALE, 2, 1},
                                      {"scalex", Kind::SCALE_X, 1, 1},
                                      {"scaley", Kind::SCALE_Y, 1, 1},
                                      {"shear", Kind::SHEAR, 2, 0},
                                      {"shearx", Kind::SHEAR_X, 1, 0},
                                      {"sheary", Kind::SHEAR_Y, 1, 0}};
    if (!bones.is_object()) return fail(where, "expected an object of bones");
    for (const auto& [boneName, timelines] : bones.items()) {
      const std::string at = where + "/" + boneName;
      const int bone = m_data.findBone(boneName);
      if (bone < 0) return fail(at, "no bone \"" + boneName + "\"");
      if (!timelines.is_object()) return fail(at, "expected an object of timelines");
      for (const auto& [kindName, list] : timelines.items()) {
        const KindName* kind = nullptr;
        for (const KindName& k : kKinds) {
          if (kindName == k.name) kind = &k;
        }
        if (kind == nullptr) {
          leaveOut(kindName + " timeline");
          continue;
        }
        BoneTimelineData timeline;
        timeline.bone = bone;
        timeline.kind = kind->kind;
        const bool lengths = kind->kind == Kind::TRANSLATE || kind->kind == Kind::TRANSLATE_X ||
                             kind->kind == Kind::TRANSLATE_Y;
        std::vector<RawCurve> curves;
        const bool ok = keys(list, at + "/" + kindName, kind->channels, curves,
                             [&](const Json& k, const std::string& kat, float time) {
                               BoneKey key;
                               key.time = time;
                               if (kind->channels == 2) {
                                 if (!number(k, "x", kat, kind->fallback, key.x) ||
                                     !number(k, "y", kat, kind->fallback, key.y))
                                   return false;
                               } else {
                                 // Rotation keys have their value under "value" or, when that is
                                 // absent, under "angle". A key with neither gets the fallback
                                 // through "angle".
                                 const char* name =
                                     kind->kind == Kind::ROTATE && !k.contains("value") ? "angle" : "value";
                                 if (!number(k, name, kat, kind->fallback, key.x)) return false;
                               }
                               if (lengths) {
                                 key.x *= m_scale;
                                 key.y *= m_scale;
                               }
                               timeline.keys.push_back(key);
                               animation.duration = std::max(animation.duration, time);
                               return true;
                             });
        if (!ok) return false;
        // This has to happen before `settleCurves`, which places control points between the values
        // of neighbouring keys and so needs the final ones.
        if (kind->kind == Kind::ROTATE && olderFile()) {
          // Older files turn the shorter way from one key to the next.
          float previousRaw = timeline.keys.empty() ? 0 : timeline.keys[0].x;
          for (std::size_t i = 1; i < timeline.keys.size(); ++i) {
            const float raw = timeline.keys[i].x;
            float turn = raw - previousRaw;
            // Brings the turn into the range from -180 up to but not including 180. From 350 to 10
            // the raw turn is -340; -340 / 360 + 0.5 is about -0.44, rounded down to -1, so the
            // turn becomes -340 + 360 = 20.
            turn -= 360 * std::floor(turn / 360 + 0.5f);
            // Adds up the turns, so the stored angles can pass 360: the keys 350 and 10 are stored
            // as 350 and 370. `previousRaw` keeps the file's angle, from which the next turn is
            // measured.
            timeline.keys[i].x = timeline.keys[i - 1].x + turn;
            previousRaw = raw;
          }
        }
        if (!settleCurves<2>(timeline.keys, curves, 0, kind->channels, at + "/" + kindName, animation,
                             [](const BoneKey& k, float* v) {
                               v[0] = k.x;
                               v[1] = k.y;
                             }))
          return false;
        // An empty list of keys leaves no timeline, so code using the data can rely on a first
        // key.
        if (!timeline.keys.empty()) animation.bones.push_back(std::move(timeline));
      }
    }
    return true;
  }

  // Reads {slot: {kind: keys}}: colours, light and dark colour pairs, and changes of attachment,
  // each into a list of its own in the animation. As with bones, an unknown slot is a fault and an
  // unknown kind is noted.
  bool slotTimelines(const Json& slots, const std::string& where, AnimationData& animation) {
    if (!slots.is_object()) return fail(where, "expected an object of slots");
    for (const auto& [slotName, timelines] : slots.items()) {
      const std::string at = where + "/" + slotName;
      const int slot = m_data.findSlot(slotName);
      if (slot < 0) return fail(at, "no slot \"" + slotName + "\"");
      if (!timelines.is_object()) return fail(at, "expected an object of timelines");
      for (const auto& [kindName, list] : timelines.items()) {
        const std::string lat = at + "/" + kindName;
        // Four names for three layouts: `color` and `rgba` are the same here. The stored channels
        // tell which parts of the key's colour count, so an `rgb` timeline does not speak for
        // alpha.
        if (kindName == "color" || kindName == "rgba" || kindName == "rgb" || kindName == "alpha") {
          ColorTimelineData timeline;
          timeline.slot = slot;
          timeline.channels = kindName == "rgb"     ? ColorTimelineData::Channels::RGB
                              : kindName == "alpha" ? ColorTimelineData::Channels::ALPHA
                                                    : ColorTimelineData::Channels::RGBA;
          const bool alpha = timeline.channels == ColorTimelineData::Channels::ALPHA;
          const std::size_t channels = alpha ? 1 : kindName == "rgb" ? 3 : 4;
          std::vector<RawCurve> curves;
          const bool ok =
              keys(list, lat, channels, curves, [&](const Json& k, const std::string& kat, float time) {
                ColorKey key;
                key.time = time;
                // An alpha key is a plain number, 1 when absent, put into the alpha of an
                // otherwise untouched colour. The other kinds have a hexadecimal colour, under
                // either of two names.
                if (alpha) {
                  if (!number(k, "value", kat, 1, key.color.a)) return false;
                } else if (!color(k, k.contains("color") ? "color" : "rgba", kat, key.color)) {
                  return false;
                }
                timeline.keys.push_back(key);
                animation.duration = std::max(animation.duration, time);
                return true;
              });
          if (!ok) return false;
          // An alpha timeline has one curve in the file, and it belongs to the fourth value of the
          // key; hence the start at 3. The others start at red.
          if (!settleCurves<4>(timeline.keys, curves, alpha ? 3 : 0, channels, lat, animation,
                               [](const ColorKey& k, float* v) {
                                 v[0] = k.color.r;
                                 v[1] = k.color.g;
                                 v[2] = k.color.b;
                                 v[3] = k.color.a;
                               }))
            return false;
          if (!timeline.keys.empty()) animation.colors.push_back(std::move(timeline));
        } else if (kindName == "rgba2" || kindName == "rgb2" || kindName == "twoColor") {
          if (!twoColorTimeline(slot, kindName != "rgb2", list, lat, animation)) return false;
        } else if (kindName == "attachment") {
          AttachmentTimelineData timeline;
          timeline.slot = slot;
          std::vector<RawCurve> curves;
          const bool ok = keys(list, lat, 0, curves, [&](const Json& k, const std::string& kat, float time) {
            AttachmentKey key;
            key.time = time;
            const auto name = k.find("name");
            // A null or absent name is valid and leaves the key's name as a new key has it. A name
            // is not looked up here, so one that no skin knows does not fail the file.
            if (name != k.end() && !name->is_null()) {
              if (!name->is_string()) return fail(kat + "/name", "expected a string or null");
              key.name = name->get<std::string>();
            }
            timeline.keys.push_back(key);
            animation.duration = std::max(animation.duration, time);
            return true;
          });
          if (!ok) return false;
          if (!timeline.keys.empty()) animation.attachments.push_back(std::move(timeline));
        } else {
          leaveOut(kindName + " timeline");
        }
      }
    }
    return true;
  }

  // Keys of a slot's light and dark colours: {time, light, dark, curve} (`rgba2` and the older
  // `twoColor`: the light colour with alpha, "rrggbbaa"; `rgb2`: without, "rrggbb"; the dark
  // colour "rrggbb").
  bool twoColorTimeline(int slot, bool alpha, const Json& list, const std::string& at,
                        AnimationData& animation) {
    TwoColorTimelineData timeline;
    timeline.slot = slot;
    timeline.alpha = alpha;
    // Four values for the light colour with alpha and three for the dark one, or three and three.
    const std::size_t channels = alpha ? 7 : 6;
    std::vector<RawCurve> curves;
    const bool ok = keys(list, at, channels, curves, [&](const Json& k, const std::string& kat, float time) {
      TwoColorKey key;
      key.time = time;
      if (!color(k, "light", kat, key.light) || !color(k, "dark", kat, key.dark)) return false;
      // As for a slot's setup colour, the dark part has no alpha of its own.
      key.dark.a = 1;
      timeline.keys.push_back(key);
      animation.duration = std::max(animation.duration, time);
      return true;
    });
    if (!ok) return false;
    // Without alpha the file's curves are r, g, b of the light colour, then of the dark one.
    auto values = [](const TwoColorKey& k, float* v) {
      v[0] = k.light.r;
      v[1] = k.light.g;
      v[2] = k.light.b;
      v[3] = k.light.a;
      v[4] = k.dark.r;
      v[5] = k.dark.g;
      v[6] = k.dark.b;
    };
    if (alpha) {
      if (!settleCurves<7>(timeline.keys, curves, 0, 7, at, animation, values)) return false;
    } else {
      // The light colour's three channels, then the dark colour's three (skipping light alpha).
      std::vector<RawCurve> dark = curves;
      // In the form with one curve per channel a key has 24 numbers: 0 to 11 for the light colour,
      // 12 to 23 for the dark one. Moving the second half to the front lets `settleCurves` read it
      // from its first channel. A shared curve is the same for both halves and stays where it is.
      for (RawCurve& raw : dark) {
        if (!raw.normalized) std::copy(raw.points + 12, raw.points + 24, raw.points);
      }
      // Two calls, as the key's values have light alpha at position 3 between the two colours: the
      // first settles 0 to 2, the second 4 to 6. Both set the same kind of curve on the key, so
      // the second does not undo the first.
      if (!settleCurves<7>(timeline.keys, curves, 0, 3, at, animation, values) ||
          !settleCurves<7>(timeline.keys, dark, 4, 3, at, animation, values))
        return false;
    }
    if (!timeline.keys.empty()) animation.twoColors.push_back(std::move(timeline));
    return true;
  }

  // One mesh's deformation keys: offsets (from `offset` on) added to the mesh's vertices.
  bool deformTimeline(int slot, int skin, const std::string& name, const Json& list, const std::string& at,
                      AnimationData& animation) {
    // A named skin is searched by itself, without falling back on the default skin: keys listed
    // under a skin are meant for the attachment defined there.
    const int index = skin < 0 ? m_data.findAttachment(slot, name)
                               : findIn(m_data.skins[static_cast<std::size_t>(skin)].attachments, slot, name);
    if (index < 0) return true;  // an attachment left out (already logged)
    const AttachmentData& mesh = m_data.attachments[static_cast<std::size_t>(index)];
    // The offsets are added to vertices and need an attachment that has some to be deformed; keys
    // for other kinds are noted and passed over.
    if (mesh.kind != AttachmentData::Kind::MESH && mesh.kind != AttachmentData::Kind::PATH) {
      leaveOut("deform of a region");
      return true;
    }
    DeformTimelineData timeline;
    timeline.slot = slot;
    timeline.attachment = index;
    std::vector<RawCurve> curves;
    const bool ok = keys(list, at, 1, curves, [&](const Json& k, const std::string& kat, float time) {
      DeformKey key;
      key.time = time;
      // Each key holds a full set of offsets, zeros where the file gives nothing, so that two keys
      // can be blended number by number. The set is counted against the mesh limit, since a short
      // key on a large mesh still takes this much.
      key.offsets.assign(mesh.vertices.size(), 0.0f);
      m_meshValues += mesh.vertices.size();
      if (m_meshValues > SkeletonData::MAX_MESH_VALUES) return fail(kat, "too many numbers");
      float offset = 0;
      if (!number(k, "offset", kat, 0, offset)) return false;
      if (k.contains("vertices")) {
        std::vector<float> values;
        if (!numbers(k, "vertices", kat, values)) return false;
        // The run has to end within the mesh's vertices. The sum is made in doubles, so it is not
        // rounded before it is compared.
        if (offset < 0 || offset != std::floor(offset) ||
            static_cast<double>(offset) + static_cast<double>(values.size()) >
                static_cast<double>(key.offsets.size()))
          return fail(kat + "/vertices", "more numbers than the mesh has");
        // The offset counts numbers, not corners: on a mesh without weights, offset 4 with two
        // numbers moves x and y of the third corner. With weights there is one pair per bone of a
        // corner.
        for (std::size_t i = 0; i < values.size(); ++i)
          key.offsets[static_cast<std::size_t>(offset) + i] = values[i] * m_scale;
      }
      timeline.keys.push_back(std::move(key));
      animation.duration = std::max(animation.duration, time);
      return true;
    });
    if (!ok) return false;
    // The curve gives the progress from one key's offsets to the next's (0 to 1).
    if (!settleCurves<1>(
            timeline.keys, curves, 0, 1, at, animation, [](const DeformKey&, float*) {}, true))
      return false;
    if (!timeline.keys.empty()) animation.deforms.push_back(std::move(timeline));
    return true;
  }

  // The attachment's index in one skin's maps, or -1 when the slot has none of that name. The slot
  // is not checked.
  static int findIn(const std::vector<std::unordered_map<std::string, int>>& maps, int slot,
                    const std::string& name) {
    const auto& names = maps[static_cast<std::size_t>(slot)];
    const auto it = names.find(name);
    return it == names.end() ? -1 : it->second;
  }

  // Deformations of the skins' meshes: {skin: {slot: {attachment: keys}}} (older files) or
  // {skin: {slot: {attachment: {"deform": keys, "sequence": keys}}}}.
  bool deformTimelines(const Json& skins, const std::string& where, bool newer, AnimationData& animation) {
    if (!skins.is_object()) return fail(where, "expected an object of skins");
    for (const auto& [skinName, slots] : skins.items()) {
      const std::string sat = where + "/" + skinName;
      if (!slots.is_object()) return fail(sat, "expected an object of slots");
      // -1 is right for the default skin and a fault for any other name, so the name is tested
      // again after the lookup.
      const int skin = skinName == "default" ? -1 : m_data.findSkin(skinName);
      if (skin < 0 && skinName != "default") return fail(sat, "no skin \"" + skinName + "\"");
      for (const auto& [slotName, attachments] : slots.items()) {
        const std::string at = sat + "/" + slotName;
        const int slot = m_data.findSlot(slotName);
        if (slot < 0) return fail(at, "no slot \"" + slotName + "\"");
        if (!attachments.is_object()) return fail(at, "expected an object of attachments");
        for (const auto& [name, value] : attachments.items()) {
          const std::string aat = at + "/" + name;
          // In the older form the value is the list of keys itself; in the newer one it is an
          // object in which deformation and sequence keys lie side by side.
          if (!newer) {
            if (!deformTimeline(slot, skin, name, value, aat, animation)) return false;
            continue;
          }
          if (!value.is_object()) return fail(aat, "expected an object of timelines");
          for (const auto& [kindName, list] : value.items()) {
            if (kindName == "deform") {
              if (!deformTimeline(slot, skin, name, list, aat + "/deform", animation)) return false;
            } else if (kindName == "sequence") {
              if (!sequenceTimeline(slot, skin, name, list, aat + "/sequence", animation)) return false;
            } else {
              leaveOut(kindName + " timeline");
            }
          }
        }
      }
    }
    return true;
  }

  // Keys of the frames a sequence attachment shows: {time, mode, index, delay}.
  bool sequenceTimeline(int slot, int skin, const std::string& name, const Json& list, const std::string& at,
                        AnimationData& animation) {
    SequenceTimelineData timeline;
    timeline.slot = slot;
    // The position of a name is cast to `SequenceMode` below, so this order has to match the enum.
    // A key without a mode gets the first, "hold".
    static const char* const kModes[] = {"hold",        "once",        "loop",           "pingpong",
                                         "onceReverse", "loopReverse", "pingpongReverse"};
    std::vector<RawCurve> curves;
    const bool ok = keys(list, at, 0, curves, [&](const Json& k, const std::string& kat, float time) {
      SequenceKey key;
      key.time = time;
      int shown = 0;
      float frame = 0;
      if (!mode(k, "mode", kat, kModes, shown) || !number(k, "index", kat, 0, frame) ||
          !number(k, "delay", kat, 0, key.delay)) {
        return false;
      }
      // Only whole numbers from 0 up are accepted; whether the sequence has that many frames is
      // not checked here.
      if (frame < 0 || frame != std::floor(frame)) return fail(kat + "/index", "expected a frame number");
      if (key.delay < 0) return fail(kat + "/delay", "expected no less than 0");
      key.mode = static_cast<SequenceMode>(shown);
      key.index = static_cast<int>(frame);
      timeline.keys.push_back(key);
      animation.duration = std::max(animation.duration, time);
      return true;
    });
    if (!ok) return false;
    // The keys of an attachment left out (already logged) or without frames show nothing.
    timeline.attachment = skin < 0
                              ? m_data.findAttachment(slot, name)
                              : findIn(m_data.skins[static_cast<std::size_t>(skin)].attachments, slot, name);
    // Checked after the keys are read, so malformed keys are reported even for an attachment that
    // is not there, and the animation's duration still covers them.
    if (!timeline.keys.empty() && timeline.attachment >= 0 &&
        !m_data.attachments[static_cast<std::size_t>(timeline.attachment)].frames.empty())
      animation.sequences.push_back(std::move(timeline));
    return true;
  }

  // Draw order keys: {time, offsets: [{slot, offset}]}, the slots moved by `offset` places from
  // the setup order (in slot order); the others keep their order in the places left.
  bool drawOrderTimeline(const Json& list, const std::string& where, AnimationData& animation) {
    std::vector<RawCurve> curves;
    const int count = static_cast<int>(m_data.slots.size());
    return keys(list, where, 0, curves, [&](const Json& k, const std::string& kat, float time) {
      DrawOrderKey key;
      key.time = time;
      const auto offsets = k.find("offsets");
      // Without offsets the key's order stays as a new key has it. Such a key is kept, because it
      // marks the moment at which an earlier order ends.
      if (offsets != k.end() && !offsets->is_null()) {
        if (!offsets->is_array()) return fail(kat + "/offsets", "expected a list");
        // `order` maps a place in the drawing order to a slot, with -1 for a free place.
        // `unchanged` gathers the slots that are not moved, in their setup order, and `original`
        // is the next slot to be dealt with.
        std::vector<int> order(static_cast<std::size_t>(count), -1);
        std::vector<int> unchanged;
        int original = 0;
        for (std::size_t i = 0; i < offsets->size(); ++i) {
          const Json& o = (*offsets)[i];
          const std::string oat = kat + "/offsets/" + std::to_string(i);
          if (!o.is_object()) return fail(oat, "expected an object");
          std::string slotName;
          float offset = 0;
          if (!string(o, "slot", oat, true, slotName) || !number(o, "offset", oat, 0, offset)) return false;
          const int slot = m_data.findSlot(slotName);
          if (slot < 0) return fail(oat + "/slot", "no slot \"" + slotName + "\"");
          // The slots before this one are already placed or set aside. The test therefore also
          // refuses a slot listed twice.
          if (slot < original) return fail(oat + "/slot", "slots must come in their setup order");
          while (original != slot) unchanged.push_back(original++);
          // The offset counts from the slot's own setup place. With four slots, an offset of 2 on
          // slot 1 claims place 3; slot 0 has gone to `unchanged` by then.
          const double place = static_cast<double>(original) + std::floor(offset);
          if (place < 0 || place >= count || order[static_cast<std::size_t>(place)] != -1)
            return fail(oat + "/offset", "no free place there");
          order[static_cast<std::size_t>(place)] = original++;
        }
        while (original < count) unchanged.push_back(original++);
        // Fills the free places from the back with the slots set aside, last one first, which
        // keeps their order. In the example slots 0, 2 and 3 are left and the result is [0, 2, 3,
        // 1]. There are as many free places as slots set aside, so `back` always finds one.
        for (int i = count - 1; i >= 0; --i) {
          if (order[static_cast<std::size_t>(i)] == -1) {
            order[static_cast<std::size_t>(i)] = unchanged.back();
            unchanged.pop_back();
          }
        }
        key.order = std::move(order);
      }
      animation.drawOrder.push_back(std::move(key));
      animation.duration = std::max(animation.duration, time);
      return true;
    });
  }

  // Event keys: {time, name, int, float, string}, values defaulting to the declared event's.
  bool eventTimeline(const Json& list, const std::string& where, AnimationData& animation) {
    std::vector<RawCurve> curves;
    return keys(list, where, 0, curves, [&](const Json& k, const std::string& kat, float time) {
      std::string name;
      if (!string(k, "name", kat, true, name)) return false;
      // Keys refer to an event by its index, so the declarations have to be read before the
      // animations. A key for an event that was not declared is a fault.
      const int event = m_data.findEvent(name);
      if (event < 0) return fail(kat + "/name", "no event \"" + name + "\"");
      const EventData& data = m_data.events[static_cast<std::size_t>(event)];
      EventKey key;
      key.time = time;
      key.event = event;
      float whole = 0;
      // The declared text is set first and replaced only if the key has one, since `string` leaves
      // its target alone when the key is absent. The two numbers get their defaults through
      // `number`.
      key.stringValue = data.stringValue;
      if (!number(k, "int", kat, static_cast<float>(data.intValue), whole) ||
          !number(k, "float", kat, data.floatValue, key.floatValue) ||
          !string(k, "string", kat, false, key.stringValue)) {
        return false;
      }
      key.intValue = static_cast<int>(whole);
      animation.events.push_back(std::move(key));
      animation.duration = std::max(animation.duration, time);
      return true;
    });
  }

  // IK keys per constraint: {constraint: [{time, mix, softness, bendPositive, compress, stretch}]}.
  bool ikTimelines(const Json& timelines, const std::string& where, AnimationData& animation) {
    if (!timelines.is_object()) return fail(where, "expected an object of constraints");
    for (const auto& [name, list] : timelines.items()) {
      const std::string at = where + "/" + name;
      IkTimelineData timeline;
      timeline.constraint = findNamed(m_data.ikConstraints, name);
      if (timeline.constraint < 0) return fail(at, "no IK constraint \"" + name + "\"");
      const IkConstraintData& setup = m_data.ikConstraints[static_cast<std::size_t>(timeline.constraint)];
      std::vector<RawCurve> curves;
      const bool ok = keys(list, at, 2, curves, [&](const Json& k, const std::string& kat, float time) {
        IkKey key;
        key.time = time;
        // The three flags default to the constraint's setup, while mix and softness default to 1
        // and 0 whatever the setup says.
        bool bendPositive = setup.bendDirection > 0;
        key.compress = setup.compress;
        key.stretch = setup.stretch;
        if (!number(k, "mix", kat, 1, key.mix) || !number(k, "softness", kat, 0, key.softness) ||
            !boolean(k, "bendPositive", kat, bendPositive) || !boolean(k, "compress", kat, key.compress) ||
            !boolean(k, "stretch", kat, key.stretch)) {
          return false;
        }
        key.softness *= m_scale;
        key.bendDirection = bendPositive ? 1 : -1;
        timeline.keys.push_back(key);
        animation.duration = std::max(animation.duration, time);
        return true;
      });
      // Two channels with a curve each, mix first and softness second, in the order the lambda
      // gives them. The flags have no curve. `ok` is tested first, as the keys are incomplete when
      // reading stopped early.
      if (!ok || !settleCurves<2>(timeline.keys, curves, 0, 2, at, animation, [](const IkKey& k, float* v) {
            v[0] = k.mix;
            v[1] = k.softness;
          }))
        return false;
      if (!timeline.keys.empty()) animation.ik.push_back(std::move(timeline));
    }
    return true;
  }

  // Transform constraint keys: {constraint: [{time, mixRotate, mixX, ...}]} (older files:
  // rotateMix, translateMix, scaleMix, shearMix).
  bool transformTimelines(const Json& timelines, const std::string& where, AnimationData& animation) {
    if (!timelines.is_object()) return fail(where, "expected an object of constraints");
    for (const auto& [name, list] : timelines.items()) {
      const std::string at = where + "/" + name;
      TransformTimelineData timeline;
      timeline.constraint = findNamed(m_data.transformConstraints, name);
      if (timeline.constraint < 0) return fail(at, "no transform constraint \"" + name + "\"");
      std::vector<RawCurve> curves;
      const bool ok = keys(list, at, 6, curves, [&](const Json& k, const std::string& kat, float time) {
        TransformKey key;
        key.time = time;
        // A mix left out of a key becomes 1, or follows an older name or the x axis; it does not
        // fall back on the constraint's setup value.
        if (!transformMixes(k, kat, key.mix)) return false;
        timeline.keys.push_back(key);
        animation.duration = std::max(animation.duration, time);
        return true;
      });
      if (!ok ||
          !settleCurves<6>(timeline.keys, curves, 0, 6, at, animation, [](const TransformKey& k, float* v) {
            for (std::size_t c = 0; c < 6; ++c) v[c] = k.mix[c];
          }))
        return false;
      if (!timeline.keys.empty()) animation.transforms.push_back(std::move(timeline));
    }
    return true;
  }

  // Path constraint keys: {constraint: {position: keys {value}, spacing: keys {value}, mix: keys
  // {mixRotate, mixX, mixY} (older files: rotateMix, translateMix)}}.
  bool pathTimelines(const Json& timelines, const std::string& where, AnimationData& animation) {
    if (!timelines.is_object()) return fail(where, "expected an object of constraints");
    for (const auto& [name, kinds] : timelines.items()) {
      const std::string at = where + "/" + name;
      const int constraint = findNamed(m_data.pathConstraints, name);
      if (constraint < 0) return fail(at, "no path constraint \"" + name + "\"");
      if (!kinds.is_object()) return fail(at, "expected an object of timelines");
      const PathConstraintData& setup = m_data.pathConstraints[static_cast<std::size_t>(constraint)];
      for (const auto& [kindName, list] : kinds.items()) {
        const std::string lat = at + "/" + kindName;
        PathTimelineData timeline;
        timeline.constraint = constraint;
        if (kindName == "position") {
          timeline.kind = PathTimelineData::Kind::POSITION;
        } else if (kindName == "spacing") {
          timeline.kind = PathTimelineData::Kind::SPACING;
        } else if (kindName == "mix") {
          timeline.kind = PathTimelineData::Kind::MIX;
        } else {
          leaveOut("path constraint " + kindName + " timeline");
          continue;
        }
        // A mix key has three values, the other two kinds one, held in the first place of `value`.
        // `channels` follows from this and tells `curve` how many numbers to expect.
        const bool mixes = timeline.kind == PathTimelineData::Kind::MIX;
        const bool scaled = timeline.kind == PathTimelineData::Kind::POSITION
                                ? setup.positionMode == PathConstraintData::PositionMode::FIXED
                                : timeline.kind == PathTimelineData::Kind::SPACING && lengthSpacing(setup);
        const std::size_t channels = mixes ? 3 : 1;
        std::vector<RawCurve> curves;
        const bool ok =
            keys(list, lat, channels, curves, [&](const Json& k, const std::string& kat, float time) {
              PathKey key;
              key.time = time;
              if (mixes) {
                if (!pathMixes(k, kat, key.value)) return false;
              } else {
                if (!number(k, "value", kat, 0, key.value[0])) return false;
                if (scaled) key.value[0] *= m_scale;
              }
              timeline.keys.push_back(key);
              animation.duration = std::max(animation.duration, time);
              return true;
            });
        if (!ok || !settleCurves<3>(timeline.keys, curves, 0, channels, lat, animation,
                                    [](const PathKey& k, float* v) {
                                      // Copies all three values also for position and spacing
                                      // keys; only the first `channels` of them are settled.
                                      for (std::size_t c = 0; c < 3; ++c) v[c] = k.value[c];
                                    }))
          return false;
        if (!timeline.keys.empty()) animation.paths.push_back(std::move(timeline));
      }
    }
    return true;
  }

  // Physics constraint keys: {constraint ("": every one whose value is global): {inertia,
  // strength, damping, mass, wind, gravity, mix: keys {value}; reset: keys}}.
  bool physicsTimelines(const Json& timelines, const std::string& where, AnimationData& animation) {
    if (!timelines.is_object()) return fail(where, "expected an object of constraints");
    for (const auto& [name, kinds] : timelines.items()) {
      const std::string at = where + "/" + name;
      // Two cases give -1: an empty name, which is valid, and a name that no constraint has, which
      // is a fault. The next line tells them apart by the name.
      const int constraint = name.empty() ? -1 : findNamed(m_data.physicsConstraints, name);
      if (constraint < 0 && !name.empty()) return fail(at, "no physics constraint \"" + name + "\"");
      if (!kinds.is_object()) return fail(at, "expected an object of timelines");
      for (const auto& [kindName, list] : kinds.items()) {
        const std::string lat = at + "/" + kindName;
        std::vector<RawCurve> curves;
        if (kindName == "reset") {
          // A reset key has nothing but its time, so no curve is read and the key itself is not
          // looked at. The constraint's index is stored with it, -1 included.
          const bool ok = keys(list, lat, 0, curves, [&](const Json&, const std::string&, float time) {
            animation.physicsResets.emplace_back(time, constraint);
            animation.duration = std::max(animation.duration, time);
            return true;
          });
          if (!ok) return false;
          continue;
        }
        // Comparing with a `std::string` compares the text and not the pointers. The distance from
        // the start of the list is the number of the value, the same one that `physicsConstraints`
        // uses.
        const auto* value = std::find(std::begin(PHYSICS_VALUES), std::end(PHYSICS_VALUES), kindName);
        if (value == std::end(PHYSICS_VALUES)) {
          leaveOut("physics constraint " + kindName + " timeline");
          continue;
        }
        PhysicsTimelineData timeline;
        timeline.constraint = constraint;
        timeline.value = static_cast<int>(value - std::begin(PHYSICS_VALUES));
        const bool scaled =
            timeline.value == PhysicsConstraintData::WIND || timeline.value == PhysicsConstraintData::GRAVITY;
        const bool ok = keys(list, lat, 1, curves, [&](const Json& k, const std::string& kat, float time) {
          PhysicsKey key;
          key.time = time;
          if (!number(k, "value", kat, 0, key.value)) return false;
          if (timeline.value == PhysicsConstraintData::MASS && key.value <= 0)
            return fail(kat + "/value", "expected a mass above 0");
          if (scaled) key.value *= m_scale;
          timeline.keys.push_back(key);
          animation.duration = std::max(animation.duration, time);
          return true;
        });
        if (!ok || !settleCurves<1>(timeline.keys, curves, 0, 1, lat, animation,
                                    [](const PhysicsKey& k, float* v) { v[0] = k.value; }))
          return false;
        if (!timeline.keys.empty()) animation.physics.push_back(std::move(timeline));
      }
    }
    // The resets of the constraints were added one list after another, each in order of time by
    // itself; sorting merges them into one run.
    std::sort(animation.physicsResets.begin(), animation.physicsResets.end());
    return true;
  }

  // Reads {name: animation} and sends each part to its method. These use the bones, slots, skins,
  // constraints and events by name, so this section comes last. The JSON library goes through the
  // names in sorted order, which is therefore the order of `animations`.
  bool animations(const Json& root) {
    const auto it = root.find("animations");
    if (it == root.end()) return true;
    if (!it->is_object()) return fail("/animations", "expected an object of animations");
    for (const auto& [name, j] : it->items()) {
      const std::string at = "/animations/" + name;
      if (m_data.animations.size() >= SkeletonData::MAX_ANIMATIONS) return fail(at, "too many animations");
      if (!j.is_object()) return fail(at, "expected an animation (an object)");
      AnimationData animation;
      animation.name = name;
      // The parts may come in any order, as none depends on another; each one raises the duration
      // to its latest key. "ffd" and "draworder" are accepted as other names for "deform" and
      // "drawOrder".
      for (const auto& [key, value] : j.items()) {
        const std::string kat = at + "/" + key;
        bool ok = true;
        if (key == "bones") {
          ok = boneTimelines(value, kat, animation);
        } else if (key == "slots") {
          ok = slotTimelines(value, kat, animation);
        } else if (key == "deform" || key == "ffd") {
          ok = deformTimelines(value, kat, false, animation);
        } else if (key == "attachments") {
          ok = deformTimelines(value, kat, true, animation);
        } else if (key == "drawOrder" || key == "draworder") {
          ok = drawOrderTimeline(value, kat, animation);
        } else if (key == "events") {
          ok = eventTimeline(value, kat, animation);
        } else if (key == "ik") {
          ok = ikTimelines(value, kat, animation);
        } else if (key == "transform") {
          ok = transformTimelines(value, kat, animation);
        } else if (key == "path") {
          ok = pathTimelines(value, kat, animation);
        } else if (key == "physics") {
          ok = physicsTimelines(value, kat, animation);
        } else {
          leaveOut("animation \"" + key + "\"");
        }
        if (!ok) return false;
      }
      m_data.animations.push_back(std::move(animation));
    }
    return true;
  }

 private:
  // The data being filled; lookups go through it as well, so what has been read so far is visible
  // to later sections.
  SkeletonData& m_data;
  float m_scale;
  // These three totals run over the whole file and are not reset between animations: keys read,
  // numbers held for meshes, deformations and sequence frames, and floats sampled for curves.
  std::size_t m_keys = 0;
  std::size_t m_meshValues = 0;
  std::size_t m_curveValues = 0;
  // Features already noted, so that `leaveOut` adds each text to the data once.
  std::set<std::string> m_leftOut;
  // A linked mesh waiting for its parent: the index of the mesh and the name and skin under which
  // the parent is to be found. Made by `attachment`, settled by `linkMeshes`.
  struct PendingLink {
    int attachment = 0;
    std::string parent;
    std::string skin;  // of the parent; "" for the default skin
    std::string at;
    bool followsDeform = true;
  };
  std::vector<PendingLink> m_links;
  // Indices of the linked meshes, by which `linkMeshes` recognises a parent that has no shape of
  // its own.
  std::set<int> m_linked;
};

}  // namespace

// Goes through the list from the front and returns -1 for an unknown name. The cost grows with the
// number of bones, so a caller that needs a bone in each frame does better to keep the index.
int SkeletonData::findBone(const std::string& name) const {
  for (std::size_t i = 0; i < bones.size(); ++i) {
    if (bones[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

// The same search over the slots. The index is also the slot's place in the setup drawing order,
// and the reader uses it for the maps of each skin.
int SkeletonData::findSlot(const std::string& name) const {
  for (std::size_t i = 0; i < slots.size(); ++i) {
    if (slots[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

// Index of a declared event, or -1. Event keys hold this index, not the name.
int SkeletonData::findEvent(const std::string& name) const {
  for (std::size_t i = 0; i < events.size(); ++i) {
    if (events[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

// Returns a pointer into the list of animations, null for an unknown name. It is valid as long as
// the data lives and its list is not changed, so whoever keeps the pointer has to keep the data
// too.
const AnimationData* SkeletonData::findAnimation(const std::string& name) const {
  for (const AnimationData& animation : animations) {
    if (animation.name == name) return &animation;
  }
  return nullptr;
}

// The default skin is not in this list, so "default" gives -1 just as an unknown name does;
// callers have to tell the two apart by the name.
int SkeletonData::findSkin(const std::string& name) const {
  for (std::size_t i = 0; i < skins.size(); ++i) {
    if (skins[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

// Looks in the given skin first and then in the default skin, so a skin has to define only what
// differs. If skin 0 has "hand" for the slot and the default skin "hand" and "arm", then "hand"
// gives skin 0's and "arm" the default's. A skin index out of range means the default skin alone,
// and a slot out of range gives -1.
int SkeletonData::findAttachment(int slot, const std::string& name, int skin) const {
  if (slot < 0 || static_cast<std::size_t>(slot) >= slotAttachments.size()) return -1;
  if (skin >= 0 && static_cast<std::size_t>(skin) < skins.size()) {
    const auto& named = skins[static_cast<std::size_t>(skin)].attachments[static_cast<std::size_t>(slot)];
    const auto found = named.find(name);
    if (found != named.end()) return found->second;
  }
  const auto& names = slotAttachments[static_cast<std::size_t>(slot)];
  const auto it = names.find(name);
  return it == names.end() ? -1 : it->second;
}

// Checks its arguments, reads the JSON and hands the tree to a `Reader`. Null with one log line on
// failure; otherwise the data is complete, and shortfalls are logged as warnings. `sourceName`
// serves the log lines and is kept in the data.
std::shared_ptr<const SkeletonData> SkeletonData::parse(const std::string& text,
                                                        std::shared_ptr<const Atlas> atlas, float scale,
                                                        const std::string& sourceName) {
  // The atlas is needed while reading, as regions and the default sizes of attachments come from
  // it.
  if (atlas == nullptr) {
    logPrint(LogPriority::ERROR, "engine", "SkeletonData.cpp: skeleton \"%s\" has no atlas",
             sourceName.c_str());
    return nullptr;
  }
  // Infinity and NaN need the first test: infinity is above 0, and comparing NaN with 0 gives
  // false.
  if (!std::isfinite(scale) || scale <= 0) {
    logPrint(LogPriority::ERROR, "engine", "SkeletonData.cpp: skeleton \"%s\": scale %g must be above 0",
             sourceName.c_str(), static_cast<double>(scale));
    return nullptr;
  }
  Json json;
  // Only the parsing of the text is expected to throw. The reader tests the type of a value before
  // it converts it and reports faults through its return value.
  try {
    json = Json::parse(text);
  } catch (const Json::exception& e) {
    logPrint(LogPriority::ERROR, "engine", "SkeletonData.cpp: skeleton \"%s\" is not valid JSON: %s",
             sourceName.c_str(), e.what());
    return nullptr;
  }
  auto data = std::make_shared<SkeletonData>();
  data->sourceName = sourceName;
  data->atlas = std::move(atlas);
  Reader reader(*data, scale);
  // The order follows the references: the header gives the version that curves depend on, slots
  // name bones, path constraints name slots, skins name bones and constraints, and animations name
  // all of these and the events. `&&` stops at the first section that fails, so no section runs on
  // incomplete data.
  const bool ok = json.is_object() ? reader.header(json) && reader.bones(json) && reader.slots(json) &&
                                         reader.ikConstraints(json) && reader.transformConstraints(json) &&
                                         reader.pathConstraints(json) && reader.physicsConstraints(json) &&
                                         reader.events(json) && reader.skins(json) && reader.animations(json)
                                   : reader.fail("", "expected an object");
  // The partly filled data is freed on return, as nothing else holds it.
  if (!ok) {
    logPrint(LogPriority::ERROR, "engine", "SkeletonData.cpp: skeleton \"%s\" is malformed at %s",
             sourceName.c_str(), reader.error.c_str());
    return nullptr;
  }
  // Three kinds of shortfall are brought into one list that stays in the data, so they can be
  // looked at after loading and not only in the log.
  for (const std::string& region : reader.missingRegions)
    data->shortfalls.push_back("no region \"" + region + "\" in its atlas");
  for (const std::string& mesh : reader.unlinkedMeshes)
    data->shortfalls.push_back("linked mesh \"" + mesh + "\" has no mesh to follow, drawn as nothing");
  for (const std::string& kind : data->leftOut)
    data->shortfalls.push_back("\"" + kind + "\" is not supported, left out");
  // A warning for each line, as the skeleton can be used all the same; faults that give null are
  // logged as errors.
  for (const std::string& line : data->shortfalls) {
    logPrint(LogPriority::WARN, "engine", "SkeletonData.cpp: skeleton \"%s\": %s", sourceName.c_str(),
             line.c_str());
  }
  return data;
}

}  // namespace engine
