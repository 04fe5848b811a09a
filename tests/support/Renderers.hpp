#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/sdlrender/SdlRenderer.hpp"

namespace engine::test {

/// Every renderer of the drawing device, for tests that draw the same case on each of them:
/// `INSTANTIATE_TEST_SUITE_P(Renderers, SomeTest, kEveryRenderer, rendererName)`.
inline const auto kEveryRenderer = ::testing::Values(
    SdlRenderer::Backend::OPENGL, SdlRenderer::Backend::OPENGLES2, SdlRenderer::Backend::SOFTWARE);

/// The renderer's name in a test's name: "OpenGL", "OpenGLES2" or "Software".
inline std::string rendererName(const ::testing::TestParamInfo<SdlRenderer::Backend>& info) {
  switch (info.param) {
    case SdlRenderer::Backend::OPENGL:
      return "OpenGL";
    case SdlRenderer::Backend::OPENGLES2:
      return "OpenGLES2";
    case SdlRenderer::Backend::SOFTWARE:
      break;
  }
  return "Software";
}

}  // namespace engine::test
