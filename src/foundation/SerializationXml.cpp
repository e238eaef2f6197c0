/*
 * Builds, saves, parses and checks the XML documents behind the object converters, and finds the
 * paths of their files. On the way out, XmlStart makes the declaration and root, XmlAppendElement
 * and XmlSetText add checked names and escaped text, and an XmlSave function produces text or
 * bytes. On the way in, XmlParseText or XmlParseBytes checks the size, parses and returns the
 * root, and XmlElementText and the value parsers read what is below it. Nodes are handles into the
 * caller's document, which has to outlive them.
 */
#include "src/foundation/SerializationXml.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <system_error>
#include <typeindex>

#include "engine/core/Application.h"
#include "engine/core/Registry.h"

namespace BrevikSDKSlim::detail {

namespace {

// Fragment parsing keeps text outside the root element, so that CheckDocument
// can refuse it instead of the parser dropping it unseen; a whitespace-only
// text that is an element's only child is kept (a string of blanks).
constexpr unsigned int k_ParseOptions = pugi::parse_default | pugi::parse_ws_pcdata_single | pugi::parse_fragment;
// Text is escaped here (see Escape), so that a carriage return survives the
// line-end normalisation of the reader.
constexpr unsigned int k_FormatOptions = pugi::format_indent | pugi::format_no_escapes;

// Decodes one UTF-8 sequence at `at`; returns its length, or 0 when it is not
// a shortest-form encoding of a scalar value.
std::size_t DecodeUtf8(std::string_view text, std::size_t at, char32_t& cp) {
  const auto b0 = static_cast<unsigned char>(text[at]);
  std::size_t length = 0;
  // The smallest value that needs this length; anything lower is an overlong spelling. The bytes
  // C0 80 decode to 0, below 0x80, and are refused.
  char32_t min = 0;
  if (b0 < 0x80) {
    cp = b0;
    return 1;
  } else if ((b0 & 0xE0) == 0xC0) {
    length = 2, cp = b0 & 0x1F, min = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    length = 3, cp = b0 & 0x0F, min = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    length = 4, cp = b0 & 0x07, min = 0x10000;
  } else {
    return 0;
  }
  if (at + length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    const auto b = static_cast<unsigned char>(text[at + i]);
    if ((b & 0xC0) != 0x80) return 0;
    // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
    cp = cp << 6 | (b & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return length;
}

// The characters an XML 1.0 document can hold.
bool XmlChar(char32_t cp) {
  // There is no upper limit here because DecodeUtf8 has already refused values over 0x10FFFF.
  return cp == 0x9 || cp == 0xA || cp == 0xD || (cp >= 0x20 && cp <= 0xD7FF) || (cp >= 0xE000 && cp <= 0xFFFD) ||
         cp >= 0x10000;
}

// Checks the whole text and throws at the first bad sequence or character; where only labels the
// message. NUL is among the characters refused.
void RequireXmlText(std::string_view text, std::string_view where) {
  for (std::size_t at = 0; at < text.size();) {
    char32_t cp = 0;
    const std::size_t length = DecodeUtf8(text, at, cp);
    if (length == 0)
      throw SerializationError(std::string(where) + ": text is not UTF-8 (byte " + std::to_string(at) + ")");
    if (!XmlChar(cp))
      throw SerializationError(std::string(where) + ": character U+" + std::to_string(static_cast<unsigned>(cp)) +
                               " (decimal) cannot be held in XML");
    at += length;
  }
}

// Quotes are left alone because the result goes into element text, not into attributes. Escaping
// '>' also keeps "]]>" out of the text.
std::string Escape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    switch (ch) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '\r': out += "&#13;"; break;
      default: out += ch;
    }
  }
  return out;
}

// The cast matters: isalpha and isdigit are undefined for negative values other than EOF. A colon
// is not accepted, so prefixed names are refused.
bool NameStart(char ch) { return std::isalpha(static_cast<unsigned char>(ch)) != 0 || ch == '_'; }
bool NameChar(char ch) {
  return NameStart(ch) || std::isdigit(static_cast<unsigned char>(ch)) != 0 || ch == '-' || ch == '.';
}

// The parser library hands over its output in pieces, so write appends and the result is complete
// once save has returned.
class StringWriter : public pugi::xml_writer {
 public:
  void write(const void* data, size_t size) override { out.append(static_cast<const char*>(data), size); }
  std::string out;
};

class BytesWriter : public pugi::xml_writer {
 public:
  void write(const void* data, size_t size) override {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out.insert(out.end(), bytes, bytes + size);
  }
  Bytes out;
};

// Turns a parse result into the one root element or a SerializationError. The result is tested
// first, since a failed parse can leave a partial tree behind.
pugi::xml_node CheckDocument(const pugi::xml_document& doc, const pugi::xml_parse_result& result,
                             std::string_view rootName) {
  if (!result)
    throw SerializationError(std::string("XML does not parse: ") + result.description() + " at offset " +
                             std::to_string(result.offset));
  // A document is one root element and nothing else but markup the parser
  // drops (declaration, comments, processing instructions, doctype).
  pugi::xml_node root;
  for (pugi::xml_node node = doc.first_child(); node; node = node.next_sibling()) {
    if (node.type() != pugi::node_element) throw SerializationError("XML has text outside its root element");
    if (root) throw SerializationError("XML has more than one root element");
    root = node;
  }
  // Fragment parsing also accepts input without any element, so a missing root has to be caught
  // here.
  if (!root) throw SerializationError("XML has no root element");
  if (rootName != root.name())
    throw SerializationError("XML describes <" + std::string(root.name()) + ">, expected <" + std::string(rootName) +
                             ">");
  return root;
}

void CheckSize(std::size_t size) {
  if (size > XMLSerializationExtensions::k_MaxXmlBytes)
    throw SerializationError("XML input of " + std::to_string(size) + " bytes is over the bound of " +
                             std::to_string(XMLSerializationExtensions::k_MaxXmlBytes));
}

}  // namespace

