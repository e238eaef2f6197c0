#include "src/editor/ManifestDocument.h"

#include <algorithm>
#include <utility>

#include "src/editor/AtomicFile.h"
#include "src/editor/EditorErrors.h"

namespace BrevikSDKSlim {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool HasLineBreak(std::string_view i_Text) { return i_Text.find('\n') != std::string_view::npos; }

constexpr unsigned k_ParseOptions =
    pugi::parse_default | pugi::parse_declaration | pugi::parse_comments | pugi::parse_pi | pugi::parse_doctype;

}  // namespace

ManifestDocument ManifestDocument::Load(const std::filesystem::path& i_File) {
  return FromText(ReadWholeFile(i_File), i_File.string());
}

ManifestDocument ManifestDocument::FromText(std::string i_Text, std::string i_Source) {
  ManifestDocument doc;
  doc.m_Text = std::move(i_Text);
  doc.m_Source = std::move(i_Source);
  doc.Parse();
  return doc;
}

void ManifestDocument::Parse() {
  auto xml = std::make_unique<pugi::xml_document>();
  // UTF-8 only: the offsets the parser reports are then offsets into m_Text.
  const pugi::xml_parse_result result =
      xml->load_buffer(m_Text.data(), m_Text.size(), k_ParseOptions, pugi::encoding_utf8);
  if (!result)
    throw EditorStepError("\"" + m_Source + "\" is not well-formed XML: " + result.description() + " at byte " +
                          std::to_string(result.offset));
  if (!xml->document_element()) throw EditorStepError("\"" + m_Source + "\" has no root element");
  m_Xml = std::move(xml);
}

std::string_view ManifestDocument::LocalName(std::string_view i_QualifiedName) {
  const std::size_t colon = i_QualifiedName.find(':');
  return colon == std::string_view::npos ? i_QualifiedName : i_QualifiedName.substr(colon + 1);
}

std::string_view ManifestDocument::PrefixPart(std::string_view i_QualifiedName) {
  const std::size_t colon = i_QualifiedName.find(':');
  return colon == std::string_view::npos ? std::string_view() : i_QualifiedName.substr(0, colon);
}

bool ManifestDocument::IsXmlName(std::string_view i_Name) {
  if (i_Name.empty() || i_Name.size() > 256) return false;
  const auto letter = [](unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; };
  if (!letter(static_cast<unsigned char>(i_Name.front()))) return false;
  return std::all_of(i_Name.begin(), i_Name.end(), [&](char ch) {
    const auto c = static_cast<unsigned char>(ch);
    return letter(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
  });
}

std::string ManifestDocument::EscapeAttribute(std::string_view i_Value, char i_Quote) {
  std::string out;
  out.reserve(i_Value.size());
  for (char c : i_Value) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      // Raw line ends and tabs would be read back as spaces.
      case '\n':
        out += "&#10;";
        break;
      case '\r':
        out += "&#13;";
        break;
      case '\t':
        out += "&#9;";
        break;
      default:
        if (c == i_Quote)
          out += (c == '"') ? "&quot;" : "&apos;";
        else
          out += c;
    }
  }
  return out;
}

std::optional<std::string> ManifestDocument::PrefixOf(pugi::xml_node i_Element, std::string_view i_Namespace) const {
  std::vector<std::string> seen;
  for (pugi::xml_node node = i_Element; node && node.type() == pugi::node_element; node = node.parent()) {
    for (pugi::xml_attribute attribute : node.attributes()) {
      const std::string_view name = attribute.name();
      if (PrefixPart(name) != "xmlns") continue;
      std::string prefix(LocalName(name));
      if (std::find(seen.begin(), seen.end(), prefix) != seen.end()) continue;  // shadowed further in
      if (attribute.value() == i_Namespace) return prefix;
      seen.push_back(std::move(prefix));
    }
  }
  return std::nullopt;
}

std::string ManifestDocument::NamespaceOf(pugi::xml_node i_Element, pugi::xml_attribute i_Attribute) const {
  const std::string_view prefix = PrefixPart(i_Attribute.name());
  if (prefix.empty() || prefix == "xmlns") return "";
  const std::string declaration = "xmlns:" + std::string(prefix);
  for (pugi::xml_node node = i_Element; node && node.type() == pugi::node_element; node = node.parent())
    if (pugi::xml_attribute bound = node.attribute(declaration.c_str())) return bound.value();
  return "";
}

