// Text form to binary.
#include <algorithm>
#include <charconv>
#include <cmath>

#include "Filer.h"
#include "FloatText.h"
#include "FormText.h"

namespace {

// The three bytes that mark text as UTF-8. TextAsUtf8 strips them and FormTextStyleOf reports
// them.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The message is built twice on purpose: once with the position in front for display, and once as
// the bare `what` beside line, column and object path, so a handler can use the parts.
[[noreturn]] void TextError(int line, int column, const std::string& what, std::string objectPath = {}) {
  throw EReadError("Form text, line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + what, what,
                   line, column, std::move(objectPath), -1);
}

// The first line that `isText` refuses, to point at in an error.
template <class IsText>
int FirstBadLine(std::string_view text, IsText isText) {
  // Each line is tested alone, without its '\n'. If no single line is refused, the result is one
  // past the last line scanned: 3 for "a\nb".
  int line = 1;
  for (size_t start = 0; start < text.size(); ++line) {
    size_t end = std::min(text.find('\n', start), text.size());
    if (!isText(text.substr(start, end - start))) return line;
    start = end + 1;
  }
  return line;
}

// The text as UTF-8, without its byte order mark. Line ends stay where they were: no
// double-byte code page has a trail byte below 0x40.
std::string TextAsUtf8(std::string_view text, int codePage) {
  // A byte order mark settles the encoding: the code page is not tried after it, and bad UTF-8 is
  // an error.
  if (text.substr(0, 3) == kByteOrderMark) {
    text.remove_prefix(3);
    if (!IsValidUtf8(text)) TextError(FirstBadLine(text, IsValidUtf8), 1, "Text after the UTF-8 byte order mark is not UTF-8");
    return std::string(text);
  }
  // Unmarked text that happens to be valid UTF-8, which includes plain ASCII, is taken as such.
  // The code page is only the fallback.
  if (IsValidUtf8(text)) return std::string(text);
  std::u16string chars;
  // Used on the whole text first, then line by line to locate the failure. The second use
  // overwrites `chars`, which does not matter because TextError throws.
  auto decodes = [&](std::string_view line) { return DecodeCodePage(line, codePage, chars); };
  if (!decodes(text)) TextError(FirstBadLine(text, decodes), 1, "Text is neither UTF-8 nor in code page " + std::to_string(codePage));
  return Utf16ToUtf8(chars);
}

// Identifiers are ASCII letters, digits and _, and any character beyond ASCII in UTF-8.
bool IsIdentStart(char c) {
  // Every byte of a multi-byte UTF-8 character is 0x80 or above, so testing single bytes keeps
  // such characters whole. The cast is needed because char may be signed.
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || static_cast<unsigned char>(c) >= 0x80;
}
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsIdentChar(char c) { return IsIdentStart(c) || IsDigit(c); }
bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }
// Valid only for characters IsHexDigit accepts. OR with 0x20 turns 'A' into 'a', so both give 10.
int HexValue(char c) { return IsDigit(c) ? c - '0' : (c | 0x20) - 'a' + 10; }

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c; }

// Keywords (object, end, item ...) are matched without regard to case.
bool SameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

// `kind` tells which of the value fields counts, and for Float `floatType` picks among extended,
// single, doubleValue and currency. Line and column are those of the token's first character.
struct Token {
  enum Kind { End, Ident, String, Integer, Float, Binary, Symbol } kind = End;
  std::string text;         // identifier, or the symbol character
  std::u16string chars;     // string
  int64_t integer = 0;
  std::vector<uint8_t> bytes;
  char floatType = 0;       // 0 Extended, 's' Single, 'c' Currency, 'd' Date, 'f' Double
  long double extended = 0;
  float single = 0;
  double doubleValue = 0;   // Date or Double
  int64_t currency = 0;
  int line = 1, column = 1;
};

