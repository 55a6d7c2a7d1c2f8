#pragma once
// Text layout: lays a string out in a box and yields one quad (four vertices: top-left,
// top-right, bottom-right, bottom-left) for every UTF-16 code unit outside rich-text tags, in
// text order. Whitespace, line breaks, low surrogates and truncated lines give degenerate quads,
// so the vertex count never depends on wrapping or truncation. Positions are in pixels (local
// units times the scale factor) relative to the rectangle's pivot.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/Font.h"
#include "engine/render/UIVertex.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };
enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

struct TextGenerationSettings {
  std::shared_ptr<Font> font;
  Color color = Color::white();
  int fontSize = 14;
  float lineSpacing = 1;
  bool richText = true;
  float scaleFactor = 1;
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor textAnchor = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  Vector2 generationExtents;  // the box, in local units
  Vector2 pivot{0.5f, 0.5f};
};

struct UILineInfo {
  int startCharIdx = 0;  // UTF-16 index of the line's first code unit in the source text
  int height = 0;        // pixels
  float topY = 0;        // pixels, relative to the pivot
};

struct UICharInfo {
  Vector2 cursorPos;  // pen position on the baseline, pixels
  float charWidth = 0;
};

class TextGenerator {
 public:
  bool Populate(std::string_view utf8, const TextGenerationSettings& settings);
  bool Populate(std::u16string_view utf16, const TextGenerationSettings& settings);

  const std::vector<UIVertex>& verts() const { return verts_; }
  const std::vector<UILineInfo>& lines() const { return lines_; }
  const std::vector<UICharInfo>& characters() const { return chars_; }
  // For every UTF-16 unit of the text, the index of its first vertex (a tag: that of the next
  // quad), plus one entry past the end holding the vertex count.
  const std::vector<int>& characterVertexStarts() const { return charVertexStart_; }
  int vertexCount() const { return static_cast<int>(verts_.size()); }
  int lineCount() const { return static_cast<int>(lines_.size()); }
  int characterCount() const { return static_cast<int>(chars_.size()); }
  // Characters on lines that fit the box (all of them when vertical overflow is allowed).
  int characterCountVisible() const { return visibleChars_; }
  // Extent of the laid-out text in pixels (width of the widest line, total height).
  Vector2 textSize() const { return textSize_; }
  int fontSizeUsed() const { return fontSizeUsed_; }

  // In local units (divided by the scale factor).
  float GetPreferredWidth(std::string_view utf8, const TextGenerationSettings& settings);
  float GetPreferredHeight(std::string_view utf8, const TextGenerationSettings& settings);

  static std::u16string ToUtf16(std::string_view utf8);
  // Lone surrogates become U+FFFD.
  static std::string ToUtf8(std::u16string_view utf16);

 private:
  std::vector<UIVertex> verts_;
  std::vector<UILineInfo> lines_;
  std::vector<UICharInfo> chars_;
  std::vector<int> charVertexStart_;
  Vector2 textSize_;
  int visibleChars_ = 0;
  int fontSizeUsed_ = 0;
};

}  // namespace engine
