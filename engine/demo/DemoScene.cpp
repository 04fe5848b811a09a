/*
 * Builds one scene whose pictures are computed in memory. createDemoScene places each node by
 * fractions of the visible area, gives it its motion and adds it to the scene under a name. The
 * spinner, slider and pulser move by repeating actions, while the streak and the ring work out
 * their state from seconds() in a scheduled callback, and the burst is restarted by a timer. Since
 * seconds() counts frames, the streak and ring depend on the frame number and not on earlier
 * callbacks.
 */
#include "engine/demo/DemoScene.hpp"

#include <cmath>
#include <vector>

#include "engine/actions/Actions.hpp"
#include "engine/graphics/Texture2D.hpp"
#include "engine/label/Label.hpp"
#include "engine/particle/ParticleSystemQuad.hpp"
#include "engine/platform/FileUtils.hpp"
#include "engine/progress/ProgressTimer.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/LayerGradient.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/sprite/Sprite.hpp"
#include "engine/streak/MotionStreak.hpp"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979323846f;

// A picture made from a function of the pixel's position (0–1 across and down, centre 0.5).
template <class Shade>
Texture2D* makeTexture(int size, Shade shade) {
  // Four bytes a pixel, row y = 0 first. Sampling at pixel centres keeps the picture symmetric:
  // with size 64 the first u is 0.5 / 64 and the last 63.5 / 64.
  std::vector<unsigned char> pixels;
  pixels.reserve(static_cast<std::size_t>(size * size * 4));
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const Color4B c = shade((static_cast<float>(x) + 0.5f) / static_cast<float>(size),
                              (static_cast<float>(y) + 0.5f) / static_cast<float>(size));
      pixels.insert(pixels.end(), {c.r, c.g, c.b, c.a});
    }
  }
  return Texture2D::createWithData(pixels.data(), size, size);
}

// Ranges from 0 at the centre through 0.5 at the middle of an edge to about 0.71 in a corner, so a
// limit below 0.5 gives a whole circle.
float distanceFromCentre(float u, float v) { return std::sqrt((u - 0.5f) * (u - 0.5f) + (v - 0.5f) * (v - 0.5f)); }

// Frames times the nominal frame length, not measured time: frame 90 at an interval of 1/60 gives
// 1.5 however long the frames took.
float seconds() {
  Director* director = Director::getInstance();
  return static_cast<float>(director->getTotalFrames()) * static_cast<float>(director->getAnimationInterval());
}

Label* makeTitle() {
  const char* const fonts[] = {"font/ClearSans-Bold.ttf", "/usr/share/fonts/truetype/clear-sans/ClearSans-Bold.ttf"};
  // A font file that exists but yields no label is passed over too, so the system font is reached
  // in both cases.
  for (const char* font : fonts) {
    if (!FileUtils::getInstance()->isFileExist(font)) continue;
    if (Label* label = Label::createWithTTF("Zephyrline", font, 140, Size::ZERO, TextHAlignment::CENTER)) return label;
  }
  return Label::createWithSystemFont("Zephyrline", "Clear Sans", 140, Size::ZERO, TextHAlignment::CENTER);
}

}  // namespace

