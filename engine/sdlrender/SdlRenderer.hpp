#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Types.hpp"
#include "engine/graphics/TextureCache.hpp"
#include "engine/render/Renderer.hpp"

namespace engine {

/// The SDL2 drawing device: a window, or an offscreen target for headless runs, drawn with
/// SDL's geometry renderer (textured and coloured triangles with per-vertex colours).
///
/// Textures are uploaded from Texture2D pixels the first time they are drawn (or when
/// uploadTexture asks; or decoded straight into SDL's texture, see uploadDecoded) and kept, by the texture's
/// id, until the texture is destroyed or its generation changes (then they are uploaded again). Once
/// uploaded, a texture that can make its pixels again drops the engine's copy (Texture2D::releasePixels):
/// SDL's is the one kept. The world (design units, y up) is mapped to the output's pixels by the view (see
/// setView); pixels outside the view are cleared to black (letterbox bars).
///
/// Geometry may lie anywhere: triangles with a corner far outside the target are cut to a band
/// around it, and triangles with a corner that is not a finite number are not drawn, so SDL never
/// sees coordinates it cannot take. On the software renderer, large triangles showing a part of a
/// big texture far from its top-left corner are cut into smaller ones, whose texture mapping SDL
/// can compute without overflowing.
///
/// A frame: beginFrame, draw calls, optionally readPixels / saveScreenshot (these read what has
/// been drawn, so they come before present), then present. Use from one thread.
class SdlRenderer final : public Renderer {
 public:
  /// Where the pixels go.
  enum class Target {
    WINDOW,     ///< a visible window on the system's display
    OFFSCREEN,  ///< SDL's "offscreen" video driver (EGL, Mesa's llvmpipe): nothing is shown
  };
  /// Which of SDL's renderers draws.
  enum class Backend {
    OPENGL,     ///< SDL's OpenGL renderer (desktop OpenGL)
    SOFTWARE,   ///< SDL's software renderer: into the window's surface, or into a plain memory
                ///< surface when offscreen (no video driver needed at all)
    OPENGLES2,  ///< SDL's OpenGL ES 2 renderer, the API a phone draws with (through EGL here)
  };

  struct Settings {
    Target target = Target::OFFSCREEN;
    Backend backend = Backend::OPENGL;
    /// When the OpenGL (or OpenGL ES 2) renderer cannot be had, use the software one instead of
    /// failing.
    bool fallbackToSoftware = true;
    /// Output size in pixels: the host's window or screen (no output opens without one).
    int width = 0;
    int height = 0;
    /// Window title and whether the user may resize it (windows only).
    std::string title = "Zephyrline";
    bool resizable = true;
    /// Wait for the display's vertical refresh when presenting (windows only).
    bool vsync = false;
    /// Bits of the GL drawing surface (the OpenGL and OpenGL ES 2 renderers only); 0 leaves SDL's
    /// default.
    /// When no window can be had with them, one is opened with SDL's defaults instead.
    int redBits = 0;
    int greenBits = 0;
    int blueBits = 0;
    int alphaBits = 0;
    int depthBits = 0;
    int stencilBits = 0;
  };

  /// Opens the target and renderer. Null with a log line when neither can be had.
  static std::unique_ptr<SdlRenderer> create(const Settings& settings);
  ~SdlRenderer() override;

  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  /// The renderer in use (after any fallback).
  Backend getBackend() const;
  /// SDL's name of the renderer in use ("opengl", "opengles2", "software").
  std::string getBackendName() const;
  /// The window's SDL id, for the host's event handling; 0 without a window.
  std::uint32_t getWindowId() const;

  /// Output size in pixels (follows the window when it is resized).
  int getOutputWidth() const;
  int getOutputHeight() const;

  /// Shows the world rectangle `visible` (design units) in the output rectangle `viewport`
  /// (pixels, origin at the top-left corner, y down): world y up becomes pixel y down. Drawing is
  /// limited to the viewport.
  void setView(const Rect& visible, const Rect& viewport);
  /// Shows `visible` as large as it fits in the whole output, centred, keeping its aspect ratio
  /// (bars around it when the aspect ratios differ). The default view is the output's size in
  /// design units, one unit per pixel.
  void fitView(const Rect& visible);
  /// The viewport in pixels (origin top-left).
  const Rect& getViewport() const;
  /// Maps a world point to output pixels (origin at the top-left corner, y down).
  Vec2 worldToPixel(const Vec2& world) const;
  /// The transform worldToPixel applies.
  const AffineTransform& getViewTransform() const;
  /// The whole pixels drawing is limited to in a frame: the viewport's, rounded outwards.
  Rect getViewportPixels() const;

  /// Starts a frame: clears the output to black and the viewport to `clearColor`.
  void beginFrame(const Color4B& clearColor = Color4B(0, 0, 0, 255));
  /// Shows the frame (windows) and ends it. What was drawn can no longer be read afterwards.
  /// Offscreen with OpenGL or OpenGL ES 2, it first waits until the frame before is done, so that
  /// frames do not pile up in the driver.
  void present();

  /// Reads every pixel drawn so far this frame: RGBA8, rows from the top down. False with a log
  /// line when the renderer cannot read.
  [[nodiscard]] bool readPixels(std::vector<unsigned char>& rgba, int& width, int& height);
  /// One pixel of this frame (column x, row y from the top); transparent black outside.
  Color4B readPixel(int x, int y);
  /// Writes what was drawn this frame as a PNG file (replacing it). False with a log line naming
  /// the file when the pixels cannot be read or the file cannot be written.
  [[nodiscard]] bool saveScreenshot(const std::string& path);

  /// Uploads the texture now rather than at its first draw (nothing when its upload is current),
  /// so that its pixels can go at once; a texture cache's upload hook calls it.
  void uploadTexture(Texture2D* texture);

  /// Decodes a picture (the decoder's bands) straight into a texture of SDL's and makes `texture`
  /// one whose pixels only this renderer holds (Texture2D::initHeld), with no whole copy of the
  /// picture on the way; a texture cache's decode hook calls it. NOT_TAKEN, `texture` untouched,
  /// when SDL cannot make or fill such a texture; FAILED when the picture does not decode.
  TextureCache::Decoded uploadDecoded(Texture2D& texture, const TextureCache::BandDecoder& decode);

  /// Number of textures uploaded and kept now.
  std::size_t getCachedTextureCount() const;
  /// Number of pictures kept with their tint baked in (the software renderer draws a quarter of
  /// the output or more at a tint that stays from frame to frame from such a copy).
  std::size_t getTintedCopyCount() const;
  /// Number of uploads so far (first uploads and uploads of changed textures).
  std::size_t getUploadCount() const;

  // Renderer
  void drawTriangles(const Vertex2D* vertices, std::size_t vertexCount, const int* indices,
                     std::size_t indexCount, Texture2D* texture, const AffineTransform& world,
                     const BlendFunc& blend) override;
  void drawQuads(const Quad2D* quads, std::size_t count, Texture2D* texture, const AffineTransform& world,
                 const BlendFunc& blend) override;
  void pushClip(const Rect& rect, const AffineTransform& world) override;
  void popClip() override;

 private:
  struct Impl;
  explicit SdlRenderer(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> m_impl;
};

}  // namespace engine
