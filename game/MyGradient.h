#pragma once

#include "engine/base/Types.hpp"
#include "engine/scene/LayerGradient.hpp"

namespace engine {
class Node;
class Scene;
}  // namespace engine

/// A full-screen colour backdrop: the engine's two-colour gradient layer with a smooth transition
/// of 60 steps, one a frame, from the colours shown now to two new ones. The background layer and
/// the shop use one each; the game always sets start and end colours equal.
///
/// The class also keeps an optional process-wide instance that can be moved between scenes and
/// lifted above or below other layers (no screen of the game uses it).
class MyGradient : public engine::LayerGradient {
 public:
  /// A new backdrop showing entry `index` of the colour tables (autoreleased), or null when its
  /// set-up failed.
  static MyGradient* create();

  /// The base gradient layer, four black colour fields, and the child node on which the
  /// transitions run.
  MyGradient();
  ~MyGradient() override;

  /// Sets up the base gradient layer (full visible size), then shows entry `index` of
  /// `start_colors` and `end_colors`. False only when the base set-up fails.
  bool init() override;

  /// Shows `start` at the start and `end` at the end of the gradient at once; a running
  /// transition goes on.
  void setColor(const engine::Color3B& start, const engine::Color3B& end);
  using engine::LayerGradient::setColor;

  /// Starts a transition from the colours shown now to `start` and `end`: 60 steps, the first at
  /// once and one more each 0.01 s (each frame at 60 frames a second); the last shows exactly
  /// `start` and `end`. A transition still running is stopped first.
  void changeColor(const engine::Color3B& start, const engine::Color3B& end);

  /// Advances `index` by one (3 wraps to 0) and starts a transition to that entry of the tables.
  void changeColor();

  // ---- The process-wide instance --------------------------------------------------------------

  /// The process-wide instance, created (with a reference of its own) when there is none.
  static MyGradient* getMyGradient();
  /// Gets or creates the instance, takes it from its parent, and adds it to the running scene at
  /// the default order.
  static void addMyGradientToNowScene();
  /// As addMyGradientToNowScene, adding it to `scene`.
  static void addMyGradientToScene(engine::Scene* scene);
  /// Keeps the instance's local order in `last_zorder`, then gives it order `z`. No effect without
  /// an instance.
  static void setMyGradientZorder(int z);
  /// `setMyGradientZorder(last_zorder)`: two calls in a row swap between two orders.
  static void setMyGradientZorderLastZOrder();
  /// Takes the instance from its parent with clean-up, drops its reference and forgets it. No
  /// effect without an instance.
  static void deleteMyGradient();

  /// The process-wide instance, or null.
  static MyGradient* my_gradient;
  /// The instance's local order before the last setMyGradientZorder.
  static int last_zorder;
  /// Current entry of the colour tables (0 to 3).
  static int index;
  /// Start colours by `index`.
  static const engine::Color3B start_colors[4];
  /// End colours by `index`.
  static const engine::Color3B end_colors[4];

  // ---- The running transition ------------------------------------------------------------------

  engine::Color3B fromStart;           ///< start colour when the running transition began
  engine::Color3B fromEnd;             ///< end colour when the running transition began
  float stepCount = 0;                 ///< steps of a transition (60 once one has run)
  float stepsDone = 0;                 ///< steps made so far
  engine::Color3B toStart;             ///< target start colour
  engine::Color3B toEnd;               ///< target end colour
  engine::Node* actionNode = nullptr;  ///< child node that runs the transition's actions

 private:
  /// One step of the transition: the colours at t = stepsDone ÷ stepCount.
  void changeColorStep();
};
