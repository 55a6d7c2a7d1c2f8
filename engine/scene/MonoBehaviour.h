#pragma once
// Script components: lifecycle callbacks, step routines, delayed calls and messages by name.
// Code that starts routines includes engine/loop/Routine.h for the routine types.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/scene/Component.h"
#include "engine/scene/FrameCallbacks.h"

namespace engine {

// Step routines are the frame loop's (engine/loop/Routine.h); a behaviour only names them here,
// and the loop defines the members that start, stop and delay them (BehaviourRoutines.cpp).
class Coroutine;
class Routine;

class MonoBehaviour : public Behaviour {
 public:
  MonoBehaviour() = default;
  ~MonoBehaviour() override;

  // Runs the routine at once up to its first suspension, then on the frame loop. Refused (error
  // logged, empty handle) when the object is inactive. Routines stop when the object is
  // deactivated or the component destroyed.
  Coroutine StartCoroutine(Routine routine);
  // Starts a routine registered by name with RegisterRoutine.
  Coroutine StartCoroutine(std::string_view routineName);
  void StopCoroutine(const Coroutine& routine);
  void StopCoroutine(std::string_view routineName);
  void StopAllCoroutines();

  // Calls a registered method after a delay in scaled time (and again every repeatRate seconds).
  void Invoke(std::string_view methodName, float delaySeconds);
  void InvokeRepeating(std::string_view methodName, float delaySeconds, float repeatRate);
  void CancelInvoke();
  void CancelInvoke(std::string_view methodName);
  bool IsInvoking(std::string_view methodName) const;

  // Calls a registered method by name on this component; false (and an error log) when absent
  // and required.
  bool SendMessage(std::string_view methodName, const std::string& argument = {}, bool required = true);
  bool HasMethod(std::string_view methodName) const;

  // Lifecycle callbacks, called by the world in the frame order documented in docs/design.md.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnGUI() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationQuit() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnTransformParentChanged() {}
  virtual void OnTransformChildrenChanged() {}
  virtual void OnRectTransformDimensionsChange() {}
  virtual void OnCanvasHierarchyChanged() {}
  // The editor calls it after a field of the component was changed there; the player never does
  // (tests may, standing in for the editor).
  virtual void OnValidate() {}

 protected:
  // Methods reachable by name (Invoke, SendMessage); message methods take one text argument.
  void RegisterMethod(std::string name, std::function<void()> method);
  void RegisterMessage(std::string name, std::function<void(const std::string&)> method);
  void RegisterRoutine(std::string name, std::function<Routine()> factory);

 private:
  friend class World;
  friend class GameObject;  // and the registry: record the frame callbacks of the type they create
  friend class ComponentRegistry;
  friend class FrameCallbackLists;
  bool started_ = false;
  int worldSlot_ = -1;
  std::array<int, kWalkedCallbackCount> callbackSlots_{-1, -1, -1, -1};  // in each per-frame list
  const FrameCallbackTable* frameCallbacks_ = AnyTypeFrameCallbackTable();
  // Most components reach nothing by name, so the tables live apart, made on first registration:
  // the frame loop visits every component each frame, and a small one stays in cache.
  struct NamedMembers {
    std::unordered_map<std::string, std::function<void(const std::string&)>> methods;
    std::unordered_map<std::string, std::function<Routine()>> routines;
  };
  NamedMembers& named();
  const std::function<void(const std::string&)>* FindMethod(std::string_view name) const;
  std::unique_ptr<NamedMembers> named_;
};

}  // namespace engine
