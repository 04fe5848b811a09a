#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Scene.hpp"

namespace engine::test {

/// A running scene with one node in it, driven frame by frame through the director's virtual
/// clock (dt = 1/60 s unless a test sets another). Frames are numbered from 1: an action run in
/// the test body before the first `runFrame` takes its first step in frame 1.
class ActionFixture : public ::testing::Test {
 public:
  /// Runs one frame and returns its number.
  static int runFrame() {
    Director::getInstance()->mainLoop();
    return currentFrame();
  }
  /// Runs frames until frame `last` has run.
  static void runUntilFrame(int last) {
    while (currentFrame() < last) runFrame();
  }
  /// The number of the frame that runs now (inside a frame) or ran last (between frames).
  static int currentFrame() { return static_cast<int>(Director::getInstance()->getTotalFrames()); }

 protected:
  void SetUp() override {
    Director::getInstance()->reset();
    m_scene = Scene::create();
    Director::getInstance()->runWithScene(m_scene);
    m_node = Node::create();
    m_scene->addChild(m_node);
  }

  void TearDown() override {
    setLogSink(nullptr);
    Director::getInstance()->reset();
  }

  /// Collects the log lines written from now on.
  void captureLog() {
    setLogSink([this](LogPriority, const std::string&, const std::string& text) { m_log.push_back(text); });
  }

  Scene* m_scene = nullptr;
  Node* m_node = nullptr;
  std::vector<std::string> m_log;
};

}  // namespace engine::test
