#pragma once
// Formats and sampling modes shared by every texture kind.

namespace engine {

// Storage of a texture's texels. 8-bit formats keep one Color32 per texel (RGB24 with alpha 255);
// the half and float formats keep one float Color per texel (half precision is not emulated).
enum class TextureFormat { RGB24, RGBA32, RGBAHalf, RGBAFloat };

enum class RenderTextureFormat { ARGB32, ARGBHalf, ARGBFloat, Default = ARGB32 };

enum class FilterMode { Point, Bilinear, Trilinear };

// How coordinates outside the texture are mapped back inside, for sampling and for GetPixel.
enum class TextureWrapMode { Repeat, Clamp, Mirror };

constexpr bool IsFloatFormat(TextureFormat format) {
  return format == TextureFormat::RGBAHalf || format == TextureFormat::RGBAFloat;
}

}  // namespace engine