// A recursive descent parser with one token of lookahead that writes the binary while it reads,
// with no tree in between. Each parse method starts with its first token in token_ and leaves the
// token after its construct there. An instance converts once: neither the text position nor the
// stream is rewound.
class FormTextParser {
 public:
  FormTextParser(std::string_view text, int codePage, std::vector<TTextMark>* marks)
      : utf8_(TextAsUtf8(text, codePage)), writer_(stream_, codePage), marks_(marks) {
    // Loads the first token, which Convert relies on. An error in that token is therefore thrown
    // from the constructor.
    Next();
  }

  std::vector<uint8_t> Convert() {
    writer_.WriteSignature();
    ParseObject(0);
    if (token_.kind != Token::End) Error("Unexpected text after the end of the form");
    return stream_.Bytes();
  }

 private:
  // ---- tokens ----
  // The object or property being read: Form1.Button1.Caption.
  std::string Path() const {
    std::string path;
    for (const std::string& name : path_) path += (path.empty() ? "" : ".") + name;
    return path;
  }
  [[noreturn]] void ErrorAt(int line, int column, const std::string& what) { TextError(line, column, what, Path()); }
  [[noreturn]] void Error(const std::string& what) { ErrorAt(token_.line, token_.column, what); }
  // Pairs the current output position with a place in the text, so it has to run before the bytes
  // it marks are written.
  void Mark(int line, int column) {
    if (marks_) marks_->push_back({stream_.GetPosition(), line, column});
  }
  // Past the end this gives '\0', which belongs to no token, so scanning loops stop without a
  // bounds check of their own.
  char Peek(size_t ahead = 0) const { return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : '\0'; }
  void Advance() {
    // No bounds check here: callers advance only over characters they have already seen. Only '\n'
    // starts a new line, so "\r\n" counts once.
    if (text_[pos_++] == '\n') {
      ++line_;
      lineStart_ = pos_;
    }
  }
  // Counted from 1 in bytes of the UTF-8 text, so a character beyond ASCII moves the column by
  // more than one.
  int Column() const { return static_cast<int>(pos_ - lineStart_) + 1; }

  void Next();
  void LexNumber();
  void LexString();
  void LexBinary();

  bool IsSymbol(char c) const { return token_.kind == Token::Symbol && token_.text[0] == c; }
  bool IsKeyword(std::string_view word) const { return token_.kind == Token::Ident && SameText(token_.text, word); }
  bool AtObject() const { return IsKeyword("object") || IsKeyword("inherited") || IsKeyword("inline"); }
  void Expect(char c) {
    if (!IsSymbol(c)) Error(std::string("'") + c + "' expected");
    Next();
  }
  std::string ExpectIdent(bool dotted, const char* what) {
    // The lexer joins Font.Height into one token, so where a dotted name is not allowed the dot
    // has to be refused here.
    if (token_.kind != Token::Ident || (!dotted && token_.text.find('.') != std::string::npos))
      Error(std::string(what) + " expected");
    if (token_.text.size() > 255) Error(std::string(what) + " longer than 255 characters");
    // The text must be taken before Next, which replaces the whole token.
    std::string ident = std::move(token_.text);
    Next();
    return ident;
  }
  int64_t ExpectInteger() {
    if (token_.kind != Token::Integer) Error("Integer expected");
    int64_t value = token_.integer;
    Next();
    return value;
  }

  // ---- grammar ----
  void ParseObject(int depth);
  void ParseProperty(int depth);
  void ParseValue(int depth);
  void ParseCollection(int depth);

  // The order of these members matters: text_ views utf8_, and writer_ is built on stream_, so
  // each must be declared after the one it uses.
  const std::string utf8_;
  const std::string_view text_{utf8_};
  size_t pos_ = 0;
  int line_ = 1;
  size_t lineStart_ = 0;
  Token token_;
  TMemoryStream stream_;
  TWriter writer_;
  std::vector<TTextMark>* marks_;
  std::vector<std::string> path_;
};

