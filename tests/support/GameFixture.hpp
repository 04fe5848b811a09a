#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "engine/app/Application.hpp"
#include "engine/audio/RecordingAudioEngine.hpp"
#include "engine/base/Log.hpp"
#include "engine/base/NotificationCenter.hpp"
#include "engine/platform/FileUtils.hpp"
#include "engine/scene/EventDispatcher.hpp"
#include "engine/storage/UserDefault.hpp"
#include "engine/ui/LayoutLoader.hpp"
#include "state/RuntimeParam.h"
#include "tests/engine/scene/SceneFixture.hpp"

namespace game::test {

/// What a test of one of the game's layers needs: a running scene at the game's design size
/// (1080 × 1920, a 1080 × 1920 window), an asset root, a fresh profile in a temporary folder, a
/// recording audio engine, the runtime state back at its initial values, and captured log lines.
class GameFixture : public engine::test::SceneFixture {
 protected:
  /// The asset root the layers load from; tests/fixtures/screens unless a test changes it
  /// before SetUp.
  explicit GameFixture(std::string assetRoot = ZL_SCREEN_FIXTURES) : m_assetRoot(std::move(assetRoot)) {}

  void SetUp() override {
    engine::test::SceneFixture::SetUp();
    director()->setDesignResolutionSize(1080, 1920);
    director()->setFrameSize(1080, 1920);
    engine::FileUtils::getInstance()->setDefaultResourceRootPath(m_assetRoot);
    engine::FileUtils::getInstance()->setSearchPaths({""});
    engine::LayoutLoader::purgeCache();
    m_dir = std::filesystem::temp_directory_path() /
            ("zl-game-test-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(m_dir);
    engine::FileUtils::getInstance()->setWritablePath(m_dir.string() + "/");
    engine::UserDefault::resetInstance();
    audio = engine::RecordingAudioEngine::install();
    resetRuntimeParam();
    engine::Application::setUrlOpener([this](const std::string& address) {
      openedUrls.push_back(address);
      return true;
    });
    engine::setLogSink([this](engine::LogPriority, const std::string&, const std::string& text) {
      std::lock_guard<std::mutex> lock(m_logMutex);
      m_lines.push_back(text);
    });
  }

  void TearDown() override {
    engine::setLogSink({});
    engine::Application::setUrlOpener({});
    engine::test::SceneFixture::TearDown();
    engine::LayoutLoader::purgeCache();
    engine::UserDefault::resetInstance();
    engine::AudioEngine::setInstance(nullptr);
    resetRuntimeParam();
    std::error_code ignored;
    std::filesystem::remove_all(m_dir, ignored);
  }

  /// The shared runtime state, set back to the values it has when first made.
  static void resetRuntimeParam() {
    RuntimeParam* param = RuntimeParam::getInstance();
    param->rewardFinished = false;
    param->rewardNotFinished = false;
    param->gameState = GameState::Home;
    param->ifCanFuhuo = true;
    param->canShowATT = false;
    param->bgColorStep = false;
    param->score = 0;
  }

  static engine::UserDefault* profile() { return engine::UserDefault::getInstance(); }
  static engine::EventDispatcher* dispatcher() { return director()->getEventDispatcher(); }

  /// A whole tap (began, then ended) at a point of the screen, delivered at once.
  static void tap(const engine::Vec2& at, int id = 0) {
    dispatcher()->dispatchTouchBegan(id, at);
    dispatcher()->dispatchTouchEnded(id, at);
  }
  /// A whole tap on the centre of a node, wherever it lies on the screen.
  static void tapNode(engine::Node* node, int id = 0) {
    const engine::Size size = node->getContentSize();
    tap(node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)), id);
  }

  /// Runs frames worth `seconds` of game time (60 a second).
  static void runSeconds(float seconds) { runFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }

  /// Whether some captured log line contains `part`.
  bool logged(const std::string& part) {
    std::lock_guard<std::mutex> lock(m_logMutex);
    for (const std::string& line : m_lines) {
      if (line.find(part) != std::string::npos) return true;
    }
    return false;
  }

  engine::RecordingAudioEngine* audio = nullptr;
  /// The addresses the game asked the platform to open, in order.
  std::vector<std::string> openedUrls;

 private:
  std::string m_assetRoot;
  std::filesystem::path m_dir;
  std::mutex m_logMutex;
  std::vector<std::string> m_lines;
};

}  // namespace game::test
