#include "game/MyGradient.h"

#include <vector>

#include "engine/actions/DelayTime.hpp"
#include "engine/actions/InstantActions.hpp"
#include "engine/actions/Sequence.hpp"
#include "engine/base/Log.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Scene.hpp"

namespace {

constexpr int kTransitionSteps = 60;           // steps of a colour transition
constexpr float kTransitionStepDelay = 0.01f;  // seconds between two steps (one frame at 60 fps)

/// One channel at t of the way from `from` to `to`: the difference as a signed integer, the rest
/// in single precision, truncated toward zero.
uint8_t mixChannel(uint8_t from, uint8_t to, float t) {
  const int difference = static_cast<int>(to) - static_cast<int>(from);
  return static_cast<uint8_t>(
      static_cast<int>(static_cast<float>(difference) * t + static_cast<float>(from)));
}

engine::Color3B mix(const engine::Color3B& from, const engine::Color3B& to, float t) {
  return engine::Color3B(mixChannel(from.r, to.r, t), mixChannel(from.g, to.g, t),
                         mixChannel(from.b, to.b, t));
}

}  // namespace

MyGradient* MyGradient::my_gradient = nullptr;
int MyGradient::last_zorder = 0;
int MyGradient::index = 0;
const engine::Color3B MyGradient::start_colors[4] = {
    {49, 189, 180}, {76, 174, 224}, {199, 112, 227}, {232, 113, 180}};
const engine::Color3B MyGradient::end_colors[4] = {
    {49, 189, 180}, {76, 174, 224}, {199, 112, 227}, {232, 113, 180}};

MyGradient* MyGradient::create() {
  return engine::createObject<MyGradient>();
}

MyGradient::MyGradient()
    : fromStart(engine::Color3B::BLACK),
      fromEnd(engine::Color3B::BLACK),
      toStart(engine::Color3B::BLACK),
      toEnd(engine::Color3B::BLACK) {
  actionNode = engine::Node::create();
  if (actionNode != nullptr) addChild(actionNode);
}

MyGradient::~MyGradient() = default;

bool MyGradient::init() {
  if (!engine::LayerGradient::init()) return false;
  setStartColor(start_colors[index]);
  setEndColor(end_colors[index]);
  return true;
}

void MyGradient::setColor(const engine::Color3B& start, const engine::Color3B& end) {
  setStartColor(start);
  setEndColor(end);
}

void MyGradient::changeColor(const engine::Color3B& start, const engine::Color3B& end) {
  if (actionNode == nullptr) {
    setColor(start, end);
    return;
  }
  // A second change within 60 frames would share stepsDone with the first and carry t past 1,
  // wrapping the channels to a colour of no palette: the new change replaces the running one.
  actionNode->stopAllActions();
  stepsDone = 0;
  stepCount = static_cast<float>(kTransitionSteps);
  fromStart = getStartColor();
  fromEnd = getEndColor();
  toStart = start;
  toEnd = end;
  std::vector<engine::FiniteTimeAction*> steps;
  for (int i = 0; static_cast<float>(i) < stepCount; ++i) {
    steps.push_back(engine::CallFunc::create([this] { changeColorStep(); }));
    steps.push_back(engine::DelayTime::create(kTransitionStepDelay));
  }
  if (engine::Sequence* sequence = engine::Sequence::create(steps)) actionNode->runAction(sequence);
}

void MyGradient::changeColor() {
  index = index + 1 > 3 ? 0 : index + 1;
  changeColor(start_colors[index], end_colors[index]);
}

void MyGradient::changeColorStep() {
  stepsDone = stepsDone + 1;
  const float t = stepsDone / stepCount;
  setColor(mix(fromStart, toStart, t), mix(fromEnd, toEnd, t));
}

MyGradient* MyGradient::getMyGradient() {
  if (my_gradient == nullptr) {
    my_gradient = create();
    if (my_gradient == nullptr) {
      engine::log("MyGradient::getMyGradient: the backdrop could not be set up");
      return nullptr;
    }
    my_gradient->retain();
  }
  return my_gradient;
}

void MyGradient::addMyGradientToNowScene() {
  addMyGradientToScene(engine::Director::getInstance()->getRunningScene());
}

void MyGradient::addMyGradientToScene(engine::Scene* scene) {
  MyGradient* gradient = getMyGradient();
  if (gradient == nullptr) return;
  if (gradient->getParent() != nullptr) gradient->removeFromParentAndCleanup(true);
  if (scene == nullptr) {
    engine::log("MyGradient::addMyGradientToScene: no scene to add the backdrop to");
    return;
  }
  scene->addChild(gradient);
}

void MyGradient::setMyGradientZorder(int z) {
  if (my_gradient == nullptr) return;
  last_zorder = my_gradient->getLocalZOrder();
  my_gradient->setLocalZOrder(z);
}

void MyGradient::setMyGradientZorderLastZOrder() {
  setMyGradientZorder(last_zorder);
}

void MyGradient::deleteMyGradient() {
  if (my_gradient == nullptr) return;
  MyGradient* gradient = my_gradient;
  my_gradient = nullptr;
  // Taken from its parent while its own reference still holds it; dropping the reference first
  // could free it before the removal touches it.
  gradient->removeFromParentAndCleanup(true);
  gradient->release();
}
