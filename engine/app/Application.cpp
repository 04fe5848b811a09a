#include "engine/app/Application.hpp"

#include <algorithm>
#include <vector>

#include "engine/base/Log.hpp"

namespace engine {

namespace {

// Every application object alive, oldest first; the newest is the instance.
std::vector<Application*>& liveApplications() {
  static std::vector<Application*> live;
  return live;
}

}  // namespace

Application* Application::getInstance() {
  const auto& live = liveApplications();
  return live.empty() ? nullptr : live.back();
}

Application::Application() {
  auto& live = liveApplications();
  if (!live.empty()) {
    logPrint(LogPriority::Warn, "engine",
             "Application.cpp: a new application object replaces the one alive as the instance");
  }
  live.push_back(this);
}

Application::~Application() {
  auto& live = liveApplications();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

}  // namespace engine
