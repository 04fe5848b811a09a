/*
 * Records a scene's draw calls in m_list, then plays them to the device. Both public methods go
 * through draw and present last, so a screenshot is read from the finished frame before it is
 * handed over.
 */
#include "engine/sdlrender/SceneRenderer.hpp"

#include "engine/scene/Director.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/sdlrender/SdlRenderer.hpp"

namespace engine {

SceneRenderer::SceneRenderer(SdlRenderer& device) : m_device(device) {}

void SceneRenderer::draw(Scene* scene) {
  Director* director = Director::getInstance();
  const Vec2 origin = director->getVisibleOrigin();
  const Size size = director->getVisibleSize();
  m_device.fitView(Rect(origin.x, origin.y, size.width, size.height));
  m_device.beginFrame(m_clearColor);
  if (!scene) return;
  // Comes after fitView and beginFrame, as both can change the view read here.
  m_list.begin(m_device.getViewTransform(), m_device.getViewportPixels());
  scene->visit(m_list, AffineTransform::IDENTITY, 255);
  m_list.playBack(m_device, m_leaveOut);
}

void SceneRenderer::renderScene(Scene* scene) {
  draw(scene);
  if (!m_screenshotPath.empty()) {
    (void)m_device.saveScreenshot(m_screenshotPath);  // a failure is logged with the file's name
    m_screenshotPath.clear();
  }
  m_device.present();
  ++m_framesDrawn;
}

// Leaves m_framesDrawn and a screenshot still pending from requestScreenshot as they were.
bool SceneRenderer::saveScreenshot(Scene* scene, const std::string& path) {
  draw(scene);
  const bool saved = m_device.saveScreenshot(path);
  m_device.present();
  return saved;
}

}  // namespace engine
