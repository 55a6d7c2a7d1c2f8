#pragma once
// A growing log or chat text spread over a small, bounded set of UI texts made from a template
// (blocks) inside a scroll view: messages go into the last block until it is full, then a new
// block starts below it; at the maximum the oldest block is emptied and reused as the newest. It
// glides the view to the bottom on request and can pause the glide while the user drags.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Ptr.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/events/EventHandlers.h"
#include "engine/ui/widgets/ScrollRect.h"

class TextScroller : public engine::MonoBehaviour, public engine::IBeginDragHandler, public engine::IEndDragHandler {
 public:
  using DragAction = std::function<void()>;

  TextScroller();
  std::string_view TypeName() const override { return "TextScroller"; }
  void VisitFields(engine::FieldVisitor& v) override;
  void Update() override;

  void OnBeginDrag(engine::PointerEventData& eventData) override;
  void OnEndDrag(engine::PointerEventData& eventData) override;

  void AddText(std::string_view msg, bool newLine, bool canNewText, bool needClear);
  void AddText(std::string_view msg, bool needClear) { AddText(msg, false, true, needClear); }
  void AddNewTextLine(std::string_view msg, bool needClear) { AddText(msg, true, true, needClear); }
  // Starts a new block only when the message holds a line break.
  void AddTextCheckCanNewText(std::string_view msg, bool needClear);
  void ClearMsg();
  void SetDragAction(DragAction beginDragAction, DragAction endDragAction, bool dragStopScroll,
                     bool immeDiateStartScroll);
  void MoveBottom();
  // Jumps at once; `delay` changes nothing.
  void DirectToBottom(bool delay);
  void DirectToTop();

  int MaxItemNum = 6;  // below 2 acts as 2
  int ItemHeight = 540;
  int ItemWidth = 924;
  bool TextRayCast = true;
  engine::Ptr<engine::GameObject> TextPrefab;
  engine::Ptr<engine::ScrollRect> MyScrollView;
  float MoveBottomSpd = 3000;
  engine::Ptr<engine::RectTransform> RootTextItem;

  // For inspection: the blocks in use, top to bottom, and the free ones.
  const std::vector<engine::Ptr<engine::Text>>& blocks() const { return mTextList; }
  const std::vector<engine::Ptr<engine::Text>>& freeBlocks() const { return mTextCached; }
  bool isGliding() const { return mStartMoveBottom; }
  bool canMoveBottom() const { return mCanMoveBottom; }
  int contentSize() const { return size; }

 private:
  void StartScroll();
  engine::Text* NewTextItem();
  void UpdateContentSize();
  bool CheckSetUp(bool needPrefab);
  int maxItems() const;

  std::vector<engine::Ptr<engine::Text>> mTextList;
  std::vector<engine::Ptr<engine::Text>> mTextCached;
  bool mStartMoveBottom = false;
  float mCurBottomPos = 0;
  int mCurUseFrame = 0;
  bool mCanMoveBottom = true;
  bool mImmeDiateStartScroll = true;
  bool mDragStopScroll = false;
  DragAction mBeginDragAction;
  DragAction mEndDragAction;
  int size = 0;
  bool resetPos = false;
  engine::Ptr<engine::RectTransform> lastTextTrans;
  engine::Ptr<engine::RectTransform> curTextTrans;
};
