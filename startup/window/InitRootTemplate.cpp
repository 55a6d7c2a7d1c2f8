/*
 * Supplies the object tree of the loading window, either as a copy of a prefab or assembled here
 * piece by piece. The assembled tree is a canvas root with a background, a progress bar, a
 * description line and a message box, and its controls are listed by name on the root's
 * UIViewBase. Window_PureLoadBar finds its controls through those names, so both sources have to
 * offer the same ones.
 */
#include "startup/window/InitRootTemplate.h"

#include "core/log/TDebug.h"
#include "core/view/TextButton.h"
#include "core/view/UIViewBase.h"
#include "engine/app/Resources.h"
#include "engine/serialize/Prefab.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "engine/ui/events/GraphicRaycaster.h"
#include "engine/ui/widgets/Scrollbar.h"
#include "engine/ui/widgets/Selectable.h"

namespace {
using namespace engine;

// Makes a 300 by 100 button centred on its parent at the offset pos. The image is added before the
// button because it becomes the button's target graphic, and the label is a child stretched over
// the whole button.
TextButton* AddButton(GameObject* parent, const char* name, Vector2 pos, Color color, const char* label) {
  GameObject* go = CreateUIChild(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, {300, 100});
  auto* image = go->AddComponent<Image>();
  image->SetColor(color);
  auto* button = go->AddComponent<TextButton>();
  button->SetTargetGraphic(image);
  GameObject* labelGo = CreateUIChild(go, "Text", {0, 0}, {1, 1}, {0, 0}, {0, 0});
  button->TextBtn = AddUILabel(labelGo, label, 40, Color::white(), TextAnchor::MiddleCenter);
  return button;
}
}  // namespace

GameObject* InitRootTemplate::Build() {
  GameObject* root = GameObject::CreateWithRect("InitRoot");
  auto* canvas = root->AddComponent<Canvas>();
  canvas->sortingOrder = 100;
  auto* scaler = root->AddComponent<CanvasScaler>();
  scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {1080, 2400};
  // Gives width and height equal weight when the 1080 by 2400 layout is scaled to the screen.
  scaler->matchWidthOrHeight = 0.5f;
  scaler->Handle();
  root->AddComponent<GraphicRaycaster>();
  auto* view = root->AddComponent<UIViewBase>();

  GameObject* bg = CreateUIChild(root, "BgImage", {0, 0}, {1, 1}, {0, 0}, {0, 0});
  bg->AddComponent<RawImage>()->SetColor({0.08f, 0.10f, 0.16f, 1});

  GameObject* bar = CreateUIChild(root, "ProgressScrollbar", {0.5f, 0}, {0.5f, 0}, {0, 300}, {840, 36});
  bar->AddComponent<Image>()->SetColor({0.20f, 0.22f, 0.28f, 1});
  GameObject* area = CreateUIChild(bar, "Sliding Area", {0, 0}, {1, 1}, {0, 0}, {0, 0});
  // The handle stretches over its area, and its share of the bar is what shows the progress:
  // Window_PureLoadBar::Fresh passes the fraction to SetSize.
  GameObject* handle = CreateUIChild(area, "Handle", {0, 0}, {1, 1}, {0, 0}, {0, 0});
  auto* handleImage = handle->AddComponent<Image>();
  handleImage->SetColor({0.30f, 0.75f, 1.0f, 1});
  auto* scrollbar = bar->AddComponent<Scrollbar>();
  scrollbar->SetTargetGraphic(handleImage);
  scrollbar->SetHandleRect(handle->rectTransform());
  // Starts as an empty bar; a size of 1 would fill it.
  scrollbar->SetSize(0);
  // A display-only bar: no input, and no disabled tint washing out the handle.
  scrollbar->transition = Selectable::Transition::None;
  scrollbar->SetInteractable(false);

  GameObject* desc = CreateUIChild(root, "DescText", {0.5f, 0}, {0.5f, 0}, {0, 220}, {1000, 60});
  AddUILabel(desc, "", 36, Color::white(), TextAnchor::MiddleCenter);

  // Left active here. Window_PureLoadBar::Init hides it until there is a message to show.
  GameObject* box = CreateUIChild(root, "MessageRoot", {0, 0}, {1, 1}, {0, 0}, {0, 0});
  box->AddComponent<Image>()->SetColor({0, 0, 0, 0.6f});
  GameObject* panel = CreateUIChild(box, "Panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {860, 520});
  panel->AddComponent<Image>()->SetColor({0.95f, 0.95f, 0.97f, 1});
  GameObject* message = CreateUIChild(panel, "MessageContentText", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 60}, {760, 300});
  AddUILabel(message, "", 40, {0.15f, 0.15f, 0.18f, 1}, TextAnchor::MiddleCenter);
  // The centres lie 320 apart and each button is 300 wide, which leaves a gap of 20 between them.
  TextButton* ok = AddButton(panel, "OkTBtn", {160, -170}, {0.20f, 0.60f, 1.0f, 1}, "确定");
  TextButton* cancel = AddButton(panel, "CancelTBtn", {-160, -170}, {0.55f, 0.55f, 0.60f, 1}, "取消");

  // The keys must equal the names that Window_PureLoadBar::ViewObj asks for. The buttons are
  // entered as their game objects, since AddButton returns the component.
  view->ObjList = {{"ProgressScrollbar", bar},
                   {"BgImage", bg},
                   {"DescText", desc},
                   {"MessageContentText", message},
                   {"OkTBtn", ok->gameObject()},
                   {"MessageRoot", box},
                   {"CancelTBtn", cancel->gameObject()}};
  // Taken from the list itself, so the count stays right when an entry is added.
  view->ObjCount = static_cast<int>(view->ObjList.size());
  return root;
}

GameObject* InitRootTemplate::Instantiate() {
  // A missing prefab and a failed copy both fall through to the built-in layout.
  if (auto prefab = Resources::LoadPrefab(kResourcePath))
    if (GameObject* copy = engine::Instantiate(*prefab, nullptr)) return copy;
  // The window must still show progress and failures: fall back to the same layout in code.
  TDebug::LogError(std::string("InitRoot: cannot instantiate the resource '") + kResourcePath +
                   "'; using the built-in layout");
  return Build();
}
