/*
 * Builds particle emitters from a key-value map and a sprite frame, then reads the settings back.
 * Creation checks the capacity first, then reads the common keys, then those of the gravity or
 * radius mode, and the lifespan after that. Looking up an absent key leaves a null entry in the
 * caller's map, and several tests use this to tell how far the reading went. Most start from one
 * complete gravity map and change only what they test.
 */
#include "game/MyParticleSystemQuad.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.hpp"
#include "engine/graphics/SpriteFrame.hpp"
#include "engine/graphics/Texture2D.hpp"

namespace {

using engine::Value;
using engine::ValueMap;

class MyParticleSystemQuadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // 64 × 64 pixels of four bytes each, all 255, make a plain opaque white picture.
    const std::vector<unsigned char> pixels(64 * 64 * 4, 255);
    texture = engine::Texture2D::createWithData(pixels.data(), 64, 64);
    // The test holds its own reference to the texture, and to the frame below, so that neither
    // depends on the autorelease pool; TearDown gives both back.
    texture->retain();
    // Covers only part of the 64 × 64 texture, so an emitter that took the whole picture would
    // fail the rectangle check.
    frame = engine::SpriteFrame::createWithTexture(texture, engine::Rect(0, 0, 25, 32));
    frame->retain();
  }
  void TearDown() override {
    frame->release();
    texture->release();
    // Drops the emitters the test created and left to the pool, so they do not reach the next
    // test.
    engine::AutoreleasePool::current().clear();
  }

  // A gravity-mode burst as the particle editor writes one.
  static ValueMap burst() {
    // Several keys are left out on purpose, such as the green and blue of the start colour; an
    // absent number reads as 0.
    ValueMap map;
    map["maxParticles"] = Value(100);
    map["angle"] = Value(90.0f);
    map["angleVariance"] = Value(360.0f);
    map["duration"] = Value(0.1f);
    map["blendFuncSource"] = Value(770);
    map["blendFuncDestination"] = Value(1);
    map["startColorRed"] = Value(1.0f);
    map["startColorAlpha"] = Value(0.5f);
    map["finishColorGreen"] = Value("0.25");  // numbers stored as text are parsed
    map["startParticleSize"] = Value(30.0f);
    map["finishParticleSize"] = Value(5.0f);
    map["sourcePositionx"] = Value(160.0f);
    map["sourcePositiony"] = Value(240.0f);
    map["sourcePositionVariancex"] = Value(7.0f);
    map["rotationStart"] = Value(10.0f);
    map["rotationEndVariance"] = Value(4.0f);
    map["emitterType"] = Value(0);
    map["gravityy"] = Value(-300.0f);
    map["speed"] = Value(200.0f);
    map["tangentialAccelVariance"] = Value(3.0f);
    map["rotationIsDir"] = Value(true);
    map["particleLifespan"] = Value(2.0f);
    map["particleLifespanVariance"] = Value(0.5f);
    return map;
  }

  engine::Texture2D* texture = nullptr;
  engine::SpriteFrame* frame = nullptr;
};

TEST_F(MyParticleSystemQuadTest, AGravityMapSetsEveryValueAndTheFramesPicture) {
  ValueMap map = burst();
  MyParticleSystemQuad* emitter = MyParticleSystemQuad::create(map, frame);
  ASSERT_NE(emitter, nullptr);
  EXPECT_EQ(emitter->getTotalParticles(), 100);
  EXPECT_EQ(emitter->getAngle(), 90);
  EXPECT_EQ(emitter->getAngleVar(), 360);
  EXPECT_FLOAT_EQ(emitter->getDuration(), 0.1f);
  // The inner parentheses keep the macro from taking the comma between the braces as the end of an
  // argument.
  EXPECT_EQ(emitter->getBlendFunc(), (engine::BlendFunc{770, 1}));
  EXPECT_EQ(emitter->getStartColor(), engine::Color4F(1, 0, 0, 0.5f));
  // Only green was given, as the text "0.25"; the other channels have no key and come out as 0.
  EXPECT_EQ(emitter->getEndColor(), engine::Color4F(0, 0.25f, 0, 0));
  EXPECT_EQ(emitter->getStartSize(), 30);
  EXPECT_EQ(emitter->getEndSize(), 5);
  EXPECT_EQ(emitter->getPosition(), engine::Vec2(160, 240));
  EXPECT_EQ(emitter->getPosVar(), engine::Vec2(7, 0));
  EXPECT_EQ(emitter->getStartSpin(), 10);
  EXPECT_EQ(emitter->getEndSpinVar(), 4);
  EXPECT_EQ(emitter->getEmitterMode(), engine::ParticleSystem::Mode::GRAVITY);
  EXPECT_EQ(emitter->getGravity(), engine::Vec2(0, -300));
  EXPECT_EQ(emitter->getSpeed(), 200);
  EXPECT_EQ(emitter->getTangentialAccelVar(), 3);
  EXPECT_TRUE(emitter->getRotationIsDir());
  EXPECT_EQ(emitter->getLife(), 2);
  EXPECT_EQ(emitter->getLifeVar(), 0.5f);
  EXPECT_EQ(emitter->getEmissionRate(), 50);  // 100 particles over a life of 2 s
  EXPECT_FALSE(emitter->isOpacityModifyRGB());
  EXPECT_EQ(emitter->getTexture(), texture);
  EXPECT_EQ(emitter->getTextureRect(), engine::Rect(0, 0, 25, 32));
}