pugi::xml_attribute ManifestDocument::FindAttribute(pugi::xml_node i_Element, std::string_view i_Namespace,
                                                    std::string_view i_LocalName) const {
  for (pugi::xml_attribute attribute : i_Element.attributes()) {
    const std::string_view name = attribute.name();
    if (LocalName(name) != i_LocalName) continue;
    if (i_Namespace.empty() ? PrefixPart(name).empty() : NamespaceOf(i_Element, attribute) == i_Namespace)
      return attribute;
  }
  return {};
}

std::size_t ManifestDocument::ElementNameOffset(pugi::xml_node i_Element) const {
  const std::ptrdiff_t offset = i_Element.offset_debug();
  const std::string_view name = i_Element.name();
  if (offset <= 0 || static_cast<std::size_t>(offset) > m_Text.size() ||
      m_Text.compare(static_cast<std::size_t>(offset), name.size(), name) != 0 ||
      m_Text[static_cast<std::size_t>(offset) - 1] != '<')
    throw EditorStepError("cannot find the element <" + std::string(name) + "> in the text of \"" + m_Source + "\"");
  return static_cast<std::size_t>(offset);
}

ManifestDocument::StartTag ManifestDocument::ScanStartTag(pugi::xml_node i_Element) const {
  const std::size_t nameAt = ElementNameOffset(i_Element);
  StartTag tag;
  tag.begin = nameAt - 1;
  tag.nameEnd = nameAt + std::string_view(i_Element.name()).size();
  const auto fail = [&] {
    throw EditorStepError("cannot read the start tag of <" + std::string(i_Element.name()) + "> in \"" + m_Source +
                          "\"");
  };
  std::size_t i = tag.nameEnd;
  const std::size_t n = m_Text.size();
  for (;;) {
    while (i < n && IsSpace(m_Text[i])) ++i;
    if (i >= n) fail();
    if (m_Text[i] == '>') {
      tag.close = i;
      break;
    }
    if (m_Text[i] == '/') {
      if (i + 1 >= n || m_Text[i + 1] != '>') fail();
      tag.close = i;
      tag.selfClosing = true;
      break;
    }
    AttributeSpan attribute;
    attribute.begin = i;
    while (i < n && !IsSpace(m_Text[i]) && m_Text[i] != '=' && m_Text[i] != '>' && m_Text[i] != '/') ++i;
    attribute.qualifiedName = m_Text.substr(attribute.begin, i - attribute.begin);
    while (i < n && IsSpace(m_Text[i])) ++i;
    if (i >= n || m_Text[i] != '=') fail();
    ++i;
    while (i < n && IsSpace(m_Text[i])) ++i;
    if (i >= n || (m_Text[i] != '"' && m_Text[i] != '\'')) fail();
    attribute.quote = m_Text[i];
    attribute.valueBegin = ++i;
    const std::size_t closing = m_Text.find(attribute.quote, i);
    if (closing == std::string::npos) fail();
    attribute.valueEnd = closing;
    i = closing + 1;
    tag.attributes.push_back(std::move(attribute));
  }
  // The scan must agree with the parser, attribute for attribute.
  std::size_t index = 0;
  for (pugi::xml_attribute attribute : i_Element.attributes()) {
    if (index >= tag.attributes.size() || tag.attributes[index].qualifiedName != attribute.name()) fail();
    ++index;
  }
  if (index != tag.attributes.size()) fail();
  return tag;
}

