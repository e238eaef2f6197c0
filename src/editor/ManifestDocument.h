#pragma once
// An Android manifest as its original bytes plus a parsed view of them. The
// parsed view (a document model with XPath) is for finding things; every edit
// is spliced into the original text at the byte offsets of what it changes, so
// a saved manifest differs from the loaded one only where the edit is: the XML
// declaration, comments, prefixes, attribute order and quoting, entities,
// indentation and line ends (CRLF too) stay as they were. After each edit the
// text is parsed again, so an edit can never leave a manifest that is not
// well-formed.
#include <pugixml.hpp>

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace BrevikSDKSlim {

inline constexpr std::string_view k_AndroidNamespace = "http://schemas.android.com/apk/res/android";

class ManifestDocument {
 public:
  // One attribute of a start tag as it stands in the text.
  struct AttributeSpan {
    std::string qualifiedName;
    std::size_t begin = 0;       // first byte of the name
    std::size_t valueBegin = 0;  // first byte after the opening quote
    std::size_t valueEnd = 0;    // the closing quote
    char quote = '"';
  };
  // An element's start tag as it stands in the text.
  struct StartTag {
    std::size_t begin = 0;    // the '<'
    std::size_t nameEnd = 0;  // just past the element name
    std::size_t close = 0;    // the '>' or the "/>"
    bool selfClosing = false;
    std::vector<AttributeSpan> attributes;
  };

  // Reads and parses the file. Throws EditorStepError naming the file when it
  // is missing, unreadable, too large or not well-formed XML (with the byte
  // offset of the fault), or has no root element.
  static ManifestDocument Load(const std::filesystem::path& i_File);
  // The same from text already in memory; i_Source names it in messages.
  static ManifestDocument FromText(std::string i_Text, std::string i_Source);

  const std::string& Text() const { return m_Text; }
  const pugi::xml_document& Xml() const { return *m_Xml; }
  pugi::xml_node Root() const { return m_Xml->document_element(); }

  // The prefix bound to i_Namespace where i_Element stands (nearest
  // declaration first, a shadowed prefix skipped); none when no prefix is.
  std::optional<std::string> PrefixOf(pugi::xml_node i_Element, std::string_view i_Namespace) const;
  // The namespace of a prefixed attribute of i_Element ("" when unprefixed or
  // the prefix is not declared).
  std::string NamespaceOf(pugi::xml_node i_Element, pugi::xml_attribute i_Attribute) const;
  // The attribute of i_Element with this namespace and local name.
  pugi::xml_attribute FindAttribute(pugi::xml_node i_Element, std::string_view i_Namespace,
                                    std::string_view i_LocalName) const;

  // The element's start tag in the text, attributes in document order.
  StartTag ScanStartTag(pugi::xml_node i_Element) const;
  // Just past the element's end tag (or its "/>").
  std::size_t ElementEnd(pugi::xml_node i_Element) const;

  // Replaces the bytes [i_Begin, i_Begin + i_Length) and parses again.
  // Throws EditorStepError (leaving the text as it was) when the result would
  // not be well-formed.
  void Splice(std::size_t i_Begin, std::size_t i_Length, std::string_view i_Replacement);

  // Sets an existing attribute's value in its own quotes.
  void SetAttributeValue(pugi::xml_node i_Element, pugi::xml_attribute i_Attribute, std::string_view i_Value);
  // Adds an attribute after the element's others, laid out as they are: on a
  // line of its own when they stand one per line, else after a space.
  void AddAttribute(pugi::xml_node i_Element, std::string_view i_QualifiedName, std::string_view i_Value);
  // Removes the attribute with the whitespace before it; an attribute alone on
  // its line goes with its line.
  void RemoveAttribute(pugi::xml_node i_Element, pugi::xml_attribute i_Attribute);
  // Removes the element with everything in it; an element alone on its lines
  // goes with its lines.
  void RemoveElement(pugi::xml_node i_Element);
  // Appends markup as the element's last child, on a line of its own indented
  // like the element's other children.
  void AppendChildMarkup(pugi::xml_node i_Element, std::string_view i_Markup);

  // The element's qualified name split at ':' (no prefix: "").
  static std::string_view LocalName(std::string_view i_QualifiedName);
  static std::string_view PrefixPart(std::string_view i_QualifiedName);
  // Text made safe inside an attribute value quoted with i_Quote.
  static std::string EscapeAttribute(std::string_view i_Value, char i_Quote);
  // Whether the text is a name XML allows without a colon (an attribute's local
  // name or a prefix): it is spliced into markup, so nothing else may pass.
  static bool IsXmlName(std::string_view i_Name);

  ManifestDocument(ManifestDocument&&) noexcept = default;
  ManifestDocument& operator=(ManifestDocument&&) noexcept = default;

 private:
  ManifestDocument() = default;
  void Parse();
  std::size_t ElementNameOffset(pugi::xml_node i_Element) const;
  // The line break the text uses ("\r\n" when its first line ends so).
  std::string LineBreak() const;
  // The spaces and tabs that start the line holding byte i_Offset.
  std::string IndentOfLineAt(std::size_t i_Offset) const;

  std::string m_Text;
  std::string m_Source;
  std::unique_ptr<pugi::xml_document> m_Xml;
};

}  // namespace BrevikSDKSlim