void FormTextParser::Next() {
  while (pos_ < text_.size() && (Peek() == ' ' || Peek() == '\t' || Peek() == '\r' || Peek() == '\n')) Advance();
  // A fresh token clears all value fields, so nothing carries over from the one before. Its kind
  // is End until a branch below sets another.
  token_ = Token();
  token_.line = line_;
  token_.column = Column();
  if (pos_ >= text_.size()) return;
  char c = Peek();
  if (IsIdentStart(c)) {
    token_.kind = Token::Ident;
    // A dot joins the name only when an identifier start follows it. "Font.Height" is one token,
    // while the dot in "Font." is left behind and then refused as an unexpected character.
    size_t start = pos_;
    while (IsIdentChar(Peek()) || (Peek() == '.' && IsIdentStart(Peek(1)))) Advance();
    token_.text = std::string(text_.substr(start, pos_ - start));
  } else if (IsDigit(c) || c == '$' || (c == '-' && (IsDigit(Peek(1)) || Peek(1) == '$'))) {
    // A minus gets here only directly before a digit or $. A plus is always a symbol, the one that
    // joins strings.
    LexNumber();
  } else if (c == '\'' || c == '#') {
    LexString();
  } else if (c == '{') {
    LexBinary();
  } else if (std::string_view("=:[](),<>+").find(c) != std::string_view::npos) {
    token_.kind = Token::Symbol;
    token_.text = std::string(1, c);
    Advance();
  } else {
    Error("Unexpected character #" + std::to_string(static_cast<uint8_t>(c)));
  }
}

void FormTextParser::LexNumber() {
  size_t start = pos_;
  bool negative = Peek() == '-';
  if (negative) Advance();
  if (Peek() == '$') {
    Advance();
    uint64_t value = 0;
    int digits = 0;
    for (; IsHexDigit(Peek()); Advance(), ++digits) value = (value << 4) | static_cast<uint64_t>(HexValue(Peek()));
    // More than 16 digits would have shifted the top ones out of the 64 bits, so the count is
    // checked rather than the value.
    if (digits == 0 || digits > 16) Error("Invalid hexadecimal number");
    token_.kind = Token::Integer;
    // All 64 bits are kept as a pattern: $FFFFFFFFFFFFFFFF becomes -1. Negating while unsigned
    // avoids signed overflow; -$10 gives -16.
    token_.integer = static_cast<int64_t>(negative ? 0 - value : value);
    return;
  }
  bool isFloat = false;
  while (IsDigit(Peek())) Advance();
  if (Peek() == '.' && IsDigit(Peek(1))) {
    isFloat = true;
    Advance();
    while (IsDigit(Peek())) Advance();
  }
  // An e counts as an exponent only if a digit follows, with or without a sign. The two Advance
  // calls take the e and the sign or first digit; the loop takes the rest.
  if ((Peek() == 'e' || Peek() == 'E') && (IsDigit(Peek(1)) || ((Peek(1) == '+' || Peek(1) == '-') && IsDigit(Peek(2))))) {
    isFloat = true;
    Advance();
    Advance();
    while (IsDigit(Peek())) Advance();
  }
  // Cut before the suffix is consumed, so the conversions below see only the sign, digits, point
  // and exponent.
  std::string_view number = text_.substr(start, pos_ - start);
  const char* first = number.data();
  const char* last = first + number.size();
  // A type suffix makes even a whole number a float of that type: 38163d, 0c.
  char suffix = static_cast<char>(Peek() | 0x20);
  // Hexadecimal numbers have returned by now, so a c, d or f here cannot be one of their digits.
  if (suffix == 's' || suffix == 'c' || suffix == 'd' || suffix == 'f') {
    token_.floatType = suffix;
    isFloat = true;
    Advance();
  }
  if (!isFloat) {
    token_.kind = Token::Integer;
    auto result = std::from_chars(first, last, token_.integer);
    if (result.ptr != last || result.ec != std::errc()) Error("Integer out of range");
    return;
  }
  token_.kind = Token::Float;
  std::from_chars_result result{};
  switch (token_.floatType) {
    // Each suffix is parsed straight into its own type. Going through a wider type first could
    // round twice and change the last bit.
    case 's': result = std::from_chars(first, last, token_.single); break;
    case 'd':
    case 'f': result = std::from_chars(first, last, token_.doubleValue); break;
    case 'c': {
      // Exactly, as whole units and up to four decimals.
      size_t point = std::min(number.find('.'), number.size());
      // Without a point, `point` is the length of the number, and the inner min keeps substr in
      // range and the fraction empty.
      std::string_view fraction = number.substr(std::min(point + 1, number.size()));
      if (number.find_first_of("eE") != std::string_view::npos || fraction.size() > 4)
        Error("Currency needs a plain number with at most four decimals");
      // Padding the fraction to four digits and dropping the point gives the count of 1/10000
      // units: 12.5c becomes "12" + "5" + "000", that is 125000. The sign is left out because the
      // magnitude is parsed unsigned.
      std::string digits = std::string(number.substr(negative ? 1 : 0, point - (negative ? 1 : 0))) +
                           std::string(fraction) + std::string(4 - fraction.size(), '0');
      uint64_t magnitude = 0;
      auto r = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
      // The negative range reaches one unit further, so -922337203685477.5808c is accepted and its
      // positive counterpart is not.
      if (r.ec != std::errc() || magnitude > (negative ? uint64_t(INT64_MAX) + 1 : uint64_t(INT64_MAX)))
        Error("Currency out of range");
      token_.currency = static_cast<int64_t>(negative ? 0 - magnitude : magnitude);
      return;
    }
    default:
      if (!ParseExtended(number, &token_.extended)) Error("Float out of range");
      return;
  }
  // Shared by the s, d and f cases; currency and extended have checked themselves and returned.
  if (result.ptr != last || result.ec != std::errc()) Error("Float out of range");
}

