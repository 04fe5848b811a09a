#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Renderer.hpp"
#include "engine/scene/Node.hpp"

namespace engine {

class ParticleBatchNode;

/// A particle emitter: emits up to a capacity of particles at an emission rate for a duration,
/// and moves every particle each frame until its life is over. Two modes move particles:
///
/// - gravity: each particle leaves at an angle with a speed, and is accelerated by the gravity
///   vector, a radial acceleration (away from where it was emitted) and a tangential one
///   (perpendicular to that);
/// - radius: each particle turns about the emission point at a rate in degrees per second while
///   its distance goes from a start radius to an end radius over its life.
///
/// Every value has a variance: the value used for a particle is value + variance × r, with r
/// drawn evenly from −1 to 1 (colours are clamped to 0–1, sizes to at least 0, lives to at least
/// 0). Colours, sizes and spins go linearly from their start to their end values over a
/// particle's life. Angles and spins are in degrees (spins clockwise), times in seconds, lengths
/// in design units, rates per second.
///
/// The emitter runs its own per-frame update while it is in a running scene. It emits from its
/// own origin (its position in the parent, with the anchor ignored); with the FREE position type
/// particles already emitted stay where they are in the world when the emitter moves. With
/// auto-remove on, a finished emitter (duration over, no particle left) removes itself from its
/// parent with clean-up. This base class simulates; ParticleSystemQuad draws.
///
/// Random numbers come from the emitter's own generator, so an emitter made in the same order
/// behaves the same in every run; setRandomSeed chooses the sequence.
class ParticleSystem : public Node {
 public:
  /// How particles are moved.
  enum class Mode { GRAVITY = 0, RADIUS = 1 };
  /// Where emitted particles live: FREE in the world (they stay when the emitter moves), RELATIVE
  /// to the emitter's parent, GROUPED with the emitter (they follow it).
  enum class PositionType { FREE, RELATIVE, GROUPED };

  /// Duration that never ends.
  static constexpr float DURATION_INFINITY = -1.0f;
  /// End size meaning "same as the start size".
  static constexpr float START_SIZE_EQUAL_TO_END_SIZE = -1.0f;
  /// End radius meaning "same as the start radius".
  static constexpr float START_RADIUS_EQUAL_TO_END_RADIUS = -1.0f;
  /// The largest capacity accepted.
  static constexpr int MAX_PARTICLES = 100000;

  /// One particle, in the emitter's space (see PositionType).
  struct Particle {
    Vec2 pos;       ///< offset from where it was emitted
    Vec2 startPos;  ///< the emitter's origin when it was emitted (world for FREE, parent for RELATIVE)
    Color4F color;
    Color4F deltaColor;  ///< per second
    float size = 0;
    float deltaSize = 0;
    float rotation = 0;  ///< degrees, clockwise
    float deltaRotation = 0;
    float timeToLive = 0;
    // gravity mode
    Vec2 dir;
    float radialAccel = 0;
    float tangentialAccel = 0;
    // radius mode
    float angle = 0;             ///< radians
    float degreesPerSecond = 0;  ///< radians per second, despite the name
    float radius = 0;
    float deltaRadius = 0;
  };

  ParticleSystem();
  ~ParticleSystem() override;

  /// Sets the emitter up for `numberOfParticles` particles, active, with every value 0 (infinite
  /// duration, gravity mode, FREE positions). False with a log line when the number is not 1 to
  /// MAX_PARTICLES.
  virtual bool initWithTotalParticles(int numberOfParticles);

  /// Moves the particles by `dt` seconds and emits new ones.
  void update(float dt) override;

  /// Stops emitting; particles already out live on.
  void stopSystem();
  /// Empties the emitter and starts emitting again from time 0.
  void resetSystem();
  /// Whether it still emits (false once the duration is over or after stopSystem).
  bool isActive() const { return m_active; }
  /// Whether every slot holds a live particle.
  bool isFull() const { return m_particleCount >= m_totalParticles; }

  /// The capacity (maximum particles alive at once).
  int getTotalParticles() const { return m_totalParticles; }
  /// Changes the capacity (1 to MAX_PARTICLES); particles beyond it are dropped.
  void setTotalParticles(int count);
  /// Particles alive now.
  int getParticleCount() const { return m_particleCount; }
  /// The particles alive now (the first getParticleCount() entries).
  const std::vector<Particle>& getParticles() const { return m_particles; }

  /// The name of the settings the emitter was made from ("" by default); informational only.
  void setConfigName(const std::string& name) { m_configName = name; }
  const std::string& getConfigName() const { return m_configName; }

