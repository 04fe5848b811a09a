/*
 * Fades a panel in through one long action sequence that ends by removing the layer. The
 * constructor raises a flag in the shared RuntimeParam, which the background's update picks up and
 * clears; set-up then loads the layout, finds the panel and queues the steps.
 */
#include "game/fadeoutLayer.h"

#include <vector>

#include "engine/actions/DelayTime.hpp"
#include "engine/actions/InstantActions.hpp"
#include "engine/actions/Sequence.hpp"
#include "engine/base/Log.hpp"
#include "engine/base/Ref.hpp"
#include "engine/ui/LayoutLoader.hpp"
#include "state/RuntimeParam.h"

namespace {

constexpr const char* kLayoutFile = "fadeoutLayer.csb";
constexpr const char* kPanelName = "Panel_1";
constexpr int kFadeSteps = 60;               // raises of the panel's opacity
constexpr float kOpacityStep = 4.25f;        // added each step, then truncated (so + 4)
constexpr float kStepDelay = 1.0f / 120.0f;  // seconds after each raise (at least one frame)

}  // namespace

fadeoutLayer* fadeoutLayer::create() {
  return engine::createObject<fadeoutLayer>();
}

fadeoutLayer::fadeoutLayer() {
  // Set during construction, so the request stands even if init later fails.
  RuntimeParam::getInstance()->bgColorStep = true;
}

bool fadeoutLayer::init() {
  if (!engine::Layer::init()) return false;
  root = engine::LayoutLoader::createNodeWithVisibleSize(kLayoutFile);
  if (root == nullptr) {
    engine::log("fadeoutLayer: %s could not be loaded; no fade", kLayoutFile);
    return false;
  }
  addChild(root);
  panel = root->getChildByName(kPanelName);
  if (panel == nullptr) {
    engine::log("fadeoutLayer: %s has no %s; no fade", kLayoutFile, kPanelName);
    return false;
  }
  panel->setOpacity(0);

  std::vector<engine::FiniteTimeAction*> steps;
  for (int i = 0; i < kFadeSteps; ++i) {
    // Opacity is a whole number, so each step drops the fraction: 0, 4, 8 and so on. Sixty steps
    // end at 240, not 255.
    steps.push_back(engine::CallFunc::create([this] {
      panel->setOpacity(
          static_cast<uint8_t>(static_cast<int>(static_cast<float>(panel->getOpacity()) + kOpacityStep)));
    }));
    steps.push_back(engine::DelayTime::create(kStepDelay));
  }
  // Removal must stay the last step, because the earlier callbacks use the panel through this
  // layer.
  steps.push_back(engine::CallFunc::create([this] { removeFromParentAndCleanup(true); }));
  if (engine::Sequence* fade = engine::Sequence::create(steps)) runAction(fade);
  return true;
}