// Quoted runs and # codes that touch form one token: 'a'#13#10'b' holds four characters.
void FormTextParser::LexString() {
  token_.kind = Token::String;
  std::string run;  // the UTF-8 of a quoted run
  while (Peek() == '\'' || Peek() == '#') {
    if (Peek() == '#') {
      Advance();
      uint32_t code = 0;
      int digits = 0;
      bool hex = Peek() == '$';
      if (hex) Advance();
      for (; hex ? IsHexDigit(Peek()) : IsDigit(Peek()); Advance(), ++digits) {
        code = code * (hex ? 16 : 10) + static_cast<uint32_t>(HexValue(Peek()));
        // Codes are single UTF-16 units, so a character above $FFFF has to be given as two
        // surrogate codes. Checking after every digit also keeps `code` from overflowing, however
        // many digits follow.
        if (code > 0xFFFF) ErrorAt(line_, Column(), "Character code out of range");
      }
      if (digits == 0) ErrorAt(line_, Column(), "Character code expected after #");
      token_.chars += static_cast<char16_t>(code);
      continue;
    }
    Advance();
    run.clear();
    for (;;) {
      if (pos_ >= text_.size() || Peek() == '\n' || Peek() == '\r') ErrorAt(line_, Column(), "Unterminated string");
      if (Peek() == '\'') {
        // A doubled apostrophe stands for one: the first is skipped and the second is added to the
        // run. A single one closes it, so '' is the empty string.
        if (Peek(1) != '\'') break;
        Advance();
      }
      run += Peek();
      Advance();
    }
    Advance();
    // Converted only when the run is complete, because a character may take several bytes.
    token_.chars += Utf8ToUtf16(run);
  }
}

