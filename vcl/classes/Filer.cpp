/*
 * Turns form data into tagged bytes and back: a value is one tag byte, then the data that tag
 * calls for. The reader checks what it takes and steps back over bytes it has only looked at, so
 * its stream must be seekable; faults surface as EReadError with the current offset. The writer
 * mirrors those layouts and picks compact tags for integers and strings. Both act as the filer
 * handed to an object's DefineProperties, the reader matching one pending name, the writer storing
 * whatever has data. Free functions recognise and add the resource header.
 */
#include "Filer.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string_view>
#include <utility>

#include "FloatText.h"

namespace {

constexpr char kSignature[4] = {'T', 'P', 'F', '0'};
constexpr uint8_t kResourceHeaderMark = 0xFF;
constexpr uint16_t kRcData = 10;
constexpr uint16_t kResourceFlags = 0x1030;  // moveable, pure, discardable
// A stored exponent is the true power of two plus this bias, so 1.0 carries 16383 (0x3FFF).
constexpr int kExtendedBias = 16383;

// The 10-byte x87 extended format: a 64-bit mantissa with an explicit integer bit, then
// sign and a 15-bit biased exponent. Only finite, canonical encodings are accepted, so that
// every value read writes back to the same bytes.
bool DecodeExtended(const uint8_t bytes[10], long double* value) {
  uint64_t mantissa = 0;
  for (int i = 7; i >= 0; --i) mantissa = (mantissa << 8) | bytes[i];
  unsigned signExp = bytes[8] | (bytes[9] << 8);
  int exponent = static_cast<int>(signExp & 0x7FFF);
  bool integerBit = (mantissa >> 63) != 0;
  // Infinities and NaNs are refused, and the integer bit must be set exactly when the exponent is
  // nonzero. EncodeExtended would write any other combination back as different bytes.
  if (exponent == 0x7FFF || integerBit != (exponent != 0)) return false;
  // Exponent 0 marks zero and subnormals, which share the scale of exponent 1. The 63 accounts for
  // the mantissa being taken as a whole number: 1.0 has mantissa 2^63 and exponent 16383, so the
  // scale is -63.
  int scale = (exponent == 0 ? 1 : exponent) - kExtendedBias - 63;
  long double magnitude = std::ldexp(static_cast<long double>(mantissa), scale);
  *value = (signExp & 0x8000) ? -magnitude : magnitude;
  return true;
}

void EncodeExtended(long double value, uint8_t bytes[10]) {
  if (!std::isfinite(value)) throw EWriteError("Cannot store a float that is not finite");
  uint64_t mantissa = 0;
  int exponent = 0;
  if (value != 0) {
    int e = 0;
    long double fraction = std::frexp(std::fabs(value), &e);  // value = fraction * 2^e
    // The fraction lies in [0.5, 1), so scaling by 2^64 puts its top bit at bit 63, the integer
    // bit. 1.0 is 0.5 * 2^1, giving mantissa 2^63 and exponent 1 - 1 + 16383.
    mantissa = static_cast<uint64_t>(std::ldexp(fraction, 64));
    exponent = e - 1 + kExtendedBias;
    if (exponent <= 0) {  // subnormal: shift the integer bit out of place
      // For the smallest subnormal, 2^-16445, e is -16444 and the exponent -62, so the shift is 63
      // and leaves mantissa 1.
      mantissa >>= (1 - exponent);
      exponent = 0;
    }
  }
  // signbit, not a comparison with zero, so that -0.0 keeps its sign.
  unsigned signExp = static_cast<unsigned>(exponent) | (std::signbit(value) ? 0x8000u : 0u);
  for (int i = 0; i < 8; ++i) bytes[i] = static_cast<uint8_t>(mantissa >> (8 * i));
  bytes[8] = static_cast<uint8_t>(signExp);
  bytes[9] = static_cast<uint8_t>(signExp >> 8);
}

// Independent of the host's byte order: 2C 01 gives 0x012C, 300. The result is not sign-extended;
// callers cast to the signed type of the stored width. `size` is at most 8.
uint64_t LoadLE(const uint8_t* bytes, int size) {
  uint64_t v = 0;
  for (int i = size - 1; i >= 0; --i) v = (v << 8) | bytes[i];
  return v;
}

void StoreLE(uint64_t v, uint8_t* bytes, int size) {
  for (int i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(v >> (8 * i));
}

// Resource names are upper case in ASCII; other bytes stay as they are.
std::string ResourceName(std::string className) {
  for (char& c : className)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return className;
}

}  // namespace

// ---- TReader ----------------------------------------------------------------------------

void TReader::Error(const std::string& what) {
  // The offset is wherever the stream stands, so a caller that wants to blame a byte already read
  // seeks back to it first.
  const int64_t offset = Position();
  throw EReadError(what + " at byte " + std::to_string(offset), what, 0, 0, "", offset);
}

// A short read is an error, never partial data. A count of 0 leaves the stream alone, so empty
// strings and blocks pass even at its end.
void TReader::ReadBytes(void* buffer, int64_t count) {
  if (count > 0 && stream_.Read(buffer, count) != count) Error("Unexpected end of stream");
}

// Checks a count against the bytes left before the caller allocates, so a damaged length cannot
// ask for a huge buffer. `unitSize` is the bytes per counted item: at 2, a length of 10 needs 20
// bytes.
uint32_t TReader::ReadLength(int64_t unitSize) {
  uint8_t bytes[4];
  ReadBytes(bytes, 4);
  int32_t length = static_cast<int32_t>(LoadLE(bytes, 4));
  if (length < 0) Error("Negative length " + std::to_string(length));
  int64_t remaining = stream_.Remaining();
  // The product is formed in 64 bits, so a large count cannot wrap around and pass the check.
  if (length * unitSize > remaining)
    Error("Length " + std::to_string(length) + " runs past the end of the stream (" + std::to_string(remaining) +
          " bytes left)");
  return static_cast<uint32_t>(length);
}

void TReader::ReadSignatureBytes() {
  char signature[4];
  ReadBytes(signature, 4);
  if (std::memcmp(signature, kSignature, 4) != 0) Error("Invalid stream format: no TPF0 signature");
}

// The signature starts with 'T', so one peeked byte tells the two openings apart.
void TReader::ReadSignature() {
  if (PeekByte() == kResourceHeaderMark) ReadResourceHeader();
  ReadSignatureBytes();
}

// Checks the header against the form behind it, then leaves the stream at the signature, as if
// there had been no header.
void TReader::ReadResourceHeader() {
  uint8_t bytes[4];
  ReadBytes(bytes, 1);
  ReadBytes(bytes, 2);
  if (LoadLE(bytes, 2) != kRcData) {
    // Back onto the type field, so that the error offset points at it; `bytes` still holds the
    // value for the message.
    stream_.Seek(-2, soCurrent);
    Error("Resource header of type " + std::to_string(LoadLE(bytes, 2)) + ", not RCDATA (10)");
  }
  const int64_t nameAt = Position();
  std::string name;
  for (ReadBytes(bytes, 1); bytes[0] != 0; ReadBytes(bytes, 1)) name += static_cast<char>(bytes[0]);
  ReadBytes(bytes, 2);  // flags: any
  ReadBytes(bytes, 4);
  const int64_t size = static_cast<int64_t>(LoadLE(bytes, 4));
  // The match must be exact: trailing bytes after the form are refused just as a truncated form
  // is.
  if (size != stream_.Remaining()) {
    // Stepping back makes Remaining count the 4 size bytes again, hence the - 4 in the message.
    stream_.Seek(-4, soCurrent);
    Error("Resource header gives the size " + std::to_string(size) + ", but " +
          std::to_string(stream_.Remaining() - 4) + " bytes follow it");
  }
  const int64_t formAt = Position();
  // Looks ahead through the root's header only to learn its class: a root of class TForm1 needs
  // the resource name TFORM1.
  ReadSignatureBytes();
  TFilerFlags flags;
  int childPos = 0;
  ReadPrefix(flags, childPos);
  const std::string expected = ResourceName(ReadStr());
  if (name != expected) {
    stream_.SetPosition(nameAt);
    Error("Resource header names '" + name + "', not the root's class in upper case ('" + expected + "')");
  }
  // Undoes the look-ahead; otherwise ReadSignature would search for TPF0 after the class name.
  stream_.SetPosition(formAt);
}

void TReader::ReadPrefix(TFilerFlags& flags, int& childPos) {
  flags = {};
  childPos = 0;
  uint8_t b = 0;
  ReadBytes(&b, 1);
  // A byte below 0xF0 is already the class name's length (06 for TForm1), so it goes back for
  // ReadStr, and the object has no flags and position 0.
  if ((b & 0xF0) != 0xF0) {
    stream_.Seek(-1, soCurrent);
    return;
  }
  // Only the low three bits are defined, so F8 to FF are refused rather than losing a bit
  // silently.
  if (b & 0x08) Error("Unknown object flags " + std::to_string(b));
  flags = TFilerFlags::FromBits(b & 0x07);
  if (flags.Contains(ffChildPos)) childPos = ReadInteger();
}

std::string TReader::ReadStr() {
  uint8_t length = 0;
  ReadBytes(&length, 1);
  std::string s(length, '\0');
  ReadBytes(s.data(), length);
  return s;
}

TValueType TReader::ReadValue() {
  uint8_t tag = 0;
  ReadBytes(&tag, 1);
  // Tags run without gaps from vaNull to vaDouble, so one upper bound is enough. A tag added after
  // vaDouble needs this bound moved and a case in SkipValue.
  if (tag > vaDouble) {
    stream_.Seek(-1, soCurrent);
    Error("Unknown value tag " + std::to_string(tag));
  }
  return static_cast<TValueType>(tag);
}

// Raises at the end of the stream, so EndOfList reports a truncated list as an error, not as a
// finished one.
uint8_t TReader::PeekByte() {
  uint8_t b = 0;
  ReadBytes(&b, 1);
  stream_.Seek(-1, soCurrent);
  return b;
}

// Also ends the lists of child objects, whose entries start with a flags byte or a name.
bool TReader::EndOfList() { return PeekByte() == vaNull; }

// Unlike PeekByte, refuses a byte that is no tag, so it suits only places where a value must
// follow, not lists of child objects.
TValueType TReader::NextValue() {
  TValueType type = ReadValue();
  stream_.Seek(-1, soCurrent);
  return type;
}

void TReader::ReadListBegin() {
  if (ReadValue() != vaList) Error("Expected a list");
}

void TReader::ReadListEnd() {
  if (ReadValue() != vaNull) Error("Expected the end of a list");
}

// Casting to the signed type of the stored width extends the sign: an Int8 byte FE becomes -2, not
// 254.
int64_t TReader::ReadIntegerData(TValueType type) {
  uint8_t bytes[8];
  switch (type) {
    case vaInt8: ReadBytes(bytes, 1); return static_cast<int8_t>(bytes[0]);
    case vaInt16: ReadBytes(bytes, 2); return static_cast<int16_t>(LoadLE(bytes, 2));
    case vaInt32: ReadBytes(bytes, 4); return static_cast<int32_t>(LoadLE(bytes, 4));
    case vaInt64: ReadBytes(bytes, 8); return static_cast<int64_t>(LoadLE(bytes, 8));
    default: Error("Expected an integer");
  }
}

int32_t TReader::ReadInteger() {
  TValueType type = ReadValue();
  // Refused by tag, even if the number would fit. WriteInteger uses Int64 only beyond 32 bits, so
  // its smaller numbers are unaffected.
  if (type == vaInt64) Error("Integer out of range");
  return static_cast<int32_t>(ReadIntegerData(type));
}

int64_t TReader::ReadInt64() { return ReadIntegerData(ReadValue()); }

bool TReader::ReadBoolean() {
  TValueType type = ReadValue();
  if (type != vaFalse && type != vaTrue) Error("Expected a Boolean");
  return type == vaTrue;
}

long double TReader::ReadExtendedData() {
  uint8_t bytes[10];
  ReadBytes(bytes, 10);
  long double value = 0;
  if (!DecodeExtended(bytes, &value)) Error("Invalid Extended value");
  return value;
}

long double TReader::ReadFloat() {
  TValueType type = ReadValue();
  switch (type) {
    case vaExtended: return ReadExtendedData();
    // ReadDouble and ReadSingle read their own tag, so the one taken above is given back first.
    case vaDouble: stream_.Seek(-1, soCurrent); return ReadDouble();
    case vaSingle: stream_.Seek(-1, soCurrent); return ReadSingle();
    case vaInt8:
    case vaInt16:
    case vaInt32:
    case vaInt64: return static_cast<long double>(ReadIntegerData(type));
    default: Error("Expected a number");
  }
}

double TReader::ReadDouble() {
  if (ReadValue() != vaDouble) Error("Expected a Double");
  uint8_t bytes[8];
  ReadBytes(bytes, 8);
  uint64_t bits = LoadLE(bytes, 8);
  double d;
  std::memcpy(&d, &bits, 8);
  return d;
}

float TReader::ReadSingle() {
  if (ReadValue() != vaSingle) Error("Expected a Single");
  uint8_t bytes[4];
  ReadBytes(bytes, 4);
  uint32_t bits = static_cast<uint32_t>(LoadLE(bytes, 4));
  float f;
  std::memcpy(&f, &bits, 4);
  return f;
}

int64_t TReader::ReadCurrency() {
  if (ReadValue() != vaCurrency) Error("Expected a Currency");
  uint8_t bytes[8];
  ReadBytes(bytes, 8);
  return static_cast<int64_t>(LoadLE(bytes, 8));
}

double TReader::ReadDate() {
  if (ReadValue() != vaDate) Error("Expected a Date");
  uint8_t bytes[8];
  ReadBytes(bytes, 8);
  uint64_t bits = LoadLE(bytes, 8);
  double d;
  std::memcpy(&d, &bits, 8);
  return d;
}

UnicodeString TReader::ReadStringData(TValueType type) {
  switch (type) {
    case vaString:
    case vaLString: {  // single-byte text, characters 0..255
      // The two kinds differ only in the width of the length: one byte for String, four for
      // LString.
      uint32_t length = 0;
      if (type == vaString) {
        uint8_t b = 0;
        ReadBytes(&b, 1);
        length = b;
      } else {
        length = ReadLength(1);
      }
      std::string bytes(length, '\0');
      ReadBytes(bytes.data(), length);
      std::u16string text;
      if (!DecodeCodePage(bytes, codePage_, text)) Error("8-bit string that is not text in code page " + std::to_string(codePage_));
      return UnicodeString(text);
    }
    case vaWString: {
      // The length counts UTF-16 units, not bytes, so a surrogate pair counts as two.
      uint32_t length = ReadLength(2);
      std::u16string text(length, u'\0');
      for (char16_t& c : text) {
        uint8_t b[2];
        ReadBytes(b, 2);
        c = static_cast<char16_t>(b[0] | (b[1] << 8));
      }
      return UnicodeString(text);
    }
    case vaUTF8String: {
      std::string bytes(ReadLength(1), '\0');
      ReadBytes(bytes.data(), static_cast<int64_t>(bytes.size()));
      return UnicodeString::FromUtf8(bytes);
    }
    default: Error("Expected a string");
  }
}

UnicodeString TReader::ReadString() { return ReadStringData(ReadValue()); }

std::string TReader::ReadIdent() {
  switch (ReadValue()) {
    case vaIdent: return ReadStr();
    case vaFalse: return "False";
    case vaTrue: return "True";
    case vaNil: return "nil";
    default: Error("Expected an identifier");
  }
}

// No count is stored; an empty name, a single 0 byte, ends the set. [fsBold] is 06, the six
// letters, then 00.
std::vector<std::string> TReader::ReadSetData() {
  std::vector<std::string> elements;
  for (std::string name = ReadStr(); !name.empty(); name = ReadStr()) elements.push_back(std::move(name));
  return elements;
}

std::vector<std::string> TReader::ReadSet() {
  if (ReadValue() != vaSet) Error("Expected a set");
  return ReadSetData();
}

std::vector<uint8_t> TReader::ReadBinaryData() {
  std::vector<uint8_t> data(ReadLength(1));
  ReadBytes(data.data(), static_cast<int64_t>(data.size()));
  return data;
}

std::vector<uint8_t> TReader::ReadBinary() {
  if (ReadValue() != vaBinary) Error("Expected binary data");
  return ReadBinaryData();
}

// Goes through the same data readers as the typed methods, so skipped strings, lengths and
// Extended values are still checked. Lists and collections recurse.
void TReader::SkipValue() {
  const TValueType type = ReadValue();
  switch (type) {
    // A null is a terminator, not a value. Error does not return, so control cannot fall into the
    // next case.
    case vaNull: Error("Value expected");
    case vaList:
      while (!EndOfList()) SkipValue();
      ReadListEnd();
      return;
    case vaCollection:
      while (!EndOfList()) {
        // An item may carry an integer ahead of its property list; it is read and dropped.
        if (NextValue() != vaList) ReadInteger();
        ReadListBegin();
        while (!EndOfList()) {
          ReadStr();
          SkipValue();
        }
        ReadListEnd();
      }
      ReadListEnd();
      return;
    case vaInt8:
    case vaInt16:
    case vaInt32:
    case vaInt64: ReadIntegerData(type); return;
    case vaExtended: ReadExtendedData(); return;
    case vaString:
    case vaLString:
    case vaWString:
    case vaUTF8String: ReadStringData(type); return;
    case vaIdent: ReadStr(); return;
    case vaFalse:
    case vaTrue:
    case vaNil: return;
    case vaSet: ReadSetData(); return;
    case vaBinary: ReadBinaryData(); return;
    case vaSingle:
    case vaCurrency:
    case vaDate:
    case vaDouble: {
      uint8_t bytes[8];
      ReadBytes(bytes, type == vaSingle ? 4 : 8);
      return;
    }
  }
}

void TReader::DefineProperty(const char* name, std::function<void(TReader&)> read, std::function<void(TWriter&)>,
                             bool) {
  // DefineProperties offers its definitions in turn, and only the first whose name matches reads.
  // `read` must consume exactly the property's value, since nothing here realigns the stream
  // afterwards.
  if (pendingDone_ || !read || pendingName_ != name) return;
  pendingDone_ = true;
  read(*this);
}

void TReader::DefineBinaryProperty(const char* name, std::function<void(TStream&)> read,
                                   std::function<void(TStream&)>, bool) {
  if (pendingDone_ || !read || pendingName_ != name) return;
  pendingDone_ = true;
  // The whole value leaves the main stream before `read` runs, so a procedure that stops early
  // does not strand the reader inside it.
  TMemoryStream data(ReadBinary());
  read(data);
}

bool TReader::ReadDefinedProperty(TPersistent* instance, std::string_view name) {
  // Only a view is kept, so the caller's text must outlive this call. The definition methods
  // report a match through pendingDone_; without one they consume nothing, and the value is still
  // there to read.
  pendingName_ = name;
  pendingDone_ = false;
  instance->DefineProperties(this);
  pendingName_ = {};
  return pendingDone_;
}

// ---- TWriter ----------------------------------------------------------------------------

void TWriter::WriteBytes(const void* buffer, int64_t count) { stream_.WriteBuffer(buffer, count); }

void TWriter::WriteLength(size_t length) {
  // ReadLength takes the length as a signed 32-bit number, so 2^31 - 1 is the largest it accepts.
  if (length > static_cast<size_t>(std::numeric_limits<int32_t>::max())) throw EWriteError("Value too long to store");
  uint8_t bytes[4];
  StoreLE(length, bytes, 4);
  WriteBytes(bytes, 4);
}

void TWriter::WriteSignature() { WriteBytes(kSignature, 4); }

void TWriter::WritePrefix(TFilerFlags flags, int childPos) {
  // With no flags nothing is written, and ReadPrefix recognises the class name's length byte
  // instead. `childPos` is dropped unless ffChildPos is set.
  if (flags.Empty()) return;
  uint8_t b = static_cast<uint8_t>(0xF0 | flags.Bits());
  WriteBytes(&b, 1);
  if (flags.Contains(ffChildPos)) WriteInteger(childPos);
}

void TWriter::WriteStr(std::string_view name) {
  if (name.size() > 255) throw EWriteError("Name longer than 255 bytes: " + std::string(name.substr(0, 32)) + "...");
  uint8_t length = static_cast<uint8_t>(name.size());
  WriteBytes(&length, 1);
  WriteBytes(name.data(), length);
}

void TWriter::WriteClassName(std::string_view name) {
  if (name.size() > kMaxClassNameLength)
    throw EWriteError("Class name of " + std::to_string(name.size()) + " bytes: a binary form holds at most " +
                      std::to_string(kMaxClassNameLength) + ": " + std::string(name.substr(0, 32)) + "...");
  WriteStr(name);
}

void TWriter::WriteValue(TValueType type) { WriteBytes(&type, 1); }

void TWriter::WriteInteger(int64_t value) {
  uint8_t bytes[8];
  auto put = [&](TValueType type, int size) {
    WriteValue(type);
    StoreLE(static_cast<uint64_t>(value), bytes, size);
    WriteBytes(bytes, size);
  };
  // Widths are tried from the narrowest: 200 exceeds 127, so it becomes an Int16 with the bytes C8
  // 00.
  if (value >= INT8_MIN && value <= INT8_MAX) put(vaInt8, 1);
  else if (value >= INT16_MIN && value <= INT16_MAX) put(vaInt16, 2);
  else if (value >= INT32_MIN && value <= INT32_MAX) put(vaInt32, 4);
  else put(vaInt64, 8);
}

void TWriter::WriteBoolean(bool value) { WriteValue(value ? vaTrue : vaFalse); }

void TWriter::WriteFloat(long double value) {
  uint8_t bytes[10];
  // Encoded before the tag goes out, so a value that is not finite raises with nothing written.
  EncodeExtended(value, bytes);
  WriteValue(vaExtended);
  WriteBytes(bytes, 10);
}

void TWriter::WriteFloatOfDouble(double value) {
  char digits[32];
  // Produces the fewest digits that read back as the same Double; ParseExtended then reads them at
  // full width.
  const char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  long double extended = 0;
  const bool parsed = ParseExtended(std::string_view(digits, static_cast<size_t>(end - digits)), &extended);
  // Falls back to the plain value if the parsed one does not narrow to the same Double. A NaN
  // equals nothing, so it takes that path and WriteFloat refuses it.
  WriteFloat(parsed && static_cast<double>(extended) == value ? extended : value);
}

// Copies the bit pattern unchanged, so infinities and NaNs are stored here, unlike in WriteFloat.
void TWriter::WriteDouble(double value) {
  uint64_t bits;
  std::memcpy(&bits, &value, 8);
  uint8_t bytes[8];
  StoreLE(bits, bytes, 8);
  WriteValue(vaDouble);
  WriteBytes(bytes, 8);
}

void TWriter::WriteSingle(float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, 4);
  uint8_t bytes[4];
  StoreLE(bits, bytes, 4);
  WriteValue(vaSingle);
  WriteBytes(bytes, 4);
}

