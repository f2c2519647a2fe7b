/*
 * Reads the integer at the start of a settings value: leading spaces, an optional sign, then
 * digits, clamped to the int32 range, with any text after the digits ignored. ApplyIntegerRule
 * writes the fallback when there is no text at all, and leaves the field as it was when the text
 * has no digits.
 */
#include "settings/integer_rule.h"

#include <cctype>
#include <cstdint>
#include <limits>

namespace aerolume::settings {

std::optional<std::int32_t> ParseLeadingInteger(std::string_view text) {
  std::size_t pos = 0;
  while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos]))) ++pos;
  bool negative = false;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    negative = text[pos] == '-';
    ++pos;
  }
  const std::size_t digitsStart = pos;
  // Accumulated as a magnitude that stops growing past the int32 range, so long digit runs clamp.
  constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
  std::int64_t magnitude = 0;
  while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
    // Growth stops once the magnitude passes 2147483648, so "99999999999" cannot overflow and
    // clamps to 2147483647, while "-2147483648" gives exactly the int32 minimum.
    if (magnitude <= kLimit) magnitude = magnitude * 10 + (text[pos] - '0');
    ++pos;
  }
  // No digits after the spaces and sign, as in "+" or "abc", gives nothing; "12px" gives 12.
  if (pos == digitsStart) return std::nullopt;
  const std::int64_t value = negative ? -magnitude : magnitude;
  if (value > std::numeric_limits<std::int32_t>::max())
    return std::numeric_limits<std::int32_t>::max();
  if (value < std::numeric_limits<std::int32_t>::min())
    return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(value);
}

void ApplyIntegerRule(const char* text, std::int32_t fallback, std::int32_t& field) {
  if (text == nullptr) {
    field = fallback;
    return;
  }
  if (const auto value = ParseLeadingInteger(text)) field = *value;
}

}  // namespace aerolume::settings
