#pragma once
// The one error a document load raises internally; the loaders catch it, undo what they built,
// log its text and return null or false.
#include <stdexcept>
#include <string>

namespace engine {

class SerializeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace engine
