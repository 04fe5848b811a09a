#pragma once

#include <string>

#include "engine/scene/LayerColor.hpp"

namespace engine {
class Ref;
class SkeletonAnimation;
}  // namespace engine

/// The dimmed waiting screen over everything after the revive button was tapped, while the
/// rewarded video is on its way: a looping loading animation and the game's title. It goes when
/// the game-over screen reports the video's outcome, or by itself about five seconds later if no
/// video has started playing by then.
class waitAdLayer : public engine::LayerColor {
 public:
  /// A new waiting screen, set up and autoreleased, or null.
  static waitAdLayer* create();

  /// Unregisters its message and stops its timer.
  ~waitAdLayer() override;

  /// Black at alpha 220, the layout, the loading animation, the title, and the one-second tick.
  bool init() override;

  /// "MSG_REMOVE_WAITAD": stops the tick and removes the layer.
  void msgRemoveWaitAd(engine::Ref* sender);
  /// The one-second tick: counts down while no video plays, and removes the layer when the count
  /// reaches 1.
  void daojishi(float dt);
  /// Shows (alpha 1) or hides (alpha 0) the attachment of the skeleton's slot `slotName`.
  static void setAttachmentVisible(engine::SkeletonAnimation* skeleton, const std::string& slotName,
                                   bool visible);

  /// Ticks left before the layer removes itself; 6 at construction.
  int ticksLeft = 6;
};
