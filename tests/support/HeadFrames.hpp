#pragma once

#include <string>
#include <vector>

#include "engine/graphics/SpriteFrame.hpp"
#include "engine/graphics/SpriteFrameCache.hpp"
#include "engine/graphics/Texture2D.hpp"

namespace game::test {

/// Puts small sprite frames under the given names into the sprite-frame cache (the sheets the
/// main scene loads are not there in a layer's test), and takes them out again when it goes.
class ScopedFrames {
 public:
  explicit ScopedFrames(std::vector<std::string> names) : m_names(std::move(names)) {
    const unsigned char pixels[4 * 4 * 4] = {};
    engine::Texture2D* texture = engine::Texture2D::createWithData(pixels, 4, 4);
    for (const std::string& name : m_names) {
      engine::SpriteFrameCache::getInstance()->addSpriteFrame(
          engine::SpriteFrame::createWithTexture(texture, engine::Rect(0, 0, 4, 4)), name);
    }
  }
  ~ScopedFrames() {
    for (const std::string& name : m_names)
      engine::SpriteFrameCache::getInstance()->removeSpriteFrameByName(name);
  }
  ScopedFrames(const ScopedFrames&) = delete;
  ScopedFrames& operator=(const ScopedFrames&) = delete;

 private:
  std::vector<std::string> m_names;
};

/// The names "ROLE/ROLE0.png" to "ROLE/ROLE21.png", the heads' pictures.
inline std::vector<std::string> headFrameNames() {
  std::vector<std::string> names;
  for (int id = 0; id < 22; ++id) names.push_back("ROLE/ROLE" + std::to_string(id) + ".png");
  return names;
}

}  // namespace game::test
