#include "engine/scene/TransitionFade.hpp"

#include <algorithm>

#include "engine/scene/Director.hpp"
#include "engine/scene/LayerColor.hpp"

namespace engine {

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color) {
  auto* transition = new TransitionFade();
  if (transition->initWithDuration(duration, scene, color)) {
    transition->autorelease();
    return transition;
  }
  delete transition;
  return nullptr;
}

TransitionFade::TransitionFade() = default;

TransitionFade::~TransitionFade() {
  if (m_inScene != nullptr) m_inScene->release();
  if (m_outScene != nullptr) m_outScene->release();
}

bool TransitionFade::initWithDuration(float duration, Scene* scene, const Color3B& color) {
  if (scene == nullptr || !Scene::init()) return false;
  m_duration = std::max(duration, 0.0f);
  m_inScene = scene;
  m_inScene->retain();
  m_cover = LayerColor::create(Color4B(color, 0));
  if (m_cover == nullptr) return false;
  addChild(m_cover);
  return true;
}

void TransitionFade::setOutScene(Scene* scene) {
  if (scene != nullptr) scene->retain();
  if (m_outScene != nullptr) m_outScene->release();
  m_outScene = scene;
}

Scene* TransitionFade::takeOutScene() {
  Scene* scene = m_outScene;
  m_outScene = nullptr;
  return scene;
}

Scene* TransitionFade::getSceneToDraw() const {
  if (m_outScene != nullptr && m_elapsed * 2 < m_duration) return m_outScene;
  return m_inScene;
}

uint8_t TransitionFade::getCoverOpacity() const {
  if (m_duration <= 0) return 0;
  const float half = m_duration / 2;
  const float t = m_elapsed < half ? m_elapsed / half : std::max(0.0f, (m_duration - m_elapsed) / half);
  return static_cast<uint8_t>(std::clamp(t, 0.0f, 1.0f) * 255.0f + 0.5f);
}

void TransitionFade::onEnter() {
  Scene::onEnter();
  m_elapsed = 0;
  m_finished = m_duration <= 0;
  m_cover->setOpacity(0);
  scheduleUpdate();
  if (!m_inScene->isRunning()) m_inScene->onEnter();
}

void TransitionFade::onExit() {
  unscheduleUpdate();
  Scene::onExit();
}

void TransitionFade::update(float dt) {
  if (m_finished) return;
  m_elapsed = std::min(m_elapsed + dt, m_duration);
  if (m_elapsed >= m_duration - std::max(m_duration, 1.0f) * 1e-6f) {
    m_elapsed = m_duration;
    m_finished = true;
  }
  m_cover->setOpacity(getCoverOpacity());
}

void TransitionFade::visit(Renderer& renderer, const AffineTransform& parentWorld, uint8_t parentOpacity) {
  if (Scene* scene = getSceneToDraw()) scene->visit(renderer, parentWorld, parentOpacity);
  Scene::visit(renderer, parentWorld, parentOpacity);
}

}  // namespace engine
