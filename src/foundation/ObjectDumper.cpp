/*
 * Turns a DumpValue tree into indented text. WriteObject picks the layout by kind and calls itself
 * for sequence items, while WriteMembers prints an object's members on one line and then goes back
 * through WriteObject for nested objects. The writer carries the text, the current column and the
 * nesting level through these calls.
 */
#include "src/foundation/ObjectDumper.h"

#include <charconv>

namespace BrevikSDKSlim {

namespace detail {

namespace {
template <class N>
std::string ToChars(N value) {
  char buffer[64];
  // Without a precision argument this writes the shortest text that reads back as the same value,
  // whatever the locale. The separate float overload matters: 0.1f prints as 0.1, not as the
  // longer digits of its double value.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}
}  // namespace

std::string FormatNumber(double value) { return ToChars(value); }
std::string FormatNumber(float value) { return ToChars(value); }
std::string FormatNumber(long long value) { return ToChars(value); }
std::string FormatNumber(unsigned long long value) { return ToChars(value); }

}  // namespace detail

namespace {

class Writer {
 public:
  static constexpr int k_Depth = 1;  // levels of nested objects dumped below the first

  void WriteObject(const std::string& prefix, const DumpValue& element) {
    switch (element.kind()) {
      case DumpValue::eKind::Null:
      case DumpValue::eKind::Simple:
        WriteIndent();
        Write(prefix);
        WriteValue(element);
        WriteLine();
        break;
      case DumpValue::eKind::Sequence:
        // Items keep the sequence's own prefix and level, and an empty sequence writes nothing.
        for (const DumpValue& item : element.items()) {
          if (item.kind() == DumpValue::eKind::Sequence) {
            WriteIndent();
            Write(prefix);
            Write("...");
            WriteLine();
          } else {
            WriteObject(prefix, item);
          }
        }
        break;
      case DumpValue::eKind::Object:
        WriteMembers(prefix, *element.object());
        break;
    }
  }

  std::string Take() { return std::move(m_Text); }

 private:
  void WriteMembers(const std::string& prefix, const IDumpable& object) {
    std::vector<DumpMember> members;
    object.DumpMembers(members);
    WriteIndent();
    Write(prefix);
    bool written = false;
    for (const DumpMember& m : members) {
      // The tab goes before each member but the first, so no line ends in padding.
      if (written) WriteTab();
      written = true;
      Write(m.name);
      Write("=");
      switch (m.value.kind()) {
        case DumpValue::eKind::Null:
        case DumpValue::eKind::Simple:
          WriteValue(m.value);
          break;
        case DumpValue::eKind::Sequence:
          Write("...");
          break;
        case DumpValue::eKind::Object:
          Write("{ }");
          break;
      }
    }
    if (written) WriteLine();
    // Nested objects are expanded at level 0 but not at level 1, which also ends the recursion
    // when objects refer to each other in a cycle.
    if (m_Level < k_Depth) {
      for (const DumpMember& m : members) {
        if (m.value.kind() != DumpValue::eKind::Object) continue;
        ++m_Level;
        WriteObject(m.name + ": ", m.value);
        --m_Level;
      }
    }
  }

  void WriteValue(const DumpValue& v) { Write(v.kind() == DumpValue::eKind::Null ? "null" : v.text()); }
  void WriteIndent() {
    for (int i = 0; i < m_Level; ++i) Write("  ");
  }
  // Two blanks, then blanks up to the next multiple of eight characters.
  void WriteTab() {
    // Text ending at column 5 goes to 7 and is padded to 8; text ending at 7 goes to 9 and is
    // padded to 16.
    Write("  ");
    while (m_Column % 8 != 0) Write(" ");
  }
  void Write(std::string_view s) {
    m_Text += s;
    // Counts bytes, not visible characters, so multi-byte text shifts the alignment.
    m_Column += s.size();
  }
  void WriteLine() {
    m_Text += "\r\n";
    m_Column = 0;
  }

  std::string m_Text;
  std::size_t m_Column = 0;
  int m_Level = 0;
};

}  // namespace

std::string ObjectDumper::GetObjectValue(const DumpValue& o) {
  Writer writer;
  writer.WriteObject("", o);
  return writer.Take();
}

}  // namespace BrevikSDKSlim
