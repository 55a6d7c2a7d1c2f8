#include "FirstScreen.h"

#include "core/log/TDebug.h"
#include "core/view/TextButton.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "engine/ui/events/GraphicRaycaster.h"

namespace sample {
using namespace engine;

GameObject* BuildFirstScreen(GameObject* parent, Camera* camera, std::string_view title) {
  GameObject* root = GameObject::CreateWithRect("FirstScreen");
  if (parent) root->transform()->SetParent(parent->transform(), false);
  auto* canvas = root->AddComponent<Canvas>();
  canvas->renderMode = RenderMode::ScreenSpaceCamera;
  canvas->worldCamera = Ptr<Camera>(camera);
  canvas->sortingOrder = kFirstScreenSortingOrder;
  auto* scaler = root->AddComponent<CanvasScaler>();
  scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {1080, 2400};
  scaler->matchWidthOrHeight = 0.5f;
  scaler->Handle();
  root->AddComponent<GraphicRaycaster>();

  GameObject* background = CreateUIChild(root, "Background", {0, 0}, {1, 1}, {0, 0}, {0, 0});
  auto* backgroundImage = background->AddComponent<Image>();
  backgroundImage->SetColor({0.93f, 0.86f, 0.70f, 1});
  backgroundImage->SetRaycastTarget(false);

  GameObject* titleObject = CreateUIChild(root, "Title", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 400}, {1000, 200});
  AddUILabel(titleObject, title, 96, {0.35f, 0.16f, 0.08f, 1}, TextAnchor::MiddleCenter);

  GameObject* buttonObject = CreateUIChild(root, "StartTBtn", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -300}, {520, 160});
  auto* buttonImage = buttonObject->AddComponent<Image>();
  buttonImage->SetColor({0.80f, 0.25f, 0.15f, 1});
  auto* button = buttonObject->AddComponent<TextButton>();
  button->SetTargetGraphic(buttonImage);
  GameObject* labelObject = CreateUIChild(buttonObject, "Text", {0, 0}, {1, 1}, {0, 0}, {0, 0});
  button->TextBtn = Ptr<Text>(AddUILabel(labelObject, "开始游戏", 64, Color::white(), TextAnchor::MiddleCenter));
  button->onClick.AddListener([] { TDebug::Log("GameLauncher: 开始游戏"); });
  return root;
}

}  // namespace sample
