#pragma once
// Turns "<u>…</u>" spans of the UI text beside it into clickable, underlined links: the text is
// shown without the marks, every line piece of a link gets an invisible click zone and an
// underline bar, and a click reports the link's text and the pointer's screen position.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Ptr.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Text.h"

class UnderlineClickableText : public engine::MonoBehaviour {
 public:
  using ClickDelegate = std::function<void(const std::string&, engine::Vector2)>;

  std::string_view TypeName() const override { return "UnderlineClickableText"; }
  void VisitFields(engine::FieldVisitor& v) override;
  void Start() override;
  void OnRectTransformDimensionsChange() override;

  void SetText(std::string newText);
  void SetUnderlineClick(ClickDelegate clickDel) { mClickDel = std::move(clickDel); }

  std::string rawText = "第一行包含<u>点击这里</u>文字";
  // Sprite of every later zone and bar of every instance; nothing here assigns it.
  static std::shared_ptr<engine::Sprite> UnderlineImage;
  bool showUnderline = true;
  float underlineHeight = 7;
  float underlineOffset = 3;
  engine::Color clickZoneDebugColor{1, 0, 0, 0.01f};
  engine::Vector2 clickZonePadding{9, 6};

  // What the last parse and layout produced, for inspection.
  const std::string& displayText() const { return displayTextUtf8_; }
  struct LinkView {
    std::string text;
    int rawStartIndex;
    int rawLength;
    engine::Color color;
  };
  std::vector<LinkView> links() const;
  int parseCount() const { return parseCount_; }

  void ParseAndPrepare();
  void RefreshLayout();

 protected:
  virtual void OnLinkClicked(const std::string& linkText, engine::Vector2 screenPos);

 private:
  struct LinkInfo {
    std::u16string text;
    int rawStartIndex = 0;  // in the shown text, UTF-16 units
    int rawLength = 0;
    engine::Color color;
  };
  struct LinkRange {
    int vertexStart = 0, vertexEnd = 0;
  };
  struct Pieces {
    std::vector<engine::Rect> clickRects;
    std::vector<std::string> clickTexts;
    std::vector<engine::Rect> underlineRects;
    std::vector<engine::Color> underlineColors;
  };

  bool FindText();
  LinkRange GetLinkVertexRange(const LinkInfo& link, const std::vector<int>& vertexStarts, int fullVertexCount) const;
  Pieces MeasurePieces();
  void PlaceZones(const Pieces& pieces);
  void PlaceUnderlines(const Pieces& pieces);
  void EnsureContainers();
  engine::GameObject* CreateContainer(const std::string& containerName, bool asFirstSibling);
  static engine::GameObject* GetOrCreateChild(engine::Transform* parent, int index);
  static void Place(engine::GameObject* child, const engine::Rect& r);

  engine::Ptr<engine::GameObject> clickZonesContainer;
  engine::Ptr<engine::GameObject> underlinesContainer;
  engine::Ptr<engine::Text> textComponent;
  engine::Ptr<engine::RectTransform> textRect_;
  ClickDelegate mClickDel;
  std::vector<LinkInfo> links_;
  std::u16string displayText_;
  std::string displayTextUtf8_;
  int parseCount_ = 0;
};
