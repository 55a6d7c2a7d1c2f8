#pragma once
// A text graphic: lays its string out with the text generator at the canvas's scale factor and
// draws glyph quads from its font's atlas.
#include <memory>
#include <string>

#include "engine/render/Font.h"
#include "engine/ui/MaskableGraphic.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextGenerator.h"
#include "engine/ui/layout/ILayoutElement.h"

namespace engine {

class Text : public MaskableGraphic, public ILayoutElement {
 public:
  std::string_view TypeName() const override { return "Text"; }
  void VisitFields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

  const std::string& text() const { return m_Text; }
  void SetText(std::string value);
  // The font drawn with: the one set, else the default font.
  std::shared_ptr<Font> font() const { return m_Font ? m_Font : Font::defaultFont(); }
  void SetFont(std::shared_ptr<Font> f);
  int fontSize() const { return m_FontSize; }
  void SetFontSize(int size);
  FontStyle fontStyle() const { return m_FontStyle; }
  void SetFontStyle(FontStyle s);
  float lineSpacing() const { return m_LineSpacing; }
  void SetLineSpacing(float v);
  bool supportRichText() const { return m_RichText; }
  void SetSupportRichText(bool v);
  TextAnchor alignment() const { return m_Alignment; }
  void SetAlignment(TextAnchor a);
  HorizontalWrapMode horizontalOverflow() const { return m_HorizontalOverflow; }
  void SetHorizontalOverflow(HorizontalWrapMode m);
  VerticalWrapMode verticalOverflow() const { return m_VerticalOverflow; }
  void SetVerticalOverflow(VerticalWrapMode m);

  // Canvas pixels per local unit (the root canvas's scale factor).
  float pixelsPerUnit() const;
  TextGenerationSettings GetGenerationSettings(Vector2 extents) const;
  TextGenerator& cachedTextGenerator() { return generator_; }
  const TextGenerator& cachedTextGenerator() const { return generator_; }
  // A separate generator for size queries, so that they do not disturb the drawn layout.
  TextGenerator& cachedTextGeneratorForLayout() const { return layoutGenerator_; }
  std::shared_ptr<Texture> mainTexture() const override;

  float preferredWidth() const override;
  float preferredHeight() const override;
  float flexibleWidth() const override { return -1; }
  float flexibleHeight() const override { return -1; }
  // Height of the text wrapped at `width` local units.
  float GetPreferredHeight(float width) const;

  // Marks texts whose font atlas has grown since they were built (their UVs moved).
  static void RefreshTextsOnFontChange();

 protected:
  void OnPopulateMesh(VertexHelper& vh) override;

 private:
  std::string m_Text;
  std::shared_ptr<Font> m_Font;
  int m_FontSize = 14;
  FontStyle m_FontStyle = FontStyle::Normal;
  float m_LineSpacing = 1;
  bool m_RichText = true;
  TextAnchor m_Alignment = TextAnchor::UpperLeft;
  HorizontalWrapMode m_HorizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode m_VerticalOverflow = VerticalWrapMode::Truncate;
  TextGenerator generator_;
  mutable TextGenerator layoutGenerator_;
  std::uint32_t builtFontVersion_ = 0;
  const Font* builtFont_ = nullptr;
};

}  // namespace engine
