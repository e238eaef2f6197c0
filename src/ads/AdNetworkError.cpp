/*
 * Turns an ad network's code text into an int while the error object is built, so that malformed
 * text ends as code 0 and never as an exception.
 */
#include "src/ads/AdNetworkError.h"

#include <cctype>
#include <charconv>

namespace BrevikSDKSlim {

IAdNetworkError::IAdNetworkError(const std::string& errorCode, std::string errorDescription)
    : description(std::move(errorDescription)), code(ParseCode(errorCode)) {}

int IAdNetworkError::ParseCode(const std::string& text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  // isspace is undefined for negative values, which a plain char can hold.
  const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (begin < end && blank(text[begin])) ++begin;
  while (end > begin && blank(text[end - 1])) --end;
  if (begin < end && text[begin] == '+') {
    ++begin;  // from_chars takes a '-' but not a '+'
    // Without this test "+-5" would reach from_chars as "-5" and give -5.
    if (begin < end && text[begin] == '-') return 0;
  }
  if (begin == end) return 0;
  int value = 0;
  const char* first = text.data() + begin;
  const char* last = text.data() + end;
  const auto [ptr, ec] = std::from_chars(first, last, value);
  if (ec != std::errc() || ptr != last) return 0;  // not a number, partly a number, or out of range
  return value;
}

}  // namespace BrevikSDKSlim
