#pragma once

#include <string>

#include "engine/base/Types.hpp"
#include "engine/scene/FrameRenderer.hpp"
#include "engine/sdlrender/DrawList.hpp"

namespace engine {

class SdlRenderer;
class Scene;

/// Draws the director's scene each frame with an SdlRenderer: the director's visible rectangle
/// (design units) is fitted into the output, centred with bars when the aspect ratios differ;
/// then the scene graph is visited in z order, every node drawing itself with its world
/// transform, colour and opacity; then the frame is presented.
///
/// What the nodes draw is kept in a DrawList first and played to the device without what cannot
/// show: calls wholly outside the output and everything under an opaque full-screen picture or
/// fill. The pixels are the same as with every call played (setLeavingOut(false)).
///
/// Install it with `Director::getInstance()->setRenderer(&sceneRenderer)`; it must outlive that
/// installation. The device is not owned.
class SceneRenderer : public FrameRenderer {
 public:
  explicit SceneRenderer(SdlRenderer& device);

  /// Draws and presents one frame of the scene (a null scene gives a cleared frame). A
  /// screenshot asked for with requestScreenshot is written before the frame is presented.
  void renderScene(Scene* scene) override;

  /// Draws the scene as renderScene does and writes the frame as a PNG file before presenting
  /// it; nothing in the scene changes. False with a log line when the file cannot be written.
  [[nodiscard]] bool saveScreenshot(Scene* scene, const std::string& path);

  /// Writes the next frame that renderScene draws to the PNG file (once).
  void requestScreenshot(const std::string& path) { m_screenshotPath = path; }
  /// Whether a requested screenshot is still waiting for its frame.
  bool isScreenshotPending() const { return !m_screenshotPath.empty(); }

  /// Colour of the visible area before anything is drawn (opaque black by default).
  void setClearColor(const Color4B& color) { m_clearColor = color; }
  const Color4B& getClearColor() const { return m_clearColor; }

  /// Frames drawn so far.
  unsigned long long getFramesDrawn() const { return m_framesDrawn; }

  /// Whether calls that cannot show are left out (true by default); false plays every call, to
  /// compare pictures.
  void setLeavingOut(bool leaveOut) { m_leaveOut = leaveOut; }
  bool isLeavingOut() const { return m_leaveOut; }
  /// What the last frame did with the nodes' draw calls: kept, drawn, left out.
  const DrawList::Counts& getDrawCounts() const { return m_list.getCounts(); }

  /// The device it draws with.
  SdlRenderer& getDevice() const { return m_device; }

 private:
  void draw(Scene* scene);

  SdlRenderer& m_device;
  DrawList m_list;
  bool m_leaveOut = true;
  Color4B m_clearColor{0, 0, 0, 255};
  std::string m_screenshotPath;
  unsigned long long m_framesDrawn = 0;
};

}  // namespace engine
