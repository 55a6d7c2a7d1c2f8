/*
 * Keeps a stack of text blocks under RootTextItem, appends messages to the lowest one and scrolls
 * the view over them. AddText picks or makes the block and measures it. Update then repeats the
 * newest placement once, sums the block heights into the content size, and advances a requested
 * glide. Blocks freed by ClearMsg wait in mTextCached until NewTextItem takes them again. A drag
 * can hold the glide back through mCanMoveBottom without losing the request.
 */
#include "ui/text/TextScroller.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Debug.h"
#include "engine/loop/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/serialize/Prefab.h"
#include "engine/ui/widgets/Scrollbar.h"
#include "ui/text/BottomGlide.h"

using engine::Ptr;
using engine::RectTransform;
using engine::Text;
using engine::Vector2;

ENGINE_REGISTER_COMPONENT(TextScroller);

namespace {

constexpr std::string_view kCrLf = "\r\n";

// Blocks stack downwards: one goes at (0, y - h) of the block above it, the first at (0, 0).
void PlaceBelow(RectTransform* block, const RectTransform* above) {
  if (!block) return;
  if (!above) {
    block->SetAnchoredPosition({0, 0});
    return;
  }
  // Lower means a smaller y: below a block at -540 with height 560, the next goes to -1100.
  block->SetAnchoredPosition({0, above->anchoredPosition().y - above->sizeDelta().y});
}

RectTransform* RectOf(const Ptr<Text>& text) { return text ? text->rectTransform() : nullptr; }

}  // namespace

TextScroller::TextScroller() {
  // Invoke and CancelInvoke refer to the method by this name, so the strings must stay equal.
  RegisterMethod("StartScroll", [this] { StartScroll(); });
}

void TextScroller::VisitFields(engine::FieldVisitor& v) {
  v.Field("MaxItemNum", MaxItemNum);
  v.Field("ItemHeight", ItemHeight);
  v.Field("ItemWidth", ItemWidth);
  v.Field("TextRayCast", TextRayCast);
  v.Field("TextPrefab", TextPrefab);
  v.Field("MyScrollView", MyScrollView);
  v.Field("MoveBottomSpd", MoveBottomSpd);
  v.Field("RootTextItem", RootTextItem);
}

// Two is the least that works: AddText places a reused block below another one, which it reads at
// index size - 2.
int TextScroller::maxItems() const { return std::max(2, MaxItemNum); }

// Logs the first reference that is missing. The prefab is tested before its component is looked
// up, and only for callers that may create a block.
bool TextScroller::CheckSetUp(bool needPrefab) {
  const char* missing = !RootTextItem                                     ? "RootTextItem"
                        : !MyScrollView                                   ? "MyScrollView"
                        : needPrefab && !TextPrefab                       ? "TextPrefab"
                        : needPrefab && !TextPrefab->GetComponent<Text>() ? "TextPrefab's UI text"
                                                                          : nullptr;
  if (!missing) return true;
  engine::Debug::LogError("TextScroller " + name() + ": " + missing + " is not set");
  return false;
}

Text* TextScroller::NewTextItem() {
  if (!mTextCached.empty()) {
    Ptr<Text> text = mTextCached.front();
    mTextCached.erase(mTextCached.begin());
    RectTransform* rt = text->rectTransform();
    // The old height stays for now; AddText sets it after measuring the new text.
    rt->SetSizeDelta({static_cast<float>(ItemWidth), rt->sizeDelta().y});
    return text.get();
  }
  engine::GameObject* go = engine::Instantiate(TextPrefab.get(), RootTextItem.get());
  Text* text = go ? go->GetComponent<Text>() : nullptr;
  if (!text) {
    engine::Debug::LogError("TextScroller " + name() + ": a block made from TextPrefab has no UI text");
    if (go) Destroy(go);
    return nullptr;
  }
  go->transform()->SetParent(RootTextItem.get(), false);
  go->transform()->SetLocalPosition({0, 0, 0});
  go->transform()->SetLocalScale({1, 1, 1});
  text->rectTransform()->SetSizeDelta({static_cast<float>(ItemWidth), 0});
  text->SetRaycastTarget(TextRayCast);
  return text;
}

