/*
 * Turns the text of a JSON layout into a checked description of a node tree and its timeline.
 * Loading finds and reads the file, then hands the text to parse, which lets a reader walk the
 * JSON tree and fill the description field by field. Each reading step returns false on a fault,
 * and that result travels straight up to parse, which logs one line and returns null. A caller
 * therefore gets a complete document or none. Keys that no step asks for are ignored.
 */
#include "engine/ui/LayoutDocument.hpp"

#include <climits>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/base/Log.hpp"
#include "engine/platform/FileUtils.hpp"

namespace engine {

namespace {

using Json = nlohmann::json;

// Reads the JSON tree into the description, checking every value it uses. The first fault ends
// the read; `error` then says where (a JSON pointer) and what.
class Reader {
 public:
  // Empty until the first fault; parse prints it after the layout's name.
  std::string error;

  // Keeps only the first message, which comes from the innermost step and so has the most exact
  // place; callers may call it again on the way out. It returns false so that a check can end with
  // a single return statement. An empty place stands for the whole document and is shown as "/".
  bool fail(const std::string& where, const std::string& what) {
    if (error.empty()) error = (where.empty() ? std::string("/") : where) + ": " + what;
    return false;
  }

  // Infinity and NaN must be refused here: a NaN compares false with everything and would pass the
  // range test in number.
  static bool finite(const Json& j) { return j.is_number() && std::isfinite(j.get<double>()); }

  bool number(const Json& j, const std::string& where, float& out) {
    if (!finite(j)) return fail(where, "expected a number");
    const double v = j.get<double>();
    // The limit itself is allowed. It lies far inside the range of a float, so the conversion
    // below cannot overflow, though it may round.
    if (std::fabs(v) > 1e9) return fail(where, "number out of range");
    out = static_cast<float>(v);
    return true;
  }

  bool integer(const Json& j, const std::string& where, long long low, long long high, long long& out) {
    // The JSON library stores 3.0 as a floating-point number, so it is refused here although its
    // value is whole.
    if (!j.is_number_integer()) return fail(where, "expected a whole number");
    // The library parses non-negative whole numbers as unsigned. They are compared before the
    // conversion, since 18446744073709551615 would not fit a signed value. The upper bound must
    // not be negative, or its cast would turn it into a huge limit.
    if (j.is_number_unsigned()) {
      const auto u = j.get<unsigned long long>();
      if (u > static_cast<unsigned long long>(high)) return fail(where, "whole number out of range");
      out = static_cast<long long>(u);
    } else {
      out = j.get<long long>();
    }
    if (out < low || out > high) return fail(where, "whole number out of range");
    return true;
  }

  bool integer(const Json& j, const std::string& where, int low, int high, int& out) {
    long long v = 0;
    // The casts choose the overload above; with plain int bounds and a long long result no
    // overload would match. The checked value lies between two ints, so narrowing it loses
    // nothing.
    if (!integer(j, where, static_cast<long long>(low), static_cast<long long>(high), v)) return false;
    out = static_cast<int>(v);
    return true;
  }

  bool byte(const Json& j, const std::string& where, uint8_t& out) {
    int v = 0;
    if (!integer(j, where, 0, 255, v)) return false;
    out = static_cast<uint8_t>(v);
    return true;
  }

  bool boolean(const Json& j, const std::string& where, bool& out) {
    if (!j.is_boolean()) return fail(where, "expected true or false");
    out = j.get<bool>();
    return true;
  }

  bool string(const Json& j, const std::string& where, std::string& out) {
    if (!j.is_string()) return fail(where, "expected a string");
    out = j.get<std::string>();
    return true;
  }

  bool pair(const Json& j, const std::string& where, Vec2& out) {
    if (!j.is_array() || j.size() != 2) return fail(where, "expected two numbers");
    // The first element may already be stored when the second one fails, so a caller must not use
    // the result after false.
    return number(j[0], where + "/0", out.x) && number(j[1], where + "/1", out.y);
  }

