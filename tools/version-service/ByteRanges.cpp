/*
 * Turns a Range header and a file size into a plan: the whole file, a list of parts, or
 * unsatisfiable. Each spec is parsed and clamped to the file, then the survivors are sorted and
 * merged. A syntax error anywhere drops the entire header, while a well-formed spec outside the
 * file drops only itself.
 */
#include "ByteRanges.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace version_service {
namespace {

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// Digits only, to the last character: a sign, inner blanks or a value beyond 64 bits give nothing.
std::optional<std::uint64_t> Number(std::string_view text) {
  if (text.empty()) return std::nullopt;
  std::uint64_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

RangePlan PlanRanges(std::string_view header, std::uint64_t size) {
  RangePlan whole;
  header = Trim(header);
  if (header.empty() || !header.starts_with("bytes=")) return whole;
  header.remove_prefix(6);
  std::vector<ByteRange> ranges;
  std::size_t specs = 0;
  while (!header.empty()) {
    const auto comma = header.find(',');
    const std::string_view spec = Trim(header.substr(0, comma));
    header = comma == std::string_view::npos ? std::string_view() : header.substr(comma + 1);
    if (spec.empty()) continue;                  // "a-b, ,c-d" is allowed by the grammar
    if (++specs > kMaxRanges * 4) return whole;  // more asking than any client needs: ignored
    const auto dash = spec.find('-');
    if (dash == std::string_view::npos) return whole;
    const auto first = Number(spec.substr(0, dash));
    const auto last = Number(spec.substr(dash + 1));
    if (!first) {
      // "-n": the last n bytes.
      if (!last || dash != 0) return whole;
      if (*last == 0 || size == 0) continue;
      // For 1000 bytes, "-200" becomes 800-999, and "-5000" is cut to 0-999 instead of wrapping
      // below zero.
      ranges.push_back({size - std::min(*last, size), size - 1});
      continue;
    }
    if (dash + 1 < spec.size() && !last) return whole;
    if (last && *last < *first) return whole;  // invalid: the header is ignored
    // This also catches every first position in an empty file, so size - 1 below cannot wrap.
    if (*first >= size) continue;              // cannot be served
    ranges.push_back({*first, last ? std::min(*last, size - 1) : size - 1});
  }
  if (specs == 0) return whole;
  if (ranges.empty()) return {RangePlan::Kind::Unsatisfiable, {}};
  std::sort(ranges.begin(), ranges.end(), [](const ByteRange& a, const ByteRange& b) { return a.first < b.first; });
  std::vector<ByteRange> merged;
  for (const ByteRange& range : ranges) {
    // The + 1 joins neighbours: 0-99 and 100-199 become 0-199. It cannot overflow, as last is at
    // most size - 1.
    if (!merged.empty() && range.first <= merged.back().last + 1) {
      // The earlier range may reach further: 0-99 followed by 10-20 must stay 0-99.
      merged.back().last = std::max(merged.back().last, range.last);
    } else {
      merged.push_back(range);
    }
  }
  // Counted after merging, so many small touching ranges can still be served as a few.
  if (merged.size() > kMaxRanges) return whole;
  return {RangePlan::Kind::Partial, std::move(merged)};
}

}  // namespace version_service
