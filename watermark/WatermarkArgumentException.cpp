/*
 * Builds the what() text in the base initialiser, which runs before both strings are moved into
 * the members.
 */
#include "watermark/WatermarkArgumentException.h"

#include <utility>

namespace Orvane::WaterMark {

WatermarkArgumentException::WatermarkArgumentException(std::string paramName, std::string message)
    : std::invalid_argument(message + "（参数名：" + paramName + "）"),
      m_paramName(std::move(paramName)),
      m_message(std::move(message)) {}

}  // namespace Orvane::WaterMark
