#pragma once
// An ad network's error: an integer code and a description, written as
// "code : description". Built from the network's code text, which may not be a
// number: text that does not parse as a 32-bit decimal integer gives code 0.
#include <string>

namespace BrevikSDKSlim {

class IAdNetworkError {
 public:
  IAdNetworkError() = default;
  // Surrounding white space and a leading sign are allowed in the code text.
  IAdNetworkError(const std::string& errorCode, std::string errorDescription);
  IAdNetworkError(const char* errorCode, std::string errorDescription)
      : IAdNetworkError(std::string(errorCode != nullptr ? errorCode : ""), std::move(errorDescription)) {}
  IAdNetworkError(int errorCode, std::string errorDescription)
      : description(std::move(errorDescription)), code(errorCode) {}

  int getErrorCode() const { return code; }
  int getCode() const { return code; }
  const std::string& getDescription() const { return description; }
  std::string ToString() const { return std::to_string(code) + " : " + description; }

  // The code text as an int, or 0 when it is not one.
  static int ParseCode(const std::string& text);

  std::string description;
  int code = 0;
};

}  // namespace BrevikSDKSlim
