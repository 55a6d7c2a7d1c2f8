#pragma once
// The per-player queues of pending layout and mesh rebuilds, run once a frame in
// FramePhase::CanvasUpdate (layouts first, since they change sizes and so meshes); it also hooks
// the canvas drawer into the frame renderer.
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/ScratchVectors.h"

#include "engine/scene/Object.h"

namespace engine {

class Canvas;
class EventSystem;
class Graphic;
class GraphicRaycaster;
class Player;
class RectTransform;
class RendererRaycaster;
class Text;

class CanvasUpdateRegistry {
 public:
  explicit CanvasUpdateRegistry(Player& player);
  ~CanvasUpdateRegistry();
  CanvasUpdateRegistry(const CanvasUpdateRegistry&) = delete;
  CanvasUpdateRegistry& operator=(const CanvasUpdateRegistry&) = delete;

  static CanvasUpdateRegistry& Get(Player& player);
  // The current player's registry; null outside a player.
  static CanvasUpdateRegistry* Current();

  void RegisterGraphicForRebuild(Graphic* graphic);
  void RegisterLayoutForRebuild(RectTransform* layoutRoot);
  void PerformUpdate();
  // Meshes rebuilt by the last update.
  int lastMeshRebuilds() const { return lastMeshRebuilds_; }
  bool IsRebuildingLayout() const { return inLayout_; }

  // The player's enabled canvases, texts, event systems and raycasters, in the order they were
  // enabled; each component adds itself in OnEnable and leaves in OnDisable.
  std::vector<Canvas*> canvases;
  std::vector<Text*> texts;
  std::vector<EventSystem*> eventSystems;
  std::vector<GraphicRaycaster*> raycasters;
  std::vector<RendererRaycaster*> worldRaycasters;
  // Lists of root canvases for the per-frame walks over them.
  ScratchVectors<Canvas*> rootCanvasLists;

 private:
  Player& player_;
  // Pending rebuilds in the order they were asked for, each object once. The slot map makes the
  // duplicate check O(1); a slot whose object died (address reused) no longer matches.
  template <class T>
  class RebuildQueue {
   public:
    void Add(T* item) {
      auto [slot, added] = slots_.try_emplace(item, items_.size());
      if (!added && slot->second < items_.size() && items_[slot->second].get() == item) return;
      slot->second = items_.size();
      items_.emplace_back(item);
    }
    std::vector<Ptr<T>> Take() {
      slots_.clear();
      return std::exchange(items_, {});
    }
    bool empty() const { return items_.empty(); }

   private:
    std::vector<Ptr<T>> items_;
    std::unordered_map<const T*, std::size_t> slots_;
  };

  RebuildQueue<Graphic> graphics_;
  RebuildQueue<RectTransform> layouts_;
  int hookId_ = 0;
  int drawerId_ = 0;
  int lastMeshRebuilds_ = 0;
  bool inLayout_ = false;
};

}  // namespace engine