void FormTextParser::LexBinary() {
  token_.kind = Token::Binary;
  Advance();
  for (;;) {
    while (Peek() == ' ' || Peek() == '\t' || Peek() == '\r' || Peek() == '\n') Advance();
    if (Peek() == '}') break;
    // The two digits of a byte must touch; blanks and line ends may stand only between bytes. The
    // end of the text fails here too, which ends the loop when the brace is never closed.
    if (!IsHexDigit(Peek()) || !IsHexDigit(Peek(1))) ErrorAt(line_, Column(), "Hexadecimal byte or '}' expected");
    token_.bytes.push_back(static_cast<uint8_t>(HexValue(Peek()) << 4 | HexValue(Peek(1))));
    Advance();
    Advance();
  }
  Advance();
}

// Writes prefix, class name, object name, the property list and then the child list, each list
// with its own end mark. The object name comes first in the text but second in the binary, so the
// whole header is read before anything is written.
void FormTextParser::ParseObject(int depth) {
  // Bounds the recursion, so deeply nested text gives an error instead of exhausting the stack.
  if (depth > kMaxFormNesting) Error("Objects nested too deeply");
  const int objectLine = token_.line, objectColumn = token_.column;
  TFilerFlags flags;
  if (IsKeyword("inherited")) flags << ffInherited;
  else if (IsKeyword("inline")) flags << ffInline;
  else if (!IsKeyword("object")) Error("'object' expected");
  Next();
  std::string name;
  int line = token_.line, column = token_.column;
  std::string className = ExpectIdent(false, "Class name");
  // Only the colon shows that the first identifier was the object's name. "object Button1:
  // TButton" has both; "object TButton" leaves the name empty, and it is written as an empty
  // string.
  if (IsSymbol(':')) {
    Next();
    name = std::move(className);
    line = token_.line;
    column = token_.column;
    className = ExpectIdent(false, "Class name");
  }
  // Pushed before the checks below, so their errors name this object, by its class if it has no
  // name.
  path_.push_back(name.empty() ? className : name);
  if (className.size() > kMaxClassNameLength)
    ErrorAt(line, column, "Class name of " + std::to_string(className.size()) +
                              " bytes: a binary form holds at most " + std::to_string(kMaxClassNameLength));
  int64_t childPos = 0;
  if (IsSymbol('[')) {
    Next();
    line = token_.line;
    column = token_.column;
    childPos = ExpectInteger();
    if (childPos < INT32_MIN || childPos > INT32_MAX) ErrorAt(line, column, "Child position out of range");
    flags << ffChildPos;
    Expect(']');
  }
  Mark(objectLine, objectColumn);
  writer_.WritePrefix(flags, static_cast<int>(childPos));
  writer_.WriteClassName(className);
  writer_.WriteStr(name);
  while (token_.kind == Token::Ident && !AtObject() && !IsKeyword("end")) ParseProperty(depth);
  // Properties must all precede the child objects: after the first child only another object or
  // `end` is accepted.
  writer_.WriteListEnd();
  while (AtObject()) ParseObject(depth + 1);
  writer_.WriteListEnd();
  if (!IsKeyword("end")) Error("'end' expected");
  // Popped before Next, so an error in the token after `end` is reported against the parent.
  path_.pop_back();
  Next();
}

void FormTextParser::ParseProperty(int depth) {
  Mark(token_.line, token_.column);
  std::string name = ExpectIdent(true, "Property name");
  writer_.WriteStr(name);
  if (!IsSymbol('=')) Error("'=' expected");
  // Must follow WriteStr, since the name is moved away, and precede Next, so that a malformed
  // value is reported under this property's path.
  path_.push_back(std::move(name));
  Next();
  ParseValue(depth);
  path_.pop_back();
}

