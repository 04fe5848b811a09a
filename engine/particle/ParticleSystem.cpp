/*
 * Simulates an emitter's particles; it draws nothing. Live particles fill the front of an array,
 * counted by m_particleCount. Each update first emits into the next slots, then ages and moves the
 * live particles, filling a dead one's slot with the last live one. Random variation is settled at
 * birth, as start values and per-second deltas, so moving a particle draws no random numbers.
 * initWithTotalParticles has to succeed first, because it sizes the array and schedules the
 * update.
 */
#include "engine/particle/ParticleSystem.hpp"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.hpp"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979323846f;

float radians(float degrees) {
  return degrees * kPi / 180.0f;
}
float degrees(float radians) {
  return radians * 180.0f / kPi;
}
float clamp01(float v) {
  return std::min(1.0f, std::max(0.0f, v));
}

// Each emitter gets its own sequence; made in the same order, emitters behave the same in every run.
std::uint32_t nextSeed() {
  static std::uint32_t made = 0;
  // Setting the lowest bit keeps the seed from being 0, a state that xorshift could never leave.
  return 0x9E3779B9u * ++made | 1u;
}

}  // namespace

ParticleSystem::ParticleSystem() : m_random(nextSeed()) {}

ParticleSystem::~ParticleSystem() = default;

// The number is checked before anything changes, so a refused call leaves the emitter as it was.
bool ParticleSystem::initWithTotalParticles(int numberOfParticles) {
  if (numberOfParticles < 1 || numberOfParticles > MAX_PARTICLES) {
    logPrint(LogPriority::ERROR, "engine", "ParticleSystem: cannot hold %d particles (1 to %d)",
             numberOfParticles, MAX_PARTICLES);
    return false;
  }
  if (!Node::init()) return false;
  m_totalParticles = numberOfParticles;
  m_particles.assign(static_cast<std::size_t>(numberOfParticles), Particle());
  m_particleCount = 0;
  m_active = true;
  m_elapsed = 0;
  m_emitCounter = 0;
  ignoreAnchorPointForPosition(true);
  scheduleUpdate();
  return true;
}

// Live particles sit at the front, so shrinking to 40 with 60 alive keeps the first 40, while
// growing keeps them all.
void ParticleSystem::setTotalParticles(int count) {
  if (count < 1 || count > MAX_PARTICLES) {
    logPrint(LogPriority::ERROR, "engine", "ParticleSystem: cannot hold %d particles (1 to %d)", count,
             MAX_PARTICLES);
    return;
  }
  m_totalParticles = count;
  m_particles.resize(static_cast<std::size_t>(count));
  m_particleCount = std::min(m_particleCount, count);
}

// Scales the 32-bit state to −1 to 1, in double because a float cannot hold all 32 bits. The state
// must not be 0, or each later draw would be −1.
float ParticleSystem::randomMinus1To1() {
  // xorshift32
  m_random ^= m_random << 13;
  m_random ^= m_random >> 17;
  m_random ^= m_random << 5;
  return static_cast<float>(static_cast<double>(m_random) / 4294967295.0 * 2.0 - 1.0);
}

// The result is stored with each particle at birth, so it must be in the space that
// ParticleSystemQuad::buildQuads converts back from for the same position type.
Vec2 ParticleSystem::emissionOrigin() const {
  switch (m_positionType) {
    case PositionType::FREE:
      return getNodeToWorldTransform().apply(Vec2::ZERO);
    case PositionType::RELATIVE:
      return getPosition();
    case PositionType::GROUPED:
      break;
  }
  return Vec2::ZERO;
}

void ParticleSystem::stopSystem() {
  m_active = false;
  m_elapsed = m_duration;
  m_emitCounter = 0;
}

void ParticleSystem::resetSystem() {
  m_active = true;
  m_elapsed = 0;
  m_emitCounter = 0;
  // Resetting the count is enough to drop the particles, as initParticle overwrites their slots on
  // reuse.
  m_particleCount = 0;
}

void ParticleSystem::addParticle() {
  if (isFull()) return;
  initParticle(m_particles[static_cast<std::size_t>(m_particleCount)]);
  ++m_particleCount;
}