  /// Seconds the emitter emits; DURATION_INFINITY (−1) for ever.
  void setDuration(float duration) { m_duration = duration; }
  float getDuration() const { return m_duration; }
  /// Particles emitted per second.
  void setEmissionRate(float rate) { m_emissionRate = rate; }
  float getEmissionRate() const { return m_emissionRate; }
  /// Direction of emission in degrees anticlockwise from +x, and its variance.
  void setAngle(float angle) { m_angle = angle; }
  float getAngle() const { return m_angle; }
  void setAngleVar(float variance) { m_angleVar = variance; }
  float getAngleVar() const { return m_angleVar; }
  /// Seconds a particle lives, and its variance.
  void setLife(float life) { m_life = life; }
  float getLife() const { return m_life; }
  void setLifeVar(float variance) { m_lifeVar = variance; }
  float getLifeVar() const { return m_lifeVar; }
  /// Spread of the emission point around the origin (each axis ± the value).
  void setPosVar(const Vec2& variance) { m_posVar = variance; }
  const Vec2& getPosVar() const { return m_posVar; }
  /// Where particles start relative to the emitter's origin ((0, 0) by default).
  void setSourcePosition(const Vec2& position) { m_sourcePosition = position; }
  const Vec2& getSourcePosition() const { return m_sourcePosition; }

  /// Colours at birth and death (0–1 per channel), and their variances.
  void setStartColor(const Color4F& color) { m_startColor = color; }
  const Color4F& getStartColor() const { return m_startColor; }
  void setStartColorVar(const Color4F& variance) { m_startColorVar = variance; }
  const Color4F& getStartColorVar() const { return m_startColorVar; }
  void setEndColor(const Color4F& color) { m_endColor = color; }
  const Color4F& getEndColor() const { return m_endColor; }
  void setEndColorVar(const Color4F& variance) { m_endColorVar = variance; }
  const Color4F& getEndColorVar() const { return m_endColorVar; }

  /// Sizes (edge of the square, design units) at birth and death, and their variances; an end
  /// size of START_SIZE_EQUAL_TO_END_SIZE keeps the start size.
  void setStartSize(float size) { m_startSize = size; }
  float getStartSize() const { return m_startSize; }
  void setStartSizeVar(float variance) { m_startSizeVar = variance; }
  float getStartSizeVar() const { return m_startSizeVar; }
  void setEndSize(float size) { m_endSize = size; }
  float getEndSize() const { return m_endSize; }
  void setEndSizeVar(float variance) { m_endSizeVar = variance; }
  float getEndSizeVar() const { return m_endSizeVar; }

  /// Spins (degrees, clockwise) at birth and death, and their variances.
  void setStartSpin(float spin) { m_startSpin = spin; }
  float getStartSpin() const { return m_startSpin; }
  void setStartSpinVar(float variance) { m_startSpinVar = variance; }
  float getStartSpinVar() const { return m_startSpinVar; }
  void setEndSpin(float spin) { m_endSpin = spin; }
  float getEndSpin() const { return m_endSpin; }
  void setEndSpinVar(float variance) { m_endSpinVar = variance; }
  float getEndSpinVar() const { return m_endSpinVar; }

  /// How particles move (GRAVITY by default); set it before emitting.
  void setEmitterMode(Mode mode) { m_mode = mode; }
  Mode getEmitterMode() const { return m_mode; }
  /// Where emitted particles live (FREE by default; see PositionType).
  void setPositionType(PositionType type) { m_positionType = type; }
  PositionType getPositionType() const { return m_positionType; }

  // Gravity mode.
  /// Acceleration of every particle, design units per second².
  void setGravity(const Vec2& gravity) { m_gravity = gravity; }
  const Vec2& getGravity() const { return m_gravity; }
  /// Speed at birth, design units per second, and its variance.
  void setSpeed(float speed) { m_speed = speed; }
  float getSpeed() const { return m_speed; }
  void setSpeedVar(float variance) { m_speedVar = variance; }
  float getSpeedVar() const { return m_speedVar; }
  /// Acceleration away from the emission point, and its variance.
  void setRadialAccel(float accel) { m_radialAccel = accel; }
  float getRadialAccel() const { return m_radialAccel; }
  void setRadialAccelVar(float variance) { m_radialAccelVar = variance; }
  float getRadialAccelVar() const { return m_radialAccelVar; }
  /// Acceleration perpendicular to that (anticlockwise), and its variance.
  void setTangentialAccel(float accel) { m_tangentialAccel = accel; }
  float getTangentialAccel() const { return m_tangentialAccel; }
  void setTangentialAccelVar(float variance) { m_tangentialAccelVar = variance; }
  float getTangentialAccelVar() const { return m_tangentialAccelVar; }
  /// Turns each particle at birth to face its direction of motion.
  void setRotationIsDir(bool enabled) { m_rotationIsDir = enabled; }
  bool getRotationIsDir() const { return m_rotationIsDir; }

