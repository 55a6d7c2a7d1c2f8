#pragma once
// Draws UI triangles into a render target on the CPU. Vertex positions are target pixels (x right,
// y up, origin at the bottom-left corner of the target); a pixel is covered when its centre lies
// inside the triangle, with a tie rule so that triangles sharing an edge never both cover a pixel.
// Each covered pixel gets vertex colour * texture colour * tint, then straight alpha blending onto
// the target in submission order: rgb = src.rgb * a + dst.rgb * (1 - a), alpha = a + dst.a * (1 - a).
#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/Shader.h"
#include "engine/render/UIVertex.h"

namespace engine {

class Material;
class RenderTexture;
class Texture;

// Values and meanings as in the engine's stencil state: a test passes when
// (reference & readMask) <compare> (stencil & readMask).
enum class CompareFunction { Disabled = 0, Never, Less, Equal, LessEqual, Greater, NotEqual, GreaterEqual, Always };
enum class StencilOp {
  Keep = 0,
  Zero,
  Replace,
  IncrementSaturate,
  DecrementSaturate,
  Invert,
  IncrementWrap,
  DecrementWrap
};

namespace ColorWriteMask {
inline constexpr std::uint8_t Alpha = 1, Blue = 2, Green = 4, Red = 8, All = 15;
}

struct StencilState {
  CompareFunction compare = CompareFunction::Always;
  std::uint8_t reference = 0;
  std::uint8_t readMask = 255;
  std::uint8_t writeMask = 255;
  StencilOp passOp = StencilOp::Keep;
  StencilOp failOp = StencilOp::Keep;

  bool active() const {
    return (compare != CompareFunction::Always && compare != CompareFunction::Disabled) || passOp != StencilOp::Keep ||
           failOp != StencilOp::Keep;
  }
};

struct DrawState {
  // Sampled with its own filter and wrap modes; null takes the material's main texture, and
  // without either the texture colour is white.
  const Texture* texture = nullptr;
  // Supplies "_Color", the main texture's scale and offset and, when its shader has a UI stage,
  // the fragment colours. Null behaves as the built-in "UI/Default" material.
  const Material* material = nullptr;
  Color tint = Color::white();  // e.g. canvas-group alpha
  bool clipEnabled = false;
  Rect clipRect;  // target pixels; a pixel is kept when its centre lies inside
  StencilState stencil;
  bool alphaClip = false;  // drop fragments with alpha below 0.001 (no colour, no stencil)
  std::uint8_t colorWriteMask = ColorWriteMask::All;
};

struct RasterStats {
  std::int64_t drawCalls = 0;
  std::int64_t triangles = 0;
  std::int64_t pixels = 0;  // covered pixels, before stencil and alpha tests
};

class Rasterizer {
 public:
  // Vertices farther than this from the origin (in pixels) are refused with their triangle.
  static constexpr float kMaxCoordinate = 2097152.0f;

  explicit Rasterizer(RenderTexture& target);

  RenderTexture& target() { return target_; }
  void Clear(Color color);
  void ClearStencil(std::uint8_t value = 0);

  // Triangle list; triangles with an index outside `vertices` are skipped (one error per call).
  void DrawMesh(std::span<const UIVertex> vertices, std::span<const int> indices, const DrawState& state);
  void DrawMesh(std::span<const UIVertex> vertices, std::span<const std::uint32_t> indices, const DrawState& state);
  // Every four vertices form a quad drawn as triangles (0, 1, 2) and (2, 3, 0); a partial last
  // quad is ignored.
  void DrawQuads(std::span<const UIVertex> vertices, const DrawState& state);
  void DrawTriangle(const UIVertex& a, const UIVertex& b, const UIVertex& c, const DrawState& state);

  const RasterStats& stats() const { return stats_; }
  void ResetStats() { stats_ = {}; }

  struct Setup;  // per-draw state resolved once (internal)

 private:
  template <class Index>
  void DrawIndexed(std::span<const UIVertex> vertices, std::span<const Index> indices, const DrawState& state);
  void Begin(const DrawState& state, Setup& setup);
  void Triangle(const UIVertex& a, const UIVertex& b, const UIVertex& c, const Setup& setup);
  void End();

  RenderTexture& target_;
  RasterStats stats_;
  std::vector<UIFragment> fragments_;
  std::vector<Color> shaded_;
};

}  // namespace engine
