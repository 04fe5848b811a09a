/*
 * Plays skeletal animations on a scene node and draws the result as textured quads and triangles.
 * Parsed skeleton data is shared through a process-wide cache, while a node keeps its own pose,
 * playing entry, queue and page textures. Initialization works out texture coordinates per
 * attachment, so drawing only transforms corners and picks coordinates by attachment index. The
 * update step advances time, switches to queued entries, gathers events, poses the skeleton and
 * only then calls the listener. Drawing walks the slots in draw order, batching quads until
 * texture, blend or clipping forces a flush.
 */
#include "engine/skeleton/SkeletonAnimation.hpp"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/base/Log.hpp"
#include "engine/graphics/Image.hpp"
#include "engine/graphics/Texture2D.hpp"
#include "engine/graphics/TextureCache.hpp"
#include "engine/platform/FileUtils.hpp"

namespace engine {

namespace {

// The map is a function-local static, so it is built on first use and does not depend on the
// initialization order of other globals.
std::unordered_map<std::string, std::shared_ptr<const SkeletonData>>& dataCache() {
  static std::unordered_map<std::string, std::shared_ptr<const SkeletonData>> cache;
  return cache;
}

// Returns the cached data or parses and caches it. Failures are not cached, so a later call with
// the same names tries again from the start.
std::shared_ptr<const SkeletonData> loadData(const std::string& jsonFile, const std::string& atlasFile,
                                             float scale) {
  FileUtils* files = FileUtils::getInstance();
  const std::string jsonPath = files->fullPathForFilename(jsonFile);
  if (jsonPath.empty()) {
    logPrint(LogPriority::ERROR, "engine", "SkeletonAnimation.cpp: skeleton \"%s\" not found",
             jsonFile.c_str());
    return nullptr;
  }
  const std::string atlasPath = files->fullPathForFilename(atlasFile);
  if (atlasPath.empty()) {
    logPrint(LogPriority::ERROR, "engine", "SkeletonAnimation.cpp: atlas \"%s\" of skeleton \"%s\" not found",
             atlasFile.c_str(), jsonFile.c_str());
    return nullptr;
  }
  // The key uses resolved paths, so two names that lead to the same file share one entry. Scale is
  // part of it because it is handed to the parser: one skeleton at scales 1 and 0.5 gives two
  // entries.
  const std::string key = jsonPath + '\n' + atlasPath + '\n' + std::to_string(scale);
  auto& cache = dataCache();
  const auto it = cache.find(key);
  // A hit returns before the atlas or the skeleton text is read.
  if (it != cache.end()) return it->second;
  std::shared_ptr<const Atlas> atlas = Atlas::load(atlasFile);
  if (atlas == nullptr) return nullptr;
  std::string text;
  const FileUtils::ReadStatus read = files->getStringFromFile(jsonPath, SkeletonData::MAX_FILE_SIZE, text);
  if (read == FileUtils::ReadStatus::TOO_LARGE) {
    logPrint(LogPriority::ERROR, "engine",
             "SkeletonAnimation.cpp: skeleton \"%s\" is too large (over %zu bytes)", jsonFile.c_str(),
             SkeletonData::MAX_FILE_SIZE);
    return nullptr;
  }
  if (read != FileUtils::ReadStatus::READ) {
    logPrint(LogPriority::ERROR, "engine", "SkeletonAnimation.cpp: skeleton \"%s\" cannot be read",
             jsonFile.c_str());
    return nullptr;
  }
  std::shared_ptr<const SkeletonData> data = SkeletonData::parse(text, atlas, scale, jsonFile);
  if (data != nullptr) cache.emplace(key, data);
  return data;
}

// Texture coordinates of the region's upright corners (bl, br, tr, tl). A rotated region lies on
// its page turned a quarter turn counter-clockwise, as the editor packs it: its top edge runs up
// the packed area's left side, so the upright top-left corner is the packed bottom-left.
void regionCorners(const AtlasRegion& r, int pageWidth, int pageHeight, Vec2* uv) {
  // Coordinates are fractions of the page, with v growing downward. On a 100×100 page, an area
  // packed at (10, 20) with size 30×40 gives left 0.1, right 0.4, top 0.2 and bottom 0.6. Upright,
  // bl is (0.1, 0.6); rotated, bl is (0.4, 0.6) and tl is (0.1, 0.6).
  const float w = static_cast<float>(pageWidth);
  const float h = static_cast<float>(pageHeight);
  const float left = static_cast<float>(r.x) / w;
  const float right = static_cast<float>(r.x + r.packedWidth()) / w;
  const float top = static_cast<float>(r.y) / h;
  const float bottom = static_cast<float>(r.y + r.packedHeight()) / h;
  if (r.rotated) {
    uv[0] = Vec2(right, bottom);
    uv[1] = Vec2(right, top);
    uv[2] = Vec2(left, top);
    uv[3] = Vec2(left, bottom);
  } else {
    uv[0] = Vec2(left, bottom);
    uv[1] = Vec2(right, bottom);
    uv[2] = Vec2(right, top);
    uv[3] = Vec2(left, top);
  }
}

// Clamping comes first so that the cast cannot wrap: 1.2 becomes 255 rather than 306 cut to a
// byte. Halves round up, so 0.5 gives 127.5 and then 128.
uint8_t toByte(float v) {
  return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

SkeletonAnimation* SkeletonAnimation::createWithJsonFile(const std::string& skeletonJsonFile,
                                                         const std::string& atlasFile, float scale) {
  return createObjectWith<SkeletonAnimation>(
      [&](SkeletonAnimation& node) { return node.initWithJsonFile(skeletonJsonFile, atlasFile, scale); });
}

SkeletonAnimation* SkeletonAnimation::createWithData(std::shared_ptr<const SkeletonData> data) {
  return createObjectWith<SkeletonAnimation>(
      [&](SkeletonAnimation& node) { return node.initWithData(std::move(data)); });
}

// Only the cache's references go. Nodes already created hold their own shared pointer to the data
// and keep working; the next load parses the files again.
void SkeletonAnimation::purgeDataCache() {
  dataCache().clear();
}

SkeletonAnimation::SkeletonAnimation() = default;

// Balances the retains taken in initWithData and derivedPage. Entries are null for pages that
// failed to load and for copies that were not needed.
SkeletonAnimation::~SkeletonAnimation() {
  for (Texture2D* texture : m_pageTextures) {
    if (texture != nullptr) texture->release();
  }
  for (const std::vector<Texture2D*>* made : {&m_darkTextures, &m_premultipliedTextures}) {
    for (Texture2D* texture : *made) {
      if (texture != nullptr) texture->release();
    }
  }
}

bool SkeletonAnimation::initWithJsonFile(const std::string& skeletonJsonFile, const std::string& atlasFile,
                                         float scale) {
  // The finite test is needed beside the comparison, because NaN <= 0 is false and would otherwise
  // pass.
  if (!std::isfinite(scale) || scale <= 0) {
    logPrint(LogPriority::ERROR, "engine", "SkeletonAnimation.cpp: skeleton \"%s\": scale %g must be above 0",
             skeletonJsonFile.c_str(), static_cast<double>(scale));
    return false;
  }
  return initWithData(loadData(skeletonJsonFile, atlasFile, scale));
}

// Fails only on null data or when the base node fails. A page that cannot be loaded leaves a null
// texture, and the attachments on it are marked as not drawable while the rest of the skeleton
// still shows.
bool SkeletonAnimation::initWithData(std::shared_ptr<const SkeletonData> data) {
  if (data == nullptr || !Node::init()) return false;
  m_data = std::move(data);
  m_skeleton = std::make_unique<Skeleton>(m_data);

  const Atlas& atlas = *m_data->atlas;
  // One entry per atlas page, in atlas order, so a region's page number indexes this list
  // directly. It must be filled before textureCoords is called below, which reads the texture
  // sizes from it.
  m_pageTextures.assign(atlas.pages.size(), nullptr);
  for (std::size_t i = 0; i < atlas.pages.size(); ++i) {
    Texture2D* texture = TextureCache::getInstance()->addImage(atlas.pages[i].path);
    if (texture == nullptr) {
      logPrint(LogPriority::ERROR, "engine",
               "SkeletonAnimation.cpp: skeleton \"%s\": atlas page \"%s\" could not be loaded",
               m_data->sourceName.c_str(), atlas.pages[i].path.c_str());
      continue;
    }
    texture->retain();
    m_pageTextures[i] = texture;
  }

  const std::size_t count = m_data->attachments.size();
  // Both lists are indexed by the attachment's position in the data. A region uses four
  // coordinates from index * 4, so attachment 3 owns entries 12 to 15; meshes vary in length and
  // get their own lists.
  m_texCoords.assign(count * 4, Vec2());
  m_drawable.assign(count, false);
  std::vector<Vec2> coords;
  for (std::size_t i = 0; i < count; ++i) {
    const AttachmentData& a = m_data->attachments[i];
    if (a.kind == AttachmentData::Kind::CLIPPING || a.kind == AttachmentData::Kind::PATH)
      continue;  // draw nothing
    // Skipping here leaves the drawable flag false, and drawnAttachment then keeps the attachment
    // out of both drawing and bounds.
    if (!textureCoords(a, a.region, coords)) continue;
    m_drawable[i] = true;
    if (a.kind == AttachmentData::Kind::MESH) {
      // Sized only once a mesh turns up, so a skeleton without meshes spends nothing on it.
      // Repeating the resize with the same count changes nothing.
      m_meshTexCoords.resize(count);
      m_meshTexCoords[i] = coords;
    } else {
      std::copy(coords.begin(), coords.end(), &m_texCoords[i * 4]);
    }
    if (a.frames.empty()) continue;
    // Each frame of a sequence on its page; one that cannot be drawn shows the setup frame.
    m_frames.resize(count);
    Frames& frames = m_frames[i];
    // Frames lie one after another in a single list, and frame f starts at f * stride. The stride
    // is 4 for a region and the number of mesh corners for a mesh.
    frames.stride = coords.size();
    const std::vector<Vec2> setup = coords;
    for (const AtlasRegion& frame : a.frames) {
      // The size must match the setup frame's, since a frame of another length would shift the
      // start of those after it. The fallback takes coordinates and page together, because
      // coordinates only fit the page they were computed for.
      const bool own = textureCoords(a, frame, coords) && coords.size() == setup.size();
      frames.coords.insert(frames.coords.end(), own ? coords.begin() : setup.begin(),
                           own ? coords.end() : setup.end());
      frames.pages.push_back(own ? frame.page : a.region.page);
    }
  }
  return true;
}

// Fills the output with four corners for a region, or one coordinate per mesh corner. Returns
// false when the page has no usable texture or the region does not fit on it.
bool SkeletonAnimation::textureCoords(const AttachmentData& a, const AtlasRegion& r,
                                      std::vector<Vec2>& out) const {
  out.clear();
  Texture2D* texture = m_pageTextures[static_cast<std::size_t>(r.page)];
  if (texture == nullptr || texture->getPixelsWide() <= 0 || texture->getPixelsHigh() <= 0) return false;
  // The check uses the loaded texture's real size, which is also what the coordinates are divided
  // by. An area at x 90 and 20 wide is refused on a page 100 wide.
  if (r.x + r.packedWidth() > texture->getPixelsWide() || r.y + r.packedHeight() > texture->getPixelsHigh()) {
    logPrint(LogPriority::ERROR, "engine",
             "SkeletonAnimation.cpp: skeleton \"%s\": region \"%s\" reaches outside its page",
             m_data->sourceName.c_str(), r.name.c_str());
    return false;
  }
  Vec2 uv[4];  // bl, br, tr, tl of the upright picture
  regionCorners(r, texture->getPixelsWide(), texture->getPixelsHigh(), uv);
  if (a.kind != AttachmentData::Kind::MESH) {
    out.assign(std::begin(uv), std::end(uv));
    return true;
  }
  // Mesh corners are placed on the untrimmed picture (0–1 across and down); the trimmed
  // picture's corners on the page give where that is.
  const float width = r.width > 0 ? static_cast<float>(r.width) : 1;
  const float height = r.height > 0 ? static_cast<float>(r.height) : 1;
  // The vertical offset counts from the bottom of the untrimmed picture, while mesh coordinates
  // count down from the top. With original height 100, offset 5 and height 90, the margin above is
  // 5.
  const float topMargin = static_cast<float>(r.originalHeight - r.offsetY - r.height);
  for (std::size_t k = 0; k + 1 < a.uvs.size(); k += 2) {
    // Maps a position on the untrimmed picture to a fraction of the trimmed one. With original
    // width 100, offset 10 and width 80, u = 0.1 gives 0 and u = 0.5 gives 0.5; a corner in the
    // trimmed margin falls below 0 or above 1.
    const float across =
        (a.uvs[k] * static_cast<float>(r.originalWidth) - static_cast<float>(r.offsetX)) / width;
    const float down = (a.uvs[k + 1] * static_cast<float>(r.originalHeight) - topMargin) / height;
    // Starts at the upright top-left corner and moves along the picture's own top and left edges.
    // As those corners already account for rotation, a rotated region needs no separate case.
    out.push_back(Vec2(uv[3].x + across * (uv[2].x - uv[3].x) + down * (uv[0].x - uv[3].x),
                       uv[3].y + across * (uv[2].y - uv[3].y) + down * (uv[0].y - uv[3].y)));
  }
  return true;
}

// Gives the sequence frame to draw, or -1 for the setup picture. An attachment without frames, a
// negative index and an index past the end all give -1: with 4 frames, index 4 shows the setup
// picture.
int SkeletonAnimation::frameShown(const SkeletonSlot& slot, std::size_t attachment) const {
  const int frame = slot.getSequenceIndex();
  if (frame < 0 || attachment >= m_frames.size()) return -1;
  return static_cast<std::size_t>(frame) < m_frames[attachment].pages.size() ? frame : -1;
}

// ---- Animations -------------------------------------------------------------------------------

const AnimationData* SkeletonAnimation::animationNamed(int trackIndex, const std::string& name,
                                                       const char* operation) const {
  if (trackIndex != 0) {
    logPrint(LogPriority::ERROR, "engine",
             "SkeletonAnimation.cpp: skeleton \"%s\": %s on track %d: only track 0 plays",
             m_data->sourceName.c_str(), operation, trackIndex);
    return nullptr;
  }
  const AnimationData* animation = m_data->findAnimation(name);
  if (animation == nullptr) {
    logPrint(LogPriority::ERROR, "engine", "SkeletonAnimation.cpp: skeleton \"%s\": %s: no animation \"%s\"",
             m_data->sourceName.c_str(), operation, name.c_str());
  }
  return animation;
}

// Replaces the playing entry and drops what was queued. An unknown name or track returns before
// anything is touched, so the current animation goes on.
bool SkeletonAnimation::setAnimation(int trackIndex, const std::string& name, bool loop) {
  const AnimationData* animation = animationNamed(trackIndex, name, "setAnimation");
  if (animation == nullptr) return false;
  m_queue.clear();
  Entry entry;
  entry.animation = animation;
  entry.loop = loop;
  start(entry, 0);
  // Poses at once, so that drawing or measuring before the next update already sees the new
  // animation's first frame rather than the setup pose.
  pose();
  return true;
}

// Queues an entry behind the current one. With nothing playing it starts immediately and its delay
// is not used.
bool SkeletonAnimation::addAnimation(int trackIndex, const std::string& name, bool loop, float delay) {
  const AnimationData* animation = animationNamed(trackIndex, name, "addAnimation");
  if (animation == nullptr) return false;
  Entry entry;
  entry.animation = animation;
  entry.loop = loop;
  // A NaN or infinite delay would make the start time in update meaningless, so it counts as 0,
  // meaning the end of the current pass.
  entry.delay = std::isfinite(delay) ? delay : 0;
  if (m_current.animation == nullptr) {
    start(entry, 0);
    pose();
  } else {
    m_queue.push_back(entry);
  }
  return true;
}

// Leaves the skeleton alone, so the last pose stays on screen until something else changes it.
void SkeletonAnimation::clearTracks() {
  m_current = Entry();
  m_queue.clear();
}

const std::string& SkeletonAnimation::getCurrentAnimationName() const {
  // The function returns a reference, so the empty name needs storage that outlives the call.
  static const std::string kNone;
  return m_current.animation != nullptr ? m_current.animation->name : kNone;
}

bool SkeletonAnimation::hasAnimation(const std::string& name) const {
  return m_data->findAnimation(name) != nullptr;
}

// Makes the entry current at the given time. Going back to the setup pose keeps values left by the
// previous animation from showing where the new one sets nothing. Callers must pose afterwards.
void SkeletonAnimation::start(const Entry& entry, float time) {
  m_current = entry;
  m_current.time = time;
  m_skeleton->setToSetupPose();
}

// Appends the events in the span after from, up to and including to. Leaving out from stops an
// event on the border of two steps from firing twice. The first call for an entry includes from as
// well, or an event at time 0 would be missed.
void SkeletonAnimation::passEvents(Entry& entry, float from, float to, std::vector<Event>& out) const {
  const AnimationData& animation = *entry.animation;
  const bool fresh = entry.fresh;
  entry.fresh = false;
  if (animation.events.empty() || to < from) return;
  auto keep = [&](const EventKey& key) {
    Event event;
    event.name = m_data->events[static_cast<std::size_t>(key.event)].name;
    event.animation = animation.name;
    event.time = key.time;
    event.intValue = key.intValue;
    event.floatValue = key.floatValue;
    event.stringValue = key.stringValue;
    out.push_back(std::move(event));
  };
  const float duration = animation.duration;
  if (!entry.loop || duration <= 0) {
    for (const EventKey& key : animation.events) {
      if ((key.time > from || (fresh && key.time >= from)) && key.time <= to) keep(key);
    }
    return;
  }
  // Each loop pass fires its events again (at most the last few passes of a long step).
  constexpr int kMaxPasses = 4;
  // With duration 1, a step from 0.9 to 2.1 starts at pass 0, and an event at 0 fires at 1.0 and
  // 2.0. A step from 0 to 10.5 starts at pass 6, so events of earlier passes are dropped.
  const double first = std::max(std::floor(static_cast<double>(from) / duration),
                                std::floor(static_cast<double>(to) / duration) - kMaxPasses);
  for (int step = 0; step <= kMaxPasses + 1; ++step) {
    const double pass = first + step;
    if (pass * duration > to) break;
    for (const EventKey& key : animation.events) {
      const double at = pass * duration + key.time;
      if ((at > from || (fresh && at >= from)) && at <= to) keep(key);
    }
  }
}

// Advances the current entry and moves through queued ones whose start time has been reached; one
// long step may pass several. Events are gathered before each switch, because start overwrites the
// current entry.
void SkeletonAnimation::update(float dt) {
  if (m_current.animation == nullptr) return;
  const float advance = dt * m_timeScale;
  // A NaN added to the entry's time would stay there for good, so such a step is ignored whole.
  if (!std::isfinite(advance)) return;
  std::vector<Event> events;
  float previous = m_current.time;
  m_current.time += advance;
  while (!m_queue.empty()) {
    const Entry& next = m_queue.front();
    // A positive delay counts from the start of the current entry. Zero or less counts from the
    // end of the pass that the step began in, or from the duration when not looping: with duration
    // 1, previous 0.75 and delay -0.25, the start is 0.75.
    float startAt = next.delay;
    if (next.delay <= 0) {
      const float duration = m_current.animation->duration;
      const float passEnd =
          m_current.loop && duration > 0 ? (std::floor(previous / duration) + 1) * duration : duration;
      startAt = passEnd + next.delay;
    }
    if (m_current.time < startAt) break;
    if (m_eventListener) passEvents(m_current, previous, std::max(startAt, 0.0f), events);
    // Time beyond the switch carries over, so the rhythm does not depend on step length. Going
    // from 0.75 to 1.25 with a start at 1 begins the next entry at 0.25. The clamp covers a
    // negative delay longer than the animation, which would start before 0.
    const float overflow = m_current.time - std::max(startAt, 0.0f);
    // Copied because the reference points into the queue and pop_front destroys what it refers to.
    const Entry entry = next;
    m_queue.pop_front();
    start(entry, overflow);
    // The new entry's span begins at its own time 0, so events inside the carried-over time still
    // fire below.
    previous = 0;
  }
  if (m_eventListener) passEvents(m_current, previous, m_current.time, events);
  m_skeleton->resetPhysicsBetween(*m_current.animation, previous, m_current.time, m_current.loop);
  m_skeleton->update(advance);
  pose(Skeleton::Physics::UPDATE);
  if (events.empty()) return;
  // The listener may start other animations: it is called once the update is done.
  const EventListener listener = m_eventListener;
  retain();
  for (const Event& event : events) listener(*this, event);
  release();
}

// Applies the animation before computing world transforms, since those are derived from the local
// values it sets. With no animation only the transforms are recomputed.
void SkeletonAnimation::pose(Skeleton::Physics physics) {
  if (m_current.animation != nullptr) m_skeleton->apply(*m_current.animation, m_current.time, m_current.loop);
  m_skeleton->updateWorldTransform(physics);
}

bool SkeletonAnimation::setSkin(const std::string& name) {
  // An empty name and "default" both select -1, no extra skin. Another name that is not found
  // returns false and leaves the current skin in place.
  const int skin = name.empty() || name == "default" ? -1 : m_data->findSkin(name);
  if (skin < 0 && !name.empty() && name != "default") {
    logPrint(LogPriority::ERROR, "engine", "SkeletonAnimation.cpp: skeleton \"%s\": no skin \"%s\"",
             m_data->sourceName.c_str(), name.c_str());
    return false;
  }
  m_skeleton->setSkin(skin);
  m_skeleton->updateWorldTransform();
  return true;
}

const std::string& SkeletonAnimation::getSkinName() const {
  static const std::string kDefault = "default";
  const int skin = m_skeleton->getSkin();
  return skin >= 0 ? m_data->skins[static_cast<std::size_t>(skin)].name : kDefault;
}

// Does not stop the current animation; the next update applies it over the setup pose again.
void SkeletonAnimation::setToSetupPose() {
  m_skeleton->setToSetupPose();
  m_skeleton->updateWorldTransform();
}

void SkeletonAnimation::onEnter() {
  Node::onEnter();
  scheduleUpdate();
}

// ---- Slots ------------------------------------------------------------------------------------

SkeletonSlot* SkeletonAnimation::findSlot(const std::string& name) {
  SkeletonSlot* slot = m_skeleton->findSlot(name);
  if (slot == nullptr) {
    logPrint(LogPriority::ERROR, "engine", "SkeletonAnimation.cpp: skeleton \"%s\": no slot \"%s\"",
             m_data->sourceName.c_str(), name.c_str());
  }
  return slot;
}

SkeletonBone* SkeletonAnimation::findBone(const std::string& name) {
  SkeletonBone* bone = m_skeleton->findBone(name);
  if (bone == nullptr) {
    logPrint(LogPriority::ERROR, "engine", "SkeletonAnimation.cpp: skeleton \"%s\": no bone \"%s\"",
             m_data->sourceName.c_str(), name.c_str());
  }
  return bone;
}

// Acts on the attachment the slot shows at this moment. An alpha of 0 makes drawnAttachment leave
// it out of drawing and bounds.
bool SkeletonAnimation::setSlotAttachmentAlpha(const std::string& slotName, float alpha) {
  SkeletonSlot* slot = findSlot(slotName);
  if (slot == nullptr) return false;
  if (slot->getAttachment() == nullptr) {
    logPrint(LogPriority::ERROR, "engine",
             "SkeletonAnimation.cpp: skeleton \"%s\": slot \"%s\" shows no attachment",
             m_data->sourceName.c_str(), slotName.c_str());
    return false;
  }
  slot->getAttachment()->setAlpha(alpha);
  return true;
}

// ---- Drawing ----------------------------------------------------------------------------------

Texture2D* SkeletonAnimation::derivedPage(std::size_t page, Derived kind) {
  std::vector<Texture2D*>& made = kind == Derived::INVERTED ? m_darkTextures : m_premultipliedTextures;
  if (made.size() != m_pageTextures.size()) made.assign(m_pageTextures.size(), nullptr);
  if (made[page] != nullptr) return made[page];
  Texture2D* source = m_pageTextures[page];
  if (source == nullptr || source->getData() == nullptr) return nullptr;
  // One copy per page and kind, shared through the texture cache by every skeleton drawing it.
  TextureCache* cache = TextureCache::getInstance();
  const AtlasPage& atlasPage = m_data->atlas->pages[page];
  const std::string key = atlasPage.path + (kind == Derived::INVERTED ? "#dark" : "#premultiplied");
  Texture2D* copy = cache->getTextureForKey(key);
  if (copy == nullptr) {
    std::vector<unsigned char> pixels(source->getData(), source->getData() + source->getDataLen());
    for (std::size_t i = 0; i + 3 < pixels.size(); i += 4) {
      const unsigned alpha = pixels[i + 3];
      for (std::size_t c = 0; c < 3; ++c) {
        const unsigned value = pixels[i + c];
        if (kind == Derived::PREMULTIPLIED) {
          // Adding 127 rounds to the nearest value: 200 at alpha 128 gives 25727 / 255, which is
          // 100. Alpha itself is left unchanged.
          pixels[i + c] = static_cast<unsigned char>((value * alpha + 127) / 255);
        } else {
          // What each texel's colour lacks of full: 1 − c, or α − c premultiplied.
          const unsigned full = atlasPage.premultipliedAlpha ? alpha : 255;
          // For a value of 100 at alpha 128, a premultiplied page gives 28 and a straight one 155.
          // The minimum keeps the unsigned subtraction from wrapping when a colour exceeds its
          // alpha.
          pixels[i + c] = static_cast<unsigned char>(full - std::min(value, full));
        }
      }
    }
    auto* image = new Image();
    if (image->initWithRawData(pixels.data(), source->getPixelsWide(), source->getPixelsHigh()))
      copy = cache->addImage(image, key);
    image->release();
    if (copy == nullptr) {
      logPrint(LogPriority::ERROR, "engine",
               "SkeletonAnimation.cpp: skeleton \"%s\": no %s copy of atlas page \"%s\"",
               m_data->sourceName.c_str(), kind == Derived::INVERTED ? "inverted" : "premultiplied",
               atlasPage.path.c_str());
      return nullptr;
    }
    copy->setAntiAlias(source->isAntiAlias());
  }
  // The node holds its own reference, released in the destructor, so the copy outlives its removal
  // from the texture cache.
  copy->retain();
  made[page] = copy;
  return copy;
}

const float* SkeletonAnimation::regionCornersShown(const SkeletonSlot& slot,
                                                   const AttachmentData& region) const {
  // The index comes from pointer distance, so the argument must be the element inside the data's
  // attachment list, not a copy of it.
  const int frame = frameShown(slot, static_cast<std::size_t>(&region - m_data->attachments.data()));
  // A frame has 8 floats, x and y for four corners. Frame 2 starts at 16 and needs at least 24 in
  // the list; otherwise the setup corners are used.
  return frame >= 0 && region.frameCorners.size() >= static_cast<std::size_t>(frame + 1) * 8
             ? &region.frameCorners[static_cast<std::size_t>(frame) * 8]
             : region.corners;
}

// The shared visibility test of draw and getSkeletonBounds, so both agree on which attachments
// count. It rejects inactive bones, attachments without usable coordinates and a combined alpha of
// 0 or less.
const SkeletonAttachment* SkeletonAnimation::drawnAttachment(const SkeletonSlot& slot) const {
  const SkeletonAttachment* attachment = slot.getAttachment();
  if (attachment == nullptr || !slot.getBone()->isActive()) return nullptr;
  const auto index = static_cast<std::size_t>(&attachment->getData() - m_data->attachments.data());
  if (index >= m_drawable.size() || !m_drawable[index]) return nullptr;
  if (slot.getColor().a * attachment->getColor().a <= 0) return nullptr;
  return attachment;
}

void SkeletonAnimation::meshCorners(const SkeletonSlot& slot, const AttachmentData& mesh,
                                    const std::vector<SkeletonBone>& bones, std::vector<Vec2>& out) {
  attachmentWorldVertices(slot, mesh, bones, out);
}

// Takes x, y pairs in the order bl, br, tr, tl, the same order as the texture coordinates, so
// corner k always goes with coordinate k.
void SkeletonAnimation::corners(const SkeletonSlot& slot, const float* c, Vec2 (&points)[4]) {
  const AffineTransform& bone = slot.getBone()->getWorldTransform();
  for (std::size_t i = 0; i < 4; ++i) points[i] = bone.apply(Vec2(c[i * 2], c[i * 2 + 1]));
}

// The box is in the skeleton's own space, before the node's transform, and ignores clipping
// polygons. It is an empty rectangle when nothing is visible.
Rect SkeletonAnimation::getSkeletonBounds() const {
  bool any = false;
  float minX = 0, minY = 0, maxX = 0, maxY = 0;
  for (const SkeletonSlot& slot : m_skeleton->getSlots()) {
    const SkeletonAttachment* attachment = drawnAttachment(slot);
    if (attachment == nullptr) continue;
    if (attachment->getData().kind == AttachmentData::Kind::MESH) {
      meshCorners(slot, attachment->getData(), m_skeleton->getBones(), m_points);
    } else {
      Vec2 p[4];
      corners(slot, regionCornersShown(slot, attachment->getData()), p);
      m_points.assign(std::begin(p), std::end(p));
    }
    for (const Vec2& v : m_points) {
      // The first point seeds the box. Starting from zeros would stretch it to the origin even for
      // a skeleton lying far from it.
      if (!any) {
        minX = maxX = v.x;
        minY = maxY = v.y;
        any = true;
      }
      minX = std::min(minX, v.x);
      maxX = std::max(maxX, v.x);
      minY = std::min(minY, v.y);
      maxY = std::max(maxY, v.y);
    }
  }
  return any ? Rect(minX, minY, maxX - minX, maxY - minY) : Rect();
}

void SkeletonAnimation::draw(Renderer& renderer, const AffineTransform& world, uint8_t parentOpacity) {
  if (m_skeleton == nullptr) return;
  const float opacity =
      static_cast<float>(getOpacity()) / 255.0f * static_cast<float>(parentOpacity) / 255.0f;
  if (opacity <= 0) return;
  const Color3B tint = getDisplayedColor();
  Texture2D* batchTexture = nullptr;
  BlendFunc batchBlend;
  m_quads.clear();
  // Sends the waiting quads with the batch's texture and blend. It must run before either changes
  // and before triangles are drawn directly, or slots would appear out of draw order.
  auto flush = [&] {
    if (!m_quads.empty()) renderer.drawQuads(m_quads.data(), m_quads.size(), batchTexture, world, batchBlend);
    m_quads.clear();
  };
  int clipEnd = -1;  // the last slot the clipping polygon cuts (-1: to the end)
  const SkeletonSlot* firstSlot = m_skeleton->getSlots().data();
  // Compares the slot's index in the skeleton, not its place in the draw order. Paths that leave
  // the loop body early while clipping must call it, even for an invisible slot, or the polygon
  // would go on cutting past its end slot.
  auto endClipAfter = [&](const SkeletonSlot& slot) {
    if (m_clipper.isClipping() && clipEnd >= 0 && &slot - firstSlot == clipEnd) m_clipper.end();
  };
  for (const SkeletonSlot* drawn : m_skeleton->getDrawOrder()) {
    const SkeletonSlot& slot = *drawn;
    const SkeletonAttachment* shown = slot.getAttachment();
    if (shown != nullptr && shown->getData().kind == AttachmentData::Kind::CLIPPING &&
        slot.getBone()->isActive()) {
      // A clipping attachment met while another polygon is active is not started; the first one
      // stays in force until its end slot.
      if (!m_clipper.isClipping()) {
        // The slots after this one, up to its end slot, show only inside the polygon.
        flush();
        meshCorners(slot, shown->getData(), m_skeleton->getBones(), m_points);
        if (m_clipper.begin(m_points)) clipEnd = shown->getData().endSlot;
      }
      endClipAfter(slot);
      continue;
    }
    const SkeletonAttachment* attachment = drawnAttachment(slot);
    if (attachment == nullptr) {
      endClipAfter(slot);
      continue;
    }
    const AttachmentData& data = attachment->getData();
    const auto index = static_cast<std::size_t>(&data - m_data->attachments.data());
    // A sequence shows its frame's picture, perhaps on another page.
    const int frame = frameShown(slot, index);
    const auto pageIndex = static_cast<std::size_t>(
        frame >= 0 ? m_frames[index].pages[static_cast<std::size_t>(frame)] : data.region.page);
    const AtlasPage& page = m_data->atlas->pages[pageIndex];
    const SkeletonBlend mode = slot.getData().blend;
    // Multiply and screen take premultiplied colours: a straight page goes through its
    // premultiplied copy.
    const bool darkens = mode == SkeletonBlend::MULTIPLY || mode == SkeletonBlend::SCREEN;
    Texture2D* pageTexture = m_pageTextures[pageIndex];
    if (darkens && !page.premultipliedAlpha) pageTexture = derivedPage(pageIndex, Derived::PREMULTIPLIED);
    if (pageTexture == nullptr) {
      endClipAfter(slot);
      continue;
    }
    const bool premultiplied = page.premultipliedAlpha || darkens;
    const Color4F& s = slot.getColor();
    const Color4F& a = attachment->getColor();
    const float alpha = opacity * s.a * a.a;
    // Premultiplied pages take colours multiplied by their alpha.
    const float colorScale = premultiplied ? alpha : 1.0f;
    BlendFunc blend = premultiplied ? BlendFunc::ALPHA_PREMULTIPLIED : BlendFunc::ALPHA_NON_PREMULTIPLIED;
    // Factors 1, 1 add the colour as it is, because a premultiplied colour already contains its
    // alpha.
    if (mode == SkeletonBlend::ADDITIVE) blend = premultiplied ? BlendFunc{1, 1} : BlendFunc::ADDITIVE;
    if (mode == SkeletonBlend::MULTIPLY) blend = BlendFunc::MULTIPLY;
    if (mode == SkeletonBlend::SCREEN) blend = BlendFunc::SCREEN;
    // Each slot draws in one pass, or two with a dark colour: the light colour over the page as
    // usual (light × texel, with the light alpha), then the dark colour added over the page's
    // inverted copy (dark × (1 − texel), with the same alpha). Together they make
    // light × texel + dark × (1 − texel), blended as one picture would be.
    Pass passes[2];
    std::size_t passCount = 1;
    passes[0].texture = pageTexture;
    passes[0].blend = blend;
    passes[0].color = Color4B(toByte(tint.r / 255.0f * s.r * a.r * colorScale),
                              toByte(tint.g / 255.0f * s.g * a.g * colorScale),
                              toByte(tint.b / 255.0f * s.b * a.b * colorScale), toByte(alpha));
    // (Multiply and screen combine with what is below in one go: they take the light colour alone.)
    const Color4F& dark = slot.getDarkColor();
    // A black dark colour would add nothing, so it costs no second pass. If the inverted copy
    // cannot be made, the light pass is drawn alone.
    if (!darkens && (dark.r > 0 || dark.g > 0 || dark.b > 0)) {
      if (Texture2D* inverted = derivedPage(pageIndex, Derived::INVERTED)) {
        passes[1].texture = inverted;
        passes[1].blend = premultiplied ? BlendFunc{1, 1} : BlendFunc::ADDITIVE;
        passes[1].color = Color4B(toByte(dark.r * colorScale), toByte(dark.g * colorScale),
                                  toByte(dark.b * colorScale), toByte(alpha));
        passCount = 2;
      }
    }
    const Vec2* shownCoords =
        frame >= 0 ? &m_frames[index].coords[static_cast<std::size_t>(frame) * m_frames[index].stride]
        : data.kind == AttachmentData::Kind::MESH ? m_meshTexCoords[index].data()
                                                  : &m_texCoords[index * 4];
    // Meshes and clipped pictures have no fixed four-corner shape, so they go out as triangles.
    // Quads collected from earlier slots are sent first to stay beneath them.
    if (data.kind == AttachmentData::Kind::MESH || m_clipper.isClipping()) {
      flush();
      static const int kQuadTriangles[6] = {0, 1, 2, 0, 2, 3};
      const int* triangles = kQuadTriangles;
      std::size_t triangleCorners = 6;
      m_vertices.clear();
      const Color4B& color = passes[0].color;
      if (data.kind == AttachmentData::Kind::MESH) {
        meshCorners(slot, data, m_skeleton->getBones(), m_points);
        const std::size_t coordCount = m_meshTexCoords[index].size();
        for (std::size_t k = 0; k < m_points.size() && k < coordCount; ++k)
          m_vertices.push_back({m_points[k], color, shownCoords[k]});
        // The triangle list indexes these vertices, so a mesh with fewer coordinates than points
        // is dropped rather than read past the end.
        if (m_vertices.size() != m_points.size()) m_vertices.clear();
        triangles = data.triangles.data();
        triangleCorners = data.triangles.size();
      } else {
        Vec2 p[4];
        corners(slot, regionCornersShown(slot, data), p);
        for (std::size_t k = 0; k < 4; ++k) m_vertices.push_back({p[k], color, shownCoords[k]});
      }
      if (!m_vertices.empty() && triangleCorners > 0) {
        const bool clipped = m_clipper.isClipping();
        if (clipped) {
          m_clipped.clear();
          // Clipping runs once per slot and its result serves both passes. The output is a plain
          // list of triangles, hence the draw call below without indices.
          for (std::size_t k = 0; k + 2 < triangleCorners; k += 3) {
            m_clipper.clipTriangle(m_vertices[static_cast<std::size_t>(triangles[k])],
                                   m_vertices[static_cast<std::size_t>(triangles[k + 1])],
                                   m_vertices[static_cast<std::size_t>(triangles[k + 2])], m_clipped);
          }
        }
        std::vector<Vertex2D>& drawnVertices = clipped ? m_clipped : m_vertices;
        for (std::size_t p = 0; p < passCount && !drawnVertices.empty(); ++p) {
          // Passes differ in colour, texture and blend but not in shape, so the same vertices are
          // recoloured before each call.
          for (Vertex2D& v : drawnVertices) v.color = passes[p].color;
          if (clipped) {
            renderer.drawTriangles(drawnVertices.data(), drawnVertices.size(), nullptr, 0, passes[p].texture,
                                   world, passes[p].blend);
          } else {
            renderer.drawTriangles(drawnVertices.data(), drawnVertices.size(), triangles, triangleCorners,
                                   passes[p].texture, world, passes[p].blend);
          }
        }
      }
      endClipAfter(slot);
      continue;
    }
    // Reached only while no clipping is active, so there is no clip to end on this path.
    Vec2 p[4];
    corners(slot, regionCornersShown(slot, data), p);
    const Vec2* uv = shownCoords;
    for (std::size_t k = 0; k < passCount; ++k) {
      const Pass& pass = passes[k];
      // The light quad must be drawn before its dark one, so a slot with two passes breaks the
      // batch between them. Neighbouring slots with one pass and the same texture and blend share
      // a single call.
      if (pass.texture != batchTexture || pass.blend != batchBlend) {
        flush();
        batchTexture = pass.texture;
        batchBlend = pass.blend;
      }
      Quad2D quad;
      quad.bl = {p[0], pass.color, uv[0]};
      quad.br = {p[1], pass.color, uv[1]};
      quad.tr = {p[2], pass.color, uv[2]};
      quad.tl = {p[3], pass.color, uv[3]};
      m_quads.push_back(quad);
    }
  }
  flush();
  // Ends a polygon whose end slot was not reached or that runs to the end, so the next draw starts
  // unclipped.
  m_clipper.end();
}

}  // namespace engine
