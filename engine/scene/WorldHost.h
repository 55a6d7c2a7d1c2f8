#pragma once
// What a world asks of the frame loop that runs it. The player provides it, so the scene layer
// stays below the loop.
#include <string>

namespace engine {

class MonoBehaviour;

class WorldHost {
 public:
  virtual ~WorldHost() = default;
  // Scaled time of the current frame; delayed destroys fall due by it.
  virtual double SceneTime() const = 0;
  // Stops the step routines a behaviour started (it was deactivated or is going).
  virtual void StopRoutinesOf(const MonoBehaviour* behaviour) = 0;
  // Cancels the behaviour's delayed calls by name (it is going).
  virtual void CancelInvokesOf(const MonoBehaviour* behaviour) = 0;
  // The application package folder that scene files are read from.
  virtual const std::string& PackageDir() const = 0;
};

}  // namespace engine
