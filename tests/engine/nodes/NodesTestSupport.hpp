/*
 * Gives node tests a renderer that puts nothing on screen but keeps what it is asked to draw, plus
 * helpers to make plain textures and to check areas and colours. Both kinds of draw call end up as
 * a flat list with three vertices per triangle, which triangleArea() takes as it is.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/Texture2D.hpp"
#include "engine/render/Renderer.hpp"

namespace engine::test {

/// Keeps every triangle-list and quad call, with its vertices resolved through the indices.
class RecordingRenderer : public Renderer {
 public:
  struct Call {
    std::vector<Vertex2D> vertices;  // three per triangle
    // Held without taking a reference: enough to compare with the expected texture, but it does
    // not keep the texture alive.
    Texture2D* texture = nullptr;
    AffineTransform world;
    BlendFunc blend;
  };

  void drawTriangles(const Vertex2D* vertices, std::size_t vertexCount, const int* indices, std::size_t indexCount,
                     Texture2D* texture, const AffineTransform& world, const BlendFunc& blend) override {
    Call call{{}, texture, world, blend};
    if (indices && indexCount > 0) {
      for (std::size_t i = 0; i < indexCount; ++i) {
        EXPECT_GE(indices[i], 0);
        EXPECT_LT(static_cast<std::size_t>(indices[i]), vertexCount);
        call.vertices.push_back(vertices[indices[i]]);
      }
    } else {
      // Without indices the vertices are taken in order, three to a triangle.
      call.vertices.assign(vertices, vertices + vertexCount);
    }
    EXPECT_EQ(call.vertices.size() % 3, 0u);
    calls.push_back(call);
  }
  void drawQuads(const Quad2D* quads, std::size_t count, Texture2D* texture, const AffineTransform& world,
                 const BlendFunc& blend) override {
    Call call{{}, texture, world, blend};
    for (std::size_t i = 0; i < count; ++i) {
      // Splits the quad along the diagonal from bottom right to top left. Both triangles wind the
      // same way, and each quad adds six vertices.
      call.vertices.insert(call.vertices.end(), {quads[i].bl, quads[i].br, quads[i].tl, quads[i].br, quads[i].tr,
                                                 quads[i].tl});
    }
    calls.push_back(call);
  }
  // Clips are ignored, so geometry is recorded whole even where a clip would cut it.
  void pushClip(const Rect&, const AffineTransform&) override {}
  void popClip() override {}

  std::vector<Call> calls;
};

/// Sum of the areas of the triangles (three vertices each), in the vertices' own space.
inline float triangleArea(const std::vector<Vertex2D>& triangles) {
  float area = 0;
  // One or two vertices left over at the end are ignored, and an empty list gives 0.
  for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
    const Vec2 a = triangles[i].position, b = triangles[i + 1].position, c = triangles[i + 2].position;
    // Half the cross product of two edges: (0, 0), (4, 0), (0, 2) gives |4 × 2 − 0 × 0| / 2 = 4.
    // The absolute value makes winding irrelevant, and overlapping triangles count twice.
    area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
  }
  return area;
}

/// An autoreleased `width` × `height` texture of one colour.
inline Texture2D* solidTexture(int width, int height, const Color4B& color = Color4B(255, 255, 255, 255)) {
  std::vector<unsigned char> pixels;
  for (int i = 0; i < width * height; ++i) pixels.insert(pixels.end(), {color.r, color.g, color.b, color.a});
  return Texture2D::createWithData(pixels.data(), width, height);
}

/// Whether two colours agree within `tolerance` per colour channel.
inline ::testing::AssertionResult nearColor(const Color4B& actual, const Color4B& expected, int tolerance = 8) {
  auto off = [tolerance](int a, int b) { return std::abs(a - b) > tolerance; };
  // Alpha is not compared.
  if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b)) {
    // The int() casts make the stream print numbers; a byte-sized channel would come out as a
    // character.
    return ::testing::AssertionFailure() << "got (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b)
                                         << ") expected (" << int(expected.r) << ", " << int(expected.g) << ", "
                                         << int(expected.b) << ")";
  }
  return ::testing::AssertionSuccess();
}

}  // namespace engine::test
