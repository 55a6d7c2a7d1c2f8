#include "ui/text/TextPunctuationWrap.h"

#include <exception>

#include "engine/base/Debug.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/TextGenerator.h"
#include "ui/text/PunctuationScan.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(TextPunctuationWrap);

bool TextPunctuationWrap::Enable = false;

void TextPunctuationWrap::OnPopulateMesh(VertexHelper& vh) {
  Text::OnPopulateMesh(vh);
  if (!Enable) return;
  if (text() != lastWritten_) {
    // A text from outside: its passes may change it at most once per line, plus one.
    changingPasses_ = 0;
    passLimit_ = cachedTextGenerator().lineCount() + 1;
    lastWritten_.clear();
  }
  // One waiting pass per component: a new population supersedes the one before.
  if (pending_.isValid() && !pending_.isDone()) StopCoroutine(pending_);
  pending_ = StartCoroutine(MClearUpExplainMode(Ptr<Text>(this), text()));
}

Routine TextPunctuationWrap::MClearUpExplainMode(Ptr<Text> _component, std::string _text) {
  if (!_component) co_return;
  _component->SetText(_text);
  co_await WaitForSeconds{0.001f};
  // Set to something else meanwhile: the cached lines describe the old text, and editing the
  // newer one at their positions would corrupt it. Its own population starts its own pass.
  if (!_component || _component->text() != _text) co_return;
  RunPass(*_component);
}

void TextPunctuationWrap::RunPass(Text& component) {
  MExpalinTextLine = component.cachedTextGenerator().lines();
  MExplainText = TextGenerator::ToUtf16(component.text());
  if (changingPasses_ >= passLimit_) return;
  std::vector<int> starts;
  starts.reserve(MExpalinTextLine.size());
  for (const UILineInfo& line : MExpalinTextLine) starts.push_back(line.startCharIdx);
  for (std::size_t line = 1; line < starts.size(); ++line) {
    try {
      const auto edit = punctuation::EditForLine(MExplainText, starts, line);
      if (!edit) continue;
      punctuation::Apply(MExplainText, *edit);
    } catch (const std::exception& e) {
      Debug::Log(std::string("出错了") + e.what());
      continue;
    }
    // Only the first change: the later lines' positions are stale once the text has moved.
    ++changingPasses_;
    lastWritten_ = TextGenerator::ToUtf8(MExplainText);
    component.SetText(lastWritten_);
    return;
  }
}
