#pragma once

#include "engine/scene/Layer.hpp"

namespace engine {
class Ref;
class Widget;
}  // namespace engine

/// The consent dialog the platform asks the game to show: links to the terms of service and the
/// privacy policy, and a continue button that reports consent and closes the dialog. The main
/// scene adds it, once, above everything.
class gdprLayer : public engine::Layer {
 public:
  /// A new dialog, set up and autoreleased, or null when its layout lacks a named widget.
  static gdprLayer* create();

  /// Loads "gdprLayer.csb" at the visible size and attaches the three buttons' handlers.
  bool init() override;

  /// "btn_continue", on the touch's end: reports consent, disables the button and closes.
  void btnContinueTouch(engine::Ref* sender, int type);
  /// "btn_up", on the touch's end: opens the terms of service page.
  void btnUpTouch(engine::Ref* sender, int type);
  /// "btn_down", on the touch's end: opens the privacy policy page.
  void btnDownTouch(engine::Ref* sender, int type);

 private:
  engine::Widget* m_btnContinue = nullptr;  // owned by the layout tree
};