// `value` is already scaled: 12.5 is passed as 125000.
void TWriter::WriteCurrency(int64_t value) {
  uint8_t bytes[8];
  StoreLE(static_cast<uint64_t>(value), bytes, 8);
  WriteValue(vaCurrency);
  WriteBytes(bytes, 8);
}

void TWriter::WriteDate(double value) {
  uint64_t bits;
  std::memcpy(&bits, &value, 8);
  uint8_t bytes[8];
  StoreLE(bits, bytes, 8);
  WriteValue(vaDate);
  WriteBytes(bytes, 8);
}

void TWriter::WriteString(const UnicodeString& value) {
  std::u16string_view text = value.View();
  std::string bytes;
  if (EncodeCodePage(text, codePage_, bytes)) {
    // The limit applies to encoded bytes, not characters, because the String length field is one
    // byte.
    if (bytes.size() <= 255) {
      WriteValue(vaString);
      uint8_t length = static_cast<uint8_t>(bytes.size());
      WriteBytes(&length, 1);
    } else {
      WriteValue(vaLString);
      WriteLength(bytes.size());
    }
    WriteBytes(bytes.data(), static_cast<int64_t>(bytes.size()));
    return;
  }
  WriteValue(vaWString);
  WriteLength(text.size());
  for (char16_t c : text) {
    uint8_t b[2] = {static_cast<uint8_t>(c), static_cast<uint8_t>(c >> 8)};
    WriteBytes(b, 2);
  }
}