void TextScroller::AddTextCheckCanNewText(std::string_view msg, bool needClear) {
  const bool hasBreak = msg.find('\n') != std::string_view::npos;  // "\r\n" holds one too
  AddText(msg, false, hasBreak, needClear);
}

// Picks the first, the last, a new or a recycled block, then appends the message and measures the
// result. `newLine` matters only when the message joins a block that already has text. With
// `canNewText` false the last block goes on growing past ItemHeight.
void TextScroller::AddText(std::string_view msg, bool newLine, bool canNewText, bool needClear) {
  if (!CheckSetUp(true)) return;
  if (needClear) ClearMsg();

  Text* block = nullptr;
  bool isNew = false;
  bool breakDue = false;
  if (mTextList.empty()) {
    block = NewTextItem();
    if (!block) return;
    mTextList.emplace_back(block);
    isNew = true;
  } else {
    Text* last = mTextList.back().get();
    // The height is tested before the message is added, so a block may end above the limit: with
    // ItemHeight 540, a block at 500 still takes a message 100 high, and the one after that opens
    // a new block.
    const bool full = last->rectTransform()->sizeDelta().y >= static_cast<float>(ItemHeight);
    if (!full || !canNewText) {
      block = last;
      breakDue = !last->text().empty();
    } else {
      if (static_cast<int>(mTextList.size()) < maxItems()) {
        block = NewTextItem();
        if (!block) return;
        mTextList.emplace_back(block);
      } else {
        Ptr<Text> oldest = mTextList.front();
        mTextList.erase(mTextList.begin());
        mTextList.push_back(oldest);
        MyScrollView->SetNormalizedPosition({0, 0});
        // Restacks from the top, because each block reads the position just given to the one
        // above. The last entry is left out, as it still has its old text and is placed further
        // down.
        for (std::size_t i = 0; i + 1 < mTextList.size(); ++i)
          PlaceBelow(RectOf(mTextList[i]), i == 0 ? nullptr : RectOf(mTextList[i - 1]));
        block = oldest.get();
        // The message is appended to the block's text below, so the old text has to go first.
        block->SetText({});
        block->transform()->SetAsLastSibling();
      }
      isNew = true;
      // There are at least two blocks here: either one was added to a list that was not empty, or
      // the list had reached maxItems.
      RectTransform* above = RectOf(mTextList[mTextList.size() - 2]);
      PlaceBelow(block->rectTransform(), above);
      lastTextTrans = Ptr<RectTransform>(above);
      curTextTrans = Ptr<RectTransform>(block->rectTransform());
      // The next Update places this block again, using the height the block above has by then.
      resetPos = true;
    }
  }

  std::string piece;
  if (breakDue && newLine) piece = kCrLf;
  piece += msg;
  // A break at the top of a fresh block would show as an empty line. One is removed, so "\n\nHi"
  // becomes "\nHi".
  if (isNew) {
    if (piece.starts_with(kCrLf))
      piece.erase(0, kCrLf.size());
    else if (piece.starts_with('\n'))
      piece.erase(0, 1);
  }
  block->SetText(block->text() + piece);
  block->gameObject()->SetActive(true);
  // Measured after the text is set. The full test, PlaceBelow and UpdateContentSize all read this
  // height; an empty block counts as 1.
  const float h = block->text().empty() ? 1.0f : block->preferredHeight();
  block->rectTransform()->SetSizeDelta({static_cast<float>(ItemWidth), h});
}

// Empties the blocks and moves them to the free list without destroying them.
void TextScroller::ClearMsg() {
  RectTransform* above = nullptr;
  for (const Ptr<Text>& text : mTextList) {
    if (!text) continue;
    text->SetText({});
    RectTransform* rt = text->rectTransform();
    // With the height at 0 before placing, each freed block ends at (0, 0). AddText relies on
    // that, since it does not place a block that starts an empty list.
    rt->SetSizeDelta({rt->sizeDelta().x, 0});
    mTextCached.push_back(text);
    PlaceBelow(rt, above);
    above = rt;
  }
  mTextList.clear();
  if (RootTextItem) RootTextItem->SetAnchoredPosition({0, 0});
}

