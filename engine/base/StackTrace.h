#pragma once
// The native call stack as text, for log entries.
#include <string>

namespace engine {

// One line per frame, innermost first, leaving out the innermost `skipFrames` (the logging
// machinery): "at name (module+0xoffset)", or the module and offset alone where no name is known.
std::string CaptureStackTrace(int skipFrames);

}  // namespace engine
