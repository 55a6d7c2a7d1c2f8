/*
 * Lays out a string with optional style tags as one quad per untagged UTF-16 unit. Populate
 * resolves tags and glyphs into items, cuts the items into lines, measures the lines, then places
 * the quads around the pivot. It works in scaled pixels with y pointing up, and callers divide by
 * the scale factor to get local units. The preferred-size queries run the same layout with changed
 * settings and read textSize_, so they overwrite whatever the generator held before.
 */
#include "engine/ui/TextGenerator.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "engine/base/Utf16Unit.h"
#include "engine/render/ColorUtility.h"

namespace engine {
namespace {

// One entry per UTF-16 unit, so an item's index is also its text index. Tag units and low
// surrogates keep their entries as placeholders, which the line and metric passes skip.
struct Item {
  char32_t cp = 0;
  bool tag = false;
  bool lowSurrogate = false;
  bool space = false;
  bool newline = false;
  bool cjk = false;
  bool bold = false;
  bool italic = false;
  int px = 0;
  Color32 color;
  Font::Glyph glyph;
};

// Lines may break before and after these characters without a space. The argument must be a whole
// code point, since the last range lies beyond a single UTF-16 unit.
bool IsCjk(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

// A tag's colour value: quotes around it are allowed, the rest is the HTML-style colour form.
bool ParseColor(std::u16string_view v, Color32& out) {
  if (!v.empty() && (v.front() == '"' || v.front() == '\'')) v.remove_prefix(1);
  if (!v.empty() && (v.back() == '"' || v.back() == '\'')) v.remove_suffix(1);
  const std::optional<Color> parsed = ColorUtility::ParseHtmlString(v);
  // The output is written only on success, so a failed parse leaves the caller's colour alone.
  if (parsed) out = *parsed;
  return parsed.has_value();
}

// Open tags. The last colour or size pushed applies, and closing a tag brings back the one before
// it. Bold and italic are counts, so nested pairs work. Each kind is tracked separately, so tags
// of different kinds may close in any order.
struct Style {
  std::vector<Color32> colors;
  std::vector<int> sizes;
  int bold = 0, italic = 0;
};

// A recognised tag at text[i] ('<'); returns its length, or 0 when the text is not a tag.
std::size_t MatchTag(std::u16string_view text, std::size_t i, Style& style) {
  // The tag runs to the first '>'. For "<b>" at 0, end is 2, the body is "b" and the length is 3.
  // Style changes only when a non-zero length is returned; text that is not a tag is drawn as
  // written.
  std::size_t end = text.find(u'>', i);
  if (end == std::u16string_view::npos) return 0;
  std::u16string_view body = text.substr(i + 1, end - i - 1);
  std::size_t len = end - i + 1;
  if (body == u"b") {
    ++style.bold;
    return len;
  }
  if (body == u"i") {
    ++style.italic;
    return len;
  }
  if (body == u"/b") {
    // A closing tag with nothing open is treated as ordinary text, which also keeps the count from
    // going negative.
    if (style.bold == 0) return 0;
    --style.bold;
    return len;
  }
  if (body == u"/i") {
    if (style.italic == 0) return 0;
    --style.italic;
    return len;
  }
  if (body == u"/color") {
    if (style.colors.empty()) return 0;
    style.colors.pop_back();
    return len;
  }
  if (body == u"/size") {
    if (style.sizes.empty()) return 0;
    style.sizes.pop_back();
    return len;
  }
  if (body.starts_with(u"color=")) {
    Color32 c;
    if (!ParseColor(body.substr(6), c)) return 0;
    style.colors.push_back(c);
    return len;
  }
  if (body.starts_with(u"size=")) {
    std::u16string_view num = body.substr(5);
    // At most four digits, so the value stays within 9999 and cannot overflow.
    if (num.empty() || num.size() > 4) return 0;
    int n = 0;
    for (char16_t ch : num) {
      if (ch < '0' || ch > '9') return 0;
      n = n * 10 + (ch - '0');
    }
    if (n <= 0) return 0;
    style.sizes.push_back(n);
    return len;
  }
  return 0;
}

}  // namespace

std::u16string TextGenerator::ToUtf16(std::string_view s) {
  std::u16string out;
  // Enough for the whole result: sequences of one to three bytes give one unit, and four bytes
  // give two.
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    auto b = static_cast<unsigned char>(s[i]);
    char32_t cp = 0xFFFD;
    std::size_t n = 1;
    if (b < 0x80) {
      cp = b;
    } else if ((b >> 5) == 6) {
      n = 2;
      cp = b & 0x1F;
    } else if ((b >> 4) == 14) {
      n = 3;
      cp = b & 0x0F;
    } else if ((b >> 3) == 30) {
      n = 4;
      cp = b & 0x07;
    } else
      n = 0;
    // A stray continuation byte, an invalid lead byte or a sequence cut off by the end of the
    // string uses up one byte and yields one replacement character.
    if (n == 0 || i + n > s.size()) {
      cp = 0xFFFD;
      n = 1;
    } else if (n > 1) {
      for (std::size_t k = 1; k < n; ++k) {
        auto c = static_cast<unsigned char>(s[i + k]);
        if ((c >> 6) != 2) {
          cp = 0xFFFD;
          // Resumes at the byte that broke the sequence, so it is decoded in its own right. E2 82
          // 41 gives one replacement character, then 'A'.
          n = k;
          break;
        }
        cp = (cp << 6) | (c & 0x3F);
      }
    }
    i += n;
    if (cp >= 0x10000 && cp <= 0x10FFFF) {
      // Splits into a surrogate pair. U+1F600 less 0x10000 is 0xF600; its high part 0x3D gives
      // D83D and its low ten bits 0x200 give DE00.
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp > 0x10FFFF ? 0xFFFD : cp));
    }
  }
  return out;
}

