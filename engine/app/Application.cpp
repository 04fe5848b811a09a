#include "engine/app/Application.hpp"

#include "engine/base/Log.hpp"

namespace engine {

namespace {
Application* g_instance = nullptr;
}  // namespace

Application* Application::getInstance() {
  return g_instance;
}

Application::Application() {
  if (g_instance != nullptr) {
    logPrint(LogPriority::Error, "engine",
             "Application.cpp: an application object exists already; the new one is not the instance");
    return;
  }
  g_instance = this;
}

Application::~Application() {
  if (g_instance == this) g_instance = nullptr;
}

}  // namespace engine