void TWriter::WriteIdent(std::string_view ident) {
  // The match is case-sensitive: "true" is stored as an ordinary identifier. ReadIdent turns the
  // three tags back into these spellings.
  if (ident == "False") return WriteValue(vaFalse);
  if (ident == "True") return WriteValue(vaTrue);
  if (ident == "nil") return WriteValue(vaNil);
  WriteValue(vaIdent);
  WriteStr(ident);
}

void TWriter::WriteSet(const std::vector<std::string>& elements) {
  WriteValue(vaSet);
  for (const std::string& e : elements) WriteStr(e);
  // The empty name is the terminator ReadSetData looks for, so no element may itself be empty.
  WriteStr("");
}

void TWriter::WriteBinary(const std::vector<uint8_t>& data) {
  WriteValue(vaBinary);
  WriteLength(data.size());
  WriteBytes(data.data(), static_cast<int64_t>(data.size()));
}

void TWriter::DefineProperty(const char* name, std::function<void(TReader&)>, std::function<void(TWriter&)> write,
                             bool hasData) {
  // The name is left out together with the value; a name alone would make the reader take the next
  // bytes for its value.
  if (!hasData || !write) return;
  WriteStr(prefix_ + name);
  write(*this);
}

void TWriter::DefineBinaryProperty(const char* name, std::function<void(TStream&)>,
                                   std::function<void(TStream&)> write, bool hasData) {
  if (!hasData || !write) return;
  // Collected in memory first, because the length is stored ahead of the data.
  TMemoryStream data;
  write(data);
  WriteStr(prefix_ + name);
  WriteBinary(data.Bytes());
}

