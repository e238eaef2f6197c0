/*
 * Builds the text report of one exception as labelled lines in a fixed order: location, message,
 * inner exception, extra information, device. The shorter ToLogString reads the current machine
 * through DeviceInfo::Current and hands over to the longer one, which does the formatting from its
 * arguments. Nothing is stored or logged here; the caller gets the finished string.
 */
#include "src/foundation/ExceptionExtensions.h"

#include <sys/utsname.h>
#include <unistd.h>

#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "src/foundation/ObjectDumper.h"

namespace BrevikSDKSlim {
namespace {

// An exception_ptr cannot be inspected directly, so it is thrown again and caught by type. The
// pointer must not be null; ToLogString calls this only after testing it.
std::string MessageOf(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown exception";
  }
}

std::string DeviceTypeOfPlatform() {
  // The platform is asked for only when a runtime exists, so a report can also be made before
  // start-up or after shutdown.
  if (!Engine::Runtime::HasCurrent()) return "Desktop";
  switch (Engine::Application::platform()) {
    case Engine::RuntimePlatform::Android:
    case Engine::RuntimePlatform::IPhonePlayer:
      return "Handheld";
    case Engine::RuntimePlatform::LinuxPlayer:
    case Engine::RuntimePlatform::LinuxEditor:
      return "Desktop";
  }
  // Reached by a platform value that has no case above.
  return "Unknown";
}

}  // namespace

DeviceInfo DeviceInfo::Current() {
  DeviceInfo info;
  utsname names{};
  // uname returns 0 on success; otherwise fixed texts keep the report's fields filled.
  if (uname(&names) == 0) {
    info.operatingSystem = std::string(names.sysname) + " " + names.release;
    info.deviceModel = names.machine;
    info.deviceName = names.nodename;
  } else {
    info.operatingSystem = "Linux";
    info.deviceModel = "Unknown";
    info.deviceName = "Unknown";
  }
  info.deviceType = DeviceTypeOfPlatform();
  // No per-device identifier is read on this platform.
  info.deviceUniqueIdentifier = "n/a";
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long pageSize = sysconf(_SC_PAGE_SIZE);
  // sysconf gives -1 for a value it cannot determine, and the memory then stays 0. For example,
  // 2097152 pages of 4096 bytes give 8192 megabytes.
  if (pages > 0 && pageSize > 0)
    info.systemMemoryMegabytes = static_cast<long long>(pages) * pageSize / (1024LL * 1024LL);
  return info;
}

std::string ExceptionExtensions::ToLogString(const std::exception& excep, const ExceptionLocation& stackFrame,
                                             std::exception_ptr i_Inner,
                                             const std::optional<std::string>& AdditionalInfo) {
  return ToLogString(excep, stackFrame, std::move(i_Inner), AdditionalInfo, DeviceInfo::Current());
}

std::string ExceptionExtensions::ToLogString(const std::exception& excep, const ExceptionLocation& stackFrame,
                                             std::exception_ptr i_Inner,
                                             const std::optional<std::string>& AdditionalInfo,
                                             const DeviceInfo& i_Device) {
  const std::string tab(k_Tab);
  const std::string nl(k_NewLine);
  const std::string source;  // no module name is recorded with our exceptions
  const std::string stackTrace;

  if (!i_Inner) {
    // std::throw_with_nested throws a type derived from both the original exception and
    // std::nested_exception, which is why this cast across can succeed. The nested pointer may
    // itself be null, so i_Inner is tested again below.
    if (const auto* nested = dynamic_cast<const std::nested_exception*>(&excep)) i_Inner = nested->nested_ptr();
  }

  std::string s;
  s += "Exception Location:" + nl;
  s += tab + "Namespace: " + stackFrame.namespaceName + nl;
  s += tab + "Class Name: " + stackFrame.className + nl;
  s += tab + "Method Name: " + stackFrame.methodName + nl;
  s += "Exception Information:" + nl;
  s += tab + "Message: " + excep.what() + nl;
  s += tab + "Source: " + source + nl + nl;
  s += "Stack Trace: " + nl + " " + stackTrace + nl + nl;
  if (i_Inner) {
    s += tab + nl + "Inner Exception Info:" + nl;
    s += tab + tab + "Message: " + MessageOf(i_Inner) + nl;
    s += tab + tab + "Source: " + source + nl;
    s += tab + tab + "Stack Trace: " + stackTrace + nl;
  }
  // The test is for presence, not content: an empty string still gets its heading and a line.
  if (AdditionalInfo) {
    s += "Additional Object Info" + nl;
    s += tab + ObjectDumper::GetObjectValue(*AdditionalInfo) + nl;
  }
  s += "Device Info:" + nl;
  s += tab + "Device OS: " + i_Device.operatingSystem + " " + nl;
  s += tab + "Device Model: " + i_Device.deviceModel + " " + nl;
  s += tab + "Device Type: " + i_Device.deviceType + " " + nl;
  s += tab + "Device Name: " + i_Device.deviceName + " " + nl;
  s += tab + "Device ID: " + i_Device.deviceUniqueIdentifier + " " + nl;
  s += tab + "Device Memory: " + std::to_string(i_Device.systemMemoryMegabytes) + " " + nl;
  return s;
}

}  // namespace BrevikSDKSlim
