#pragma once
// The GDT ad SDK's callback target in the scene. The GDT network is not served: every operation
// does nothing and no ad is ever ready. The last one created is `Instance`; it reads as absent
// once destroyed.
#include <functional>
#include <string>
#include <string_view>

#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/FieldVisitor.h"

class GDT_AdsReceiver : public engine::MonoBehaviour {
 public:
  // The method name the SDK sends its results to.
  static constexpr std::string_view kCallbackMethod = "OnADCallBack_GDT";

  GDT_AdsReceiver();
  std::string_view TypeName() const override { return "GDT_AdsReceiver"; }
  void VisitFields(engine::FieldVisitor& v) override { v.Field("IsInited", IsInited); }

  static GDT_AdsReceiver* Instance() { return instance_.get(); }

  // Set by the logic modules; this component's own operations read neither.
  std::function<void(const std::string&)> ResultCallback;
  bool IsInited = false;

  void Init(const std::string& param);
  void LoadAds(const std::string& param);
  void PlayAds(const std::string& param);
  bool IsAdsReady(const std::string& param);
  void OnADCallBack_GDT(const std::string& result);

  void Awake() override;

 private:
  static inline engine::Ptr<GDT_AdsReceiver> instance_;
};
