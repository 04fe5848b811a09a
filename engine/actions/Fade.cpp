/*
 * Fades a node's opacity from the value read at start, not at creation, to a fixed end. FadeIn and
 * FadeOut only fix that end at 255 and 0.
 */
#include "engine/actions/Fade.hpp"

#include "engine/actions/Tween.hpp"

namespace engine {

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
  return createObject<FadeTo>(duration, opacity);
}

bool FadeTo::init(float duration, uint8_t opacity) {
  initWithDuration(duration);
  m_end = opacity;
  return true;
}

void FadeTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  if (target != nullptr) m_start = target->getOpacity();
}

void FadeTo::update(float t) {
  // From 200 to 100, t = 0.25 sets 175.
  if (m_target != nullptr) m_target->setOpacity(tween(m_start, m_end, t));
}

FadeTo* FadeTo::clone() const {
  return create(m_duration, m_end);
}

FadeIn* FadeIn::create(float duration) {
  return createObject<FadeIn>(duration);
}

bool FadeIn::init(float duration) {
  return FadeTo::init(duration, 255);
}

FadeIn* FadeIn::clone() const {
  return create(m_duration);
}

FadeTo* FadeIn::reverse() const {
  // The undo goes to 0, not back to the earlier opacity: a node at 100 that fades in and then out
  // ends at 0.
  return FadeOut::create(m_duration);
}

FadeOut* FadeOut::create(float duration) {
  return createObject<FadeOut>(duration);
}

bool FadeOut::init(float duration) {
  return FadeTo::init(duration, 0);
}

FadeOut* FadeOut::clone() const {
  return create(m_duration);
}

FadeTo* FadeOut::reverse() const {
  return FadeIn::create(m_duration);
}

}  // namespace engine
