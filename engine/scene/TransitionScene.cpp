/*
 * Counts a transition's time between two retained scenes. onEnter resets the count and enters the
 * incoming scene, then update advances it and reports progress until the duration is reached.
 */
#include "engine/scene/TransitionScene.hpp"

#include <algorithm>

namespace engine {

TransitionScene::~TransitionScene() {
  if (m_inScene != nullptr) m_inScene->release();
  if (m_outScene != nullptr) m_outScene->release();
}

bool TransitionScene::initWithDuration(float duration, Scene* scene) {
  if (scene == nullptr || !Scene::init()) return false;
  m_duration = std::max(duration, 0.0f);
  m_inScene = scene;
  m_inScene->retain();
  return true;
}

void TransitionScene::setOutScene(Scene* scene) {
  // Retaining before releasing keeps the scene alive when the same one is set again.
  if (scene != nullptr) scene->retain();
  if (m_outScene != nullptr) m_outScene->release();
  m_outScene = scene;
}

Scene* TransitionScene::takeOutScene() {
  // The reference moves out without a release, so the caller must release it and the destructor
  // will not.
  Scene* scene = m_outScene;
  m_outScene = nullptr;
  return scene;
}

float TransitionScene::getProgress() const {
  if (m_duration <= 0) return 1;
  return std::clamp(m_elapsed / m_duration, 0.0f, 1.0f);
}

void TransitionScene::onEnter() {
  Scene::onEnter();
  m_elapsed = 0;
  m_finished = m_duration <= 0;
  scheduleUpdate();
  if (!m_inScene->isRunning()) m_inScene->onEnter();
  onProgress(getProgress());
}

void TransitionScene::onExit() {
  unscheduleUpdate();
  Scene::onExit();
}

void TransitionScene::update(float dt) {
  if (m_finished) return;
  m_elapsed = std::min(m_elapsed + dt, m_duration);
  // Rounding may leave the sum slightly short, so a near-complete count snaps to the duration and
  // progress ends at exactly 1.
  if (m_elapsed >= m_duration - std::max(m_duration, 1.0f) * 1e-6f) {
    m_elapsed = m_duration;
    m_finished = true;
  }
  onProgress(getProgress());
}

void TransitionScene::onProgress(float /*progress*/) {}

}  // namespace engine