void TWriter::WriteDefinedProperties(TPersistent* instance, const std::string& prefix) {
  // The outer prefix is put back afterwards, so a nested call for a sub-object does not rename the
  // properties that follow it.
  std::string outer = std::exchange(prefix_, prefix);
  instance->DefineProperties(this);
  prefix_ = std::move(outer);
}

bool HasResourceHeader(const std::vector<uint8_t>& binary) {
  return !binary.empty() && binary[0] == kResourceHeaderMark;
}

bool IsBinaryForm(const std::vector<uint8_t>& bytes) {
  // The mark byte alone counts as a header here; its fields are checked only when TReader reads
  // them. Without it, fewer than 4 bytes cannot be binary.
  return HasResourceHeader(bytes) || (bytes.size() >= 4 && std::memcmp(bytes.data(), kSignature, 4) == 0);
}

// The header's length depends on the class name: for TForm1 it is 1 + 2 + 7 + 2 + 4 = 16 bytes.
// Reading the name first means a damaged root header raises before anything is built.
std::vector<uint8_t> WithResourceHeader(const std::vector<uint8_t>& form) {
  const std::string name = ResourceName(ReadRootClassName(form));
  // The name ends at its first NUL in the header, so one inside it would cut it short and
  // ReadResourceHeader would find a mismatch.
  if (name.find('\0') != std::string::npos) throw EWriteError("A class name with a NUL cannot name a resource");
  // The size field has 32 bits, and a larger size would lose its high bits in StoreLE.
  if (form.size() > UINT32_MAX) throw EWriteError("Form too large for a resource");
  std::vector<uint8_t> out{kResourceHeaderMark};
  uint8_t bytes[4];
  StoreLE(kRcData, bytes, 2);
  out.insert(out.end(), bytes, bytes + 2);
  out.insert(out.end(), name.begin(), name.end());
  out.push_back(0);
  StoreLE(kResourceFlags, bytes, 2);
  out.insert(out.end(), bytes, bytes + 2);
  StoreLE(form.size(), bytes, 4);
  out.insert(out.end(), bytes, bytes + 4);
  out.insert(out.end(), form.begin(), form.end());
  return out;
}

// Works with or without the resource header, which ReadSignature checks in passing. Reading stops
// after the class name, so faults further on go unnoticed here.
std::string ReadRootClassName(const std::vector<uint8_t>& binary) {
  TMemoryStream stream(binary);
  TReader reader(stream);
  reader.ReadSignature();
  TFilerFlags flags;
  int position = 0;
  reader.ReadPrefix(flags, position);
  return reader.ReadStr();
}