  // Radius mode.
  /// Distance from the emission point at birth, and its variance.
  void setStartRadius(float radius) { m_startRadius = radius; }
  float getStartRadius() const { return m_startRadius; }
  void setStartRadiusVar(float variance) { m_startRadiusVar = variance; }
  float getStartRadiusVar() const { return m_startRadiusVar; }
  /// Distance at death (START_RADIUS_EQUAL_TO_END_RADIUS keeps the start radius), and its
  /// variance.
  void setEndRadius(float radius) { m_endRadius = radius; }
  float getEndRadius() const { return m_endRadius; }
  void setEndRadiusVar(float variance) { m_endRadiusVar = variance; }
  float getEndRadiusVar() const { return m_endRadiusVar; }
  /// Turning about the emission point, degrees per second (anticlockwise), and its variance.
  void setRotatePerSecond(float degrees) { m_rotatePerSecond = degrees; }
  float getRotatePerSecond() const { return m_rotatePerSecond; }
  void setRotatePerSecondVar(float variance) { m_rotatePerSecondVar = variance; }
  float getRotatePerSecondVar() const { return m_rotatePerSecondVar; }

  /// How particles blend with what is below (straight alpha by default).
  void setBlendFunc(const BlendFunc& blend) { m_blend = blend; }
  const BlendFunc& getBlendFunc() const { return m_blend; }
  /// When on, each particle's colour channels are multiplied by its alpha when drawn (for
  /// premultiplied textures). Off by default.
  void setOpacityModifyRGB(bool enabled) { m_opacityModifyRGB = enabled; }
  bool isOpacityModifyRGB() const { return m_opacityModifyRGB; }
  /// −1 draws each particle's picture upside down; any other value (1, the default) upright.
  void setYCoordFlipped(int flipped) { m_yCoordFlipped = flipped; }
  int getYCoordFlipped() const { return m_yCoordFlipped; }
  /// Removes the finished emitter from its parent (see the class comment). Off by default.
  void setAutoRemoveOnFinish(bool enabled) { m_autoRemoveOnFinish = enabled; }
  bool isAutoRemoveOnFinish() const { return m_autoRemoveOnFinish; }
  /// Particle systems here are never drawn through a batch node: always null.
  ParticleBatchNode* getBatchNode() const { return nullptr; }

  /// Restarts the emitter's random sequence.
  void setRandomSeed(std::uint32_t seed) { m_random = seed ? seed : 1u; }

 protected:
  /// A number drawn evenly from −1 to 1.
  float randomMinus1To1();
  /// Where particles emitted now start (world for FREE, parent space for RELATIVE, zero for
  /// GROUPED).
  Vec2 emissionOrigin() const;

 private:
  void addParticle();
  void initParticle(Particle& particle);

  std::vector<Particle> m_particles;
  int m_totalParticles = 0;
  int m_particleCount = 0;
  bool m_active = true;
  float m_elapsed = 0;
  float m_emitCounter = 0;
  std::uint32_t m_random = 1;

  std::string m_configName;
  float m_duration = DURATION_INFINITY;
  float m_emissionRate = 0;
  float m_angle = 0, m_angleVar = 0;
  float m_life = 0, m_lifeVar = 0;
  Vec2 m_posVar;
  Vec2 m_sourcePosition;
  Color4F m_startColor{0, 0, 0, 0}, m_startColorVar{0, 0, 0, 0};
  Color4F m_endColor{0, 0, 0, 0}, m_endColorVar{0, 0, 0, 0};
  float m_startSize = 0, m_startSizeVar = 0, m_endSize = 0, m_endSizeVar = 0;
  float m_startSpin = 0, m_startSpinVar = 0, m_endSpin = 0, m_endSpinVar = 0;
  Mode m_mode = Mode::GRAVITY;
  PositionType m_positionType = PositionType::FREE;
  Vec2 m_gravity;
  float m_speed = 0, m_speedVar = 0;
  float m_radialAccel = 0, m_radialAccelVar = 0;
  float m_tangentialAccel = 0, m_tangentialAccelVar = 0;
  bool m_rotationIsDir = false;
  float m_startRadius = 0, m_startRadiusVar = 0, m_endRadius = 0, m_endRadiusVar = 0;
  float m_rotatePerSecond = 0, m_rotatePerSecondVar = 0;
  BlendFunc m_blend = BlendFunc::ALPHA_NON_PREMULTIPLIED;
  bool m_opacityModifyRGB = false;
  int m_yCoordFlipped = 1;
  bool m_autoRemoveOnFinish = false;
};

}  // namespace engine
