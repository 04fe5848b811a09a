#include "host/desktop/play/GameBot.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/scene/Director.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/sprite/Sprite.hpp"
#include "engine/ui/LayoutHelper.hpp"
#include "engine/ui/Widget.hpp"
#include "game/gameLayer.h"
#include "host/desktop/play/TapTargets.hpp"
#include "screens/unlockMissionLayer.h"
#include "state/RuntimeParam.h"

namespace host {

namespace {

constexpr int kBlockFrames = 5;  // the look ahead holds or releases for this many frames at once
constexpr int kBlocks = 24;      // 120 frames: well past the next wall pair
constexpr float kDt = 1.0f / 60.0f;
constexpr float kMargin = 6.0f;  // kept from every wall and bar, and from the field's edges

gameLayer* findGameLayer(engine::Node* node) {
  if (node == nullptr) return nullptr;
  if (auto* layer = dynamic_cast<gameLayer*>(node)) return layer;
  for (engine::Node* child : node->getChildren()) {
    if (gameLayer* found = findGameLayer(child)) return found;
  }
  return nullptr;
}

// The close button of the newest unlock notice in the scene, or null. A round that unlocks a head
// opens the notice over the fresh home screen, and it takes every touch until it is closed.
engine::Widget* noticeCloseButton(engine::Scene* scene) {
  if (scene == nullptr) return nullptr;
  const std::vector<engine::Node*>& children = scene->getChildren();
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    if (dynamic_cast<unlockMissionLayer*>(*it) != nullptr)
      return engine::LayoutHelper::seekWidgetByName(*it, taps::kNoticeClose);
  }
  return nullptr;
}

// The hero as the game layer moves him, one frame at a time.
struct Motion {
  float x, y, v;
};

class Planner {
 public:
  explicit Planner(const gameLayer& game)
      : m_game(game), m_speed(game.horizontalStep()), m_height(game.worldHeight) {
    for (const gameLayer::Obstacle& o : game.obstacles) m_rects.push_back(o.rect);
    addPockets();
  }

  // Hold or release in the coming frame.
  bool decide(Motion now) {
    const bool preferHold = now.y + now.v * 0.25f < target(now.x);
    m_seen.clear();
    for (bool hold : {preferHold, !preferHold}) {
      if (safe(now, hold, 0)) return hold;
    }
    return preferHold;
  }

 private:
  // Whether the hero survives the block under `hold` and some plan after it.
  bool safe(Motion m, bool hold, int block) {
    for (int i = 0; i < kBlockFrames; ++i) {
      m.x += m_speed;
      if (hits(m)) return false;
      const gameLayer::Flight next = m_game.verticalStep({m.y, m.v}, hold, kDt);
      m.y = next.y;
      m.v = next.velocityY;
    }
    if (block + 1 >= kBlocks) return true;
    const auto key = std::make_tuple(block, static_cast<int>(std::floor(m.y / 6)),
                                     static_cast<int>(std::floor(m.v / 30)), hold);
    if (!m_seen.insert(key).second) return false;  // tried from here already, and it failed
    const bool preferHold = m.y + m.v * 0.25f < target(m.x);
    return safe(m, preferHold, block + 1) || safe(m, !preferHold, block + 1);
  }

  // A bar whose right end meets a wall going away from the gap closes a pocket: above a ceiling
  // bar, or under a floor bar, the hero meets the wall with no way out (he only moves right). The
  // pocket counts as solid, so a plan that ends in it, with the wall past its look ahead, is no plan.
  void addPockets() {
    const auto near = [](float a, float b) { return std::fabs(a - b) < 1.0f; };
    const std::size_t count = m_rects.size();
    for (std::size_t i = 0; i < count; ++i) {
      const engine::Rect bar = m_rects[i];
      if (bar.size.width <= bar.size.height) continue;
      for (std::size_t k = 0; k < count; ++k) {
        const engine::Rect& wall = m_rects[k];
        if (wall.size.height <= wall.size.width || !near(wall.getMaxX(), bar.getMaxX())) continue;
        if (near(wall.getMinY(), bar.getMinY()) && near(wall.getMaxY(), m_height)) {
          m_rects.emplace_back(bar.getMinX(), bar.getMinY(), bar.size.width, m_height - bar.getMinY());
        } else if (near(wall.getMaxY(), bar.getMinY()) && near(wall.getMinY(), 0)) {
          m_rects.emplace_back(bar.getMinX(), 0, bar.size.width, bar.getMaxY());
        }
      }
    }
  }

  bool hits(const Motion& m) const {
    if (m.y >= m_height - kMargin || m.y <= kMargin) return true;
    for (const engine::Rect& r : m_rects) {
      if (m.x >= r.getMinX() - kMargin && m.x <= r.getMaxX() + kMargin && m.y >= r.getMinY() - kMargin &&
          m.y <= r.getMaxY() + kMargin)
        return true;
    }
    return false;
  }

