#pragma once
// The GroMore (Pangle) ad SDK's static callback entry, forwarded to the logic modules.
#include <any>
#include <functional>
#include <string>

class GroMore_AdsReceiver {
 public:
  static inline std::function<void(const std::string&, const std::any&)> ResultCallback;

  // Calls ResultCallback with both values as they came, when it is set. What it throws is
  // logged and stays here: nothing unwinds into the SDK's frame.
  static void OnADCallBack_Pangle(const std::string& result, const std::any& obj);
};
