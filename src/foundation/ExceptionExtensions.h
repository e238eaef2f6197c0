#pragma once
// A multi-line report of an exception for error logs: where it was caught, its
// message, an inner exception, extra information and the device.
//
// Our exceptions carry no source module or stack trace, so those fields are
// written empty; the location is passed by the caller.
#include <exception>
#include <optional>
#include <string>
#include <string_view>

namespace BrevikSDKSlim {

// Where the exception was caught: the namespace and class of the method, and
// the method's name.
struct ExceptionLocation {
  std::string namespaceName;
  std::string className;
  std::string methodName;
};

struct DeviceInfo {
  std::string operatingSystem;  // name and version
  std::string deviceModel;
  std::string deviceType;       // "Handheld", "Console", "Desktop" or "Unknown"
  std::string deviceName;
  std::string deviceUniqueIdentifier;
  long long systemMemoryMegabytes = 0;

  // This machine, with the type taken from the running app's platform.
  static DeviceInfo Current();
};

class ExceptionExtensions {
 public:
  ExceptionExtensions() = delete;

  static constexpr std::string_view k_Tab = "   ";
  static constexpr std::string_view k_NewLine = "\r\n";

  // The inner exception is i_Inner when given, else the one nested in excep by
  // std::throw_with_nested. The additional information is written through the
  // object dumper.
  static std::string ToLogString(const std::exception& excep, const ExceptionLocation& stackFrame,
                                 std::exception_ptr i_Inner = nullptr,
                                 const std::optional<std::string>& AdditionalInfo = std::nullopt);
  // The same with the device given (tests, reports about another device).
  static std::string ToLogString(const std::exception& excep, const ExceptionLocation& stackFrame,
                                 std::exception_ptr i_Inner, const std::optional<std::string>& AdditionalInfo,
                                 const DeviceInfo& i_Device);
};

}  // namespace BrevikSDKSlim
