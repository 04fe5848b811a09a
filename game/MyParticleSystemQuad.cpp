/*
 * Configures a particle emitter by copying a flat property map into the engine's setters, one
 * look-up per value. The factory passes the map and frame to the set-up method, which allocates
 * the particles, copies what both motion modes share, branches on the mode, and ends with
 * lifetime, emission rate and frame. The order matters at both ends: the emission rate is derived
 * from the capacity and lifetime set before it. The map is shared with the caller and may gain
 * keys on the way.
 */
#include "game/MyParticleSystemQuad.h"

#include "engine/base/Types.hpp"
#include "engine/graphics/SpriteFrame.hpp"

namespace {

constexpr int kGravityMode = 0;  // "emitterType"
constexpr int kRadiusMode = 1;

}  // namespace

MyParticleSystemQuad* MyParticleSystemQuad::create(engine::ValueMap& properties, engine::SpriteFrame* frame) {
  return engine::createObjectWith<MyParticleSystemQuad>(
      [&](MyParticleSystemQuad& emitter) { return emitter.initWithValueMap(properties, frame); });
}

MyParticleSystemQuad::~MyParticleSystemQuad() = default;

bool MyParticleSystemQuad::initWithValueMap(engine::ValueMap& properties, engine::SpriteFrame* frame) {
  auto& p = properties;  // every look-up inserts the key when it is missing
  // The capacity comes first because the emission rate below divides it; on failure no other key
  // has been looked up or inserted.
  if (!initWithTotalParticles(p["maxParticles"].asInt())) return false;

  setConfigName(p["configName"].asString());
  // A configuration name changes how the source blend factor and three radius values are read, and
  // whether the flip key is read.
  const bool named = !getConfigName().empty();

  setAngle(p["angle"].asFloat());
  setAngleVar(p["angleVariance"].asFloat());
  setDuration(p["duration"].asFloat());

  engine::BlendFunc blend;
  blend.src = named ? static_cast<std::uint32_t>(p["blendFuncSource"].asFloat())
                    : static_cast<std::uint32_t>(p["blendFuncSource"].asInt());
  blend.dst = static_cast<std::uint32_t>(p["blendFuncDestination"].asInt());
  setBlendFunc(blend);

  // One variable serves four colours; each group overwrites all four channels before its setter,
  // so nothing carries over.
  engine::Color4F color;
  color.r = p["startColorRed"].asFloat();
  color.g = p["startColorGreen"].asFloat();
  color.b = p["startColorBlue"].asFloat();
  color.a = p["startColorAlpha"].asFloat();
  setStartColor(color);
  color.r = p["startColorVarianceRed"].asFloat();
  color.g = p["startColorVarianceGreen"].asFloat();
  color.b = p["startColorVarianceBlue"].asFloat();
  color.a = p["startColorVarianceAlpha"].asFloat();
  setStartColorVar(color);
  color.r = p["finishColorRed"].asFloat();
  color.g = p["finishColorGreen"].asFloat();
  color.b = p["finishColorBlue"].asFloat();
  color.a = p["finishColorAlpha"].asFloat();
  setEndColor(color);
  color.r = p["finishColorVarianceRed"].asFloat();
  color.g = p["finishColorVarianceGreen"].asFloat();
  color.b = p["finishColorVarianceBlue"].asFloat();
  color.a = p["finishColorVarianceAlpha"].asFloat();
  setEndColorVar(color);

  setStartSize(p["startParticleSize"].asFloat());
  setStartSizeVar(p["startParticleSizeVariance"].asFloat());
  setEndSize(p["finishParticleSize"].asFloat());
  setEndSizeVar(p["finishParticleSizeVariance"].asFloat());

  // Reading into locals fixes the order of the two look-ups, each of which may insert a key; as
  // arguments of one call their order would be unspecified.
  const float x = p["sourcePositionx"].asFloat();
  const float y = p["sourcePositiony"].asFloat();
  setPosition(x, y);
  const float varianceX = p["sourcePositionVariancex"].asFloat();
  const float varianceY = p["sourcePositionVariancey"].asFloat();
  setPosVar(engine::Vec2(varianceX, varianceY));

  setStartSpin(p["rotationStart"].asFloat());
  setStartSpinVar(p["rotationStartVariance"].asFloat());
  setEndSpin(p["rotationEnd"].asFloat());
  setEndSpinVar(p["rotationEndVariance"].asFloat());

  // A missing key reads as 0 and so selects gravity mode. An unknown mode fails only after the
  // shared values have been set.
  const int mode = p["emitterType"].asInt();
  if (mode == kGravityMode) {
    setEmitterMode(Mode::GRAVITY);
    const float gravityX = p["gravityx"].asFloat();
    const float gravityY = p["gravityy"].asFloat();
    setGravity(engine::Vec2(gravityX, gravityY));
    setSpeed(p["speed"].asFloat());
    setSpeedVar(p["speedVariance"].asFloat());
    setRadialAccel(p["radialAcceleration"].asFloat());
    setRadialAccelVar(p["radialAccelVariance"].asFloat());
    setTangentialAccel(p["tangentialAcceleration"].asFloat());
    setTangentialAccelVar(p["tangentialAccelVariance"].asFloat());
    setRotationIsDir(p["rotationIsDir"].asBool());
  } else if (mode == kRadiusMode) {
    setEmitterMode(Mode::RADIUS);
    // With a configuration name these three are read as integers first.
    auto radiusValue = [&](const char* key) {
      return named ? static_cast<float>(p[key].asInt()) : p[key].asFloat();
    };
    setStartRadius(radiusValue("maxRadius"));
    setStartRadiusVar(p["maxRadiusVariance"].asFloat());
    setEndRadius(radiusValue("minRadius"));
    // No key is read here: with zero variance every particle ends at exactly the end radius.
    setEndRadiusVar(0);
    setRotatePerSecond(radiusValue("rotatePerSecond"));
    setRotatePerSecondVar(p["rotatePerSecondVariance"].asFloat());
  } else {
    return false;
  }

  setLife(p["particleLifespan"].asFloat());
  setLifeVar(p["particleLifespanVariance"].asFloat());
  // Capacity ÷ lifetime keeps the pool about full: 100 particles living 2 s give 50 a second. The
  // lifetime must therefore be set first.
  setEmissionRate(static_cast<float>(getTotalParticles()) / getLife());

  if (getBatchNode() == nullptr) {
    setOpacityModifyRGB(false);
    if (named) setYCoordFlipped(p["yCoordFlipped"].asInt());
  }
  setDisplayFrame(frame);
  return true;
}
