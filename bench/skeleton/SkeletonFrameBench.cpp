// One frame of a skeleton made of a chain of bones: Bezier-curved rotations and split translations
// on each bone, a region slot per bone and one mesh weighted along the chain with a deform key.
// BM_SkeletonPose: update() alone (keys, curves, deform, world transforms). BM_SkeletonDraw: update
// and drawing (quads and the mesh's triangles) into a renderer that only counts, with a 1 x 1
// picture as the atlas page. BM_SkeletonRig: the draw of 16 bones with what a rig adds, one
// feature at a time and all together: a two-bone IK on the chain's end, a transform constraint,
// a clipping polygon over half the slots, the regions in a named skin with a skin-only bone, a
// dark colour on every region slot (a second pass each), eight links on a closed path, every
// region a looping sequence, the regions multiplying and screening, eight bones with physics.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/base/AutoreleasePool.hpp"
#include "engine/base/Log.hpp"
#include "engine/graphics/Image.hpp"
#include "engine/graphics/TextureCache.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/skeleton/SkeletonAnimation.hpp"

namespace {

class CountingRenderer : public engine::Renderer {
 public:
  std::size_t corners = 0;
  void drawTriangles(const engine::Vertex2D*, std::size_t count, const int*, std::size_t, engine::Texture2D*,
                     const engine::AffineTransform&, const engine::BlendFunc&) override {
    corners += count;
  }
  void drawQuads(const engine::Quad2D*, std::size_t count, engine::Texture2D*, const engine::AffineTransform&,
                 const engine::BlendFunc&) override {
    corners += count * 4;
  }
  void pushClip(const engine::Rect&, const engine::AffineTransform&) override {}
  void popClip() override {}
};

// A chain of `bones` bones, each turned along a curve; a slot with a region per bone; one mesh of
// 2 × bones corners, each weighted between two neighbouring bones, with a deform key.
enum Feature {
  IK = 1,
  TRANSFORM = 2,
  CLIPPING = 4,
  SKIN = 8,
  DARK = 16,
  PATH = 32,
  SEQUENCE = 64,
  BLEND = 128,
  PHYSICS = 256
};

std::string skeletonText(int bones, int features = 0) {
  std::string text = R"({"skeleton": {"spine": "4.1.17"}, "bones": [{"name": "b0"})";
  for (int i = 1; i < bones; ++i)
    text += R"(, {"name": "b)" + std::to_string(i) + R"(", "parent": "b)" + std::to_string(i - 1) +
            R"(", "x": 10, "length": 10})";
  text += R"(, {"name": "aim", "parent": "b0", "x": 60, "y": 40}, {"name": "follower", "parent": "b0"},
             {"name": "extra", "parent": "b0", "skin": true})";
  for (int i = 0; (features & PATH) && i < 8; ++i)
    text += R"(, {"name": "link)" + std::to_string(i) + R"(", "parent": "b0", "length": 5})";
  text += "]";
  if (features & PHYSICS) {
    text += R"(, "physics": [)";
    for (int i = 1; i < bones; i += 2) {
      text += std::string(i > 1 ? ", " : "") + R"({"name": "sway)" + std::to_string(i) + R"(", "bone": "b)" +
              std::to_string(i) +
              R"(", "rotate": 1, "x": 0.5, "strength": 80, "damping": 0.9, "gravity": 30})";
    }
    text += "]";
  }
  if (features & PATH) {
    text += R"(, "path": [{"name": "treads", "bones": ["link0", "link1", "link2", "link3", "link4", "link5",
               "link6", "link7"], "target": "track", "spacingMode": "percent", "spacing": 0.125}])";
  }
  if (features & IK)
    text += R"(, "ik": [{"name": "reach", "bones": ["b)" + std::to_string(bones - 2) + R"(", "b)" +
            std::to_string(bones - 1) + R"("], "target": "aim", "softness": 2}])";
  if (features & TRANSFORM)
    text += R"(, "transform": [{"name": "follow", "bones": ["follower"], "target": "b)" +
            std::to_string(bones / 2) + R"(", "mixRotate": 0.5}])";
  text += R"(, "slots": [)";
  if (features & PATH) text += R"({"name": "track", "bone": "b0", "attachment": "track"}, )";
  text += R"({"name": "mask", "bone": "b0", "attachment": "mask"},
              {"name": "mesh", "bone": "b0", "attachment": "mesh"})";
  for (int i = 0; i < bones; ++i)
    text += R"(, {"name": "s)" + std::to_string(i) + R"(", "bone": "b)" + std::to_string(i) +
            ((features & DARK) ? R"(", "dark": "402010)" : "") +
            ((features & BLEND) ? (i % 2 ? R"(", "blend": "screen)" : R"(", "blend": "multiply)") : "") +
            R"(", "attachment": "r"})";
  std::string uvs, triangles, vertices, offsets;
  const int corners = bones * 2;
  for (int c = 0; c < corners; ++c) {
    const int bone = c / 2;
    const int next = bone + 1 < bones ? bone + 1 : bone;
    uvs += std::string(c ? ", " : "") + std::to_string(static_cast<float>(bone) / bones) +
           (c % 2 ? ", 1" : ", 0");
    vertices += std::string(c ? ", " : "") + "2, " + std::to_string(bone) + ", 0, " + (c % 2 ? "5" : "-5") +
                ", 0.5, " + std::to_string(next) + ", -10, " + (c % 2 ? "5" : "-5") + ", 0.5";
    offsets += std::string(c ? ", " : "") + "1, 1, 1, 1";
  }
  for (int q = 0; q + 1 < bones; ++q) {
    const int a = q * 2;
    triangles += std::string(q ? ", " : "") + std::to_string(a) + ", " + std::to_string(a + 1) + ", " +
                 std::to_string(a + 2) + ", " + std::to_string(a + 1) + ", " + std::to_string(a + 3) + ", " +
                 std::to_string(a + 2);
  }
  text +=
      R"(], "skins": [{"name": "default", "attachments": {"mesh": {"mesh": {"type": "mesh", "path": "r", "uvs": [)" +
      uvs + R"(], "triangles": [)" + triangles + R"(], "vertices": [)" + vertices + "]}}";
  if (features & PATH) {
    text += R"(, "track": {"track": {"type": "path", "closed": true, "lengths": [60, 120, 180, 240],
               "vertexCount": 12, "vertices": [30, -20, 30, 0, 30, 20, 20, 30, 0, 30, -20, 30,
               -30, 20, -30, 0, -30, -20, -20, -30, 0, -30, 20, -30]}})";
  }
  if (features & CLIPPING) {
    text += R"(, "mask": {"mask": {"type": "clipping", "end": "s)" + std::to_string(bones / 2) +
            R"(", "vertexCount": 6, "vertices": [-20, -20, 60, -30, 90, 0, 60, 30, 0, 40, -20, 20]}})";
  }
  std::string regions;
  for (int i = 0; i < bones; ++i)
    regions += R"(, "s)" + std::to_string(i) + R"(": {"r": {"width": 4, "height": 4)" +
               ((features & SEQUENCE) ? R"(, "path": "f", "sequence": {"count": 4})" : "") + "}}";
  if (features & SKIN) {
    text += R"(}}, {"name": "hero", "bones": ["extra"], "attachments": {)" + regions.substr(2) + "}}]";
  } else {
    text += regions + "}}]";
  }
  text += R"(, "animations": {"wave": {"bones": {)";
  for (int i = 0; i < bones; ++i) {
    text += std::string(i ? ", " : "") + R"("b)" + std::to_string(i) +
            R"(": {"rotate": [{"value": 0, "curve": [0.25, 0, 0.75, 20]}, {"time": 1, "value": 20}],
               "translatex": [{"value": 0}, {"time": 1, "value": 3}]})";
  }
  text += "}";
  if (features & PATH)
    text += R"(, "path": {"treads": {"position": [{"value": 0}, {"time": 1, "value": 1}]}})";
  if (features & DARK) {
    text += R"(, "slots": {"s0": {"rgba2": [{"light": "ffffffff", "dark": "000000"},
                                         {"time": 1, "light": "ff8080ff", "dark": "402010"}]}})";
  }
  text +=
      R"(, "attachments": {"default": {"mesh": {"mesh": {"deform": [{"time": 0}, {"time": 1, "vertices": [)" +
      offsets + "]}]}}";
  for (int i = 0; (features & SEQUENCE) && i < bones; ++i) {
    text += R"(, "s)" + std::to_string(i) + R"(": {"r": {"sequence": [{"mode": "loop", "delay": 0.05}]}})";
  }
  text += "}}}}}";
  return text;
}