TEST_F(MyParticleSystemQuadTest, EveryKeyLookedUpIsInTheCallersMapAfterwards) {
  ValueMap map;
  // Just enough to pass the capacity check. The absent emitterType reads as 0, which is gravity
  // mode.
  map["maxParticles"] = Value(10);
  ASSERT_NE(MyParticleSystemQuad::create(map, frame), nullptr);
  for (const char* key : {"configName", "angle", "blendFuncSource", "finishColorVarianceAlpha",
                          "sourcePositionVariancey", "rotationEndVariance", "emitterType", "gravityx",
                          "rotationIsDir", "particleLifespan", "particleLifespanVariance"}) {
    // Has to come before the line below, since map[key] would itself insert a missing key and make
    // the count 1.
    EXPECT_EQ(map.count(key), 1u) << key;
    EXPECT_TRUE(map[key].isNull()) << key;
  }
  EXPECT_EQ(map.count("maxRadius"), 0u);  // a gravity emitter reads no radius key
  EXPECT_EQ(map.count("textureFileName"), 0u);
}

TEST_F(MyParticleSystemQuadTest, TheConfigurationNameChangesHowSomeKeysAreRead) {
  // Each case pairs a configuration name with one stored form of the blend source: an integer, a
  // fraction or text.
  struct Case {
    const char* configName;
    Value blendSource;
    unsigned expectedSource;
  };
  const Case cases[] = {
      {"", Value(770), 770},
      {"x", Value(770.9f), 770},  // truncated
      {"x", Value("771"), 771},
  };
  for (const Case& c : cases) {
    ValueMap map = burst();
    map["configName"] = Value(c.configName);
    map["blendFuncSource"] = c.blendSource;
    MyParticleSystemQuad* emitter = MyParticleSystemQuad::create(map, frame);
    ASSERT_NE(emitter, nullptr);
    EXPECT_EQ(emitter->getBlendFunc().src, c.expectedSource) << c.configName;
    EXPECT_EQ(emitter->getConfigName(), c.configName);
  }

  // Radius mode: with a name, the radii and the turn rate are read as integers first.
  for (const char* name : {"", "named"}) {
    ValueMap map = burst();
    map["configName"] = Value(name);
    map["emitterType"] = Value(1);
    map["maxRadius"] = Value(12.7f);
    map["maxRadiusVariance"] = Value(1.5f);
    map["minRadius"] = Value(3.9f);
    map["rotatePerSecond"] = Value(45.5f);
    map["rotatePerSecondVariance"] = Value(2.5f);
    map["yCoordFlipped"] = Value(-1);
    MyParticleSystemQuad* emitter = MyParticleSystemQuad::create(map, frame);
    ASSERT_NE(emitter, nullptr);
    // With a name, 12.7 becomes 12, 3.9 becomes 3 and 45.5 becomes 45. The two variances given
    // keep their fractions, so 1.5 and 2.5 are the same either way.
    const bool named = name[0] != '\0';
    EXPECT_EQ(emitter->getEmitterMode(), engine::ParticleSystem::Mode::RADIUS);
    EXPECT_EQ(emitter->getStartRadius(), named ? 12.0f : 12.7f);
    EXPECT_EQ(emitter->getStartRadiusVar(), 1.5f);
    EXPECT_EQ(emitter->getEndRadius(), named ? 3.0f : 3.9f);
    // minRadiusVariance is not in the map, so it reads as 0.
    EXPECT_EQ(emitter->getEndRadiusVar(), 0);
    EXPECT_EQ(emitter->getRotatePerSecond(), named ? 45.0f : 45.5f);
    EXPECT_EQ(emitter->getRotatePerSecondVar(), 2.5f);
    // Without a name the stored -1 is ignored and the value stays 1.
    EXPECT_EQ(emitter->getYCoordFlipped(), named ? -1 : 1);  // read only with a name
    // The base map gives gravityy but not gravityx, so an entry for gravityx could come only from
    // a gravity lookup, which radius mode does not make.
    EXPECT_EQ(map.count("gravityx"), 0u);
  }
}

TEST_F(MyParticleSystemQuadTest, AnUnusableMapGivesNoEmitter) {
  ValueMap noCapacity = burst();
  // With no capacity, creation fails before its first other lookup. The missing configName entry
  // is the evidence, as the base map does not give it.
  noCapacity["maxParticles"] = Value(0);
  EXPECT_EQ(MyParticleSystemQuad::create(noCapacity, frame), nullptr);
  EXPECT_EQ(noCapacity.count("configName"), 0u);  // it stopped at once

  ValueMap unknownMode = burst();
  // Neither 0 for gravity nor 1 for radius, so creation gives up after the common keys. The keys
  // to look at are those the base map lacks: rotationEndVariance is in it from the start, while
  // gravityx would appear only if the gravity keys had been read.
  unknownMode["emitterType"] = Value(2);
  EXPECT_EQ(MyParticleSystemQuad::create(unknownMode, frame), nullptr);
  EXPECT_EQ(unknownMode.count("rotationEndVariance"), 1u);  // the common keys were read first
  EXPECT_EQ(unknownMode.count("particleLifespan"), 1u);     // given by the map itself
  EXPECT_EQ(unknownMode.count("speed"), 1u);
  EXPECT_EQ(unknownMode.count("gravityx"), 0u);
}

TEST_F(MyParticleSystemQuadTest, AMissingLifespanGivesAnEndlessRateAndTheBurstStillRuns) {
  ValueMap map = burst();
  // The rate is capacity over life, here 100 / 0, which is infinity in floating point and not an
  // error.
  map.erase("particleLifespan");
  MyParticleSystemQuad* emitter = MyParticleSystemQuad::create(map, frame);
  ASSERT_NE(emitter, nullptr);
  EXPECT_EQ(emitter->getLife(), 0);
  EXPECT_TRUE(std::isinf(emitter->getEmissionRate()));
  emitter->update(1.0f / 60);
  // However high the rate, the number of live particles must stay within the capacity of 100.
  EXPECT_LE(emitter->getParticleCount(), 100);
}

}  // namespace
