// Binary form to text.
#include <cmath>

#include "Filer.h"
#include "FloatText.h"
#include "FormText.h"

namespace {

constexpr size_t kStringChunk = 64;  // characters of a string per line
constexpr size_t kBinaryChunk = 32;  // bytes of binary data per line

// A name, or a dotted path of names (Font.Height) when `dotted`. Besides ASCII letters,
// digits and _, names may hold any character beyond ASCII, in valid UTF-8.
bool IsIdent(std::string_view s, bool dotted) {
  auto isStart = [](unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c >= 0x80; };
  bool atStart = true;
  for (char ch : s) {
    unsigned char c = static_cast<unsigned char>(ch);
    if (atStart ? !isStart(c) : !(isStart(c) || (c >= '0' && c <= '9') || (dotted && c == '.'))) return false;
    atStart = c == '.';
  }
  return !atStart && Utf16ToUtf8(Utf8ToUtf16(s)) == s;
}

bool IsAscii(std::string_view s) {
  for (char c : s)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

std::string Indent(int level) { return std::string(2 * static_cast<size_t>(level), ' '); }

// value = 0.digits x 10^exponent, written with the point in place and at least `decimals`
// digits after it (none and no point for a whole number when `decimals` is 0).
std::string PositionalText(const DecimalDigits& d, size_t decimals) {
  std::string whole, fraction;
  if (d.exponent <= 0) {
    whole = "0";
    fraction = std::string(static_cast<size_t>(-d.exponent), '0') + d.digits;
  } else {
    size_t point = static_cast<size_t>(d.exponent);
    whole = d.digits.substr(0, point);
    whole.append(point - whole.size(), '0');
    if (point < d.digits.size()) fraction = d.digits.substr(point);
  }
  if (fraction.size() < decimals) fraction.append(decimals - fraction.size(), '0');
  return (d.negative ? "-" : "") + whole + (fraction.empty() ? "" : "." + fraction);
}

// d.dddE-x: for values whose digits the positional layouts cannot hold.
std::string ScientificText(const DecimalDigits& d) {
  std::string mantissa = d.digits.substr(0, 1);
  if (d.digits.size() > 1) mantissa += "." + d.digits.substr(1);
  return (d.negative ? "-" : "") + mantissa + "E" + std::to_string(d.exponent - 1);
}

// Extended and Double values: in fixed layout with 18 digits after the point, as forms are
// kept (45000.000000000000000000, 3008.299999999992000000). The digits are the shortest
// that read back as the same bits: for every value read from such text (at most 16
// significant digits) they are the digits of the text. Values whose digits need more than
// 16 places before the point or 18 after it are written in scientific form.
std::string FixedFloatText(const DecimalDigits& d) {
  int decimals = static_cast<int>(d.digits.size()) - d.exponent;
  if (d.exponent > 16 || decimals > 18) return ScientificText(d);
  return PositionalText(d, 18);
}

// Single and Date values: the shortest digits with no padding (38163d, 0.1s); scientific
// beyond 15 places before the point or below 0.0001.
std::string PlainFloatText(const DecimalDigits& d) {
  if (d.exponent > 15 || d.exponent < -3) return ScientificText(d);
  return PositionalText(d, 0);
}

// Currency is a count of 1/10000 units; written exactly, with no point for whole units.
std::string CurrencyText(int64_t value) {
  uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  std::string fraction = std::to_string(magnitude % 10000);
  fraction.insert(0, 4 - fraction.size(), '0');
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  return (value < 0 ? "-" : "") + std::to_string(magnitude / 10000) + (fraction.empty() ? "" : "." + fraction) + "c";
}

// Printable ASCII in quotes, every other character, and the apostrophe, as #code.
std::string QuoteChars(std::u16string_view s) {
  std::string out;
  bool quoted = false;
  for (char16_t c : s) {
    bool printable = c >= 32 && c < 127 && c != '\'';
    if (printable != quoted) {
      out += '\'';
      quoted = printable;
    }
    if (printable) out += static_cast<char>(c);
    else out += '#' + std::to_string(c);
  }
  if (quoted) out += '\'';
  return out;
}

class TextEmitter {
 public:
  TextEmitter(TMemoryStream& stream, int codePage) : stream_(stream), reader_(stream, codePage) {}

  std::string Convert(TFormTextStyle style) {
    reader_.ReadSignature();
    WriteObject(0);
    if (reader_.Position() != stream_.GetSize()) reader_.Error("Unexpected data after the end of the form");
    // Every line end is one of the emitter's own: strings and data hold none.
    if (style.crlf) {
      std::string lines;
      lines.reserve(out_.size() + out_.size() / 16);
      for (char c : out_) {
        if (c == '\n') lines += '\r';
        lines += c;
      }
      out_ = std::move(lines);
    }
    // Names beyond ASCII make the text UTF-8, marked as such.
    return style.byteOrderMark || utf8Names_ ? "\xEF\xBB\xBF" + out_ : std::move(out_);
  }

 private:
  void WriteObject(int level);
  void WriteProperty(int level);
  void WriteValue(int level);
  void WriteString(const UnicodeString& value, int level);
  void WriteBinary(const std::vector<uint8_t>& data, int level);
  std::string Name(std::string name, bool dotted, const char* what);
  // Infinities and NaNs have no text.
  template <class F>
  DecimalDigits Digits(F value) {
    if (!std::isfinite(value)) reader_.Error("Float value is not finite");
    return ShortestDigits(value);
  }
  void Enter(int level) {
    if (level > kMaxFormNesting) reader_.Error("Values nested too deeply");
  }

  TMemoryStream& stream_;
  TReader reader_;
  std::string out_;
  bool utf8Names_ = false;
};

std::string TextEmitter::Name(std::string name, bool dotted, const char* what) {
  if (!IsIdent(name, dotted)) reader_.Error(std::string("Invalid ") + what + " '" + name + "'");
  utf8Names_ = utf8Names_ || !IsAscii(name);
  return name;
}

void TextEmitter::WriteObject(int level) {
  Enter(level);
  TFilerFlags flags;
  int childPos = 0;
  reader_.ReadPrefix(flags, childPos);
  std::string className = Name(reader_.ReadStr(), false, "class name");
  std::string name = reader_.ReadStr();
  out_ += Indent(level);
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
    case vaInt64: out_ += std::to_string(reader_.ReadInt64()); return;
    case vaExtended: out_ += FixedFloatText(Digits(reader_.ReadFloat())); return;
    case vaDouble: out_ += FixedFloatText(Digits(reader_.ReadDouble())) + "f"; return;
    case vaSingle: out_ += PlainFloatText(Digits(reader_.ReadSingle())) + "s"; return;
    case vaCurrency: out_ += CurrencyText(reader_.ReadCurrency()); return;
    case vaDate: out_ += PlainFloatText(Digits(reader_.ReadDate())) + "d"; return;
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

// A string longer than kStringChunk characters starts on the next line, one level deeper
// than its property or list item, in pieces of kStringChunk characters joined with +.
void TextEmitter::WriteString(const UnicodeString& value, int level) {
  std::u16string_view s = value.View();
  if (s.size() <= kStringChunk) {
    out_ += s.empty() ? "''" : QuoteChars(s);
    return;
  }
  for (size_t at = 0; at < s.size(); at += kStringChunk) {
    out_ += (at > 0 ? " +\n" : "\n") + Indent(level + 1);
    out_ += QuoteChars(s.substr(at, kStringChunk));
  }
}

// Data shorter than a line stays on the brace's line; longer data starts on the next line,
// one level deeper, kBinaryChunk bytes per line.
void TextEmitter::WriteBinary(const std::vector<uint8_t>& data, int level) {
  static const char hex[] = "0123456789ABCDEF";
  out_ += '{';
  for (size_t at = 0; at < data.size(); ++at) {
    if (at % kBinaryChunk == 0 && data.size() >= kBinaryChunk) out_ += '\n' + Indent(level + 1);
    out_ += hex[data[at] >> 4];
    out_ += hex[data[at] & 15];
  }
  out_ += '}';
}

}  // namespace

std::string ObjectBinaryToText(const std::vector<uint8_t>& binary, TFormTextStyle style, int codePage) {
  TMemoryStream stream(binary);
  return TextEmitter(stream, codePage).Convert(style);
}