engine::SkeletonAnimation* makeNode(int bones, int features = 0) {
  auto atlas = engine::Atlas::parse(
      "bench.png\n\tsize: 1, 1\nr\n\tbounds: 0, 0, 1, 1\nf1\n\tbounds: 0, 0, 1, 1\nf2\n\tbounds: 0, 0, 1, 1\n"
      "f3\n\tbounds: 0, 0, 1, 1\nf4\n\tbounds: 0, 0, 1, 1\n",
      "bench.atlas");
  auto data = engine::SkeletonData::parse(skeletonText(bones, features), atlas, 1, "bench.json");
  engine::SkeletonAnimation* node = engine::SkeletonAnimation::createWithData(data);
  if (node != nullptr && (features & SKIN)) node->setSkin("hero");
  if (node != nullptr) node->setAnimation(0, "wave", true);
  return node;
}

void BM_SkeletonPose(benchmark::State& state) {
  engine::setLogToStderr(false);
  engine::AutoreleasePool pool;
  engine::SkeletonAnimation* node = makeNode(static_cast<int>(state.range(0)));
  if (node == nullptr) {
    state.SkipWithError("the bench skeleton did not read");
    return;
  }
  for (auto _ : state) {
    node->update(1.0f / 60);
    benchmark::DoNotOptimize(node->getSkeleton().getBones().back().getWorldTransform());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SkeletonPose)->Arg(16)->Arg(64);

void drawFrames(benchmark::State& state, int bones, int features) {
  engine::setLogToStderr(false);
  engine::AutoreleasePool pool;
  engine::Image* image = engine::Image::create();
  const unsigned char white[4] = {255, 255, 255, 255};
  if (image == nullptr || !image->initWithRawData(white, 1, 1)) {
    state.SkipWithError("no picture");
    return;
  }
  engine::TextureCache::getInstance()->addImage(image, "bench.png");
  engine::SkeletonAnimation* node = makeNode(bones, features);
  if (node == nullptr) {
    state.SkipWithError("the bench skeleton did not read");
    return;
  }
  CountingRenderer renderer;
  for (auto _ : state) {
    node->update(1.0f / 60);
    node->visit(renderer, engine::AffineTransform::IDENTITY, 255);
  }
  benchmark::DoNotOptimize(renderer.corners);
  state.SetItemsProcessed(state.iterations() * bones);
  engine::TextureCache::getInstance()->removeAllTextures();
}

void BM_SkeletonDraw(benchmark::State& state) {
  drawFrames(state, static_cast<int>(state.range(0)), 0);
}
BENCHMARK(BM_SkeletonDraw)->Arg(16)->Arg(64);

// Argument: the features (1 IK, 2 transform constraint, 4 clipping, 8 skin, 16 a dark colour on
// every region slot, one of them keyed, 32 eight tread links rolling round a closed path, 64 every
// region a sequence of four frames, looping, 128 the region slots multiplying and screening in
// turn, 256 every other bone of the chain swinging by a physics constraint).
void BM_SkeletonRig(benchmark::State& state) {
  drawFrames(state, 16, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_SkeletonRig)
    ->Arg(0)
    ->Arg(IK)
    ->Arg(TRANSFORM)
    ->Arg(CLIPPING)
    ->Arg(SKIN)
    ->Arg(DARK)
    ->Arg(PATH)
    ->Arg(SEQUENCE)
    ->Arg(BLEND)
    ->Arg(PHYSICS)
    ->Arg(IK | TRANSFORM | CLIPPING | SKIN)
    ->Arg(IK | TRANSFORM | CLIPPING | SKIN | DARK | PATH | SEQUENCE | BLEND | PHYSICS);

// One bone's rotation read along a Bezier key (the curve as the file was read).
void BM_SkeletonCurve(benchmark::State& state) {
  engine::setLogToStderr(false);
  auto atlas = engine::Atlas::parse("bench.png\n\tsize: 1, 1\nr\n\tbounds: 0, 0, 1, 1\n", "bench.atlas");
  auto data = engine::SkeletonData::parse(
      R"({"skeleton": {"spine": "4.1.17"}, "bones": [{"name": "b"}], "animations": {"turn": {"bones": {"b":
          {"rotate": [{"value": 0, "curve": [0.25, 0, 0.75, 20]}, {"time": 1, "value": 20}]}}}}})",
      atlas, 1, "curve.json");
  if (data == nullptr) {
    state.SkipWithError("the curve did not read");
    return;
  }
  engine::Skeleton skeleton(data);
  float time = 0;
  for (auto _ : state) {
    time = time >= 1 ? 0 : time + 1.0f / 600;
    skeleton.apply(data->animations[0], time, false);
    benchmark::DoNotOptimize(skeleton.getBones()[0].rotation);
  }
}
BENCHMARK(BM_SkeletonCurve);

}  // namespace

BENCHMARK_MAIN();
