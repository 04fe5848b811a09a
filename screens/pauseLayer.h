#pragma once

#include "engine/scene/Layer.hpp"

namespace engine {
class Node;
class Ref;
}  // namespace engine

/// The layer over a paused round. It stops the background while it exists; its resume button
/// starts a three-second countdown, after which the round goes on and the layer removes itself.
/// RuntimeParam::afterPause is its only creator and names it "pauseLayer".
class pauseLayer : public engine::Layer {
 public:
  /// A new pause layer, set up and autoreleased, or null when its layout lacks "root_pause" or
  /// "btn_resume" (so a round is never frozen with nothing to press).
  static pauseLayer* create();

  /// Stops the background: the round is paused while the layer exists.
  pauseLayer();
  /// Starts the background again.
  ~pauseLayer() override;

  /// Loads "pauseLayer.csb" at the visible size and attaches the resume handler.
  bool init() override;

  /// The resume button's handler: on the touch's end, hides the button and counts 3, 2, 1, one
  /// second each, then resumes the round and removes the layer.
  void btnResumeTouch(engine::Ref* sender, int type);

 private:
  engine::Node* m_btnResume = nullptr;  // owned by the layout tree
};