// Only the current mode's motion fields are written; a reused slot keeps old values in the others,
// so the mode must not change while particles are alive. Each draw advances the emitter's one
// sequence, so adding or removing a draw changes what a given seed produces afterwards.
void ParticleSystem::initParticle(Particle& p) {
  p.timeToLive = std::max(0.0f, m_life + m_lifeVar * randomMinus1To1());
  p.pos.x = m_sourcePosition.x + m_posVar.x * randomMinus1To1();
  p.pos.y = m_sourcePosition.y + m_posVar.y * randomMinus1To1();
  p.startPos = emissionOrigin();

  const Color4F start(clamp01(m_startColor.r + m_startColorVar.r * randomMinus1To1()),
                      clamp01(m_startColor.g + m_startColorVar.g * randomMinus1To1()),
                      clamp01(m_startColor.b + m_startColorVar.b * randomMinus1To1()),
                      clamp01(m_startColor.a + m_startColorVar.a * randomMinus1To1()));
  const Color4F end(clamp01(m_endColor.r + m_endColorVar.r * randomMinus1To1()),
                    clamp01(m_endColor.g + m_endColorVar.g * randomMinus1To1()),
                    clamp01(m_endColor.b + m_endColorVar.b * randomMinus1To1()),
                    clamp01(m_endColor.a + m_endColorVar.a * randomMinus1To1()));
  // A particle with no life dies in the next update; its deltas do not matter.
  const float life = p.timeToLive > 0 ? p.timeToLive : 1.0f;
  p.color = start;
  p.deltaColor = Color4F((end.r - start.r) / life, (end.g - start.g) / life, (end.b - start.b) / life,
                         (end.a - start.a) / life);

  const float startSize = std::max(0.0f, m_startSize + m_startSizeVar * randomMinus1To1());
  p.size = startSize;
  // The marker is compared before any variance is added, and no random number is drawn for the end
  // size in this case.
  if (m_endSize == START_SIZE_EQUAL_TO_END_SIZE) {
    p.deltaSize = 0;
  } else {
    const float endSize = std::max(0.0f, m_endSize + m_endSizeVar * randomMinus1To1());
    p.deltaSize = (endSize - startSize) / life;
  }

  const float startSpin = m_startSpin + m_startSpinVar * randomMinus1To1();
  const float endSpin = m_endSpin + m_endSpinVar * randomMinus1To1();
  p.rotation = startSpin;
  p.deltaRotation = (endSpin - startSpin) / life;

  const float angle = radians(m_angle + m_angleVar * randomMinus1To1());
  if (m_mode == Mode::GRAVITY) {
    const float speed = m_speed + m_speedVar * randomMinus1To1();
    p.dir = Vec2(std::cos(angle), std::sin(angle)) * speed;
    p.radialAccel = m_radialAccel + m_radialAccelVar * randomMinus1To1();
    p.tangentialAccel = m_tangentialAccel + m_tangentialAccelVar * randomMinus1To1();
    // Facing the motion: the picture's +x along the direction (spins are clockwise).
    if (m_rotationIsDir) p.rotation = -degrees(std::atan2(p.dir.y, p.dir.x));
  } else {
    const float startRadius = m_startRadius + m_startRadiusVar * randomMinus1To1();
    const float endRadius = m_endRadius + m_endRadiusVar * randomMinus1To1();
    p.radius = startRadius;
    // From radius 20 to 50 over 3 seconds gives 10 per second.
    p.deltaRadius = m_endRadius == START_RADIUS_EQUAL_TO_END_RADIUS ? 0.0f : (endRadius - startRadius) / life;
    p.angle = angle;
    p.degreesPerSecond = radians(m_rotatePerSecond + m_rotatePerSecondVar * randomMinus1To1());
  }
}

void ParticleSystem::update(float dt) {
  if (m_active && m_emissionRate > 0) {
    // Seconds between two particles. At 10 per second and a dt of 0.25, two are emitted and about
    // 0.05 stays in the counter for the next frame. The counter does not grow while the emitter is
    // full, so a long full spell causes no burst later.
    const float rate = 1.0f / m_emissionRate;
    if (m_particleCount < m_totalParticles) m_emitCounter += dt;
    while (m_particleCount < m_totalParticles && m_emitCounter > rate) {
      addParticle();
      m_emitCounter -= rate;
    }
    m_elapsed += dt;
    if (m_duration != DURATION_INFINITY && m_duration < m_elapsed) stopSystem();
  }

  int i = 0;
  // Particles emitted just above are also aged and moved by the whole dt here.
  while (i < m_particleCount) {
    Particle& p = m_particles[static_cast<std::size_t>(i)];
    p.timeToLive -= dt;
    if (p.timeToLive > 0) {
      if (m_mode == Mode::GRAVITY) {
        const float length = p.pos.length();
        // A particle exactly at its emission origin has no outward direction; the zero vector
        // avoids dividing by 0, and only gravity acts on it.
        const Vec2 radial = length > 0 ? p.pos * (1.0f / length) : Vec2::ZERO;
        const Vec2 tangential = Vec2(-radial.y, radial.x) * p.tangentialAccel;
        const Vec2 accel = radial * p.radialAccel + tangential + m_gravity;
        // Velocity changes before position, so the new speed already counts in this step: from
        // rest with gravity −10 and dt 0.1, the speed becomes −1 and the particle moves −0.1.
        p.dir += accel * dt;
        p.pos += p.dir * dt;
      } else {
        p.angle += p.degreesPerSecond * dt;
        p.radius += p.deltaRadius * dt;
        // Position is recomputed from angle and radius, replacing the offset set at birth. Angle 0
        // with radius 10 gives (−10, 0).
        p.pos.x = -std::cos(p.angle) * p.radius;
        p.pos.y = -std::sin(p.angle) * p.radius;
      }
      p.color.r = clamp01(p.color.r + p.deltaColor.r * dt);
      p.color.g = clamp01(p.color.g + p.deltaColor.g * dt);
      p.color.b = clamp01(p.color.b + p.deltaColor.b * dt);
      p.color.a = clamp01(p.color.a + p.deltaColor.a * dt);
      p.size = std::max(0.0f, p.size + p.deltaSize * dt);
      p.rotation += p.deltaRotation * dt;
      ++i;
    } else {
      // The last live particle takes the dead one's slot.
      if (i != m_particleCount - 1) p = m_particles[static_cast<std::size_t>(m_particleCount - 1)];
      // The index stays put, because the particle moved into this slot has not been updated yet.
      --m_particleCount;
    }
  }

  if (!m_active && m_particleCount == 0 && m_autoRemoveOnFinish) {
    unscheduleUpdate();
    removeFromParent();  // may destroy this emitter: nothing of it is touched afterwards
  }
}

}  // namespace engine