Scene* createDemoScene() {
  Scene* scene = Scene::create();
  if (!scene) return nullptr;
  const Size visible = Director::getInstance()->getVisibleSize();
  const Vec2 origin = Director::getInstance()->getVisibleOrigin();
  const float w = visible.width, h = visible.height;
  // Turns fractions of the visible area into a position; y grows upwards, so 0.86 is near the top.
  auto at = [&](float fx, float fy) { return Vec2(origin.x + w * fx, origin.y + h * fy); };

  LayerGradient* background = LayerGradient::create(Color4B(kDemoTop[0], kDemoTop[1], kDemoTop[2], 255),
                                                    Color4B(kDemoBottom[0], kDemoBottom[1], kDemoBottom[2], 255));
  if (!background) return nullptr;
  background->setPosition(origin);
  scene->addChild(background, -1, "background");

  // The title is optional: without a label the scene is still built.
  if (Label* title = makeTitle()) {
    title->setPosition(at(0.5f, 0.86f));
    scene->addChild(title, 1, "title");
  }

  // Three sprites with actions that run for ever.
  Texture2D* square = makeTexture(64, [](float, float) { return Color4B(255, 140, 0, 255); });
  // White, so that the slider and the pulser can share it and each set its own colour.
  Texture2D* disc = makeTexture(64, [](float u, float v) {
    return Color4B(255, 255, 255, distanceFromCentre(u, v) < 0.48f ? 255 : 0);
  });
  Sprite* spinner = Sprite::createWithTexture(square);
  spinner->setScale(2.5f);
  spinner->setPosition(at(0.2f, 0.62f));
  spinner->runAction(RepeatForever::create(RotateBy::create(2.0f, 360)));
  scene->addChild(spinner, 0, "spinner");

  Sprite* slider = Sprite::createWithTexture(disc);
  slider->setColor(Color3B(40, 200, 90));
  slider->setScale(2.0f);
  slider->setPosition(at(0.4f, 0.62f));
  MoveBy* slide = MoveBy::create(1.0f, Vec2(w * 0.2f, 0));
  // The reverse undoes the move, from 0.4 to 0.6 of the width and back in two seconds, so
  // repeating it causes no drift.
  slider->runAction(RepeatForever::create(Sequence::create(slide, slide->reverse())));
  scene->addChild(slider, 0, "slider");

  Sprite* pulser = Sprite::createWithTexture(disc);
  pulser->setColor(Color3B(255, 230, 40));
  pulser->setScale(1.5f);
  pulser->setPosition(at(0.85f, 0.62f));
  // Ends at 1.5, the scale set above, so the loop closes without a jump.
  pulser->runAction(RepeatForever::create(Sequence::create(ScaleTo::create(0.5f, 2.2f), ScaleTo::create(0.5f, 1.5f))));
  scene->addChild(pulser, 0, "pulser");

  // A streak drawn by a point going round a circle once every two seconds.
  MotionStreak* streak = MotionStreak::create(1.2f, 8, 36, Color3B(255, 255, 255), static_cast<Texture2D*>(nullptr));
  const Vec2 centre = at(0.5f, 0.36f);
  const float radius = std::min(w, h) * 0.2f;
  // The point for angle 0, so the streak starts on the circle and not at the node's default
  // position.
  streak->setPosition(centre + Vec2(radius, 0));
  streak->schedule(
      [streak, centre, radius](float) {
        // Half a turn a second: at 0.5 s the angle is pi / 2, the top of the circle.
        const float angle = seconds() * kPi;
        streak->setPosition(centre + Vec2(std::cos(angle), std::sin(angle)) * radius);
      },
      0.0f, "draw");
  scene->addChild(streak, 0, "streak");

  // A ring that fills clockwise, then starts again.
  Texture2D* ringPicture = makeTexture(128, [](float u, float v) {
    const float d = distanceFromCentre(u, v);
    return Color4B(255, 255, 255, d > 0.32f && d < 0.48f ? 255 : 0);
  });
  ProgressTimer* ring = ProgressTimer::create(Sprite::createWithTexture(ringPicture));
  ring->setType(ProgressTimer::Type::RADIAL);
  ring->setColor(Color3B(255, 220, 0));
  ring->setScale(2.0f);
  ring->setPosition(at(0.25f, 0.14f));
  ring->schedule(
      [ring](float) { ring->setPercentage(std::fmod(seconds(), kDemoRingPeriod) / kDemoRingPeriod * 100.0f); }, 0.0f,
      "fill");
  scene->addChild(ring, 0, "ring");

  // A burst of sparks every two seconds.
  Texture2D* spark = makeTexture(32, [](float u, float v) {
    const float d = distanceFromCentre(u, v);
    // Alpha falls evenly from 255 at the centre to 0 at d = 0.5. The test keeps the corners, where
    // the formula turns negative, out of the conversion to a byte.
    return Color4B(255, 255, 255, static_cast<uint8_t>(d < 0.5f ? 255.0f * (1.0f - 2.0f * d) : 0.0f));
  });
  ParticleSystemQuad* burst = ParticleSystemQuad::createWithTotalParticles(150);
  burst->setTexture(spark);
  // 0.15 s at 1000 a second emits 150 particles, the system's full number. The longest life is 0.9
  // + 0.3 s, so a burst is over after about 1.35 s, before the restart at 2 s.
  burst->setDuration(0.15f);
  burst->setEmissionRate(1000);
  burst->setLife(0.9f);
  burst->setLifeVar(0.3f);
  burst->setAngle(90);
  // A variance of 180 either way spreads the sparks over the full circle.
  burst->setAngleVar(180);
  burst->setSpeed(500);
  burst->setSpeedVar(150);
  burst->setGravity(Vec2(0, -600));
  burst->setStartSize(48);
  burst->setStartSizeVar(16);
  burst->setEndSize(8);
  burst->setStartColor(Color4F(1.0f, 0.85f, 0.3f, 1.0f));
  burst->setEndColor(Color4F(1.0f, 0.3f, 0.2f, 0.0f));
  burst->setBlendFunc(BlendFunc::ADDITIVE);
  burst->setPosition(at(0.75f, 0.14f));
  burst->schedule([burst](float) { burst->resetSystem(); }, kDemoBurstPeriod, "again");
  scene->addChild(burst, 0, "burst");
  return scene;
}

}  // namespace engine
