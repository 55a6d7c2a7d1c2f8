// Log views and flip-books in steady state. The block log: one message appended once every
// block has been reused (no block made, the block count flat), and its per-frame step; the
// one-text log: one 200-character line appended at the line limit. And 1,000 flip-books playing
// at once, per animator per frame, beside the frame loop's own cost for 1,000 components that
// only tick. Heap allocations are counted per operation.
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"
#include "engine/loop/Player.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "ui/animation/PlayFramePrefab.h"
#include "ui/text/TextScrollView.h"
#include "ui/text/TextScroller.h"

namespace {

using namespace engine;

// GameObject creation takes no player argument, so each benchmark makes this first and holds it
// until its scene is no longer used.
std::unique_ptr<Player> MakePlayer() {
  PlayerSettings settings;
  settings.manualClock = true;
  settings.screenWidth = 64;  // the frames measure the components, not the rasterizer
  settings.screenHeight = 64;
  return std::make_unique<Player>(settings);
}

// A chat line of 10 to 60 Chinese characters.
std::string ChatLine(int i) {
  // Every character here takes three bytes in UTF-8, so character n starts at byte 3 * (n % 23),
  // and a line longer than 23 characters starts the piece again. Changing the text means keeping
  // to three-byte characters and updating both 23s, or substr would cut inside one. Since 37 and
  // 51 share no factor, 51 consecutive values of i give 51 different lengths: i = 0 gives 10
  // characters, i = 1 gives 47.
  static const std::string kPiece = "今晚八点公会战记得准时上线有没有人一起去打副本";  // 23 characters
  std::string line;
  for (int n = 0; n < 10 + (i * 37) % 51; ++n) line += kPiece.substr(3 * (n % 23), 3);
  return line;
}

// A scroll view wired by hand to a TextScroller. The content is pinned to the top edge with its
// pivot there, so extra height extends downwards, and its anchors stretch it to the view's width.
struct ChatView {
  ChatView() : player(MakePlayer()) {
    auto* canvas = GameObject::CreateWithRect("Canvas");
    canvas->AddComponent<Canvas>();
    auto* view = GameObject::CreateWithRect("View");
    view->transform()->SetParent(canvas->transform(), false);
    view->rectTransform()->SetSizeDelta({924, 1200});
    content = GameObject::CreateWithRect("Content");
    content->transform()->SetParent(view->transform(), false);
    auto* rt = content->rectTransform();
    rt->SetAnchorMin({0, 1});
    rt->SetAnchorMax({1, 1});
    rt->SetPivot({0.5f, 1});
    scroll = view->AddComponent<ScrollRect>();
    scroll->content = Ptr<RectTransform>(rt);
    auto* block = GameObject::CreateWithRect("Block");
    block->rectTransform()->SetAnchorMin({0.5f, 1});
    block->rectTransform()->SetAnchorMax({0.5f, 1});
    block->rectTransform()->SetPivot({0.5f, 1});
    block->AddComponent<Text>()->SetFontSize(28);
    // The block serves only as the template for TextPrefab, so it is switched off and given no
    // parent; it therefore stays out of the count in blocksMade().
    block->SetActive(false);
    scroller = view->AddComponent<TextScroller>();
    scroller->TextPrefab = Ptr<GameObject>(block);
    scroller->MyScrollView = Ptr<ScrollRect>(scroll);
    scroller->RootTextItem = Ptr<RectTransform>(rt);
  }
  // The constructor puts nothing under the content, so a child found here was added by later calls
  // on the scroller.
  int blocksMade() const { return content->transform()->childCount(); }