void TextScroller::SetDragAction(DragAction beginDragAction, DragAction endDragAction, bool dragStopScroll,
                                 bool immeDiateStartScroll) {
  mBeginDragAction = std::move(beginDragAction);
  mEndDragAction = std::move(endDragAction);
  mDragStopScroll = dragStopScroll;
  mImmeDiateStartScroll = immeDiateStartScroll;
  if (!dragStopScroll) {
    // Nothing would ever end a pause that a drag began: gliding is allowed again at once.
    mCanMoveBottom = true;
    // A resume still waiting from an earlier drag would otherwise call the new end action.
    CancelInvoke("StartScroll");
  }
}

// During a drag pause the request is kept, and the glide begins once StartScroll lifts the pause.
void TextScroller::MoveBottom() {
  mCurUseFrame = 0;
  mStartMoveBottom = true;
}

void TextScroller::DirectToBottom(bool /*delay*/) {
  mStartMoveBottom = false;
  mCurUseFrame = 0;
  if (!CheckSetUp(false)) return;
  // The normalised position depends on the content size, which may lack messages added since the
  // last Update.
  UpdateContentSize();
  MyScrollView->SetNormalizedPosition({0, 0});
}

void TextScroller::DirectToTop() {
  mStartMoveBottom = false;
  mCurUseFrame = 0;
  if (!CheckSetUp(false)) return;
  UpdateContentSize();
  RootTextItem->SetAnchoredPosition({RootTextItem->anchoredPosition().x, 0});
}

void TextScroller::UpdateContentSize() {
  int total = 0;
  // Each height is cut to a whole number before adding: 20.7 and 30.6 make 50, not 51.
  for (const Ptr<Text>& text : mTextList)
    if (text) total += static_cast<int>(std::trunc(text->rectTransform()->sizeDelta().y));
  size = total;
  if (RootTextItem) RootTextItem->SetSizeDelta({RootTextItem->sizeDelta().x, static_cast<float>(size)});
}

void TextScroller::Update() {
  if (resetPos) {
    resetPos = false;
    if (curTextTrans) PlaceBelow(curTextTrans.get(), lastTextTrans.get());
  }
  UpdateContentSize();
  if (mStartMoveBottom && mCanMoveBottom) {
    if (!MyScrollView) {
      // Ends the request so that the error is not logged each frame; CheckSetUp is called only for
      // its message.
      mStartMoveBottom = false;
      CheckSetUp(false);
      return;
    }
    BottomGlide{mStartMoveBottom, mCurBottomPos, mCurUseFrame}.Step(*MyScrollView, MoveBottomSpd,
                                                                    static_cast<float>(engine::Time::deltaTime()));
  }
}

void TextScroller::OnBeginDrag(engine::PointerEventData& /*eventData*/) {
  if (!mDragStopScroll) return;
  mCanMoveBottom = false;
  if (mBeginDragAction) mBeginDragAction();
  // A resume left from the previous drag would end this pause while the user is still dragging.
  CancelInvoke("StartScroll");
}

void TextScroller::OnEndDrag(engine::PointerEventData& /*eventData*/) {
  if (!mDragStopScroll) return;
  auto nearStart = [](const engine::Scrollbar* bar) { return bar && bar->value() < 0.01f; };
  // Resumes at once when so configured or when either scrollbar reads below 0.01. Otherwise it
  // waits 0.7 seconds, in which a new drag can cancel it.
  if (mImmeDiateStartScroll || (MyScrollView && (nearStart(MyScrollView->verticalScrollbar()) ||
                                                 nearStart(MyScrollView->horizontalScrollbar())))) {
    StartScroll();
  } else {
    Invoke("StartScroll", 0.7f);
  }
}

void TextScroller::StartScroll() {
  mCanMoveBottom = true;
  if (mEndDragAction) mEndDragAction();
}