  bool size(const Json& j, const std::string& where, Size& out) {
    Vec2 v;
    if (!pair(j, where, v)) return false;
    // Zero is allowed on either side. The result is written only after this check, so a refused
    // size leaves it untouched.
    if (v.x < 0 || v.y < 0) return fail(where, "a size may not be negative");
    out = Size(v.x, v.y);
    return true;
  }

  bool color3(const Json& j, const std::string& where, Color3B& out) {
    if (!j.is_array() || j.size() != 3) return fail(where, "expected three whole numbers 0-255");
    return byte(j[0], where + "/0", out.r) && byte(j[1], where + "/1", out.g) &&
           byte(j[2], where + "/2", out.b);
  }

  bool color4(const Json& j, const std::string& where, Color4B& out) {
    if (!j.is_array() || (j.size() != 3 && j.size() != 4))
      return fail(where, "expected three or four whole numbers 0-255");
    // Three channels mean an opaque colour; a fourth, when present, replaces this alpha.
    out.a = 255;
    return byte(j[0], where + "/0", out.r) && byte(j[1], where + "/1", out.g) &&
           byte(j[2], where + "/2", out.b) && (j.size() == 3 || byte(j[3], where + "/3", out.a));
  }

  bool image(const Json& j, const std::string& where, LayoutImage& out) {
    if (!j.is_object()) return fail(where, "expected {\"frame\": name} or {\"file\": name}");
    const bool frame = j.contains("frame");
    const bool file = j.contains("file");
    // Equal flags mean that both keys are there or neither is; either way the source would be
    // undecided.
    if (frame == file) return fail(where, "expected exactly one of \"frame\" and \"file\"");
    out.source = frame ? ImageSource::SPRITE_FRAME : ImageSource::FILE;
    return string(j[frame ? "frame" : "file"], where + (frame ? "/frame" : "/file"), out.name);
  }

  // Calls `read(value, where)` when the object has the key.
  template <class F>
  bool optional(const Json& object, const char* key, const std::string& where, F&& read) {
    // An absent key counts as success and leaves the field at its default. A key whose value is
    // null is present, so it goes to the reading function and fails its type check.
    const auto it = object.find(key);
    if (it == object.end()) return true;
    return read(*it, where + "/" + key);
  }

