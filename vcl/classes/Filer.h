#pragma once
// Form streaming. A binary form ("TPF0") is a tree of objects, each a header (class name,
// object name), a list of `name value` properties ending in a null, and a list of child
// objects ending in a null. TReader and TWriter read and write the tagged values of that
// format; ReadComponent and WriteComponent move a whole component tree through them.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "Classes.h"
#include "CodePages.h"
#include "Streams.h"

// Value tags, as they appear in the stream.
enum TValueType : uint8_t {
  vaNull, vaList, vaInt8, vaInt16, vaInt32, vaExtended, vaString, vaIdent, vaFalse, vaTrue,
  vaBinary, vaSet, vaLString, vaNil, vaCollection, vaSingle, vaCurrency, vaDate, vaWString,
  vaInt64, vaUTF8String, vaDouble
};

// Flags of an object header: inherited from an ancestor form, with a child position, inline.
enum TFilerFlag { ffInherited, ffChildPos, ffInline };
using TFilerFlags = TSet<TFilerFlag>;

// An object header starts with its flags byte (0xF0 to 0xFF) or with its class name's
// length byte, so a class name must stay below 240 bytes to be told apart from the flags.
constexpr size_t kMaxClassNameLength = 239;

// Deeper nesting of objects or values than this is taken for a damaged form rather than
// risking the stack, in both formats.
constexpr int kMaxFormNesting = 200;

class TReader;
class TWriter;

// What a persistent object's DefineProperties sees: it names data that published
// properties cannot express, with a procedure to read it and one to write it.
class TFiler : public TObject {
 public:
  // `hasData` false: nothing to store this time (the writer skips the property).
  virtual void DefineProperty(const char* name, std::function<void(TReader&)> read,
                              std::function<void(TWriter&)> write, bool hasData) = 0;
  // Raw bytes, stored as a Binary value; the procedures see just those bytes as a stream.
  virtual void DefineBinaryProperty(const char* name, std::function<void(TStream&)> read,
                                    std::function<void(TStream&)> write, bool hasData) = 0;
};

// Reads tagged values. Every malformed or truncated input raises EReadError naming the
// byte offset; no length read from the stream is trusted beyond the bytes that remain.
// 8-bit strings are text in the reader's code page.
class TReader : public TFiler {
 public:
  explicit TReader(TStream& stream, int codePage = kDefaultCodePage) : stream_(stream), codePage_(codePage) {
    CheckCodePage(codePage);
  }

  void DefineProperty(const char* name, std::function<void(TReader&)> read,
                      std::function<void(TWriter&)> write, bool hasData) override;
  void DefineBinaryProperty(const char* name, std::function<void(TStream&)> read,
                            std::function<void(TStream&)> write, bool hasData) override;

  // "TPF0", after the resource header when the stream starts with one (see WithResourceHeader).
  void ReadSignature();
  // An object header's optional flags byte and child position.
  void ReadPrefix(TFilerFlags& flags, int& childPos);
  // A length-prefixed name (class, object or property name, set element).
  std::string ReadStr();

  TValueType ReadValue();
  TValueType NextValue();
  bool EndOfList();
  void ReadListBegin();
  void ReadListEnd();

  // Typed values: each checks the tag and raises EReadError for another kind.
  int32_t ReadInteger();
  int64_t ReadInt64();
  bool ReadBoolean();
  long double ReadFloat();  // Extended, Double, Single or an integer
  double ReadDouble();
  float ReadSingle();
  int64_t ReadCurrency();   // in units of 1/10000
  double ReadDate();
  UnicodeString ReadString();
  std::string ReadIdent();  // also True, False and nil as identifiers
  std::vector<std::string> ReadSet();
  std::vector<uint8_t> ReadBinary();
  // Passes over the next value, whatever its kind.
  void SkipValue();

  int64_t Position() { return stream_.GetPosition(); }
  // EReadError: `what`, at the current byte offset.
  [[noreturn]] void Error(const std::string& what);

  // Offers `instance` the property `name` through its DefineProperties; true when one of
  // its definitions read it.
  bool ReadDefinedProperty(TPersistent* instance, std::string_view name);

