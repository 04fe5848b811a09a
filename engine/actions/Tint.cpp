#include "engine/actions/Tint.hpp"

#include <cmath>

namespace engine {

namespace {

uint8_t mix(uint8_t from, uint8_t to, float t) {
  const float value = static_cast<float>(from) + (static_cast<float>(to) - static_cast<float>(from)) * t;
  return static_cast<uint8_t>(std::lround(std::fmin(255.0f, std::fmax(0.0f, value))));
}

}  // namespace

TintTo* TintTo::create(float duration, const Color3B& color) {
  return createObject<TintTo>(duration, color);
}

TintTo* TintTo::create(float duration, uint8_t red, uint8_t green, uint8_t blue) {
  return create(duration, Color3B(red, green, blue));
}

bool TintTo::init(float duration, const Color3B& color) {
  initWithDuration(duration);
  m_end = color;
  return true;
}

void TintTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  if (target != nullptr) m_start = target->getColor();
}

void TintTo::update(float t) {
  if (m_target == nullptr) return;
  if (t >= 1) {
    m_target->setColor(m_end);
    return;
  }
  m_target->setColor(
      Color3B(mix(m_start.r, m_end.r, t), mix(m_start.g, m_end.g, t), mix(m_start.b, m_end.b, t)));
}

TintTo* TintTo::clone() const {
  return create(m_duration, m_end);
}

}  // namespace engine
