#pragma once

#include <string_view>

namespace Orvane::WaterMark {

// Configuration of the watermark that is not a constant of the scheme. The renderer's and the detector's CarrierKey both default to DefaultCarrierKey(),
// so embedder and detector agree unless a caller sets a key of its own. The key is a secret of
// sorts: nothing in this subsystem writes it to a log.
struct WatermarkSettings {
  WatermarkSettings() = delete;

  // The built-in carrier key: a short ASCII text, defined in WatermarkSettings.cpp only.
  static std::string_view DefaultCarrierKey() noexcept;
};

}  // namespace Orvane::WaterMark
