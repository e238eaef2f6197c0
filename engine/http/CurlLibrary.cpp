#include "engine/http/CurlLibrary.h"

#include <dlfcn.h>

#include <cstring>

namespace Engine::detail {
namespace {

// The library's run-time names: its ABI name first (the one a program linked
// against it records), then the development link, for a system that has only that.
constexpr const char* k_LibraryNames[] = {"libcurl.so.4", "libcurl.so"};

struct Loaded {
  CurlLibrary table{};
  bool ok = false;
  std::string error;
};

template <class F>
bool Bind(void* handle, const char* name, F& slot, std::string& error) {
  void* symbol = ::dlsym(handle, name);
  if (symbol == nullptr) {
    error = std::string("libcurl has no ") + name;
    return false;
  }
  static_assert(sizeof slot == sizeof symbol);
  std::memcpy(&slot, &symbol, sizeof slot);  // an object address into a function pointer, as POSIX allows
  return true;
}

Loaded Load() {
  Loaded loaded;
  void* handle = nullptr;
  std::string tried;
  for (const char* name : k_LibraryNames) {
    handle = ::dlopen(name, RTLD_NOW | RTLD_LOCAL);
    if (handle != nullptr) break;
    const char* why = ::dlerror();
    tried += (tried.empty() ? "" : "; ") + std::string(why != nullptr ? why : name);
  }
  if (handle == nullptr) {
    loaded.error = "Could not load the HTTP library: " + tried;
    return loaded;
  }
  // The handle stays open for the life of the process: transfers of any
  // runtime may use the table at any time.
  CurlLibrary& t = loaded.table;
  CURLcode (*globalInit)(long) = nullptr;
  if (!Bind(handle, "curl_global_init", globalInit, loaded.error) ||
      !Bind(handle, "curl_easy_init", t.easy_init, loaded.error) ||
      !Bind(handle, "curl_easy_setopt", t.easy_setopt, loaded.error) ||
      !Bind(handle, "curl_easy_perform", t.easy_perform, loaded.error) ||
      !Bind(handle, "curl_easy_getinfo", t.easy_getinfo, loaded.error) ||
      !Bind(handle, "curl_easy_cleanup", t.easy_cleanup, loaded.error) ||
      !Bind(handle, "curl_easy_strerror", t.easy_strerror, loaded.error)) {
    loaded.error = "Could not load the HTTP library: " + loaded.error;
    return loaded;
  }
  if (const CURLcode rc = globalInit(CURL_GLOBAL_DEFAULT); rc != CURLE_OK) {
    loaded.error = std::string("Could not start the HTTP library: ") + t.easy_strerror(rc);
    return loaded;
  }
  loaded.ok = true;
  return loaded;
}

const Loaded& Library() {
  static const Loaded loaded = Load();  // once, whichever thread asks first
  return loaded;
}

}  // namespace

const CurlLibrary* CurlLibrary::Get() {
  const Loaded& loaded = Library();
  return loaded.ok ? &loaded.table : nullptr;
}

const std::string& CurlLibrary::LoadError() { return Library().error; }

}  // namespace Engine::detail