// Cases that `break` still have the value's last token in token_, and the Next at the bottom steps
// over it. Cases that `return` have already moved past it.
void FormTextParser::ParseValue(int depth) {
  if (depth > kMaxFormNesting) Error("Values nested too deeply");
  switch (token_.kind) {
    case Token::Integer: writer_.WriteInteger(token_.integer); break;
    case Token::Float:
      switch (token_.floatType) {
        case 's': writer_.WriteSingle(token_.single); break;
        case 'c': writer_.WriteCurrency(token_.currency); break;
        case 'd': writer_.WriteDate(token_.doubleValue); break;
        case 'f': writer_.WriteDouble(token_.doubleValue); break;
        default: writer_.WriteFloat(token_.extended); break;
      }
      break;
    case Token::String: {
      std::u16string chars = std::move(token_.chars);
      // Pieces joined with + are gathered and written as one string, which undoes the splitting of
      // long strings into lines.
      for (Next(); IsSymbol('+'); Next()) {
        Next();
        if (token_.kind != Token::String) Error("String expected after '+'");
        chars += token_.chars;
      }
      writer_.WriteString(UnicodeString(chars));
      return;
    }
    case Token::Ident:
      // Without this, a missing value before `end` or a child would swallow that keyword as an
      // identifier.
      if (AtObject() || IsKeyword("end") || IsKeyword("item")) Error("Value expected");
      writer_.WriteIdent(ExpectIdent(true, "Identifier"));
      return;
    case Token::Binary: writer_.WriteBinary(token_.bytes); break;
    case Token::Symbol:
      if (IsSymbol('[')) {
        std::vector<std::string> elements;
        Next();
        while (!IsSymbol(']')) {
          // A comma is required between elements and refused after the last: "[a,]" fails because
          // an element must follow it.
          if (!elements.empty()) Expect(',');
          elements.push_back(ExpectIdent(false, "Set element"));
        }
        writer_.WriteSet(elements);
      } else if (IsSymbol('(')) {
        writer_.WriteListBegin();
        // List values follow each other without separators. At the end of the text ParseValue
        // throws, so the loop cannot run on.
        for (Next(); !IsSymbol(')');) ParseValue(depth + 1);
        writer_.WriteListEnd();
      } else if (IsSymbol('<')) {
        ParseCollection(depth);
        return;
      } else {
        Error("Value expected");
      }
      break;
    case Token::End: Error("Value expected");
  }
  Next();
}

void FormTextParser::ParseCollection(int depth) {
  writer_.WriteValue(vaCollection);
  for (Next(); !IsSymbol('>');) {
    if (!IsKeyword("item")) Error("'item' expected");
    Next();
    if (IsSymbol('[')) {
      Next();
      int line = token_.line, column = token_.column;
      int64_t index = ExpectInteger();
      if (index < INT32_MIN || index > INT32_MAX) ErrorAt(line, column, "Item index out of range");
      // Written in front of the item's list. ObjectBinaryToText recognises an index by finding an
      // integer of at most 32 bits there, hence the range check.
      writer_.WriteInteger(index);
      Expect(']');
    }
    writer_.WriteListBegin();
    while (token_.kind == Token::Ident && !IsKeyword("end")) ParseProperty(depth + 1);
    if (!IsKeyword("end")) Error("'end' expected");
    Next();
    writer_.WriteListEnd();
  }
  // Closes the collection as a whole; each item has closed its own list.
  writer_.WriteListEnd();
  Next();
}

}  // namespace

std::vector<uint8_t> ObjectTextToBinary(std::string_view text, int codePage) {
  CheckCodePage(codePage);
  return FormTextParser(text, codePage, nullptr).Convert();
}

std::vector<uint8_t> ObjectTextToBinary(std::string_view text, int codePage, std::vector<TTextMark>& marks) {
  CheckCodePage(codePage);
  // Drops marks of an earlier call. If parsing fails, the marks recorded up to the error remain.
  marks.clear();
  return FormTextParser(text, codePage, &marks).Convert();
}

// Judged by the first line end alone, so text with mixed line ends takes the style of its first
// line. Text with no '\n' counts as not CRLF.
TFormTextStyle FormTextStyleOf(std::string_view text) {
  const size_t lineEnd = text.find('\n');
  return {lineEnd != std::string_view::npos && lineEnd > 0 && text[lineEnd - 1] == '\r',
          text.substr(0, 3) == kByteOrderMark};
}
