/*
 * Builds a scene around one layout file and holds its timeline at a chosen frame. The constructor
 * just stores its arguments; applicationDidFinishLaunching sets the design resolution and calls
 * the picture hook before it creates the layout, so both are in place when the layout is built.
 * The two background handlers stop and restart the director's animation.
 */
#include "host/desktop/driver/LayoutPreview.hpp"

#include <utility>

#include "engine/scene/Director.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/ui/LayoutLoader.hpp"
#include "engine/ui/Timeline.hpp"
#include "host/desktop/driver/HostHooks.hpp"

namespace host {

LayoutPreviewApp::LayoutPreviewApp(std::string path, int frame, bool tall)
    : m_path(std::move(path)), m_frame(frame), m_tall(tall) {}

bool LayoutPreviewApp::applicationDidFinishLaunching() {
  engine::Director* director = engine::Director::getInstance();
  if (m_tall)
    director->setDesignResolutionSize(1125, 2436);
  else
    director->setDesignResolutionSize(1080, 1920);
  director->setAnimationInterval(1.0 / 60.0);
  if (hooks().loadLayoutPictures) hooks().loadLayoutPictures();

  engine::Node* layout = engine::LayoutLoader::createNodeWithVisibleSize(m_path);
  engine::Scene* scene = engine::Scene::create();
  // Checked before a timeline is made or a scene is run, so a layout that cannot be read ends the
  // launch here.
  if (layout == nullptr || scene == nullptr) return false;
  scene->addChild(layout);
  // The timeline shows the frame in its first step, the first frame that runs.
  if (engine::Timeline* timeline = engine::LayoutLoader::createTimeline(m_path)) {
    timeline->gotoFrameAndPause(m_frame);
    layout->runAction(timeline);
  }
  director->runWithScene(scene);
  return true;
}

void LayoutPreviewApp::applicationDidEnterBackground() {
  engine::Director::getInstance()->stopAnimation();
}

void LayoutPreviewApp::applicationWillEnterForeground() {
  engine::Director::getInstance()->startAnimation();
}

}  // namespace host