std::size_t ManifestDocument::ElementEnd(pugi::xml_node i_Element) const {
  const StartTag tag = ScanStartTag(i_Element);
  if (tag.selfClosing) return tag.close + 2;
  // The parser has checked that the text is well-formed, so a plain walk over
  // the markup finds the matching end tag.
  const auto skipPast = [&](std::size_t i_From, std::string_view i_Marker) {
    const std::size_t at = m_Text.find(i_Marker, i_From);
    if (at == std::string::npos) throw EditorStepError("unterminated markup in \"" + m_Source + "\"");
    return at + i_Marker.size();
  };
  int depth = 1;
  std::size_t i = tag.close + 1;
  while (true) {
    i = m_Text.find('<', i);
    if (i == std::string::npos) throw EditorStepError("no end tag for <" + std::string(i_Element.name()) + ">");
    const std::string_view rest = std::string_view(m_Text).substr(i);
    if (rest.starts_with("<!--")) {
      i = skipPast(i + 4, "-->");
    } else if (rest.starts_with("<![CDATA[")) {
      i = skipPast(i + 9, "]]>");
    } else if (rest.starts_with("<?")) {
      i = skipPast(i + 2, "?>");
    } else if (rest.starts_with("</")) {
      i = skipPast(i + 2, ">");
      if (--depth == 0) return i;
    } else {
      // A start tag: '>' may stand inside quoted values.
      char quote = 0;
      std::size_t j = i + 1;
      for (; j < m_Text.size(); ++j) {
        const char c = m_Text[j];
        if (quote != 0) {
          if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
          quote = c;
        } else if (c == '>') {
          break;
        }
      }
      if (j >= m_Text.size()) throw EditorStepError("unterminated start tag in \"" + m_Source + "\"");
      if (m_Text[j - 1] != '/') ++depth;
      i = j + 1;
    }
  }
}

std::string ManifestDocument::LineBreak() const {
  const std::size_t lf = m_Text.find('\n');
  return (lf != std::string::npos && lf > 0 && m_Text[lf - 1] == '\r') ? "\r\n" : "\n";
}

std::string ManifestDocument::IndentOfLineAt(std::size_t i_Offset) const {
  const std::size_t lf = m_Text.rfind('\n', i_Offset == 0 ? 0 : i_Offset - 1);
  std::size_t i = (lf == std::string::npos || lf >= i_Offset) ? 0 : lf + 1;
  const std::size_t start = i;
  while (i < m_Text.size() && (m_Text[i] == ' ' || m_Text[i] == '\t')) ++i;
  return m_Text.substr(start, i - start);
}

void ManifestDocument::Splice(std::size_t i_Begin, std::size_t i_Length, std::string_view i_Replacement) {
  std::string edited = m_Text;
  edited.replace(i_Begin, i_Length, i_Replacement);
  std::swap(edited, m_Text);
  try {
    Parse();
  } catch (const EditorStepError&) {
    std::swap(edited, m_Text);
    Parse();
    throw EditorStepError("the edit of \"" + m_Source + "\" would not leave well-formed XML; nothing was changed");
  }
}

void ManifestDocument::SetAttributeValue(pugi::xml_node i_Element, pugi::xml_attribute i_Attribute,
                                         std::string_view i_Value) {
  const StartTag tag = ScanStartTag(i_Element);
  for (const AttributeSpan& span : tag.attributes) {
    if (span.qualifiedName != i_Attribute.name()) continue;
    Splice(span.valueBegin, span.valueEnd - span.valueBegin, EscapeAttribute(i_Value, span.quote));
    return;
  }
  throw EditorStepError("<" + std::string(i_Element.name()) + "> has no attribute " + i_Attribute.name());
}

void ManifestDocument::AddAttribute(pugi::xml_node i_Element, std::string_view i_QualifiedName,
                                    std::string_view i_Value) {
  const StartTag tag = ScanStartTag(i_Element);
  const char quote = tag.attributes.empty() ? '"' : tag.attributes.back().quote;
  const std::string attribute = std::string(i_QualifiedName) + "=" + quote + EscapeAttribute(i_Value, quote) + quote;
  // Token ends: the element name, then each attribute.
  std::vector<std::size_t> ends{tag.nameEnd};
  for (const AttributeSpan& span : tag.attributes) ends.push_back(span.valueEnd + 1);
  // One attribute per line: the new one goes after the last attribute that a
  // line break follows, with that same break and indentation, so the lines
  // around it stay as they are and the change is one added line.
  for (std::size_t i = tag.attributes.size(); i-- > 0;) {
    const std::size_t gapBegin = ends[i];
    const std::size_t gapEnd = tag.attributes[i].begin;
    const std::string gap = m_Text.substr(gapBegin, gapEnd - gapBegin);
    if (!HasLineBreak(gap)) continue;
    Splice(gapEnd, 0, attribute + gap);
    return;
  }
  Splice(ends.back(), 0, " " + attribute);
}

