#pragma once
// Saving objects as XML files and loading them back, and converting objects to
// and from XML text or bytes. The element layout is SerializationXmlCodec.h's.
//
// Forms:
//   bytes (XMLSerialize_ToArray)  UTF-16 little-endian behind the mark FF FE,
//                                 declared as <?xml version="1.0" encoding="utf-16"?>
//   text  (XMLSerialize_ToString) the same document's characters, as UTF-8 text
//                                 (the declaration still names utf-16, the form
//                                 the text takes as bytes)
//   files                         UTF-8, declared encoding="utf-8"
// Every form is indented by two blanks and ends with a line feed. Reading takes
// any of them (the encoding is found from the mark or the first characters).
//
// "Absent": an object that equals its type's default value
// (GenericExtensions::IsTNull) is not written: the converters give no result
// and the savers do nothing. A type without == is never absent, nor is a
// present pointer's object; a null pointer is. So a record with a defaulted ==
// whose fields all hold their defaults is not saved.
//
// Files live under the app's persistent data folder. Folder and file names
// given to the PersistentDataPath and DataPath helpers must be single plain
// names (SerializationFiles::IsSafeName); others are an UnsafePathError before
// any path is made, and the finished path must stay inside the data folder with
// links followed. The DataPath twins use the persistent data folder too, for
// saving and loading alike, so what one saves the other loads.
//
// Input is bounded: text, bytes or a file over k_MaxXmlBytes is a
// SerializationError before it is parsed. A file is written to memory first
// and then replaces the old one durably (SerializationFiles::WriteDurably), so
// a failed save leaves the old file as it was.
//
// Failures propagate: SerializationError for documents that do not parse, whose
// root element is not the type's name, or whose text does not fit a field;
// std::filesystem::filesystem_error for the file system.
#include <concepts>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "src/foundation/SerializationFiles.h"
#include "src/foundation/SerializationTypes.h"
#include "src/foundation/SerializationXmlCodec.h"
#include "src/foundation/SmallExtensions.h"

namespace BrevikSDKSlim {

namespace detail {

// A document with its declaration and an empty root element named rootName.
pugi::xml_node XmlStart(pugi::xml_document& doc, std::string_view rootName, const char* declaredEncoding);
std::string XmlSaveText(const pugi::xml_document& doc);
Bytes XmlSaveUtf16(const pugi::xml_document& doc);
Bytes XmlSaveUtf8(const pugi::xml_document& doc);
// Parses text (UTF-8) or bytes (encoding found from them), checks the size
// bound, that there is one root element and that it is named rootName; returns
// the root. Throws SerializationError.
pugi::xml_node XmlParseText(pugi::xml_document& doc, std::string_view text, std::string_view rootName);
pugi::xml_node XmlParseBytes(pugi::xml_document& doc, ByteView bytes, std::string_view rootName);
// The persistent data folder; throws std::runtime_error when none is set.
std::filesystem::path XmlDataRoot();
// The checked path of a file in the data folder. For saving, the folder is made
// first so that the check sees where it really is.
std::filesystem::path XmlDataPath(std::string_view folderName, std::string_view fileName, bool forSave);

template <class T>
bool XmlIsAbsent(const T& obj) {
  if constexpr (std::equality_comparable<T> && std::default_initializable<T>) return GenericExtensions::IsTNull(obj);
  else return false;
}

}  // namespace detail

class XMLSerializationExtensions {
 public:
  XMLSerializationExtensions() = delete;

  static constexpr std::size_t k_MaxXmlBytes = std::size_t{8} << 20;

  // ---- text and bytes
  template <class T>
    requires(!std::is_pointer_v<T>)
  static std::optional<std::string> XMLSerialize_ToString(const T& objToSerialize) {
    if (detail::XmlIsAbsent(objToSerialize)) return std::nullopt;
    pugi::xml_document doc;
    detail::XmlCodec<T>::Write(detail::XmlStart(doc, detail::XmlTypeName<T>(), "utf-16"), objToSerialize);
    return detail::XmlSaveText(doc);
  }
  template <class T>
  static std::optional<std::string> XMLSerialize_ToString(const T* objToSerialize) {
    if (objToSerialize == nullptr) return std::nullopt;
    pugi::xml_document doc;
    detail::XmlCodec<T>::Write(detail::XmlStart(doc, detail::XmlTypeName<T>(), "utf-16"), *objToSerialize);
    return detail::XmlSaveText(doc);
  }

