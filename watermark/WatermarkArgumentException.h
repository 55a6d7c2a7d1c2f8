#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace Orvane::WaterMark {

// The argument error of the watermark subsystem: raised by the carriers,
// codecs and payload when an argument has the wrong length or is missing. It names the offending
// parameter and carries a Chinese message; what() reads "<message>（参数名：<parameter>）".
class WatermarkArgumentException : public std::invalid_argument {
 public:
  WatermarkArgumentException(std::string paramName, std::string message);

  // The parameter's name as callers know it ("codeword", "reliability", "payload", ...).
  const std::string& ParamName() const noexcept { return m_paramName; }
  // The Chinese message alone, without the parameter suffix of what().
  const std::string& Message() const noexcept { return m_message; }

 private:
  std::string m_paramName;
  std::string m_message;
};

// The system's messages, byte for byte, shared by every raiser of the same error.
namespace WatermarkMessages {
inline constexpr std::string_view CodewordLength = "码字必须是 248 位";
inline constexpr std::string_view BchWordLength = "BCH 码字必须是 31 位";
inline constexpr std::string_view PayloadLength = "payload 必须是 16 字节";
inline constexpr std::string_view ReliabilityLength = "可靠度数量必须与码字一致";
inline constexpr std::string_view AuthTagLength = "认证码必须是 6 字节";
inline constexpr std::string_view ServerSecretEmpty = "服务端密钥不能为空";
inline constexpr std::string_view OffsetOutOfRange = "偏移量必须落在数组内并留出 8 字节";
inline constexpr std::string_view SyncCellIndex = "同步格索引必须在 0 到 7 之间";
inline constexpr std::string_view GeneratorDegree = "BCH 生成多项式阶数错误";
inline constexpr std::string_view MinimalPolynomialNotBinary = "极小多项式未落在 GF(2)";
inline constexpr std::string_view HmacFailed = "HMAC-SHA256 计算失败";
}  // namespace WatermarkMessages

}  // namespace Orvane::WaterMark
