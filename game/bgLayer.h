#pragma once

#include "engine/base/Types.hpp"
#include "engine/scene/Layer.hpp"

namespace engine {
class Node;
class Ref;
}  // namespace engine

class MyGradient;

/// The moving backdrop behind every screen of the main scene: a gradient backdrop in one of four
/// colours and, above it, three side-by-side strips of slowly turning dots, ring ornaments and a
/// few looping skeletons. While a round runs the strips scroll left and wrap around; the colour
/// steps through a four-colour cycle at each new multiple of 10 of the score and whenever another
/// part asks for it. The colour index is kept in the profile under "colorId".
class bgLayer : public engine::Layer {
 public:
  /// A new layer, set up and autoreleased, or null when its set-up failed.
  static bgLayer* create();
  /// Unregisters the two messages (the per-frame update stops with the node).
  ~bgLayer() override;

  /// Registers the scroll messages, makes the backdrop in a random palette colour (stored under
  /// "colorId"), builds the strips and starts the per-frame update. False only when the base
  /// layer's set-up fails.
  bool init() override;

  /// "MSG_BG_MOVE_TRUE": the strips scroll from the next frame on.
  void msgBgMoveToTrue(engine::Ref* sender);
  /// "MSG_BG_MOVE_FALSE": the strips stop where they are (their ornaments keep turning).
  void msgBgMoveToFalse(engine::Ref* sender);

  /// Builds the three strips with their dot grids and ornaments (once, during set-up).
  void addSpine();
  /// Wraps any strip that has left the screen far enough behind the one before it in the cycle
  /// A → B → C → A, then moves all three left by scrollSpeed ÷ 60 design units.
  void bgMove();

  /// Per frame, the frame time unused: scroll while moving, then the colour steps for the score
  /// and for a requested step, in that order.
  void update(float dt) override;

  /// The palette, indexed by the colour index.
  static const engine::Color3B kBgColors[4];

  bool moving = false;      ///< the strips scroll in the per-frame update
  bool colorArmed = true;   ///< a score at a positive multiple of 10 may step the colour
  float scrollSpeed = 150;  ///< design units per second (per frame: ÷ 60)
  engine::Color3B bgColors[4] = {kBgColors[0], kBgColors[1], kBgColors[2], kBgColors[3]};
  int colorId = 0;                    ///< current colour index, 0 to 3
  engine::Node* container = nullptr;  ///< holds the three strips
  engine::Node* stripA = nullptr;
  engine::Node* stripB = nullptr;
  engine::Node* stripC = nullptr;
  MyGradient* gradient = nullptr;  ///< the backdrop
  engine::Size layerSize;          ///< size of strips A and B and of the container

 private:
  /// Next colour index (3 wraps to 0), a transition to it, and the index into the profile.
  void stepColor();
};
