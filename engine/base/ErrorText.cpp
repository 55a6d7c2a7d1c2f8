#include "engine/base/ErrorText.h"

namespace engine {

std::string ErrorText(std::exception_ptr error, std::string_view unknown) {
  if (!error) return std::string(unknown);
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return std::string(unknown);
  }
}

}  // namespace engine