  template <class T>
    requires(!std::is_pointer_v<T>)
  static std::optional<Bytes> XMLSerialize_ToArray(const T& objToSerialize) {
    if (detail::XmlIsAbsent(objToSerialize)) return std::nullopt;
    return ToUtf16(objToSerialize);
  }
  template <class T>
  static std::optional<Bytes> XMLSerialize_ToArray(const T* objToSerialize) {
    if (objToSerialize == nullptr) return std::nullopt;
    return ToUtf16(*objToSerialize);
  }

  // Absent for empty text; otherwise the T the text describes.
  template <class T>
  static std::optional<T> XMLDeserialize_ToObject(std::string_view strSerial) {
    if (strSerial.empty()) return std::nullopt;
    pugi::xml_document doc;
    T out{};
    detail::XmlCodec<T>::Read(detail::XmlParseText(doc, strSerial, detail::XmlTypeName<T>()), out);
    return out;
  }
  // Absent for no bytes; otherwise the T the bytes describe.
  template <class T>
  static std::optional<T> XMLDeserialize_ToObject(ByteView objSerial) {
    if (objSerial.empty()) return std::nullopt;
    pugi::xml_document doc;
    T out{};
    detail::XmlCodec<T>::Read(detail::XmlParseBytes(doc, objSerial, detail::XmlTypeName<T>()), out);
    return out;
  }

  // ---- files by path
  // Nothing for an absent object or an empty path; otherwise makes the file's
  // folder when missing and replaces the file with the object's XML.
  template <class T>
  static void XMLSerialize_AndSaveTo(const T& objToSerialize, const std::filesystem::path& path) {
    if (detail::XmlIsAbsent(objToSerialize) || path.empty()) return;
    SerializationFiles::RequirePlainPath(path.native());
    pugi::xml_document doc;
    detail::XmlCodec<T>::Write(detail::XmlStart(doc, detail::XmlTypeName<T>(), "utf-8"), objToSerialize);
    const Bytes bytes = detail::XmlSaveUtf8(doc);
    FileExtensions::CreateDirectoryIfNotExists(path.native());
    SerializationFiles::WriteDurably(path, bytes);
  }
  // Absent for an empty path or a missing file; otherwise the T in the file.
  template <class T>
  static std::optional<T> XMLDeserialize_AndLoadFrom(const std::filesystem::path& path) {
    if (path.empty()) return std::nullopt;
    SerializationFiles::RequirePlainPath(path.native());
    const std::optional<Bytes> bytes = SerializationFiles::ReadBounded(path, k_MaxXmlBytes);
    if (!bytes) return std::nullopt;
    pugi::xml_document doc;
    T out{};
    detail::XmlCodec<T>::Read(detail::XmlParseBytes(doc, *bytes, detail::XmlTypeName<T>()), out);
    return out;
  }

  // ---- files in the persistent data folder
  // Nothing for an absent object or an empty file name; otherwise saves to
  // <data>/<folderName>/<filename> (<data>/<filename> for an empty folder).
  template <class T>
  static void XMLSerialize_AndSaveToPersistentDataPath(const T& objToSerialize, std::string_view folderName,
                                                       std::string_view filename) {
    if (detail::XmlIsAbsent(objToSerialize) || filename.empty()) return;
    XMLSerialize_AndSaveTo(objToSerialize, detail::XmlDataPath(folderName, filename, true));
  }
  // Absent for an empty file name or a missing file; note the file name comes
  // before the folder here.
  template <class T>
  static std::optional<T> XMLDeserialize_AndLoadFromPersistentDataPath(std::string_view filename,
                                                                      std::string_view folderName) {
    if (filename.empty()) return std::nullopt;
    return XMLDeserialize_AndLoadFrom<T>(detail::XmlDataPath(folderName, filename, false));
  }

  // The same folder as the two above, for saving and loading alike.
  template <class T>
  static void XMLSerialize_AndSaveToDataPath(const T& objToSerialize, std::string_view folderName,
                                             std::string_view filename) {
    XMLSerialize_AndSaveToPersistentDataPath(objToSerialize, folderName, filename);
  }
  template <class T>
  static std::optional<T> XMLDeserialize_AndLoadFromDataPath(std::string_view filename, std::string_view folderName) {
    return XMLDeserialize_AndLoadFromPersistentDataPath<T>(filename, folderName);
  }

 private:
  template <class T>
  static Bytes ToUtf16(const T& obj) {
    pugi::xml_document doc;
    detail::XmlCodec<T>::Write(detail::XmlStart(doc, detail::XmlTypeName<T>(), "utf-16"), obj);
    return detail::XmlSaveUtf16(doc);
  }
};

}  // namespace BrevikSDKSlim
