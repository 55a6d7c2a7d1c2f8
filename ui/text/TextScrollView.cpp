/*
 * Appends to the text of one UI text, trims its head to the line limit, and glides the view down
 * over several frames. Both append methods build the whole new text and pass it to SetText, which
 * trims before it assigns. MoveBottom only raises a flag; Update does the moving.
 */
#include "ui/text/TextScrollView.h"

#include <algorithm>

#include "engine/base/Debug.h"
#include "engine/loop/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "ui/text/BottomGlide.h"

ENGINE_REGISTER_COMPONENT(TextScrollView);

namespace {

constexpr std::string_view kCrLf = "\r\n";

int CountSeparators(std::string_view text) {
  int count = 0;
  for (std::size_t at = text.find(kCrLf); at != std::string_view::npos; at = text.find(kCrLf, at + kCrLf.size()))
    ++count;
  return count;
}

}  // namespace

void TextScrollView::VisitFields(engine::FieldVisitor& v) {
  v.Field("MyScrollView", MyScrollView);
  v.Field("ContentText", ContentText);
  v.Field("MoveBottomSpd", MoveBottomSpd);
  v.Field("MaxLineNum", MaxLineNum);
}

void TextScrollView::AppendText(std::string_view str, bool needClear) {
  if (!ContentText) {
    engine::Debug::LogError("TextScrollView " + name() + ": ContentText is not set");
    return;
  }
  if (needClear) SetText({});
  SetText(ContentText->text() + std::string(str));
}

void TextScrollView::AppendTextNewLine(std::string_view str) {
  if (!ContentText) {
    engine::Debug::LogError("TextScrollView " + name() + ": ContentText is not set");
    return;
  }
  const std::string& current = ContentText->text();
  SetText(current.empty() ? std::string(str) : current + std::string(kCrLf) + std::string(str));
}

std::string TextScrollView::RemoveHeadLine(std::string_view str, int removeLineNum) {
  if (removeLineNum <= 0) return std::string(str);
  std::size_t at = 0;
  for (int i = 0; i < removeLineNum; ++i) {
    // Starting at 1 passes over a separator at index 0, so "\r\na\r\nb" less one line is "b".
    at = str.find(kCrLf, i == 0 ? 1 : at + 1);
    if (at == std::string_view::npos) return std::string(str);
  }
  return std::string(str.substr(at + kCrLf.size()));
}

// Callers check ContentText first, as it is used here without a test. With a limit of 60, a text
// of 61 lines that holds 62 separators after two more are added loses its first two lines.
void TextScrollView::SetText(std::string text) {
  const int limit = std::max(1, MaxLineNum);
  const int count = CountSeparators(text);
  if (count > limit) text = RemoveHeadLine(text, count - limit);
  ContentText->SetText(std::move(text));
}

// Calling this during a glide restarts the frame count.
void TextScrollView::MoveBottom() {
  mCurUseFrame = 0;
  mStartMoveBottom = true;
}

void TextScrollView::Update() {
  if (!mStartMoveBottom) return;
  if (!MyScrollView) {
    // Dropping the request makes the error appear once per request, not every frame.
    mStartMoveBottom = false;
    engine::Debug::LogError("TextScrollView " + name() + ": MyScrollView is not set");
    return;
  }
  BottomGlide{mStartMoveBottom, mCurBottomPos, mCurUseFrame}.Step(*MyScrollView, MoveBottomSpd,
                                                                  static_cast<float>(engine::Time::deltaTime()));
}