std::string TextGenerator::ToUtf8(std::u16string_view s) { return Utf16ToUtf8(s); }

bool TextGenerator::Populate(std::string_view utf8, const TextGenerationSettings& s) {
  // From here on, indices count UTF-16 units, not bytes of the string passed in.
  return Populate(ToUtf16(utf8), s);
}

bool TextGenerator::Populate(std::u16string_view text, const TextGenerationSettings& s) {
  // The generator is reused between builds, so the previous result has to go first.
  verts_.clear();
  lines_.clear();
  chars_.clear();
  charVertexStart_.clear();
  visibleChars_ = 0;
  textSize_ = {};
  const std::shared_ptr<Font> held = s.font ? s.font : Font::defaultFont();  // kept for the whole layout
  Font& font = *held;
  const float scale = s.scaleFactor > 0 ? s.scaleFactor : 1.0f;
  // Glyphs are fetched at whole pixel sizes of at least 1: size 14 at scale 1.5 becomes 21.
  const int basePx = std::max(1, static_cast<int>(std::lround(s.fontSize * scale)));
  fontSizeUsed_ = s.fontSize;
  const bool baseBold = s.fontStyle == FontStyle::Bold || s.fontStyle == FontStyle::BoldAndItalic;
  const bool baseItalic = s.fontStyle == FontStyle::Italic || s.fontStyle == FontStyle::BoldAndItalic;
  const Color32 baseColor = s.color;

  // 1. Items: one per UTF-16 code unit, tags marked, styles resolved.
  std::vector<Item> items(text.size());
  Style style;
  for (std::size_t i = 0; i < text.size();) {
    if (s.richText && text[i] == u'<') {
      if (std::size_t len = MatchTag(text, i, style)) {
        for (std::size_t k = i; k < i + len; ++k) items[k].tag = true;
        i += len;
        continue;
      }
    }
    Item& it = items[i];
    char16_t u = text[i];
    std::size_t units = 1;
    char32_t cp = u;
    // Joins a valid pair into one code point, the reverse of the split in ToUtf16; a surrogate
    // without its partner becomes the replacement character.
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      units = 2;
    } else if (u >= 0xD800 && u <= 0xDFFF) {
      cp = 0xFFFD;
    }
    it.cp = cp;
    it.px = style.sizes.empty() ? basePx : std::max(1, static_cast<int>(std::lround(style.sizes.back() * scale)));
    it.bold = baseBold || style.bold > 0;
    it.italic = baseItalic || style.italic > 0;
    it.color = style.colors.empty() ? baseColor : style.colors.back();
    it.newline = cp == '\n';
    it.space = cp == ' ' || cp == '\t' || cp == 0x3000 || cp == '\r';
    it.cjk = IsCjk(cp);
    it.glyph = font.GetGlyph(cp, it.px, it.bold);
    if (units == 2) {
      Item& low = items[i + 1];
      // The low half copies the style but gets an empty glyph, so the pair's advance and image are
      // counted once.
      low = it;
      low.lowSurrogate = true;
      low.glyph = {};
    }
    i += units;
  }

  // 2. Lines: ranges of items, wrapping at spaces and around CJK characters.
  const float W = s.generationExtents.x * scale, H = s.generationExtents.y * scale;
  const bool wrap = s.horizontalOverflow == HorizontalWrapMode::Wrap;
  std::vector<std::pair<int, int>> ranges;
  int lineStart = 0, lastBreak = -1;
  float pen = 0;
  bool prevSpace = false, prevCjk = false;
  const int n = static_cast<int>(items.size());
  for (int k = 0; k < n; ++k) {
    const Item& it = items[k];
    if (it.tag || it.lowSurrogate) continue;
    if (it.newline) {
      // The newline belongs to the line it ends. "a\n" gives the ranges {0,2} and {2,2}, so a
      // final newline opens an empty last line.
      ranges.push_back({lineStart, k + 1});
      lineStart = k + 1;
      lastBreak = -1;
      pen = 0;
      prevSpace = prevCjk = false;
      continue;
    }
    // Remembers the latest place where a new line could start, which is at this character, not
    // after it.
    if (k > lineStart && (it.cjk || prevSpace || prevCjk)) lastBreak = k;
    float adv = it.glyph.advance;
    // Spaces never force a wrap and may hang over the edge. Requiring pen > 0 lets a glyph wider
    // than the box stay on a line of its own; without it the loop would retry the same character
    // forever. With W = 100 and 20 pixels per character, "aaa bbb" overflows at index 5 and is cut
    // at index 4.
    if (wrap && !it.space && pen > 0 && pen + adv > W + 0.01f) {
      int cut = lastBreak > lineStart ? lastBreak : k;
      ranges.push_back({lineStart, cut});
      lineStart = cut;
      lastBreak = -1;
      pen = 0;
      prevSpace = prevCjk = false;
      // The carried run is laid out again on the new line, so a run that no longer fits with
      // this character breaks between its own characters instead of overflowing the box.
      k = cut - 1;
      continue;
    }
    pen += adv;
    prevSpace = it.space;
    prevCjk = it.cjk;
  }
  // Adds the rest as the last line. Empty text still gets one line, {0,0}, and so has a height.
  ranges.push_back({lineStart, n});

  // 3. Line metrics and widths (trailing whitespace does not count for alignment).
  struct LineMetrics {
    float ascender, height, width;
  };
  std::vector<LineMetrics> metrics;
  float totalHeight = 0, widest = 0;
  int visibleLines = 0;
  for (auto [a, b] : ranges) {
    float asc = 0, lh = 0, width = 0, trailing = 0;
    bool any = false;
    for (int k = a; k < b; ++k) {
      const Item& it = items[k];
      if (it.tag || it.lowSurrogate) continue;
      any = true;
      asc = std::max(asc, font.Ascender(it.px));
      lh = std::max(lh, font.LineHeight(it.px));
      if (it.newline) continue;
      width += it.glyph.advance;
      // Sums the current run of spaces and starts over at other characters. "ab" with two spaces
      // at 10 pixels each has width 40 and trailing 20, so it aligns as 20.
      trailing = it.space ? trailing + it.glyph.advance : 0;
    }
    // A line without characters, or with tags alone, takes its height from the base size.
    if (!any) {
      asc = font.Ascender(basePx);
      lh = font.LineHeight(basePx);
    }
    LineMetrics m{asc, lh * s.lineSpacing, width - trailing};
    // Tests the height before line spacing, so spacing after the last line cannot push it out.
    // With H = 30 and lines of 14 at spacing 1, two fit (28) and the third (42) does not.
    bool fits = s.verticalOverflow == VerticalWrapMode::Overflow || totalHeight + lh <= H + 0.5f;
    // Visible lines form an unbroken run from the top: once one fails to fit, a shorter one
    // further down stays hidden too.
    if (fits && visibleLines == static_cast<int>(metrics.size())) {
      ++visibleLines;
      widest = std::max(widest, m.width);
    }
    totalHeight += m.height;
    metrics.push_back(m);
  }
  float visibleHeight = 0;
  // The last line counts at least its ascender less the base descender, so tight line spacing does
  // not cut its lower part out of the height.
  for (int l = 0; l < visibleLines; ++l)
    visibleHeight += l + 1 == visibleLines ? std::max(metrics[l].height, metrics[l].ascender - font.Descender(basePx))
                                           : metrics[l].height;
  textSize_ = {widest, visibleHeight};

  // 4. Placement.
  const int anchor = static_cast<int>(s.textAnchor);
  // Relies on the order of TextAnchor, three columns by three rows. MiddleRight is 5: column 2
  // gives ha = 1, row 1 gives va = 0.5.
  const float ha = (anchor % 3) * 0.5f, va = (anchor / 3) * 0.5f;
  const float left = -s.pivot.x * W;
  // Coordinates are relative to the pivot. With pivot 0.5, H = 100, visible height 40 and middle
  // alignment, top is 50 - 60 * 0.5 = 20.
  const float top = (1 - s.pivot.y) * H - (H - visibleHeight) * va;
  // Tags take part in character indices (lines, characters) but yield no vertices, so that the
  // n-th quad is the n-th character a reader sees.
  const auto quadCount =
      static_cast<std::size_t>(std::count_if(items.begin(), items.end(), [](const Item& it) { return !it.tag; }));
  verts_.resize(quadCount * 4);
  chars_.resize(items.size());
  // One extra entry marks the end, so character k's vertices lie between entries k and k + 1; for
  // a tag the two are equal.
  charVertexStart_.resize(items.size() + 1);
  std::size_t quad = 0;
  const float aw = static_cast<float>(font.texture()->width()), ah = static_cast<float>(font.texture()->height());
  float lineTop = 0;
  for (std::size_t l = 0; l < ranges.size(); ++l) {
    auto [a, b] = ranges[l];
    const LineMetrics& m = metrics[l];
    const bool visible = static_cast<int>(l) < visibleLines;
    // Line start and baseline are rounded to whole pixels from the pivot; advances within the line
    // are added unrounded.
    float x = std::round(left + (W - m.width) * ha);
    float baseline = std::round(top + lineTop - m.ascender);
    lines_.push_back({a, static_cast<int>(std::lround(m.height)), top + lineTop});
    for (int k = a; k < b; ++k) {
      Item& it = items[k];
      chars_[k] = {{x, baseline}, it.tag ? 0.0f : it.glyph.advance};
      charVertexStart_[k] = static_cast<int>(quad * 4);
      if (it.tag) continue;
      UIVertex* q = &verts_[quad++ * 4];
      // All four corners start at the pen position. Spaces, newlines, low surrogates and hidden
      // lines keep this empty quad, so they draw nothing while vertex numbering stays intact.
      for (int c = 0; c < 4; ++c) {
        q[c] = UIVertex{};
        q[c].position = {x, baseline, 0};
        q[c].color = it.color;
      }
      if (it.lowSurrogate) continue;
      if (visible) ++visibleChars_;
      const Font::Glyph& g = it.glyph;
      if (visible && g.width > 0 && g.height > 0 && !it.newline) {
        float x0 = x + g.bearingX, x1 = x0 + g.width;
        float y1 = baseline + g.bearingY, y0 = y1 - g.height;
        // Italics are slanted by moving the top corners right by a fifth of the glyph's height, 4
        // pixels for 20. The advance is unchanged, so line widths do not depend on it.
        float shear = it.italic ? g.height * 0.2f : 0.0f;
        float u0 = g.atlasX / aw, u1 = (g.atlasX + g.width) / aw;
        float v0 = g.atlasY / ah, v1 = (g.atlasY + g.height) / ah;
        q[0].position = {x0 + shear, y1, 0};
        q[0].uv0 = {u0, v1};
        q[1].position = {x1 + shear, y1, 0};
        q[1].uv0 = {u1, v1};
        q[2].position = {x1, y0, 0};
        q[2].uv0 = {u1, v0};
        q[3].position = {x0, y0, 0};
        q[3].uv0 = {u0, v0};
      }
      if (!it.newline) x += g.advance;
    }
    // Goes down because y points up; hidden lines are stepped over as well, since they too are
    // recorded in lines_ and chars_.
    lineTop -= m.height;
  }
  charVertexStart_[items.size()] = static_cast<int>(quad * 4);
  // Glyphs added above may have grown the atlas; rescale the V coordinates to its final height.
  const float finalH = static_cast<float>(font.texture()->height());
  if (finalH != ah)
    for (auto& v : verts_) v.uv0.y *= ah / finalH;
  return true;
}

float TextGenerator::GetPreferredWidth(std::string_view utf8, const TextGenerationSettings& settings) {
  TextGenerationSettings s = settings;
  // With wrapping off, lines end only at newlines, so the result is the widest of them. At scale
  // 1.5, 210 pixels are returned as 140 units.
  s.horizontalOverflow = HorizontalWrapMode::Overflow;
  s.verticalOverflow = VerticalWrapMode::Overflow;
  s.generationExtents = {0, 0};
  Populate(utf8, s);
  float scale = s.scaleFactor > 0 ? s.scaleFactor : 1.0f;
  return textSize_.x / scale;
}

float TextGenerator::GetPreferredHeight(std::string_view utf8, const TextGenerationSettings& settings) {
  TextGenerationSettings s = settings;
  // Horizontal settings are kept, so wrapping follows extents.x, while vertical overflow makes
  // every line count whatever height was passed.
  s.verticalOverflow = VerticalWrapMode::Overflow;
  Populate(utf8, s);
  float scale = s.scaleFactor > 0 ? s.scaleFactor : 1.0f;
  return textSize_.y / scale;
}

}  // namespace engine
