#pragma once
// The window enumerations that the logic modules' window manager reads; declared here only.
#include <cstdint>

enum class DepthType : std::int32_t {
  LobbyBase = -1,
  FloorWindow = 0,
  NormalWindow = 1,
  TopWindow = 2,
  TopBattleWindow = 3,
  OverlayWindow = 4,
};

enum class CloseUIEvent : std::int32_t { None = 0, CloseAll = 1, CloseCurrent = 2 };

enum class CloseActionType : std::int32_t { None = 0, OpenHide = 1, NotCloseChild = 2 };

enum class CloseWinType : std::int32_t { Disable = 0, Destroy = 1 };

enum class WinDisplayType : std::int32_t { UnfullSreen = 0, FullScreen = 1 };
