#include "engine/render/Camera.h"

#include "engine/loop/Player.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Camera);

Camera::Camera() = default;
Camera::~Camera() = default;

void Camera::VisitFields(FieldVisitor& v) {
  v.Field("depth", depth);
  v.Field("clearFlags", clearFlags);
  v.Field("backgroundColor", backgroundColor);
  v.Field("orthographicSize", orthographicSize);
}

void Camera::OnEnable() {
  if (auto* rs = RenderSystem::Current()) rs->RegisterCamera(this);
}
void Camera::OnDisable() {
  if (auto* rs = RenderSystem::Current()) rs->UnregisterCamera(this);
}

std::vector<Camera*> Camera::allCameras() {
  auto* rs = RenderSystem::Current();
  return rs ? rs->cameras() : std::vector<Camera*>{};
}

Camera* Camera::main() {
  auto all = allCameras();
  for (Camera* c : all)
    if (c->gameObject()->CompareTag("MainCamera")) return c;
  return all.empty() ? nullptr : all.front();
}

int Camera::AddPostProcess(PostProcess pass) {
  passes_.push_back({nextPass_, std::make_shared<const PostProcess>(std::move(pass))});
  return nextPass_++;
}
void Camera::RemovePostProcess(int id) {
  std::erase_if(passes_, [id](const Pass& p) { return p.id == id; });
}

bool Camera::hasPostProcess() const {
  if (!passes_.empty()) return true;
  for (Component* c : gameObject()->components())
    if (auto* b = dynamic_cast<Behaviour*>(c); b && b->enabled() && dynamic_cast<IPostProcessEffect*>(c)) return true;
  return false;
}

// Each pass reads the previous pass's output; the chain alternates between two scratch targets so
// that no pass reads the target it writes. The scratch targets are reused from frame to frame
// (their contents are whatever the last frame left), and remade only when the size changes.
void Camera::RunPostProcess(RenderTexture& source, RenderTexture& destination) {
  // The chain and the scratch targets are taken out of the camera while it runs: a pass may
  // destroy the camera (or add and remove passes), and the rest of the chain still runs on them.
  std::vector<Stage> chain = std::move(chain_);
  chain.clear();
  std::shared_ptr<RenderTexture> scratch[2] = {scratch_[0], scratch_[1]};
  for (Component* c : gameObject()->components()) {
    auto* b = dynamic_cast<Behaviour*>(c);
    auto* effect = dynamic_cast<IPostProcessEffect*>(c);
    if (b && effect && b->enabled()) chain.push_back({Ptr<Behaviour>(b), effect, nullptr});
  }
  for (auto& p : passes_) chain.push_back({{}, nullptr, p.fn});
  Ptr<Behaviour> self(this);
  RenderTexture* src = &source;
  for (std::size_t i = 0; i < chain.size(); ++i) {
    RenderTexture* dst = &destination;
    if (i + 1 < chain.size()) {
      auto& t = scratch[i % 2];
      if (!t) {
        t = std::make_shared<RenderTexture>(source.width(), source.height());
      } else if (t->width() != source.width() || t->height() != source.height()) {
        t->Resize(source.width(), source.height());
      }
      dst = t.get();
    }
    const Stage& stage = chain[i];
    if (stage.effect) {
      if (stage.alive) stage.effect->OnRenderImage(*src, *dst);
    } else {
      (*stage.fn)(*src, *dst);
    }
    dst->IncrementUpdateCount();
    src = dst;
  }
  if (!self) return;
  chain_ = std::move(chain);
  scratch_[0] = std::move(scratch[0]);
  scratch_[1] = std::move(scratch[1]);
}

int Camera::pixelWidth() const {
  if (targetTexture) return targetTexture->width();
  Player* p = Player::Current();
  return p ? p->settings().screenWidth : 0;
}
int Camera::pixelHeight() const {
  if (targetTexture) return targetTexture->height();
  Player* p = Player::Current();
  return p ? p->settings().screenHeight : 0;
}

Matrix4x4 Camera::worldToScreenMatrix() const {
  const float h = static_cast<float>(pixelHeight());
  const float w = static_cast<float>(pixelWidth());
  const float pixelsPerUnit = orthographicSize > 0 ? h / (2 * orthographicSize) : 1.0f;
  Matrix4x4 view = transform()->worldToLocalMatrix();
  Matrix4x4 toScreen = Matrix4x4::Translate({w / 2, h / 2, 0}) * Matrix4x4::Scale({pixelsPerUnit, pixelsPerUnit, 1});
  return toScreen * view;
}

}  // namespace engine
