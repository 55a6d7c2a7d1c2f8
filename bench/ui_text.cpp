// Rich-text cost: laying out the click zones and bars of a 1,000-character text with 20 links
// against one plain layout of it, and what the punctuation wrap costs to settle a paragraph
// (passes and time, per 1,000 characters) against one plain layout.
#include <memory>
#include <random>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/loop/Player.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextGenerator.h"
#include "ui/text/TextPunctuationWrap.h"
#include "ui/text/UnderlineClickableText.h"

namespace {

using namespace engine;

constexpr int kChars = 1000;

// A Chinese paragraph of `chars` characters with a comma or full stop now and then; with
// `links`, that many four-character spans are marked as links, evenly spread.
std::string Paragraph(int chars, int links) {
  const std::u16string ideographs =
      u"的一是在不了有和人这中大为上个国我以要他时来用们生到作地于出就分对成会可主发年动同工";
  std::mt19937 rng(7);
  std::u16string text;
  const int every = links > 0 ? chars / links : chars + 1;
  for (int i = 0; i < chars; ++i) {
    if (links > 0 && i % every == 0) text += u"<u>";
    text += (rng() % 9 == 0) ? (rng() % 2 ? u'，' : u'。') : ideographs[rng() % ideographs.size()];
    if (links > 0 && i % every == 3) text += u"</u>";
  }
  return TextGenerator::ToUtf8(text);
}

struct Scene {
  explicit Scene(bool wrap) {
    PlayerSettings settings;
    settings.manualClock = true;
    // A small screen: the frames measure the passes, not the rasterizer.
    settings.screenWidth = 64;
    settings.screenHeight = 64;
    player = std::make_unique<Player>(settings);
    auto* canvas = GameObject::CreateWithRect("Canvas");
    canvas->AddComponent<Canvas>();
    label = GameObject::CreateWithRect("Label");
    label->transform()->SetParent(canvas->transform(), false);
    label->rectTransform()->SetSizeDelta({1000, 2200});
    text = wrap ? label->AddComponent<TextPunctuationWrap>() : label->AddComponent<Text>();
    text->SetFontSize(28);
  }
  std::unique_ptr<Player> player;
  GameObject* label = nullptr;
  Text* text = nullptr;
};

void BM_PlainLayout1000(benchmark::State& state) {
  Scene scene(false);
  const std::string text = Paragraph(kChars, 0);
  const TextGenerationSettings settings = scene.text->GetGenerationSettings({1000, 2200});
  TextGenerator generator;
  for (auto _ : state) {
    generator.Populate(text, settings);
    benchmark::DoNotOptimize(generator.vertexCount());
  }
}
BENCHMARK(BM_PlainLayout1000)->Unit(benchmark::kMicrosecond);

void BM_RefreshLayout1000With20Links(benchmark::State& state) {
  Scene scene(false);
  auto* links = scene.label->AddComponent<UnderlineClickableText>();
  links->rawText = Paragraph(kChars, 20);
  scene.player->RunFrames(1);
  for (auto _ : state) links->RefreshLayout();
  state.counters["links"] = static_cast<double>(links->links().size());
}
BENCHMARK(BM_RefreshLayout1000With20Links)->Unit(benchmark::kMicrosecond);

// Sets a fresh paragraph and steps frames until the wrap has settled it.
void BM_WrapSettle1000(benchmark::State& state) {
  TextPunctuationWrap::Enable = true;
  Scene scene(true);
  auto* wrap = static_cast<TextPunctuationWrap*>(scene.text);
  const std::string text = Paragraph(kChars, 0);
  double passes = 0, frames = 0;
  for (auto _ : state) {
    wrap->SetText(text + " ");  // differs from the settled text, so every round starts afresh
    wrap->SetText(text);
    int quiet = 0;
    std::string last = wrap->text();
    while (quiet < 3) {
      scene.player->RunFrames(1);
      frames += 1;
      quiet = wrap->text() == last ? quiet + 1 : 0;
      last = wrap->text();
    }
    passes += wrap->changingPasses();
  }
  TextPunctuationWrap::Enable = false;
  state.counters["changing_passes"] = passes / static_cast<double>(state.iterations());
  state.counters["frames"] = frames / static_cast<double>(state.iterations());
}
BENCHMARK(BM_WrapSettle1000)->Unit(benchmark::kMillisecond);

}  // namespace
