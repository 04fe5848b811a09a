/*
 * Fades by swapping the drawn scene at half time, when the cover is fully opaque and hides the
 * swap. The base class counts time and calls onProgress, which sets the cover's opacity from the
 * elapsed time.
 */
#include "engine/scene/TransitionFade.hpp"

#include <algorithm>
#include <cmath>

#include "engine/scene/Director.hpp"
#include "engine/scene/LayerColor.hpp"

namespace engine {

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color) {
  return createObjectWith<TransitionFade>(
      [&](TransitionFade& fade) { return fade.initWithDuration(duration, scene, color); });
}

TransitionFade::TransitionFade() = default;

bool TransitionFade::initWithDuration(float duration, Scene* scene, const Color3B& color) {
  if (!TransitionScene::initWithDuration(duration, scene)) return false;
  m_cover = LayerColor::create(Color4B(color, 0));
  if (m_cover == nullptr) return false;
  addChild(m_cover);
  return true;
}

Scene* TransitionFade::getSceneToDraw() const {
  if (getOutScene() != nullptr && getElapsed() * 2 < getDuration()) return getOutScene();
  return getInScene();
}

uint8_t TransitionFade::getCoverOpacity() const {
  const float duration = getDuration(), elapsed = getElapsed();
  if (duration <= 0) return 0;
  const float half = duration / 2;
  // Rises to 1 at half time, then falls: for a duration of 2 s, both 0.5 s and 1.5 s give 0.5, an
  // opacity of 128.
  const float t = elapsed < half ? elapsed / half : std::max(0.0f, (duration - elapsed) / half);
  return static_cast<uint8_t>(std::lround(std::clamp(t, 0.0f, 1.0f) * 255.0f));
}

void TransitionFade::onProgress(float /*progress*/) {
  m_cover->setOpacity(getCoverOpacity());
}

void TransitionFade::visit(Renderer& renderer, const AffineTransform& parentWorld, uint8_t parentOpacity) {
  // The drawn scene is no child of the transition, so it is visited here, before the cover, which
  // must lie on top.
  if (Scene* scene = getSceneToDraw()) scene->visit(renderer, parentWorld, parentOpacity);
  Scene::visit(renderer, parentWorld, parentOpacity);
}

}  // namespace engine
