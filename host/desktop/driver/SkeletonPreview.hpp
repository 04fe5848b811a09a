#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/app/Application.hpp"

namespace engine {
struct SkeletonData;
}

namespace host {

/// What `--show-skeleton JSON ATLAS [--animation NAME] [--frame N]` asks to see.
struct SkeletonPreviewRequest {
  std::string json;   ///< the skeleton file (a path)
  std::string atlas;  ///< its atlas file (a path)
  /// The animation to play; empty: the file's first.
  std::string animation;
  /// Holds the animation at this frame (30 frames a second, as the editor counts); unset: plays
  /// it looping.
  std::optional<long long> frame;
};

/// The frames per second the editor's timeline counts.
constexpr float kPreviewFramesPerSecond = 30;

/// The text the preview prints when it starts: the skeleton's animations (name and length) and
/// every shortfall logged while reading it, then the `more` the preview found (atlas pages that
/// could not be loaded), all of them counted in the "shortfalls: N" line.
std::string describeSkeleton(const engine::SkeletonData& data, const std::vector<std::string>& more = {});

/// The application object of the skeleton preview, the artist's look at an export: one skeleton
/// at the centre of a 1080 × 1920 design (scaled down when it is larger than the view), playing
/// one animation or held at one frame, on a plain dark background; the skeleton's description,
/// then any atlas page that could not be loaded, is printed to standard output. Launching fails (with a line
/// on standard error) when a file cannot be read or there is no such animation.
class SkeletonPreviewApp : public engine::Application {
 public:
  explicit SkeletonPreviewApp(SkeletonPreviewRequest request);
  bool applicationDidFinishLaunching() override;
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;

 private:
  SkeletonPreviewRequest m_request;
};

}  // namespace host