 private:
  void ReadBytes(void* buffer, int64_t count);
  uint8_t PeekByte();
  void ReadSignatureBytes();
  void ReadResourceHeader();
  // The data after a tag that ReadValue returned.
  int64_t ReadIntegerData(TValueType type);
  long double ReadExtendedData();
  UnicodeString ReadStringData(TValueType type);
  std::vector<std::string> ReadSetData();
  std::vector<uint8_t> ReadBinaryData();
  uint32_t ReadLength(int64_t unitSize);

  TStream& stream_;
  const int codePage_;
  std::string_view pendingName_;
  bool pendingDone_ = false;
};

// Writes tagged values, each in its shortest form.
class TWriter : public TFiler {
 public:
  explicit TWriter(TStream& stream, int codePage = kDefaultCodePage) : stream_(stream), codePage_(codePage) {
    CheckCodePage(codePage);
  }

  void DefineProperty(const char* name, std::function<void(TReader&)> read,
                      std::function<void(TWriter&)> write, bool hasData) override;
  void DefineBinaryProperty(const char* name, std::function<void(TStream&)> read,
                            std::function<void(TStream&)> write, bool hasData) override;

  void WriteSignature();
  void WritePrefix(TFilerFlags flags, int childPos);
  void WriteStr(std::string_view name);  // EWriteError beyond 255 bytes
  void WriteClassName(std::string_view name);  // EWriteError beyond kMaxClassNameLength bytes

  void WriteValue(TValueType type);
  void WriteListBegin() { WriteValue(vaList); }
  void WriteListEnd() { WriteValue(vaNull); }

  void WriteInteger(int64_t value);  // Int8, Int16, Int32 or Int64, the smallest that holds it
  void WriteBoolean(bool value);
  void WriteFloat(long double value);  // Extended
  // A Double as the Extended nearest its shortest decimal, so that 0.1 is stored (and shown in
  // text) as 0.1 rather than as 0.1000000000000000055511; it reads back as the same Double.
  void WriteFloatOfDouble(double value);
  void WriteDouble(double value);
  void WriteSingle(float value);
  void WriteCurrency(int64_t value);
  void WriteDate(double value);
  // 8-bit when every character has bytes in the writer's code page: String for up to 255
  // bytes, LString beyond; WString (UTF-16) for any other text.
  void WriteString(const UnicodeString& value);
  void WriteIdent(std::string_view ident);  // True, False and nil as their own tags
  void WriteSet(const std::vector<std::string>& elements);
  void WriteBinary(const std::vector<uint8_t>& data);

  // Writes the properties that `instance`'s DefineProperties has data for, named `prefix`+name.
  void WriteDefinedProperties(TPersistent* instance, const std::string& prefix);

 private:
  void WriteBytes(const void* buffer, int64_t count);
  void WriteLength(size_t length);

  TStream& stream_;
  const int codePage_;
  std::string prefix_;
};

// Reads a binary form into the existing `root`: its own properties, then child components
// of registered classes (owned by root, parented to the enclosing object). Component
// references and events are resolved once the whole tree is read; Loaded runs last on every
// component read. EReadError on any fault, with the components it created freed.
void ReadComponent(TStream& stream, TComponent* root);
// Writes `root` and its children (GetChildren) as a binary form, storing only the
// properties whose values differ from their defaults.
void WriteComponent(TStream& stream, TComponent* root);
// The class name in the header of a binary form's root object; EReadError on a damaged header.
std::string ReadRootClassName(const std::vector<uint8_t>& binary);

// A binary form file as the IDE writes it starts with a 16-bit resource header: the byte
// 0xFF, the type 10 (RCDATA) in 16 bits, the root's class name in upper case ending in a NUL,
// the flags 0x1030 in 16 bits and the size of the "TPF0" stream that follows in 32 bits, all
// little-endian. TReader reads a form with or without it and refuses a header whose type,
// name or size does not fit the stream.
bool HasResourceHeader(const std::vector<uint8_t>& binary);
// A binary form, "TPF0" with or without the header; anything else is taken for text.
bool IsBinaryForm(const std::vector<uint8_t>& bytes);
// `form`, a binary form without the header, with the header in front.
std::vector<uint8_t> WithResourceHeader(const std::vector<uint8_t>& form);
