#pragma once

// What both skeleton fuzzers do with a skeleton they could read: a node made from it plays every
// animation, looping and not, with a queued one after it, over uneven steps (an event listener
// starting the next animation now and then); slots are hidden and shown; each skin is put on; the
// node is drawn into a renderer that only counts.

#include <cstddef>
#include <memory>
#include <string>

#include "engine/base/AutoreleasePool.hpp"
#include "engine/base/Log.hpp"
#include "engine/platform/FileUtils.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/skeleton/SkeletonAnimation.hpp"

namespace fuzz {

class CountingRenderer : public engine::Renderer {
 public:
  std::size_t quads = 0;
  std::size_t corners = 0;
  void drawTriangles(const engine::Vertex2D*, std::size_t count, const int* indices, std::size_t indexCount,
                     engine::Texture2D*, const engine::AffineTransform&, const engine::BlendFunc&) override {
    // Every index must name a corner given.
    for (std::size_t i = 0; i < indexCount; ++i) {
      if (indices[i] < 0 || static_cast<std::size_t>(indices[i]) >= count) __builtin_trap();
    }
    corners += count;
  }
  void drawQuads(const engine::Quad2D*, std::size_t count, engine::Texture2D*, const engine::AffineTransform&,
                 const engine::BlendFunc&) override {
    quads += count;
  }
  void pushClip(const engine::Rect&, const engine::AffineTransform&) override {}
  void popClip() override {}
};

inline void initialise() {
  engine::setLogToStderr(false);
  engine::FileUtils::getInstance()->setDefaultResourceRootPath(ZL_SKELETON_FIXTURES);
}

inline void exercise(std::shared_ptr<const engine::SkeletonData> data) {
  engine::AutoreleasePool pool;
  engine::SkeletonAnimation* node = engine::SkeletonAnimation::createWithData(std::move(data));
  if (node == nullptr) return;
  CountingRenderer renderer;
  const engine::SkeletonData& d = node->getSkeleton().getData();
  std::size_t events = 0;
  node->setEventListener([&](engine::SkeletonAnimation& n, const engine::SkeletonAnimation::Event& e) {
    if (++events % 3 == 0) n.setAnimation(0, e.animation, events % 2 == 0);
  });
  for (std::size_t i = 0; i < d.animations.size() && i < 8; ++i) {
    const bool loop = (i & 1) != 0;
    node->setAnimation(0, d.animations[i].name, loop);
    node->addAnimation(0, d.animations[(i + 1) % d.animations.size()].name, !loop, i % 3 == 0 ? 0.1f : 0);
    for (float dt : {0.0f, 0.016f, 0.5f, 1.7f, 33.0f}) {
      node->update(dt);
      node->visit(renderer, engine::AffineTransform::IDENTITY, 255);
    }
  }
  for (std::size_t i = 0; i < d.slots.size() && i < 8; ++i) {
    node->setSlotAttachmentAlpha(d.slots[i].name, 0);
    node->getSkeletonBounds();
  }
  // Each skin in turn (its attachments, bones and constraints), then none again.
  for (std::size_t i = 0; i < d.skins.size() && i < 4; ++i) {
    node->setSkin(d.skins[i].name);
    if (!d.animations.empty()) node->setAnimation(0, d.animations[i % d.animations.size()].name, true);
    node->update(0.3f);
    node->visit(renderer, engine::AffineTransform::IDENTITY, 255);
  }
  node->setSkin("default");
  node->setToSetupPose();
  node->visit(renderer, engine::AffineTransform::IDENTITY, 255);
}

}  // namespace fuzz
