#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.hpp"
#include "engine/scene/Action.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Scene.hpp"

namespace engine::test {

/// A fresh director with a running scene; frames are run one at a time.
class SceneFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    director()->reset();
    scene = Scene::create();
    director()->runWithScene(scene);
  }
  void TearDown() override {
    for (Ref* ref : m_kept) ref->release();
    m_kept.clear();
    director()->reset();
  }

  /// Keeps one reference until the end of the test, so the test can look at an object after the
  /// engine has dropped it.
  template <class T>
  T* keep(T* object) {
    object->retain();
    m_kept.push_back(object);
    return object;
  }

  static Director* director() { return Director::getInstance(); }

  /// Runs n frames.
  static void runFrames(int n) {
    for (int i = 0; i < n; ++i) director()->mainLoop();
  }
  /// Number of the frame being run (1 for the first).
  static unsigned long long frame() { return director()->getTotalFrames(); }

  Scene* scene = nullptr;

 private:
  std::vector<Ref*> m_kept;
};

/// An interval action that records every update(t) and its frame; optional hook per step.
class RecordingInterval : public ActionInterval {
 public:
  static RecordingInterval* create(float duration) {
    auto* a = new RecordingInterval();
    a->initWithDuration(duration);
    a->autorelease();
    return a;
  }
  RecordingInterval* clone() const override { return create(m_duration); }
  void update(float t) override {
    ts.push_back(t);
    frames.push_back(Director::getInstance()->getTotalFrames());
    if (onUpdate) onUpdate(t);
  }
  void stop() override {
    ++stops;
    ActionInterval::stop();
  }

  std::vector<float> ts;
  std::vector<unsigned long long> frames;
  std::function<void(float)> onUpdate;
  int stops = 0;
};

/// An instant action that runs a function.
class CallAction : public ActionInstant {
 public:
  static CallAction* create(std::function<void()> fn) {
    auto* a = new CallAction();
    a->m_fn = std::move(fn);
    a->autorelease();
    return a;
  }
  CallAction* clone() const override { return create(m_fn); }
  void update(float /*t*/) override {
    if (m_fn) m_fn();
  }

 private:
  std::function<void()> m_fn;
};

/// A node that counts its lifecycle calls and destruction.
class ProbeNode : public Node {
 public:
  static ProbeNode* create(std::vector<std::string>* log = nullptr, std::string name = "") {
    auto* n = new ProbeNode();
    n->m_log = log;
    n->setName(std::move(name));
    n->autorelease();
    return n;
  }
  ~ProbeNode() override {
    if (destroyed) *destroyed = true;
    record("destroy");
  }
  // Each call is recorded as it arrives, before the base passes it on to the children.
  void onEnter() override {
    record("enter");
    Node::onEnter();
  }
  void onEnterTransitionDidFinish() override {
    record("enterDone");
    Node::onEnterTransitionDidFinish();
  }
  void onExit() override {
    record("exit");
    Node::onExit();
  }
  void cleanup() override {
    record("cleanup");
    Node::cleanup();
  }
  void update(float dt) override {
    ++updates;
    lastDt = dt;
    if (onUpdate) onUpdate(dt);
  }

  int updates = 0;
  float lastDt = 0;
  bool* destroyed = nullptr;
  std::function<void(float)> onUpdate;

 private:
  void record(const std::string& what) {
    if (m_log) m_log->push_back(getName() + ":" + what);
  }
  std::vector<std::string>* m_log = nullptr;
};

}  // namespace engine::test
