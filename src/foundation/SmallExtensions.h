#pragma once
// One-line object, value, list, string and file helpers, and the record that
// names an object of the app's built-in resources.
#include <any>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"

namespace BrevikSDKSlim {

class ObjectExtensions {
 public:
  ObjectExtensions() = delete;

  // Whether the reference is present (a plain null test).
  template <class T>
  static bool HasValue(const T* obj) { return obj != nullptr; }
  template <class T>
  static bool HasValue(const Engine::Ref<T>& obj) { return static_cast<bool>(obj); }
  static bool HasValue(const std::any& obj) { return obj.has_value(); }

  // The object as a T when it is one, otherwise null.
  template <class T, class U>
  static T* As(U* obj) {
    if constexpr (std::is_convertible_v<U*, T*>) return obj;
    else if constexpr (std::is_polymorphic_v<U>) return dynamic_cast<T*>(obj);
    else return nullptr;
  }
  template <class T>
  static const T* As(const std::any& obj) { return std::any_cast<T>(&obj); }

  // Whether the object is a T; a null object is not.
  template <class T, class U>
  static bool IsA(U* obj) { return As<T>(obj) != nullptr; }
  template <class T>
  static bool IsA(const std::any& obj) { return As<T>(obj) != nullptr; }
  template <class T, class U>
  static bool IsNotA(U* obj) { return !IsA<T>(obj); }
  template <class T>
  static bool IsNotA(const std::any& obj) { return !IsA<T>(obj); }

  // A deep copy made through XML: the item is written as XML text and a T is
  // read back, so only what the XML helpers write is copied (the fields the
  // type describes; see SerializationXmlCodec.h). An item equal to T's default
  // writes nothing and comes back as that default. Defined in
  // foundation/ObjectExtensionsClone.h, which every caller includes (the XML
  // helpers are built on this header, so it cannot include them).
  template <class T>
    requires(!std::is_pointer_v<T>)
  static T Clone(const T& item);
  // Absent for a null item, else a copy of the object it points to.
  template <class T>
  static std::optional<T> Clone(const T* item);
};

class GenericExtensions {
 public:
  GenericExtensions() = delete;
  // True when the value equals T's default (null for pointers, zero for numbers).
  template <class T>
  static bool IsTNull(const T& tObj) { return tObj == T{}; }
};

class ListExtensions {
 public:
  ListExtensions() = delete;
  template <class T>
  static bool IsNullOrEmpty(const std::vector<T>* data) { return data == nullptr || data->empty(); }
  template <class T>
  static bool IsNullOrEmpty(const std::vector<T>& data) { return data.empty(); }
};

class StringExtensions {
 public:
  StringExtensions() = delete;
  static bool IsNullOrEmpty(const char* text) { return text == nullptr || *text == '\0'; }
  static bool IsNullOrEmpty(std::string_view text) { return text.empty(); }
};

class FileExtensions {
 public:
  FileExtensions() = delete;
  // Creates the folder part of a path (everything before the last '/') with any
  // missing parents, when that part is not empty and does not exist yet. So a
  // file path gets its folder, and a folder path without a trailing '/' gets
  // only its parent. An empty path does nothing. Throws
  // std::filesystem::filesystem_error when the folder cannot be made.
  static void CreateDirectoryIfNotExists(std::string_view folder);
};

// Names an object of the app's built-in resources by its path.
struct ResourcesObject {
  std::string m_FullPath;  // kept with the data, not read by the app
  std::string m_Path;

  const std::string& path() const { return m_Path; }
  void setPath(std::string path) { m_Path = std::move(path); }

  template <class S>
  static void Describe(S& s) {
    s.Field("m_FullPath", &ResourcesObject::m_FullPath);
    s.Field("m_Path", &ResourcesObject::m_Path);
  }
};

}  // namespace BrevikSDKSlim
