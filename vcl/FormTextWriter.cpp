// Binary form to text.
#include <charconv>
#include <cmath>

#include "Filer.h"
#include "FormText.h"

namespace {

// The limit covers objects and values together, since both pass the same level number to Enter.
// Level 200 is still accepted and 201 raises, which bounds the recursion of WriteObject and
// WriteValue on a malformed stream.
constexpr int kMaxDepth = 200;
constexpr size_t kStringChunk = 64;  // characters of a string per line
constexpr size_t kBinaryChunk = 32;  // bytes of binary data per line

bool IsIdentStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsIdentChar(char c) { return IsIdentStart(c) || (c >= '0' && c <= '9'); }

// A name or a dotted path of names (Font.Height) when `dotted`.
bool IsIdent(std::string_view s, bool dotted) {
  // True at the beginning and again after each dot, where a digit or another dot is refused. An
  // empty string or a trailing dot leaves it true, so "" and "Font." both fail at the return.
  bool atStart = true;
  for (char c : s) {
    if (atStart ? !IsIdentStart(c) : !(IsIdentChar(c) || (dotted && c == '.'))) return false;
    atStart = c == '.';
  }
  return !atStart;
}

std::string Indent(int level) { return std::string(2 * static_cast<size_t>(level), ' '); }

// Shortest text that reads back as the same value, always with a point or an exponent so
// that it reads back as a float.
template <class F>
std::string FormatFloat(F value) {
  char buf[64];
  // Without a format argument to_chars gives the shortest digits that read back exactly for the
  // type F, so the caller's choice of type decides how many digits appear.
  auto end = std::to_chars(buf, buf + sizeof buf, value).ptr;
  std::string s(buf, end);
  // 3 comes out as "3" and becomes "3.0", while "1e+20" already has its exponent. Callers must
  // rule out infinities and NaN first, because these would get ".0" appended as well.
  if (s.find_first_of(".e") == std::string::npos) s += ".0";
  return s;
}

// Currency is a count of 1/10000 units; written exactly.
std::string FormatCurrency(int64_t value) {
  // Negating in unsigned arithmetic gives the right magnitude even for the smallest int64_t, whose
  // negation would overflow as a signed value.
  uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  std::string fraction = std::to_string(magnitude % 10000);
  // The leading zeros carry the place value: 50 units give "50", padded to "0050" and trimmed to
  // "005", so the result is 0.005c. One digit stays in any case, so 10000 gives 1.0c.
  fraction.insert(0, 4 - fraction.size(), '0');
  while (fraction.size() > 1 && fraction.back() == '0') fraction.pop_back();
  // The sign comes from the value and not from the quotient, which is 0 for small amounts: -5 must
  // give -0.0005c.
  return (value < 0 ? "-" : "") + std::to_string(magnitude / 10000) + "." + fraction + "c";
}

// Printable ASCII in quotes (a quote doubled), every other character as #code.
std::string QuoteChars(std::u16string_view s) {
  std::string out;
  bool quoted = false;
  for (char16_t c : s) {
    // Works on UTF-16 units, so a character outside the basic plane becomes two codes: U+1F600 is
    // written #55357#56832.
    bool printable = c >= 32 && c < 127;
    if (printable != quoted) {
      // A quote is written wherever the text passes between printable and coded characters, so A,
      // line feed, B gives 'A'#10'B'.
      if (printable || quoted) out += '\'';
      quoted = printable;
    }
    if (printable) {
      out += static_cast<char>(c);
      if (c == '\'') out += '\'';
    } else {
      out += '#' + std::to_string(c);
    }
  }
  if (quoted) out += '\'';
  return out;
}

// Good for one conversion, as Convert moves the text out. The reader advances through the stream,
// while stream_ itself is only asked for its size. An error leaves by exception, and the partial
// text goes with the emitter.
class TextEmitter {
 public:
  explicit TextEmitter(TMemoryStream& stream) : stream_(stream), reader_(stream) {}

  std::string Convert() {
    reader_.ReadSignature();
    WriteObject(0);
    // Bytes after the root object would have no place in the text and would be lost on the way
    // back, so they are an error.
    if (reader_.Position() != stream_.GetSize()) reader_.Error("Unexpected data after the end of the form");
    return std::move(out_);
  }

 private:
  void WriteObject(int level);
  void WriteProperty(int level);
  void WriteValue(int level);
  void WriteString(const UnicodeString& value, int level);
  void WriteBinary(const std::vector<uint8_t>& data, int level);
  std::string Name(std::string name, bool dotted, const char* what);
  void Enter(int level) {
    if (level > kMaxDepth) reader_.Error("Values nested too deeply");
  }

