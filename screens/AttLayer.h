#pragma once

#include "engine/scene/Layer.hpp"

namespace engine {
class Ref;
}  // namespace engine

/// The explainer shown before the platform's app-tracking question: a privacy link and a
/// confirm button that closes it and lets the platform ask.
class AttLayer : public engine::Layer {
 public:
  /// A new explainer, set up and autoreleased, or null when its layout lacks a named widget.
  static AttLayer* create();

  /// Takes the visible size, loads "attLayer.csb" and attaches the handlers; ready at the end.
  bool init() override;

  /// "Text_3", on the touch's end when ready: opens the privacy policy page.
  void textPrivacyTouch(engine::Ref* sender, int type);
  /// "Text_5": presses in on the touch's begin, springs back on its cancel, and on its end, when
  /// ready, closes the explainer and asks the platform for tracking permission.
  void textConfirmTouch(engine::Ref* sender, int type);

  /// Whether set-up has finished; both handlers do nothing before.
  bool isReady() const { return m_ready; }

 private:
  bool m_ready = false;
};
