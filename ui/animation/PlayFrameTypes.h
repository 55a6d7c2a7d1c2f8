#pragma once
// How a flip-book animation runs through its frames, and what a one-shot play does at its end.
#include <cstdint>

enum class PlayFrameType : std::int32_t { Once = 0, Repeat = 1, PingPong = 2, PingPongOnce = 3 };

enum class PlayFrameEndType : std::int32_t { None = 0, Disable = 1, Destroy = 2 };