  TMemoryStream& stream_;
  TReader reader_;
  std::string out_;
};

// Names go into the text unquoted, so one that is not an identifier could not be read back as a
// name. It is refused here instead.
std::string TextEmitter::Name(std::string name, bool dotted, const char* what) {
  if (!IsIdent(name, dotted)) reader_.Error(std::string("Invalid ") + what + " '" + name + "'");
  return name;
}

// The stream holds prefix, class name, object name, properties and child objects, with each of the
// two lists closed by its own end marker. The class is read first but written after the name,
// hence the local copy.
void TextEmitter::WriteObject(int level) {
  Enter(level);
  TFilerFlags flags;
  int childPos = 0;
  reader_.ReadPrefix(flags, childPos);
  std::string className = Name(reader_.ReadStr(), false, "class name");
  std::string name = reader_.ReadStr();
  out_ += Indent(level);
  // When both flags are set, inline wins over inherited.
  out_ += flags.Contains(ffInline) ? "inline " : flags.Contains(ffInherited) ? "inherited " : "object ";
  if (!name.empty()) out_ += Name(name, false, "object name") + ": ";
  out_ += className;
  if (flags.Contains(ffChildPos)) out_ += " [" + std::to_string(childPos) + "]";
  out_ += '\n';
  while (!reader_.EndOfList()) WriteProperty(level + 1);
  reader_.ReadListEnd();
  while (!reader_.EndOfList()) WriteObject(level + 1);
  reader_.ReadListEnd();
  out_ += Indent(level) + "end\n";
}

void TextEmitter::WriteProperty(int level) {
  out_ += Indent(level) + Name(reader_.ReadStr(), true, "property name") + " = ";
  WriteValue(level);
  out_ += '\n';
}

void TextEmitter::WriteValue(int level) {
  Enter(level);
  // NextValue only looks at the type, so the read call in each case still finds it in the stream.
  // Error must not return: the vaNull case has no return of its own and would run on into the
  // list.
  switch (reader_.NextValue()) {
    case vaNull: reader_.Error("Value expected");
    case vaList:
      reader_.ReadListBegin();
      out_ += '(';
      while (!reader_.EndOfList()) {
        out_ += '\n' + Indent(level + 1);
        WriteValue(level + 1);
      }
      reader_.ReadListEnd();
      out_ += ')';
      return;
    case vaInt8:
    case vaInt16:
    case vaInt32:
    // All four widths share one decimal notation, so the text does not record which of them was
    // stored.
    case vaInt64: out_ += std::to_string(reader_.ReadInt64()); return;
    case vaExtended:
    case vaDouble: {
      // A Double is widened before formatting. Where long double is the wider type, a stored 0.1
      // therefore shows more digits than 0.1.
      long double v = reader_.ReadFloat();
      if (!std::isfinite(v)) reader_.Error("Float value is not finite");
      out_ += FormatFloat(v);
      return;
    }
    case vaSingle: {
      // Kept as a float so that the shortest digits are those of a Single: 0.1f gives 0.1s and not
      // the longer digits of its widened value.
      float v = reader_.ReadSingle();
      if (!std::isfinite(v)) reader_.Error("Float value is not finite");
      out_ += FormatFloat(v) + "s";
      return;
    }
    case vaCurrency: out_ += FormatCurrency(reader_.ReadCurrency()); return;
    case vaDate: {
      double v = reader_.ReadDate();
      if (!std::isfinite(v)) reader_.Error("Date value is not finite");
      out_ += FormatFloat(v) + "d";
      return;
    }
    case vaString:
    case vaLString:
    case vaWString:
    case vaUTF8String: WriteString(reader_.ReadString(), level); return;
    case vaIdent:
    case vaFalse:
    case vaTrue:
    case vaNil: out_ += Name(reader_.ReadIdent(), true, "identifier"); return;
    case vaSet: {
      out_ += '[';
      const char* separator = "";
      for (std::string& element : reader_.ReadSet()) {
        out_ += separator + Name(std::move(element), false, "set element");
        separator = ", ";
      }
      out_ += ']';
      return;
    }
    case vaBinary: WriteBinary(reader_.ReadBinary(), level); return;
    case vaCollection:
      reader_.ReadValue();
      out_ += '<';
      while (!reader_.EndOfList()) {
        out_ += '\n' + Indent(level + 1) + "item";
        // An integer ahead of the item's property list is its optional index, written as item [3].
        // Anything else has to be the list itself.
        TValueType next = reader_.NextValue();
        if (next == vaInt8 || next == vaInt16 || next == vaInt32) out_ += " [" + std::to_string(reader_.ReadInteger()) + "]";
        out_ += '\n';
        reader_.ReadListBegin();
        while (!reader_.EndOfList()) WriteProperty(level + 2);
        reader_.ReadListEnd();
        out_ += Indent(level + 1) + "end";
      }
      reader_.ReadListEnd();
      out_ += '>';
      return;
  }
}

// Long strings continue on the following lines in pieces of kStringChunk characters,
// joined with +.
void TextEmitter::WriteString(const UnicodeString& value, int level) {
  std::u16string_view s = value.View();
  if (s.empty()) out_ += "''";
  // The count is taken before quoting, so a line can be longer than 64 characters: 130 characters
  // split into 64, 64 and 2. A surrogate pair cut by a boundary loses nothing, since each half has
  // its own # code.
  for (size_t at = 0; at < s.size(); at += kStringChunk) {
    if (at > 0) out_ += " +\n" + Indent(level + 1);
    out_ += QuoteChars(s.substr(at, kStringChunk));
  }
}

void TextEmitter::WriteBinary(const std::vector<uint8_t>& data, int level) {
  static const char hex[] = "0123456789ABCDEF";
  out_ += '{';
  for (size_t at = 0; at < data.size(); ++at) {
    // The break comes before each group of 32 bytes, so the closing brace follows the last byte
    // directly and empty data gives {}.
    if (at % kBinaryChunk == 0) out_ += '\n' + Indent(level + 1);
    out_ += hex[data[at] >> 4];
    out_ += hex[data[at] & 15];
  }
  out_ += '}';
}

}  // namespace

std::string ObjectBinaryToText(const std::vector<uint8_t>& binary) {
  // The emitter keeps a reference to this stream, which must outlive it.
  TMemoryStream stream(binary);
  return TextEmitter(stream).Convert();
}