void ManifestDocument::RemoveAttribute(pugi::xml_node i_Element, pugi::xml_attribute i_Attribute) {
  const StartTag tag = ScanStartTag(i_Element);
  for (std::size_t i = 0; i < tag.attributes.size(); ++i) {
    const AttributeSpan& span = tag.attributes[i];
    if (span.qualifiedName != i_Attribute.name()) continue;
    const std::size_t previousEnd = i == 0 ? tag.nameEnd : tag.attributes[i - 1].valueEnd + 1;
    const std::size_t end = span.valueEnd + 1;
    const bool startsLine = HasLineBreak(std::string_view(m_Text).substr(previousEnd, span.begin - previousEnd));
    if (startsLine && i + 1 < tag.attributes.size()) {
      const std::size_t nextBegin = tag.attributes[i + 1].begin;
      // Another attribute follows on the same line: it keeps this line's start.
      if (!HasLineBreak(std::string_view(m_Text).substr(end, nextBegin - end))) {
        Splice(span.begin, nextBegin - span.begin, "");
        return;
      }
    }
    Splice(previousEnd, end - previousEnd, "");
    return;
  }
  throw EditorStepError("<" + std::string(i_Element.name()) + "> has no attribute " + i_Attribute.name());
}

void ManifestDocument::RemoveElement(pugi::xml_node i_Element) {
  std::size_t begin = ScanStartTag(i_Element).begin;
  std::size_t end = ElementEnd(i_Element);
  const auto blank = [&](std::size_t from, std::size_t to) {
    return std::all_of(m_Text.begin() + static_cast<std::ptrdiff_t>(from),
                       m_Text.begin() + static_cast<std::ptrdiff_t>(to),
                       [](char c) { return c == ' ' || c == '\t' || c == '\r'; });
  };
  const std::size_t lf = begin == 0 ? std::string::npos : m_Text.rfind('\n', begin - 1);
  const std::size_t lineStart = lf == std::string::npos ? 0 : lf + 1;
  const std::size_t nextLf = m_Text.find('\n', end);
  if (lf != std::string::npos && nextLf != std::string::npos && blank(lineStart, begin) && blank(end, nextLf)) {
    begin = lineStart;
    end = nextLf + 1;
  }
  Splice(begin, end - begin, "");
}

void ManifestDocument::AppendChildMarkup(pugi::xml_node i_Element, std::string_view i_Markup) {
  const StartTag tag = ScanStartTag(i_Element);
  const std::string elementIndent = IndentOfLineAt(tag.begin);
  const std::string unit = elementIndent.find('\t') != std::string::npos ? "\t" : "    ";
  std::string childIndent = elementIndent + unit;
  pugi::xml_node lastChild;
  for (pugi::xml_node child : i_Element.children())
    if (child.type() == pugi::node_element) lastChild = child;
  if (lastChild) {
    const std::size_t at = ElementNameOffset(lastChild) - 1;
    const std::string indent = IndentOfLineAt(at);
    const std::size_t lineStart = m_Text.rfind('\n', at);
    // Only when the child starts its line does its indentation tell.
    if (lineStart != std::string::npos && lineStart + 1 + indent.size() == at) childIndent = indent;
  }
  const std::string lineBreak = LineBreak();

  if (tag.selfClosing) {
    const std::string name = i_Element.name();
    Splice(tag.close, 2,
           ">" + lineBreak + childIndent + std::string(i_Markup) + lineBreak + elementIndent + "</" + name + ">");
    return;
  }
  const std::size_t end = ElementEnd(i_Element);
  const std::size_t endTag = m_Text.rfind("</", end);
  const std::size_t lf = m_Text.rfind('\n', endTag);
  const bool endTagStartsLine =
      lf != std::string::npos && lf > tag.close &&
      std::all_of(m_Text.begin() + static_cast<std::ptrdiff_t>(lf + 1),
                  m_Text.begin() + static_cast<std::ptrdiff_t>(endTag), [](char c) { return c == ' ' || c == '\t'; });
  if (endTagStartsLine) {
    const std::string here = (lf > 0 && m_Text[lf - 1] == '\r') ? "\r\n" : "\n";
    Splice(lf + 1, 0, childIndent + std::string(i_Markup) + here);
  } else {
    Splice(endTag, 0, std::string(i_Markup));
  }
}

}  // namespace BrevikSDKSlim
