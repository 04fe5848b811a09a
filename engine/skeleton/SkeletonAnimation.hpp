#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Renderer.hpp"
#include "engine/scene/Node.hpp"
#include "engine/skeleton/Skeleton.hpp"
#include "engine/skeleton/SkeletonClipper.hpp"

namespace engine {

class Texture2D;

/// A node that shows an animated skeleton made from a skeleton file and its atlas
/// (docs/skeleton-format.md), with the skeleton's origin at the node's origin.
///
/// Animations play on track 0: `setAnimation` starts one at once (looping or not);
/// `addAnimation` queues one to start when the current one has finished its pass (a looping one
/// at the end of the loop in progress), or at once on an empty track. A finished animation that
/// does not loop holds its last pose. Time advances in the node's per-frame update, by dt times
/// the time scale, while the node is running.
///
/// Events keyed in the playing animation reach the event listener as the track's time passes
/// them (each loop pass again), after the update that passes them has posed the skeleton.
///
/// Drawn through the renderer: each slot's attachment (regions as quads, meshes as textured
/// triangles), in the drawing order (the slot order unless animated), in the node's displayed
/// colour and opacity times the slot's colour times the attachment's colour; a slot with a dark
/// colour gives each texel's dark part that colour (light × texel + dark × (1 − texel), drawn as a
/// second, added pass over the page's inverted copy); slots blend normally, additively, by
/// multiplying (darkening by their colour) or screening (lightening by its inverse), the last two
/// with the light colour alone. Atlas page textures
/// come from the texture cache (a page already there, such as one loaded from the package, is
/// used; otherwise the picture file is loaded).
///
/// Faults: a missing or malformed file gives null from `createWithJsonFile` with a log line; an
/// unknown animation or slot name gives a log line and leaves the skeleton as it was.
class SkeletonAnimation : public Node {
 public:
  /// An event fired by the playing animation.
  struct Event {
    std::string name;       ///< as declared in the file
    std::string animation;  ///< the animation that keyed it
    float time = 0;         ///< the key's time in the animation, seconds
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
  };
  using EventListener = std::function<void(SkeletonAnimation& node, const Event& event)>;

  /// A new skeleton node (autoreleased) from the skeleton JSON file and the atlas file (asset
  /// names), lengths scaled by `scale`. Null with a log line when a file is missing or malformed.
  /// Files are read once and shared by the nodes made from them.
  static SkeletonAnimation* createWithJsonFile(const std::string& skeletonJsonFile,
                                               const std::string& atlasFile, float scale = 1.0f);
  /// Forgets the files read so far (the next node made reads them again).
  static void purgeDataCache();
  /// A new skeleton node (autoreleased) from already read data; null for null data.
  static SkeletonAnimation* createWithData(std::shared_ptr<const SkeletonData> data);

  SkeletonAnimation();
  ~SkeletonAnimation() override;

  /// Set-up as createWithJsonFile.
  bool initWithJsonFile(const std::string& skeletonJsonFile, const std::string& atlasFile, float scale);
  /// Set-up as createWithData.
  bool initWithData(std::shared_ptr<const SkeletonData> data);

  /// Starts the named animation on the track now, from its first frame (the skeleton goes back
  /// to its setup pose first); queued animations are dropped. False with a log line, and no
  /// change, when there is no such animation or the track is not 0.
  bool setAnimation(int trackIndex, const std::string& name, bool loop);
  /// Queues the named animation after the last one on the track. `delay` > 0: starts that many
  /// seconds after the previous one started; <= 0: when the previous one's pass ends, plus
  /// `delay`. On an empty track it starts at once. False with a log line, and no change, when
  /// there is no such animation or the track is not 0.
  bool addAnimation(int trackIndex, const std::string& name, bool loop, float delay = 0);
  /// Stops the track's animation (the pose stays) and drops its queue.
  void clearTracks();
  /// The name of the animation playing ("" for none), whether it loops, and its time in seconds.
  const std::string& getCurrentAnimationName() const;
  bool isCurrentAnimationLooping() const { return m_current.animation != nullptr && m_current.loop; }
  float getTrackTime() const { return m_current.time; }
  /// Number of animations waiting on the track.
  std::size_t getQueuedAnimationCount() const { return m_queue.size(); }
  /// Whether the file has an animation of that name.
  bool hasAnimation(const std::string& name) const;

  /// Called with each event the track's time passes (empty: none).
  void setEventListener(EventListener listener) { m_eventListener = std::move(listener); }

  /// Speed of time (1 by default).
  void setTimeScale(float scale) { m_timeScale = scale; }
  float getTimeScale() const { return m_timeScale; }

  /// The slot or bone with the name; null with a log line when there is none.
  SkeletonSlot* findSlot(const std::string& name);
  SkeletonBone* findBone(const std::string& name);
  /// Sets the alpha (0–1) of the colour of the attachment the named slot shows. False with a
  /// log line, and no change, when there is no such slot or it shows no attachment.
  bool setSlotAttachmentAlpha(const std::string& slotName, float alpha);

