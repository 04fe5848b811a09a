/*
 * Steps particle emitters through simulated time and checks the living particles, then the quads
 * built from them. Tests set an emitter up, call update with a fixed frame length and compare the
 * result with values worked out by hand; margins allow for motion being summed frame by frame.
 * Settings that affect a particle's birth must therefore be in place before the first update. The
 * fixture's pool keeps created objects alive during a test, unless the test clears it.
 */
#include "engine/particle/ParticleSystemQuad.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/base/AutoreleasePool.hpp"
#include "engine/graphics/SpriteFrame.hpp"
#include "engine/graphics/Texture2D.hpp"

namespace engine {
namespace {

// Sixty steps make one second, so frame counts below read as sixtieths: 30 frames are half a
// second.
constexpr float kFrame = 1.0f / 60.0f;

// The raw pointer is used again after each step, so the emitter must outlive the whole loop. The
// test of self-removal goes over to a weak reference before the emitter can vanish.
void run(ParticleSystem* system, int frames) {
  for (int i = 0; i < frames; ++i) system->update(kFrame);
}

// An emitter of one particle at a time with no variance: opaque white, life 10 s.
ParticleSystemQuad* single(ParticleSystem::Mode mode = ParticleSystem::Mode::GRAVITY) {
  ParticleSystemQuad* system = ParticleSystemQuad::createWithTotalParticles(1);
  system->setEmitterMode(mode);
  system->setLife(10);
  // About 16 particles fall due in the first frame, and the capacity of 1 cuts that to one. So
  // particle 0 exists after a single update, and its long life keeps the slot taken.
  system->setEmissionRate(1000);
  system->setStartColor(Color4F(1, 1, 1, 1));
  system->setEndColor(Color4F(1, 1, 1, 1));
  system->setPositionType(ParticleSystem::PositionType::GROUPED);
  return system;
}

// The pool is built before the test body and destroyed after it, so emitters that nothing else
// retains stay valid throughout.
class ParticleSystemTest : public ::testing::Test {
 protected:
  AutoreleasePool m_pool;
};

TEST_F(ParticleSystemTest, CapacityMustBeSensible) {
  EXPECT_EQ(ParticleSystemQuad::createWithTotalParticles(0), nullptr);
  EXPECT_EQ(ParticleSystemQuad::createWithTotalParticles(-5), nullptr);
  EXPECT_EQ(ParticleSystemQuad::createWithTotalParticles(ParticleSystem::MAX_PARTICLES + 1), nullptr);
  ParticleSystemQuad* system = ParticleSystemQuad::createWithTotalParticles(25);
  ASSERT_NE(system, nullptr);
  EXPECT_EQ(system->getTotalParticles(), 25);
  // A new emitter is active but empty: particles appear only through update.
  EXPECT_EQ(system->getParticleCount(), 0);
  EXPECT_TRUE(system->isActive());
  EXPECT_EQ(system->getDuration(), ParticleSystem::DURATION_INFINITY);
  EXPECT_EQ(system->getBatchNode(), nullptr);
}

TEST_F(ParticleSystemTest, EmitsAtTheRateUpToTheCapacity) {
  ParticleSystemQuad* system = ParticleSystemQuad::createWithTotalParticles(100);
  system->setLife(2);
  system->setEmissionRate(100 / 2.0f);  // as the game derives it: capacity ÷ life
  run(system, 60);
  // Each frame adds 50/60 of a particle, so the count may be one off when the fractions are
  // summed.
  EXPECT_NEAR(system->getParticleCount(), 50, 1);
  run(system, 60);
  EXPECT_NEAR(system->getParticleCount(), 100, 1);
  run(system, 120);  // the first ones die as new ones come: never over the capacity
  EXPECT_LE(system->getParticleCount(), 100);
  // At the balance point 50 are born and 50 die each second. The lower bound leaves room for a
  // particle that has died just before its successor is due.
  EXPECT_GE(system->getParticleCount(), 98);

  // An infinite rate gives the whole capacity at once; with a life of 0 (how a missing life
  // gives an infinite rate) the particles die in the frame that made them.
  ParticleSystemQuad* burst = ParticleSystemQuad::createWithTotalParticles(30);
  burst->setLife(0.5f);
  // Dividing by a floating-point zero gives positive infinity here, not an error.
  burst->setEmissionRate(30 / 0.0f);
  burst->update(kFrame);
  EXPECT_EQ(burst->getParticleCount(), 30);
  EXPECT_TRUE(burst->isFull());
  burst->setLife(0);
  // The thirty particles from the burst still have about 0.48 s to live, so a count of 0 below
  // also needs the reset to end them.
  burst->resetSystem();
  burst->update(kFrame);
  EXPECT_EQ(burst->getParticleCount(), 0);
}

TEST_F(ParticleSystemTest, DurationEndsEmissionAndAFinishedEmitterRemovesItself) {
  Node* parent = Node::create();
  // Clearing the pool below would otherwise destroy the parent too; the release further down
  // balances this.
  parent->retain();
  ParticleSystemQuad* system = ParticleSystemQuad::createWithTotalParticles(50);
  system->setDuration(0.5f);
  system->setLife(0.25f);
  system->setEmissionRate(50);
  system->setAutoRemoveOnFinish(true);
  parent->addChild(system);
  WeakRef<ParticleSystemQuad> weak(system);
  m_pool.clear();  // only the parent holds the emitter now
  // 31 frames are 0.517 s, just past the duration of 0.5 s. Particles born near the end still have
  // most of their 0.25 s left, so the emitter is inactive but not finished, and must stay
  // attached.
  run(system, 31);
  EXPECT_FALSE(system->isActive());
  EXPECT_GT(system->getParticleCount(), 0);
  EXPECT_EQ(system->getParent(), parent);
  // The weak reference is asked again before each step because update may destroy the emitter.
  // Thirty frames are twice the 15 that the last particle can live, so the loop also ends if
  // removal never happens.
  for (int i = 0; i < 30 && weak.get(); ++i) weak.get()->update(kFrame);
  // Null means the emitter was destroyed, not just detached from its parent.
  EXPECT_EQ(weak.get(), nullptr);
  EXPECT_EQ(parent->getChildrenCount(), 0u);
  parent->release();

  // stopSystem ends emission at once; resetSystem starts again.
  ParticleSystemQuad* other = ParticleSystemQuad::createWithTotalParticles(10);
  other->setLife(1);
  other->setEmissionRate(100);
  other->stopSystem();
  // Ten frames at this rate would make about 16 particles, enough to fill the emitter, so zero can
  // only come from the stop.
  run(other, 10);
  EXPECT_EQ(other->getParticleCount(), 0);
  other->resetSystem();
  run(other, 10);
  EXPECT_GT(other->getParticleCount(), 0);
}

TEST_F(ParticleSystemTest, GravityModeMovesParticlesAlongTheirSpeedAndAccelerations) {
  ParticleSystemQuad* system = single();
  system->setAngle(90);
  system->setSpeed(100);
  system->setGravity(Vec2(0, -100));
  system->setRotationIsDir(true);
  system->update(kFrame);  // emits and moves one frame
  ASSERT_EQ(system->getParticleCount(), 1);
  // Emission angles count anticlockwise but rotation counts clockwise, so a particle flying up at
  // 90 is drawn at -90.
  EXPECT_NEAR(system->getParticles()[0].rotation, -90, 1e-3);
  run(system, 59);  // one second in all
  const auto& p = system->getParticles()[0];
  EXPECT_NEAR(p.dir.x, 0, 1e-3);
  EXPECT_NEAR(p.dir.y, 0, 0.5);  // 100 − 100 × 1
  // At t = 1 this is 100 - 50 = 50. Summing 60 steps can miss that by about 0.8, hence the margin.
  EXPECT_NEAR(p.pos.y, 50, 2);   // 100 t − 50 t²
  EXPECT_NEAR(p.pos.x, 0, 1e-3);

  // Radial acceleration pushes away from the emission point, tangential turns anticlockwise.
  ParticleSystemQuad* spread = single();
  // Starting 10 to the right makes +x the outward direction. Half a second then adds about 50
  // outward and 25 upward; the loose bounds allow for these directions turning as the particle
  // moves.
  spread->setSourcePosition(Vec2(10, 0));
  spread->setRadialAccel(100);
  spread->setTangentialAccel(50);
  run(spread, 30);
  const auto& q = spread->getParticles()[0];
  EXPECT_GT(q.dir.x, 40);
  EXPECT_GT(q.dir.y, 10);
}

TEST_F(ParticleSystemTest, RadiusModeTurnsAboutTheEmissionPoint) {
  ParticleSystemQuad* system = single(ParticleSystem::Mode::RADIUS);
  system->setLife(1);
  system->setStartRadius(100);
  system->setEndRadius(0);
  system->setRotatePerSecond(90);
  system->setAngle(0);
  run(system, 30);
  ASSERT_EQ(system->getParticleCount(), 1);
  const auto& p = system->getParticles()[0];
  // Half of the life is over, so the radius is halfway from 100 to 0. One frame changes it by
  // 1.67, which the margin covers.
  EXPECT_NEAR(p.radius, 50, 2);
  // The setter takes degrees and the particle holds radians: 90 degrees a second for half a second
  // is 45 degrees, or pi / 4.
  EXPECT_NEAR(p.angle, 3.14159265f / 4, 0.03f);
  EXPECT_NEAR(p.pos.length(), p.radius, 1e-3);

  ParticleSystemQuad* steady = single(ParticleSystem::Mode::RADIUS);
  steady->setStartRadius(40);
  // This constant is a marker, not a length: the radius keeps its start value for the whole life.
  steady->setEndRadius(ParticleSystem::START_RADIUS_EQUAL_TO_END_RADIUS);
  run(steady, 30);
  EXPECT_NEAR(steady->getParticles()[0].radius, 40, 1e-3);
}

TEST_F(ParticleSystemTest, ColourSizeAndSpinGoFromStartToEndOverTheLife) {
  ParticleSystemQuad* system = single();
  system->setLife(1);
  system->setStartColor(Color4F(1, 0, 0, 1));
  system->setEndColor(Color4F(0, 0, 1, 0));
  system->setStartSize(10);
  system->setEndSize(30);
  system->setStartSpin(0);
  system->setEndSpin(90);
  // Half of the life: size 10 + 20 / 2 = 20, spin 90 / 2 = 45, and each changing colour channel at
  // 0.5.
  run(system, 30);
  const auto& p = system->getParticles()[0];
  EXPECT_NEAR(p.color.r, 0.5f, 0.02f);
  EXPECT_NEAR(p.color.b, 0.5f, 0.02f);
  EXPECT_NEAR(p.color.a, 0.5f, 0.02f);
  EXPECT_NEAR(p.size, 20, 0.5f);
  EXPECT_NEAR(p.rotation, 45, 1);

  ParticleSystemQuad* same = single();
  same->setStartSize(12);
  same->setEndSize(ParticleSystem::START_SIZE_EQUAL_TO_END_SIZE);
  run(same, 30);
  EXPECT_FLOAT_EQ(same->getParticles()[0].size, 12);
}

TEST_F(ParticleSystemTest, VariancesSpreadValuesAndTheSeedRepeatsThem) {
  // The emitters differ only in their seed, which is set before the update that draws the random
  // values.
  auto make = [](std::uint32_t seed) {
    ParticleSystemQuad* system = ParticleSystemQuad::createWithTotalParticles(200);
    system->setRandomSeed(seed);
    system->setLife(5);
    system->setLifeVar(1);
    system->setStartSize(20);
    system->setStartSizeVar(5);
    system->setEndSize(ParticleSystem::START_SIZE_EQUAL_TO_END_SIZE);
    system->setStartColor(Color4F(0.5f, 0.5f, 0.5f, 1));
    system->setStartColorVar(Color4F(0.8f, 0, 0, 0));
    // Over 16000 particles fall due in one frame, so a single update fills all 200 slots.
    system->setEmissionRate(1e6f);
    system->update(kFrame);
    return system;
  };
  ParticleSystemQuad* a = make(7);
  ParticleSystemQuad* b = make(7);
  ParticleSystemQuad* c = make(8);
  ASSERT_EQ(a->getParticleCount(), 200);
  // Both start outside the possible 15 to 25, so the first particle replaces them.
  float low = 100, high = 0;
  bool redClamped = false, sameAsB = true, sameAsC = true;
  for (int i = 0; i < 200; ++i) {
    const auto& p = a->getParticles()[static_cast<std::size_t>(i)];
    low = std::min(low, p.size);
    high = std::max(high, p.size);
    // A life of 5 ± 1 gives 4 to 6, less the frame already spent in the update that made the
    // particle.
    EXPECT_GE(p.timeToLive, 4 - kFrame - 1e-4f);
    EXPECT_LE(p.timeToLive, 6);
    EXPECT_GE(p.color.r, 0);
    EXPECT_LE(p.color.r, 1);
    // Red is 0.5 ± 0.8, which is -0.3 to 1.3, so many draws leave the valid range and must end
    // exactly on 0 or 1.
    redClamped = redClamped || p.color.r == 1 || p.color.r == 0;
    // Exact comparison is intended: equal seeds must repeat the same draws in the same order, bit
    // for bit.
    sameAsB = sameAsB && p.size == b->getParticles()[static_cast<std::size_t>(i)].size;
    sameAsC = sameAsC && p.size == c->getParticles()[static_cast<std::size_t>(i)].size;
  }
  EXPECT_GE(low, 15);
  EXPECT_LE(high, 25);
  // With 200 draws some must come close to both ends, which shows that the whole variance is used
  // and not just part of it.
  EXPECT_LT(low, 16);
  EXPECT_GT(high, 24);
  EXPECT_TRUE(redClamped);
  EXPECT_TRUE(sameAsB);
  EXPECT_FALSE(sameAsC);
}

TEST_F(ParticleSystemTest, QuadsShowTheFramePictureWithSizeSpinAndColour) {
  std::vector<unsigned char> pixels(100 * 50 * 4, 255);
  Texture2D* texture = Texture2D::createWithData(pixels.data(), 100, 50);
  ParticleSystemQuad* system = single();
  // The frame covers a quarter of the texture's width and a fifth of its height, which gives the
  // 0.25 and 0.2 expected below.
  system->setDisplayFrame(SpriteFrame::createWithTexture(texture, Rect(0, 0, 25, 10)));
  EXPECT_EQ(system->getTexture(), texture);
  // Size sets both sides: the quad is 10 by 10 although the frame is 25 by 10.
  system->setStartSize(10);
  system->setEndSize(ParticleSystem::START_SIZE_EQUAL_TO_END_SIZE);
  system->setStartSpin(90);
  system->setEndSpin(90);
  system->setSourcePosition(Vec2(5, 5));
  system->setStartColor(Color4F(1, 0.5f, 0, 0.5f));
  system->setEndColor(Color4F(1, 0.5f, 0, 0.5f));
  system->update(kFrame);

  std::vector<Quad2D> quads;
  system->buildQuads(AffineTransform::IDENTITY, 255, quads);
  ASSERT_EQ(quads.size(), 1u);
  // Turned 90° clockwise about (5, 5): the picture's bottom-left corner goes to the top left.
  EXPECT_NEAR(quads[0].bl.position.x, 0, 1e-4);
  EXPECT_NEAR(quads[0].bl.position.y, 10, 1e-4);
  EXPECT_NEAR(quads[0].tr.position.x, 10, 1e-4);
  EXPECT_NEAR(quads[0].tr.position.y, 0, 1e-4);
  EXPECT_FLOAT_EQ(quads[0].tr.texCoord.x, 0.25f);
  EXPECT_FLOAT_EQ(quads[0].tr.texCoord.y, 0.0f);
  EXPECT_FLOAT_EQ(quads[0].bl.texCoord.y, 0.2f);
  // 0.5 × 255 = 127.5 is rounded up to 128.
  EXPECT_EQ(quads[0].bl.color, Color4B(255, 128, 0, 128));

  // Opacity modifying the colour premultiplies it; y-flip −1 turns the picture upside down; the
  // parent's opacity multiplies.
  system->setOpacityModifyRGB(true);
  system->setYCoordFlipped(-1);
  // The same vector is passed again, and quads[0] must be the new quad, so buildQuads replaces old
  // contents instead of appending.
  system->buildQuads(AffineTransform::IDENTITY, 128, quads);
  // Alpha is 0.5 × 128 = 64. Red 1 and green 0.5 are scaled by that alpha, to 64 and 32.
  EXPECT_EQ(quads[0].bl.color, Color4B(64, 32, 0, 64));
  EXPECT_FLOAT_EQ(quads[0].tr.texCoord.y, 0.2f);
  EXPECT_FLOAT_EQ(quads[0].bl.texCoord.y, 0.0f);
}

TEST_F(ParticleSystemTest, FreeParticlesStayInTheWorldWhenTheEmitterMoves) {
  Node* parent = Node::create();
  ParticleSystemQuad* system = single();
  system->setPositionType(ParticleSystem::PositionType::FREE);
  system->setStartSize(2);
  system->setEndSize(ParticleSystem::START_SIZE_EQUAL_TO_END_SIZE);
  parent->addChild(system);
  // Placed before the update, so the particle is born at 100 in the world.
  system->setPosition(100, 50);
  system->update(kFrame);
  std::vector<Quad2D> quads;
  system->setPosition(300, 50);  // moved after the particle left
  system->buildQuads(system->getNodeToWorldTransform(), 255, quads);
  ASSERT_EQ(quads.size(), 1u);
  // In the emitter's own space the particle is now 200 to its left.
  EXPECT_NEAR(quads[0].bl.position.x, -201, 1e-3);

  system->setPositionType(ParticleSystem::PositionType::GROUPED);
  // No update lies between the two builds: the position type is applied when quads are built, so
  // the same living particle now follows the emitter and sits at its origin.
  system->buildQuads(system->getNodeToWorldTransform(), 255, quads);
  EXPECT_NEAR(quads[0].bl.position.x, -1, 1e-3);
}

}  // namespace
}  // namespace engine