  bool node(const Json& j, const std::string& where, int depth, std::size_t& count, LayoutNodeDesc& out);
  bool nodeFields(const Json& j, const std::string& where, LayoutNodeDesc& out);
  bool widgetFields(const Json& j, const std::string& where, LayoutNodeDesc& out);
  bool timeline(const Json& j, const std::string& where, TimelineData& out);
  bool track(const Json& j, const std::string& where, TimelineTrack& out);
};

// Names match exactly, including case. An unknown name leaves the type unchanged and returns
// false, so the caller can report the place.
bool typeFromName(const std::string& name, LayoutNodeDesc::Type& type) {
  static const std::pair<const char*, LayoutNodeDesc::Type> kTypes[] = {
      {"node", LayoutNodeDesc::Type::NODE},
      {"sprite", LayoutNodeDesc::Type::SPRITE},
      {"panel", LayoutNodeDesc::Type::PANEL},
      {"button", LayoutNodeDesc::Type::BUTTON},
      {"text", LayoutNodeDesc::Type::TEXT},
      {"image", LayoutNodeDesc::Type::IMAGE_VIEW},
      {"scrollview", LayoutNodeDesc::Type::SCROLL_VIEW},
  };
  for (const auto& [key, value] : kTypes) {
    if (name == key) {
      type = value;
      return true;
    }
  }
  return false;
}

// Reads one node and then its children by recursion. The depth counts levels below the root, which
// is 0, while the count is one number shared by the whole tree.
bool Reader::node(const Json& j, const std::string& where, int depth, std::size_t& count,
                  LayoutNodeDesc& out) {
  if (!j.is_object()) return fail(where, "expected a node (an object)");
  // Checked before the children are visited, so it bounds the recursion and with it the stack. A
  // node at exactly MAX_DEPTH still passes.
  if (depth > LayoutDocument::MAX_DEPTH) return fail(where, "nodes nested too deeply");
  // The node is counted before the comparison, so a tree of exactly MAX_NODES nodes is accepted.
  if (++count > LayoutDocument::MAX_NODES) return fail(where, "too many nodes");
  std::string type = "node";
  if (!optional(j, "type", where, [&](const Json& v, const std::string& w) { return string(v, w, type); }))
    return false;
  if (!typeFromName(type, out.type)) return fail(where + "/type", "unknown node type \"" + type + "\"");
  // The order matters: the type must be set first because widgetFields switches on it, and
  // nodeFields must run first because the limit on text areas looks at the size it stores.
  if (!nodeFields(j, where, out) || !widgetFields(j, where, out)) return false;
  const auto children = j.find("children");
  if (children == j.end()) return true;
  if (!children->is_array()) return fail(where + "/children", "expected a list of nodes");
  // The list gets its full size before the loop, so the child each recursive call fills does not
  // move while it is being read.
  out.children.resize(children->size());
  for (std::size_t i = 0; i < children->size(); ++i) {
    // The place grows with each level, for example "/root/children/2/children/0" for the first
    // child of the root's third child.
    if (!node((*children)[i], where + "/children/" + std::to_string(i), depth + 1, count, out.children[i])) {
      return false;
    }
  }
  return true;
}

bool Reader::nodeFields(const Json& j, const std::string& where, LayoutNodeDesc& out) {
  // Makes a reading function for an optional pair. The field is set only after both numbers pass,
  // so it has a value exactly when the key was given and is good.
  auto vec = [&](std::optional<Vec2>& target) {
    return [&](const Json& v, const std::string& w) {
      Vec2 p;
      if (!pair(v, w, p)) return false;
      target = p;
      return true;
    };
  };
  // One chain of &&, so reading stops at the first fault, and the order here decides which of
  // several faults is reported. Keys that are left out keep the defaults of the description.
  return optional(j, "name", where,
                  [&](const Json& v, const std::string& w) { return string(v, w, out.name); }) &&
         optional(
             j, "tag", where,
             [&](const Json& v, const std::string& w) { return integer(v, w, INT_MIN, INT_MAX, out.tag); }) &&
         optional(j, "position", where,
                  [&](const Json& v, const std::string& w) { return pair(v, w, out.position); }) &&
         optional(j, "percentPosition", where, vec(out.percentPosition)) &&
         optional(j, "anchor", where, vec(out.anchor)) &&
         optional(j, "size", where,
                  [&](const Json& v, const std::string& w) {
                    Size s;
                    if (!size(v, w, s)) return false;
                    out.size = s;
                    return true;
                  }) &&
         optional(j, "percentSize", where, vec(out.percentSize)) &&
         optional(j, "scale", where,
                  [&](const Json& v, const std::string& w) {
                    // A single number scales both axes: 2 gives (2, 2), while [2, 0.5] sets them
                    // separately.
                    if (v.is_number()) {
                      if (!number(v, w, out.scaleX)) return false;
                      out.scaleY = out.scaleX;
                      return true;
                    }
                    Vec2 s;
                    if (!pair(v, w, s)) return fail(w, "expected a number or two numbers");
                    out.scaleX = s.x;
                    out.scaleY = s.y;
                    return true;
                  }) &&
         optional(j, "rotation", where,
                  [&](const Json& v, const std::string& w) { return number(v, w, out.rotation); }) &&
         optional(
             j, "z", where,
             [&](const Json& v, const std::string& w) { return integer(v, w, INT_MIN, INT_MAX, out.z); }) &&
         optional(j, "visible", where,
                  [&](const Json& v, const std::string& w) { return boolean(v, w, out.visible); }) &&
         optional(j, "opacity", where,
                  [&](const Json& v, const std::string& w) { return byte(v, w, out.opacity); }) &&
         optional(j, "color", where,
                  [&](const Json& v, const std::string& w) { return color3(v, w, out.color); }) &&
         optional(j, "touchEnabled", where,
                  [&](const Json& v, const std::string& w) {
                    bool b = false;
                    if (!boolean(v, w, b)) return false;
                    out.touchEnabled = b;
                    return true;
                  }) &&
         optional(j, "enabled", where,
                  [&](const Json& v, const std::string& w) { return boolean(v, w, out.enabled); });
}

// Reads the keys that belong to the node's type. A key of another type, such as "title" on a
// sprite, is neither read nor checked.
bool Reader::widgetFields(const Json& j, const std::string& where, LayoutNodeDesc& out) {
  using Type = LayoutNodeDesc::Type;
  auto text = [&](std::string& target) {
    return [&](const Json& v, const std::string& w) { return string(v, w, target); };
  };
  auto fontSize = [&](float& target) {
    return [&](const Json& v, const std::string& w) {
      // The number is stored before its limits are tested. A size out of range can stay in the
      // field, but the false result makes parse discard the whole document.
      if (!number(v, w, target)) return false;
      if (target <= 0 || target > LayoutDocument::MAX_FONT_SIZE) {
        return fail(w, "a font size must be above 0 and at most " +
                           std::to_string(static_cast<int>(LayoutDocument::MAX_FONT_SIZE)));
      }
      return true;
    };
  };
  auto picture = [&](LayoutImage& target) {
    return [&](const Json& v, const std::string& w) { return image(v, w, target); };
  };
  switch (out.type) {
    case Type::PANEL:
    case Type::SCROLL_VIEW:
      // The || of negated reads stops at the first failure, just as the && chains do. Panels and
      // scroll views share these three keys.
      if (!optional(j, "backgroundColor", where,
                    [&](const Json& v, const std::string& w) {
                      Color3B c;
                      if (!color3(v, w, c)) return false;
                      out.backgroundColor = c;
                      return true;
                    }) ||
          !optional(j, "backgroundOpacity", where,
                    [&](const Json& v, const std::string& w) { return byte(v, w, out.backgroundOpacity); }) ||
          !optional(j, "clipping", where, [&](const Json& v, const std::string& w) {
            bool b = false;
            if (!boolean(v, w, b)) return false;
            out.clipping = b;
            return true;
          })) {
        return false;
      }
      // A panel is finished here; a scroll view goes on to its direction, inner size and scroll
      // bar.
      if (out.type == Type::PANEL) return true;
      return optional(j, "direction", where,
                      [&](const Json& v, const std::string& w) {
                        std::string d;
                        if (!string(v, w, d)) return false;
                        if (d == "vertical") {
                          out.direction = ScrollView::Direction::VERTICAL;
                        } else if (d == "horizontal") {
                          out.direction = ScrollView::Direction::HORIZONTAL;
                        } else if (d == "both") {
                          out.direction = ScrollView::Direction::BOTH;
                        } else if (d == "none") {
                          out.direction = ScrollView::Direction::NONE;
                        } else {
                          return fail(w, "unknown direction \"" + d + "\"");
                        }
                        return true;
                      }) &&
             optional(j, "innerSize", where,
                      [&](const Json& v, const std::string& w) {
                        Size s;
                        if (!size(v, w, s)) return false;
                        out.innerSize = s;
                        return true;
                      }) &&
             optional(j, "scrollBar", where,
                      [&](const Json& v, const std::string& w) { return boolean(v, w, out.scrollBar); });
    case Type::BUTTON:
      return optional(j, "normal", where, picture(out.normal)) &&
             optional(j, "pressed", where, picture(out.pressed)) &&
             optional(j, "disabled", where, picture(out.disabled)) &&
             optional(j, "title", where, text(out.title)) &&
             optional(j, "titleFont", where, text(out.titleFont)) &&
             optional(j, "titleFontSize", where, fontSize(out.titleFontSize)) &&
             optional(j, "titleColor", where,
                      [&](const Json& v, const std::string& w) { return color3(v, w, out.titleColor); });
    case Type::TEXT:
      // The size was already read by nodeFields, so only its upper limit is tested here. A side of
      // exactly MAX_TEXT_AREA passes, and a text without a size skips the test.
      if (out.size && (out.size->width > LayoutDocument::MAX_TEXT_AREA ||
                       out.size->height > LayoutDocument::MAX_TEXT_AREA)) {
        return fail(where + "/size", "a text area may be at most " +
                                         std::to_string(static_cast<int>(LayoutDocument::MAX_TEXT_AREA)) +
                                         " on a side");
      }
      return optional(j, "text", where, text(out.text)) && optional(j, "font", where, text(out.font)) &&
             optional(j, "fontSize", where, fontSize(out.fontSize)) &&
             optional(j, "textColor", where,
                      [&](const Json& v, const std::string& w) { return color4(v, w, out.textColor); }) &&
             optional(j, "hAlign", where,
                      [&](const Json& v, const std::string& w) {
                        std::string a;
                        if (!string(v, w, a)) return false;
                        if (a == "left") {
                          out.hAlign = TextHAlignment::LEFT;
                        } else if (a == "center") {
                          out.hAlign = TextHAlignment::CENTER;
                        } else if (a == "right") {
                          out.hAlign = TextHAlignment::RIGHT;
                        } else {
                          return fail(w, "unknown alignment \"" + a + "\"");
                        }
                        return true;
                      }) &&
             optional(j, "vAlign", where, [&](const Json& v, const std::string& w) {
               std::string a;
               if (!string(v, w, a)) return false;
               if (a == "top") {
                 out.vAlign = TextVAlignment::TOP;
               } else if (a == "center") {
                 out.vAlign = TextVAlignment::CENTER;
               } else if (a == "bottom") {
                 out.vAlign = TextVAlignment::BOTTOM;
               } else {
                 return fail(w, "unknown alignment \"" + a + "\"");
               }
               return true;
             });
    case Type::IMAGE_VIEW:
    case Type::SPRITE:
      return optional(j, "image", where, picture(out.image));
    case Type::NODE:
      return true;
  }
  // Each type that typeFromName can give returns inside the switch; this return covers the end of
  // the function.
  return true;
}

// Works like typeFromName: an exact match, and no change to the property when the name is unknown.
bool propertyFromName(const std::string& name, TimelineProperty& property) {
  static const std::pair<const char*, TimelineProperty> kProperties[] = {
      {"position", TimelineProperty::POSITION}, {"scale", TimelineProperty::SCALE},
      {"rotation", TimelineProperty::ROTATION}, {"opacity", TimelineProperty::OPACITY},
      {"visible", TimelineProperty::VISIBLE},
  };
  for (const auto& [key, value] : kProperties) {
    if (name == key) {
      property = value;
      return true;
    }
  }
  return false;
}

// Reads one track: an optional node name, the property it animates and its keyframes. The property
// comes first because it decides what form each keyframe's value must have.
bool Reader::track(const Json& j, const std::string& where, TimelineTrack& out) {
  if (!j.is_object()) return fail(where, "expected a track (an object)");
  std::string property;
  if (!optional(j, "node", where,
                [&](const Json& v, const std::string& w) { return string(v, w, out.node); })) {
    return false;
  }
  if (!j.contains("property")) return fail(where, "a track needs a \"property\"");
  if (!string(j["property"], where + "/property", property)) return false;
  if (!propertyFromName(property, out.property)) {
    return fail(where + "/property", "unknown property \"" + property + "\"");
  }
  const auto keyframes = j.find("keyframes");
  // The list itself is required, but it may be empty; timeline allows for a track without
  // keyframes.
  if (keyframes == j.end() || !keyframes->is_array())
    return fail(where + "/keyframes", "expected a list of keyframes");
  out.keyframes.resize(keyframes->size());
  for (std::size_t i = 0; i < keyframes->size(); ++i) {
    const Json& k = (*keyframes)[i];
    const std::string at = where + "/keyframes/" + std::to_string(i);
    TimelineKeyframe& key = out.keyframes[i];
    if (!k.is_object() || !k.contains("frame") || !k.contains("value")) {
      return fail(at, "expected {\"frame\": n, \"value\": v}");
    }
    if (!integer(k["frame"], at + "/frame", 0, LayoutDocument::MAX_FRAME, key.frame)) return false;
    // Frames must rise strictly: 0, 10, 10 fails at the third keyframe. This makes the last
    // keyframe the latest one, which timeline relies on for the duration.
    if (i > 0 && key.frame <= out.keyframes[i - 1].frame) return fail(at + "/frame", "frames must increase");
    const Json& v = k["value"];
    const std::string vw = at + "/value";
    // Every kind of value goes into the same two-number field. Position and scale use both parts;
    // rotation, opacity and visibility fill only x and leave y at its default.
    switch (out.property) {
      case TimelineProperty::POSITION:
        if (!pair(v, vw, key.value)) return false;
        break;
      case TimelineProperty::SCALE:
        if (v.is_number()) {
          if (!number(v, vw, key.value.x)) return false;
          key.value.y = key.value.x;
        } else if (!pair(v, vw, key.value)) {
          return fail(vw, "expected a number or two numbers");
        }
        break;
      case TimelineProperty::ROTATION:
        if (!number(v, vw, key.value.x)) return false;
        break;
      case TimelineProperty::OPACITY: {
        uint8_t o = 0;
        if (!byte(v, vw, o)) return false;
        // Opacity stays on the scale 0 to 255; a float holds each of these values exactly.
        key.value.x = o;
        break;
      }
      case TimelineProperty::VISIBLE: {
        bool b = false;
        if (!boolean(v, vw, b)) return false;
        // A boolean becomes 1 or 0, so a visibility track has the same keyframe type as the
        // others.
        key.value.x = b ? 1.0f : 0.0f;
        break;
      }
    }
  }
  return true;
}

bool Reader::timeline(const Json& j, const std::string& where, TimelineData& out) {
  if (!j.is_object()) return fail(where, "expected a timeline (an object)");
  const auto tracks = j.find("tracks");
  // A timeline without tracks is valid; its duration is then 0 unless the file gives one.
  if (tracks != j.end()) {
    if (!tracks->is_array()) return fail(where + "/tracks", "expected a list of tracks");
    out.tracks.resize(tracks->size());
    for (std::size_t i = 0; i < tracks->size(); ++i) {
      if (!track((*tracks)[i], where + "/tracks/" + std::to_string(i), out.tracks[i])) return false;
    }
  }
  int last = 0;
  for (const TimelineTrack& t : out.tracks) {
    // Looking at the last keyframe is enough because track has made sure that frames increase.
    // Tracks ending at frames 30 and 45 give 45.
    if (!t.keyframes.empty()) last = std::max(last, t.keyframes.back().frame);
  }
  // Set before the optional read, so a "duration" in the file replaces it. The given value may be
  // shorter or longer than the last keyframe.
  out.duration = last;
  return optional(j, "duration", where, [&](const Json& v, const std::string& w) {
    return integer(v, w, 0, LayoutDocument::MAX_FRAME, out.duration);
  });
}

}  // namespace

std::shared_ptr<const LayoutDocument> LayoutDocument::parse(const std::string& text,
                                                            const std::string& sourceName) {
  Json json;
  try {
    // Only the parsing needs the try block: the reader tests the type, key or length before each
    // access, so its reads do not throw JSON exceptions.
    json = Json::parse(text);
  } catch (const Json::exception& e) {
    logPrint(LogPriority::ERROR, "engine", "LayoutDocument.cpp: layout \"%s\" is not valid JSON: %s",
             sourceName.c_str(), e.what());
    return nullptr;
  }
  Reader reader;
  // The document is filled through this pointer and handed out as a pointer to const, so users can
  // share it but not change it.
  auto document = std::make_shared<LayoutDocument>();
  document->sourceName = sourceName;
  auto timeline = std::make_shared<TimelineData>();
  std::size_t count = 0;
  bool ok = true;
  if (!json.is_object()) {
    ok = reader.fail("", "expected an object with a \"root\" node");
  } else {
    // The version is read before the nodes, so a layout with another version is reported as
    // unsupported and not by some fault further in. The full int range is accepted first, which
    // lets 2 give "unsupported version 2". A layout without a version passes.
    ok = reader.optional(json, "version", "", [&](const Json& v, const std::string& w) {
      int version = 0;
      if (!reader.integer(v, w, INT_MIN, INT_MAX, version)) return false;
      return version == 1 || reader.fail(w, "unsupported version " + std::to_string(version));
    });
    // This test must come before the access below: the JSON object is not const, so asking for a
    // missing key with [] would add a null value under it.
    if (ok && !json.contains("root")) ok = reader.fail("", "no \"root\" node");
    if (ok) ok = reader.node(json["root"], "/root", 0, count, document->root);
    if (ok) {
      // The empty place makes the pointer start at "/timeline".
      ok = reader.optional(json, "timeline", "", [&](const Json& v, const std::string& w) {
        return reader.timeline(v, w, *timeline);
      });
    }
  }
  // The document may be half filled at this point. Returning null drops it, so no caller sees the
  // fields read before the fault.
  if (!ok) {
    logPrint(LogPriority::ERROR, "engine", "LayoutDocument.cpp: layout \"%s\" is malformed at %s",
             sourceName.c_str(), reader.error.c_str());
    return nullptr;
  }
  // The pointer is set even when the layout has no "timeline" key; it then refers to a timeline
  // without tracks.
  document->timeline = std::move(timeline);
  return document;
}

// Failures here give null and one log line, as in parse, with different words for a file that is
// not found, too large or unreadable.
std::shared_ptr<const LayoutDocument> LayoutDocument::load(const std::string& filename) {
  FileUtils* files = FileUtils::getInstance();
  const std::string path = files->fullPathForFilename(filename);
  if (path.empty()) {
    logPrint(LogPriority::ERROR, "engine", "LayoutDocument.cpp: layout \"%s\" not found", filename.c_str());
    return nullptr;
  }
  std::string text;
  switch (files->getStringFromFile(path, MAX_FILE_SIZE, text)) {
    case FileUtils::ReadStatus::READ:
      // Parse gets the name as the caller gave it, not the resolved path, so log lines and the
      // document's source name show that form.
      return parse(text, filename);
    case FileUtils::ReadStatus::TOO_LARGE:
      logPrint(LogPriority::ERROR, "engine",
               "LayoutDocument.cpp: layout \"%s\" is too large (over %zu bytes)", filename.c_str(),
               MAX_FILE_SIZE);
      return nullptr;
    // The path was resolved above, yet the read can still fail; both cases leave the switch and
    // share the message below.
    case FileUtils::ReadStatus::MISSING:
    case FileUtils::ReadStatus::UNREADABLE:
      break;
  }
  logPrint(LogPriority::ERROR, "engine", "LayoutDocument.cpp: layout \"%s\" cannot be read",
           filename.c_str());
  return nullptr;
}

}  // namespace engine