  /// Makes the named skin the active one (Skeleton::setSkin): its attachments, falling back to
  /// the default skin's, and the bones and constraints it switches on. "" or "default": the
  /// default skin alone. False with a log line, and no change, when there is no such skin.
  bool setSkin(const std::string& name);
  /// The active skin's name ("default" for the default skin alone).
  const std::string& getSkinName() const;

  /// Back to the setup pose (the animation goes on from there in the next update).
  void setToSetupPose();
  /// The posed skeleton.
  Skeleton& getSkeleton() { return *m_skeleton; }
  /// The smallest rectangle, in the node's space, that holds every attachment drawn now (zero
  /// when nothing is drawn).
  Rect getSkeletonBounds() const;

  /// Advances the track by dt × the time scale and poses the skeleton (physics constraints step
  /// through that time).
  void update(float dt) override;
  /// Starts the per-frame update.
  void onEnter() override;
  void draw(Renderer& renderer, const AffineTransform& world, uint8_t parentOpacity) override;

 private:
  struct Entry {
    const AnimationData* animation = nullptr;
    bool loop = false;
    float time = 0;
    float delay = 0;    // queued entries: the previous entry's time at which this one starts
    bool fresh = true;  // events at the entry's start time have not been passed yet
  };

  const AnimationData* animationNamed(int trackIndex, const std::string& name, const char* operation) const;
  void start(const Entry& entry, float time);
  void pose(Skeleton::Physics physics = Skeleton::Physics::POSE);
  // Keeps the events of the entry between its times `from` and `to` (seconds on its track).
  void passEvents(Entry& entry, float from, float to, std::vector<Event>& out) const;
  // The mesh's corners in the node's space (deformed as the slot's animation says).
  static void meshCorners(const SkeletonSlot& slot, const AttachmentData& mesh,
                          const std::vector<SkeletonBone>& bones, std::vector<Vec2>& out);
  // The attachment the slot shows, when it can be drawn and is not fully transparent.
  const SkeletonAttachment* drawnAttachment(const SkeletonSlot& slot) const;
  // A region's corners (bl, br, tr, tl; `c`: x, y each on the slot's bone) in the node's space.
  static void corners(const SkeletonSlot& slot, const float* c, Vec2 (&points)[4]);
  // Where the region attachment's picture lies on its page (bl, br, tr, tl), or each mesh corner;
  // false (with a log line when it reaches outside its page) when it cannot be drawn.
  bool textureCoords(const AttachmentData& a, const AtlasRegion& r, std::vector<Vec2>& out) const;
  // The sequence frame the slot shows of the attachment (index into AttachmentData::frames), or
  // -1 for the attachment's setup picture.
  int frameShown(const SkeletonSlot& slot, std::size_t attachment) const;
  // The corners of the region attachment's picture now (its frame's, in a sequence).
  const float* regionCornersShown(const SkeletonSlot& slot, const AttachmentData& region) const;
  // One way a slot's picture is drawn: a page (or its inverted copy), a blend and a colour.
  struct Pass {
    Texture2D* texture = nullptr;
    BlendFunc blend;
    Color4B color;
  };
  // Copies of a page made once when needed: its colours inverted (for dark tints), or, for a
  // straight page, its colours multiplied by their alpha (for multiply and screen). Null when the
  // page has no pixels.
  enum class Derived { INVERTED, PREMULTIPLIED };
  Texture2D* derivedPage(std::size_t page, Derived kind);

  std::shared_ptr<const SkeletonData> m_data;
  std::unique_ptr<Skeleton> m_skeleton;
  std::vector<Texture2D*> m_pageTextures;           // retained; null where a page could not be had
  std::vector<Texture2D*> m_darkTextures;           // retained, per page: its inverted copy once needed
  std::vector<Texture2D*> m_premultipliedTextures;  // retained, per page: its premultiplied copy once needed
  std::vector<Vec2> m_texCoords;                    // four per attachment: bl, br, tr, tl
  std::vector<bool> m_drawable;                     // per attachment: its page and region can be drawn
  Entry m_current;
  std::deque<Entry> m_queue;
  float m_timeScale = 1;
  std::vector<std::vector<Vec2>> m_meshTexCoords;  // per attachment: per mesh corner (empty for regions)
  // Sequences, per attachment: each frame's texture coordinates (`stride` a frame: four for a
  // region, one per mesh corner) and page.
  struct Frames {
    std::vector<Vec2> coords;
    std::vector<int> pages;
    std::size_t stride = 0;
  };
  std::vector<Frames> m_frames;
  EventListener m_eventListener;
  std::vector<Quad2D> m_quads;         // reused while drawing
  mutable std::vector<Vec2> m_points;  // reused while drawing and measuring
  std::vector<Vertex2D> m_vertices;    // reused while drawing
  std::vector<Vertex2D> m_clipped;     // reused while drawing: triangles cut to a clipping polygon
  SkeletonClipper m_clipper;
};

}  // namespace engine