// ---------------------------------------------------------------- text

std::string XmlElementText(pugi::xml_node element) {
  std::string text;
  for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
    // Text can come in several nodes, so the pieces are joined: a<![CDATA[b]]>c reads as "abc". An
    // element without children gives an empty string.
    if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) text += child.value();
    else if (child.type() == pugi::node_element)
      throw SerializationError(std::string("<") + element.name() + "> holds an element where text belongs");
  }
  // Character references can spell characters XML does not allow (&#1;), and
  // byte input can hold bad UTF-8: refuse both, as writing does.
  RequireXmlText(text, std::string("<") + element.name() + ">");
  return text;
}

void XmlSetText(pugi::xml_node element, std::string_view text) {
  RequireXmlText(text, std::string("<") + element.name() + ">");
  if (text.empty()) return;  // written as <name />
  // The tree holds the escaped form, which is right only when saved with k_FormatOptions; a save
  // that escapes by itself would turn "&amp;" into "&amp;amp;". The check above has refused NUL,
  // so c_str() does not cut the text short.
  element.append_child(pugi::node_pcdata).set_value(Escape(text).c_str());
}

pugi::xml_node XmlAppendElement(pugi::xml_node parent, std::string_view name) {
  if (name.empty() || !NameStart(name.front()) || !std::all_of(name.begin(), name.end(), NameChar))
    throw SerializationError("\"" + std::string(name) + "\" cannot name an XML element");
  // The name is copied into a string because the library needs a terminated one and a view need
  // not be.
  return parent.append_child(std::string(name).c_str());
}

std::string XmlFallbackTypeName(const std::type_info& type) {
  std::string name = Engine::Registry::Get().NameOf(std::type_index(type));
  // The type arguments go first, so that a dot inside them is not taken for the last one:
  // "Game.Box<Game.Item>" becomes "Game.Box", then "Box".
  name = name.substr(0, name.find('<'));
  if (const std::size_t dot = name.rfind('.'); dot != std::string::npos) name = name.substr(dot + 1);
  for (char& ch : name)
    if (!NameChar(ch)) ch = '_';
  // Replacing characters is not enough for the first position, where a digit, dash or dot is not
  // allowed: "3D" becomes "_3D", and an empty name becomes "_".
  if (name.empty() || !NameStart(name.front())) name.insert(name.begin(), '_');
  return name;
}

std::string XmlListName(std::string_view itemName) {
  std::string name = "ArrayOf" + std::string(itemName);
  // Index 7 is the first letter after "ArrayOf", so "int" gives "ArrayOfInt". An empty item name
  // leaves the prefix alone.
  if (name.size() > 7) name[7] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[7])));
  return name;
}

