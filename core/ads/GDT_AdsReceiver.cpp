/*
 * Registers the component and its SDK message, and publishes the instance on Awake; the ad
 * operations are empty.
 */
#include "core/ads/GDT_AdsReceiver.h"

#include "engine/scene/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(GDT_AdsReceiver);

GDT_AdsReceiver::GDT_AdsReceiver() {
  // The constant is a string_view, which does not convert to std::string implicitly.
  RegisterMessage(std::string(kCallbackMethod), [this](const std::string& result) { OnADCallBack_GDT(result); });
}

void GDT_AdsReceiver::Awake() { instance_ = this; }

void GDT_AdsReceiver::Init(const std::string&) {}
void GDT_AdsReceiver::LoadAds(const std::string&) {}
void GDT_AdsReceiver::PlayAds(const std::string&) {}
bool GDT_AdsReceiver::IsAdsReady(const std::string&) { return false; }
void GDT_AdsReceiver::OnADCallBack_GDT(const std::string&) {}
