#include "host/desktop/driver/SkeletonPreview.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/graphics/TextureCache.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/LayerColor.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/skeleton/SkeletonAnimation.hpp"
#include "host/desktop/driver/EchoText.hpp"

namespace host {

namespace {

constexpr float kDesignWidth = 1080;
constexpr float kDesignHeight = 1920;
constexpr float kMargin = 0.9f;  // of the view the skeleton may cover

// The file named on the command line, as an absolute path (asset names are looked for under the
// asset folder; these are the artist's own files); as given when it cannot be found.
std::string absolutePath(const std::string& path) {
  char resolved[PATH_MAX];
  return ::realpath(path.c_str(), resolved) != nullptr ? std::string(resolved) : path;
}

}  // namespace

std::string describeSkeleton(const engine::SkeletonData& data, const std::vector<std::string>& more) {
  std::string text = "skeleton " + echoText(data.sourceName) + "\n";
  text += "animations: " + std::to_string(data.animations.size()) + "\n";
  char line[64];
  for (const engine::AnimationData& animation : data.animations) {
    std::snprintf(line, sizeof line, " (%.3f s)\n", static_cast<double>(animation.duration));
    text += "  " + echoText(animation.name) + line;
  }
  text += "shortfalls: " + std::to_string(data.shortfalls.size() + more.size()) + "\n";
  // Each line whole (its names escaped): a line is the reader's own sentence, as long as the
  // names in it, which the file's size already bounds.
  for (const std::string& shortfall : data.shortfalls)
    text += "  " + echoText(shortfall, engine::SkeletonData::MAX_FILE_SIZE) + "\n";
  for (const std::string& shortfall : more) text += "  " + shortfall + "\n";
  return text;
}

SkeletonPreviewApp::SkeletonPreviewApp(SkeletonPreviewRequest request) : m_request(std::move(request)) {}

bool SkeletonPreviewApp::applicationDidFinishLaunching() {
  engine::Director* director = engine::Director::getInstance();
  director->setDesignResolutionSize(kDesignWidth, kDesignHeight);
  director->setAnimationInterval(1.0 / 60.0);
  engine::Scene* scene = engine::Scene::create();
  if (scene == nullptr) return false;
  if (auto* background = engine::LayerColor::create(engine::Color4B(48, 48, 56, 255))) {
    background->setName("background");
    scene->addChild(background, -10);
  }
  engine::SkeletonAnimation* skeleton = engine::SkeletonAnimation::createWithJsonFile(
      absolutePath(m_request.json), absolutePath(m_request.atlas));
  if (skeleton == nullptr) {
    std::fprintf(stderr, "zephyrline: cannot show the skeleton %s with the atlas %s (see the lines above)\n",
                 echoText(m_request.json).c_str(), echoText(m_request.atlas).c_str());
    return false;
  }
  const engine::SkeletonData& data = skeleton->getSkeleton().getData();
  std::vector<std::string> unloaded;
  for (const engine::AtlasPage& page : data.atlas->pages) {  // logged when the node was made
    if (engine::TextureCache::getInstance()->getTextureForKey(page.path) == nullptr)
      unloaded.push_back("atlas page " + echoText(page.path) + " could not be loaded");
  }
  std::fputs(describeSkeleton(data, unloaded).c_str(), stdout);
  std::fflush(stdout);
  std::string animation = m_request.animation;
  if (animation.empty() && !data.animations.empty()) animation = data.animations.front().name;
  if (!animation.empty()) {
    if (!skeleton->hasAnimation(animation)) {
      std::fprintf(stderr, "zephyrline: the skeleton has no animation %s\n", echoText(animation).c_str());
      return false;
    }
    skeleton->setAnimation(0, animation, true);
    if (m_request.frame) {
      skeleton->update(static_cast<float>(*m_request.frame) / kPreviewFramesPerSecond);
      skeleton->setTimeScale(0);  // held at that frame
    }
    std::printf("showing: %s%s\n", echoText(animation).c_str(),
                m_request.frame ? (" at frame " + std::to_string(*m_request.frame)).c_str() : " (looping)");
  }
  // Centred on what the frame shown covers, or, while the animation loops, what it covers over
  // its whole length (30 frames a second), scaled down to fit the view.
  const engine::Size visible = director->getVisibleSize();
  const engine::Vec2 origin = director->getVisibleOrigin();
  engine::Rect bounds = skeleton->getSkeletonBounds();
  if (!animation.empty() && !m_request.frame) {
    const engine::AnimationData* played = data.findAnimation(animation);
    const int frames =
        std::min(10000, static_cast<int>(std::ceil(played->duration * kPreviewFramesPerSecond)));
    for (int frame = 1; frame <= frames; ++frame) {
      skeleton->update(1.0f / kPreviewFramesPerSecond);
      const engine::Rect b = skeleton->getSkeletonBounds();
      if (b.size.width <= 0 && b.size.height <= 0) continue;
      if (bounds.size.width <= 0 && bounds.size.height <= 0) {
        bounds = b;
        continue;
      }
      const float minX = std::min(bounds.getMinX(), b.getMinX()),
                  minY = std::min(bounds.getMinY(), b.getMinY());
      bounds = engine::Rect(minX, minY, std::max(bounds.getMaxX(), b.getMaxX()) - minX,
                            std::max(bounds.getMaxY(), b.getMaxY()) - minY);
    }
    skeleton->setAnimation(0, animation, true);  // shown from its start
  }
  float scale = 1;
  if (bounds.size.width > 0 && bounds.size.height > 0) {
    scale = std::min(
        {1.0f, visible.width * kMargin / bounds.size.width, visible.height * kMargin / bounds.size.height});
  }
  skeleton->setScale(scale);
  skeleton->setName("skeleton");
  skeleton->setPosition(origin.x + visible.width / 2 - (bounds.origin.x + bounds.size.width / 2) * scale,
                        origin.y + visible.height / 2 - (bounds.origin.y + bounds.size.height / 2) * scale);
  scene->addChild(skeleton);
  director->runWithScene(scene);
  return true;
}

void SkeletonPreviewApp::applicationDidEnterBackground() {
  engine::Director::getInstance()->stopAnimation();
}

void SkeletonPreviewApp::applicationWillEnterForeground() {
  engine::Director::getInstance()->startAnimation();
}

}  // namespace host
