/*
 * Hands the SDK's result to the delegate inside a catch-all, so that exceptions of unknown type
 * are logged as well.
 */
#include "core/ads/GroMore_AdsReceiver.h"

#include "core/util/DelegateCall.h"
#include "engine/base/Debug.h"
#include "engine/base/ErrorText.h"

void GroMore_AdsReceiver::OnADCallBack_Pangle(const std::string& result, const std::any& obj) {
  try {
    CallDelegate(ResultCallback, result, obj);
  } catch (...) {
    engine::Debug::Write(engine::LogType::Exception,
                         "GroMore_AdsReceiver.ResultCallback: " + engine::CurrentErrorText());
  }
}
