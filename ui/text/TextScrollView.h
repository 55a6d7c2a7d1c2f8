#pragma once
// A log kept whole in one UI text inside a scroll view, lines separated by "\r\n"; the oldest
// lines go once the text holds more separators than the line limit. It glides the view to the
// bottom on request.
#include <string>
#include <string_view>

#include "engine/base/Ptr.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/ScrollRect.h"

class TextScrollView : public engine::MonoBehaviour {
 public:
  std::string_view TypeName() const override { return "TextScrollView"; }
  void VisitFields(engine::FieldVisitor& v) override;
  void Update() override;

  void AppendText(std::string_view str, bool needClear);
  // Adds "\r\n" and the line, or the line alone when the text is empty.
  void AppendTextNewLine(std::string_view str);
  // `str` without its first `removeLineNum` lines; whole when there are fewer separators than
  // that, or when `removeLineNum` is 0 or less. The cut is after the last separator found, so the
  // kept text never starts with an empty line.
  static std::string RemoveHeadLine(std::string_view str, int removeLineNum);
  void MoveBottom();

  engine::Ptr<engine::ScrollRect> MyScrollView;
  engine::Ptr<engine::Text> ContentText;
  float MoveBottomSpd = 3000;
  int MaxLineNum = 60;  // below 1 acts as 1

  bool isGliding() const { return mStartMoveBottom; }

 private:
  // The trimming assignment: every text set goes through here.
  void SetText(std::string text);

  bool mStartMoveBottom = false;
  float mCurBottomPos = 0;
  int mCurUseFrame = 0;
};