  // The middle of the free space at the next column of walls and bars ahead of x.
  float target(float x) const {
    float next = 1e30f;
    for (const engine::Rect& r : m_rects) {
      if (r.getMaxX() >= x) next = std::min(next, r.getMinX());
    }
    if (next > 1e29f) return m_height / 2;
    // The column spans every wall and bar touching its first edge, so a bar hooked onto a wall
    // counts with the wall: the space under the hook is closed further on.
    float end = next;
    for (const engine::Rect& r : m_rects) {
      if (r.getMinX() <= next + 1 && r.getMaxX() >= next) end = std::max(end, r.getMaxX());
    }
    std::vector<std::pair<float, float>> blocked;
    for (const engine::Rect& r : m_rects) {
      if (r.getMinX() <= end && r.getMaxX() >= next) blocked.push_back({r.getMinY(), r.getMaxY()});
    }
    std::sort(blocked.begin(), blocked.end());
    float low = 0, best = m_height / 2, widest = -1;
    for (const auto& [from, to] : blocked) {
      if (from - low > widest) {
        widest = from - low;
        best = (low + from) / 2;
      }
      low = std::max(low, to);
    }
    if (m_height - low > widest) best = (low + m_height) / 2;
    return best;
  }

  const gameLayer& m_game;
  float m_speed, m_height;
  std::vector<engine::Rect> m_rects;
  std::set<std::tuple<int, int, int, bool>> m_seen;
};

// The kind of a wall or bar: a wall stands on the floor or hangs from the ceiling; a bar lies on
// the lower edge of a ceiling wall's gap or at the top of a floor wall's.
const char* obstacleKind(const gameLayer& game, const engine::Rect& r) {
  const auto near = [](float a, float b) { return std::fabs(a - b) < 0.5f; };
  if (r.size.height > r.size.width) return near(r.getMinY(), 0) ? "a floor wall" : "a ceiling wall";
  for (const gameLayer::Obstacle& o : game.obstacles) {
    const engine::Rect& w = o.rect;
    if (w.size.height <= w.size.width || w.getMaxX() < r.getMinX() - 1 || w.getMinX() > r.getMaxX() + 1)
      continue;
    if (near(w.getMinY(), r.getMinY()) && near(w.getMaxY(), game.worldHeight)) return "a ceiling bar";
    if (near(w.getMaxY(), r.getMinY()) && near(w.getMinY(), 0)) return "a floor bar";
  }
  return "a bar";
}

// Where the round ended: the field's edge, or the wall or bar the hero flew into, with its place.
std::string endPlace(const gameLayer& game) {
  const engine::Vec2 at = game.hero->getPosition();
  char text[160];
  if (at.y >= game.worldHeight || at.y <= 0) {
    std::snprintf(text, sizeof text, "x %.0f y %.0f, the %s", at.x, at.y, at.y <= 0 ? "floor" : "ceiling");
    return text;
  }
  for (const gameLayer::Obstacle& o : game.obstacles) {
    if (!o.rect.containsPoint(at)) continue;
    std::snprintf(text, sizeof text, "x %.0f y %.0f, %s at x %.0f to %.0f, y %.0f to %.0f", at.x, at.y,
                  obstacleKind(game, o.rect), o.rect.getMinX(), o.rect.getMaxX(), o.rect.getMinY(),
                  o.rect.getMaxY());
    return text;
  }
  std::snprintf(text, sizeof text, "x %.0f y %.0f", at.x, at.y);
  return text;
}

int g_rounds = 0;
GameState g_lastState = GameState::Home;

}  // namespace

BotTouch botDecide(bool wasDown) {
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  gameLayer* game = findGameLayer(scene);
  const GameState state = RuntimeParam::getInstance()->getGameState();
  if (state == GameState::GameOver && g_lastState == GameState::Playing) {
    ++g_rounds;
    std::fprintf(stderr, "bot: round %d over: score %d (frame %llu%s)\n", g_rounds,
                 RuntimeParam::getInstance()->score, engine::Director::getInstance()->getTotalFrames(),
                 game != nullptr && game->hero != nullptr ? (", " + endPlace(*game)).c_str() : "");
  }
  g_lastState = state;

  BotTouch touch;
  touch.point = taps::kPlayPoint;
  engine::Widget* close = state == GameState::Home ? noticeCloseButton(scene) : nullptr;
  if (close != nullptr) {
    const engine::Size size = close->getContentSize();
    touch.point = close->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    touch.down = !wasDown;  // taps until the notice is closed
  } else if (state == GameState::Tutorial) {
    touch.point = taps::kTutorialOk;
    touch.down = !wasDown;
  } else if (game != nullptr && game->hero != nullptr && state == GameState::Home && game->firstTouch) {
    touch.down = !wasDown;  // taps until the round starts
  } else if (game != nullptr && game->hero != nullptr && state == GameState::Playing) {
    const engine::Vec2 at = game->hero->getPosition();
    touch.down = Planner(*game).decide({at.x, at.y, game->velocityY});
  }
  return touch;
}

}  // namespace host
