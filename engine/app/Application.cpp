#include "engine/app/Application.hpp"

#include <algorithm>
#include <vector>

#include "engine/base/Log.hpp"

namespace engine {

namespace {

// Every application object alive, oldest first; the newest is the instance. Never destroyed: an
// application held by a static owner (the native entry's) is destroyed at exit, after the
// statics made later than it, and still takes itself off this list.
std::vector<Application*>& liveApplications() {
  static auto* live = new std::vector<Application*>();
  return *live;
}

Application::UrlOpener& urlOpener() {
  static Application::UrlOpener opener;
  return opener;
}

}  // namespace

bool Application::openUrl(const std::string& address) {
  if (address.empty()) {
    logPrint(LogPriority::WARN, "engine", "Application.cpp: openUrl of an empty address");
    return false;
  }
  const UrlOpener& opener = urlOpener();
  if (!opener) {
    logPrint(LogPriority::WARN, "engine", "Application.cpp: no URL opener installed; not opening %s",
             address.c_str());
    return false;
  }
  if (!opener(address)) {
    logPrint(LogPriority::WARN, "engine", "Application.cpp: cannot open %s", address.c_str());
    return false;
  }
  return true;
}

void Application::setUrlOpener(UrlOpener opener) {
  urlOpener() = std::move(opener);
}

bool Application::hasUrlOpener() {
  return static_cast<bool>(urlOpener());
}

Application* Application::getInstance() {
  const auto& live = liveApplications();
  return live.empty() ? nullptr : live.back();
}

Application::Application() {
  auto& live = liveApplications();
  if (!live.empty()) {
    logPrint(LogPriority::WARN, "engine",
             "Application.cpp: a new application object replaces the one alive as the instance");
  }
  live.push_back(this);
}

GLContextAttrs Application::getGLContextAttrs() const {
  return GLContextAttrs();
}

Application::~Application() {
  auto& live = liveApplications();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

}  // namespace engine
