#pragma once
// A UI text that keeps punctuation off the start of its wrapped lines: after each mesh
// population, a pass checks the lines just laid out and makes the first change one needs (a
// break before the character ahead of the punctuation, or the removal of an explicit break right
// before it); the changed text is laid out again and the next pass goes on from there.
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Ptr.h"
#include "engine/loop/Routine.h"
#include "engine/ui/Text.h"

class TextPunctuationWrap : public engine::Text {
 public:
  std::string_view TypeName() const override { return "TextPunctuationWrap"; }

  // Switches the passes of every instance; off, the component is a plain UI text.
  static bool Enable;

  // Passes that changed the current text since it was last set from outside.
  int changingPasses() const { return changingPasses_; }

 protected:
  void OnPopulateMesh(engine::VertexHelper& vh) override;

 private:
  engine::Routine MClearUpExplainMode(engine::Ptr<engine::Text> _component, std::string _text);
  void RunPass(engine::Text& component);

  std::u16string MExplainText;
  std::vector<engine::UILineInfo> MExpalinTextLine;
  engine::Coroutine pending_;
  std::string lastWritten_;  // the text the last changing pass set
  int changingPasses_ = 0;
  int passLimit_ = 0;
};