  std::unique_ptr<Player> player;
  // Plain pointers into the scene, which ChatView never deletes.
  GameObject* content;
  ScrollRect* scroll;
  TextScroller* scroller;
};

// The index runs on from the warm-up, so line lengths keep varying while timed. ChatLine runs
// inside the loop too, so building its string counts towards both the time and allocs_per_msg. No
// frame is run there, which leaves the frame's work out of the figure.
void BM_TextScrollerAddTextSteadyState(benchmark::State& state) {
  ChatView chat;
  int i = 0;
  // Warm-up: every block made and each reused at least once.
  while (i < 2000) {
    chat.scroller->AddNewTextLine(ChatLine(i++), false);
    if (i % 20 == 0) chat.player->RunFrames(1);
  }
  // Taken after the warm-up: a later difference of zero means that the timed messages made no
  // block.
  const int blocks = chat.blocksMade();
  const long before = bench_support::allocations.load();
  for (auto _ : state) chat.scroller->AddNewTextLine(ChatLine(i++), false);
  state.counters["allocs_per_msg"] =
      static_cast<double>(bench_support::allocations.load() - before) / static_cast<double>(state.iterations());
  state.counters["blocks"] = blocks;
  state.counters["blocks_made_while_timed"] = chat.blocksMade() - blocks;
}
BENCHMARK(BM_TextScrollerAddTextSteadyState)->Unit(benchmark::kMicrosecond);

void BM_TextScrollerFrameStep(benchmark::State& state) {
  ChatView chat;
  for (int i = 0; i < 2000; ++i) chat.scroller->AddNewTextLine(ChatLine(i), false);
  chat.player->RunFrames(1);
  const long before = bench_support::allocations.load();
  // Update is called directly rather than through the player, so the rest of the frame loop is not
  // timed.
  for (auto _ : state) {
    chat.scroller->MoveBottom();  // every step also makes a glide step
    chat.scroller->Update();
  }
  state.counters["allocs_per_step"] =
      static_cast<double>(bench_support::allocations.load() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TextScrollerFrameStep)->Unit(benchmark::kNanosecond);

void BM_TextScrollViewAppendAtTheLineLimit(benchmark::State& state) {
  auto player = MakePlayer();
  auto* canvas = GameObject::CreateWithRect("Canvas");
  canvas->AddComponent<Canvas>();
  auto* label = GameObject::CreateWithRect("Log");
  label->transform()->SetParent(canvas->transform(), false);
  auto* log = label->AddComponent<TextScrollView>();
  log->ContentText = Ptr<Text>(label->AddComponent<Text>());
  std::string line;
  for (int n = 0; n < 200; ++n) line += "战";
  // 80 lines of 200 three-byte characters offer 48,000 bytes before timing starts. The text_bytes
  // counter shows what is kept at the end, however many lines the timed loop added.
  for (int i = 0; i < 80; ++i) log->AppendTextNewLine(line);
  const long before = bench_support::allocations.load();
  for (auto _ : state) log->AppendTextNewLine(line);
  state.counters["allocs_per_line"] =
      static_cast<double>(bench_support::allocations.load() - before) / static_cast<double>(state.iterations());
  state.counters["text_bytes"] = static_cast<double>(log->ContentText->text().size());
}
BENCHMARK(BM_TextScrollViewAppendAtTheLineLimit)->Unit(benchmark::kMicrosecond);

constexpr int kAnimators = 1000;

// One increment per tick, so nearly all the measured time is the loop's own cost of reaching a
// component.
class Ticker : public MonoBehaviour {
 public:
  std::string_view TypeName() const override { return "Ticker"; }
  void Update() override { ++ticks; }
  long ticks = 0;
};

// Rate and invert together give CPU time divided by iterations times kAnimators: 200 frames in
// 0.01 s come to 50 ns per component. Allocations are per frame for all components together, and
// allocationsBefore must be read after the set-up so that building the scene is not counted.
void ReportPerComponentFrame(benchmark::State& state, long allocationsBefore) {
  state.counters["ns_per_component_frame"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * kAnimators, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["allocs_per_frame"] = static_cast<double>(bench_support::allocations.load() - allocationsBefore) /
                                       static_cast<double>(state.iterations());
}

void BM_FrameLoop1000Tickers(benchmark::State& state) {
  auto player = MakePlayer();
  // Each object carries an Image as the flip-books' objects do, so the two benchmarks differ in
  // the component that ticks.
  for (int i = 0; i < kAnimators; ++i)
    GameObject::CreateWithRect("Fx")->AddComponent<Image>()->gameObject()->AddComponent<Ticker>();
  player->RunFrames(2);
  const long before = bench_support::allocations.load();
  for (auto _ : state) player->Step();
  ReportPerComponentFrame(state, before);
}
BENCHMARK(BM_FrameLoop1000Tickers)->Unit(benchmark::kMicrosecond);

// 1,000 eight-frame loops on UI images at 60 frames a second; with a period of 0.09 s a frame
// changes every sixth frame or so, with a period of 0 on every frame.
void BM_PlayFramePrefab1000(benchmark::State& state) {
  auto player = MakePlayer();
  auto texture = std::make_shared<Texture2D>(64, 8);
  std::vector<SpritePrefab::SpriteData> frames;
  // Eight 8 x 8 sprites side by side, from x = 0 to x = 56, fill the 64-pixel width exactly.
  for (int i = 0; i < 8; ++i)
    frames.emplace_back(std::to_string(i), Sprite::Create(texture, {8.0f * i, 0, 8, 8}, {0.5f, 0.5f}));
  for (int i = 0; i < kAnimators; ++i) {
    auto* go = GameObject::CreateWithRect("Fx");
    // Kept inactive until the image, frames and period are set, so that activation finds the
    // component fully wired.
    go->SetActive(false);
    auto* fx = go->AddComponent<PlayFramePrefab>();
    fx->MyImage = Ptr<Image>(go->AddComponent<Image>());
    fx->SpriteList = frames;
    fx->PlayType = PlayFrameType::Repeat;
    // Only zero is told apart from the rest: another non-zero argument would still play at 0.09 s,
    // whatever its period_ms label says.
    fx->PlaySpd = state.range(0) == 0 ? 0.0f : 0.09f;
    go->SetActive(true);
  }
  // Sixty frames are one second, longer than a full loop of 8 * 0.09 = 0.72 s, so the slow case
  // has already wrapped round before counting starts.
  player->RunFrames(60);
  const long before = bench_support::allocations.load();
  for (auto _ : state) player->Step();
  ReportPerComponentFrame(state, before);
}
BENCHMARK(BM_PlayFramePrefab1000)->Arg(90)->Arg(0)->ArgName("period_ms")->Unit(benchmark::kMicrosecond);

}  // namespace