// Strips the four blanks XML knows. The result is a view into the argument, and is empty when the
// text is all blanks.
std::string_view XmlTrim(std::string_view text) {
  auto blank = [](char ch) { return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// Throws on every call, which is why the parsers below have no return after it. The text is quoted
// up to 64 bytes.
void XmlBadText(std::string_view text, std::string_view element, std::string_view expected) {
  std::string shown(text.substr(0, 64));
  throw SerializationError("<" + std::string(element) + ">: \"" + shown + (text.size() > 64 ? "..." : "") +
                           "\" is not " + std::string(expected));
}

std::string XmlFormatFloat(double value, bool single) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
  char buffer[64];
  // to_chars without a precision writes the shortest text that reads back to the same value.
  // Narrowing first matters for single: the float nearest 0.1 gives "0.1", not the longer digits
  // of its double value.
  const auto result = single ? std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(value))
                             : std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

double XmlParseFloat(std::string_view text, bool single, std::string_view element) {
  const std::string_view t = XmlTrim(text);
  if (t == "NaN") return std::numeric_limits<double>::quiet_NaN();
  if (t == "INF") return std::numeric_limits<double>::infinity();
  if (t == "-INF") return -std::numeric_limits<double>::infinity();
  const char* first = t.data();
  const char* last = t.data() + t.size();
  // from_chars does not take a leading plus, so it is stepped over.
  if (first != last && *first == '+') ++first;
  if (first == last || (*first != '-' && *first != '.' && !std::isdigit(static_cast<unsigned char>(*first))))
    XmlBadText(text, element, "a number");
  std::from_chars_result result{};
  double value = 0;
  // A float is parsed as one, so that its own range applies: "1e39" fits a double but is out of
  // range here.
  if (single) {
    float f = 0;
    result = std::from_chars(first, last, f);
    value = f;
  } else {
    result = std::from_chars(first, last, value);
  }
  // Stopping before the end means trailing characters, so "1.5x" is refused rather than read as
  // 1.5.
  if (result.ec != std::errc() || result.ptr != last) XmlBadText(text, element, "a number in range");
  return value;
}

bool XmlParseBool(std::string_view text, std::string_view element) {
  // Blanks around the value are allowed, but the words are matched exactly: "True" is refused.
  const std::string_view t = XmlTrim(text);
  if (t == "true" || t == "1") return true;
  if (t == "false" || t == "0") return false;
  XmlBadText(text, element, "true or false");
}

// ---------------------------------------------------------------- documents

pugi::xml_node XmlStart(pugi::xml_document& doc, std::string_view rootName, const char* declaredEncoding) {
  // The declaration has to come before the root element. Its encoding is a label only; the save
  // function picks the real encoding, so the caller has to pair the two.
  pugi::xml_node declaration = doc.append_child(pugi::node_declaration);
  declaration.append_attribute("version") = "1.0";
  declaration.append_attribute("encoding") = declaredEncoding;
  return XmlAppendElement(doc, rootName);
}

std::string XmlSaveText(const pugi::xml_document& doc) {
  StringWriter writer;
  doc.save(writer, "  ", k_FormatOptions, pugi::encoding_utf8);
  // The explicit move is needed because out is a member, which a return statement would otherwise
  // copy.
  return std::move(writer.out);
}

Bytes XmlSaveUtf16(const pugi::xml_document& doc) {
  BytesWriter writer;
  // The byte order mark lets XmlParseBytes recognise the encoding when the bytes come back.
  doc.save(writer, "  ", k_FormatOptions | pugi::format_write_bom, pugi::encoding_utf16_le);
  return std::move(writer.out);
}

Bytes XmlSaveUtf8(const pugi::xml_document& doc) {
  BytesWriter writer;
  doc.save(writer, "  ", k_FormatOptions, pugi::encoding_utf8);
  return std::move(writer.out);
}

pugi::xml_node XmlParseText(pugi::xml_document& doc, std::string_view text, std::string_view rootName) {
  CheckSize(text.size());
  RequireXmlText(text, "XML text");
  // The encoding is given outright, so a declaration that says utf-16 does not mislead the parser
  // about text that is UTF-8.
  return CheckDocument(doc, doc.load_buffer(text.data(), text.size(), k_ParseOptions, pugi::encoding_utf8), rootName);
}

pugi::xml_node XmlParseBytes(pugi::xml_document& doc, ByteView bytes, std::string_view rootName) {
  CheckSize(bytes.size());
  // The bytes may be UTF-16, so they cannot be checked as UTF-8 before parsing; XmlElementText
  // checks the decoded text later.
  return CheckDocument(doc, doc.load_buffer(bytes.data(), bytes.size(), k_ParseOptions, pugi::encoding_auto),
                       rootName);
}

// ---------------------------------------------------------------- data folder

std::filesystem::path XmlDataRoot() {
  const std::filesystem::path& root = Engine::Application::persistentDataPath();
  // With an empty root the joined path would be relative and land in whatever the working folder
  // is.
  if (root.empty()) throw std::runtime_error("no persistent data folder is set");
  return root;
}

// The order of steps matters. JoinInside refuses bad names before a folder is made for them, and
// RequireInside runs last, on the path that is returned. Loading makes no folder; a missing one is
// left for ReadBounded to report as an absent file.
std::filesystem::path XmlDataPath(std::string_view folderName, std::string_view fileName, bool forSave) {
  const std::filesystem::path root = XmlDataRoot();
  const std::filesystem::path path = SerializationFiles::JoinInside(root, folderName, fileName);
  if (forSave) std::filesystem::create_directories(path.parent_path());
  SerializationFiles::RequireInside(root, path);
  return path;
}

}  // namespace BrevikSDKSlim::detail
