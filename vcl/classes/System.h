#pragma once
// The class library's foundation: strings, the root object, exceptions and small sets.
#include <cstdint>
#include <exception>
#include <memory>
#include <new>
#include <string>
#include <string_view>

// UTF-16 text with value semantics; copies share one immutable buffer.
class UnicodeString {
 public:
  UnicodeString() = default;
  UnicodeString(const char16_t* text);
  UnicodeString(const char16_t* text, size_t length);
  UnicodeString(std::u16string_view text);
  UnicodeString(const char* utf8);  // UTF-8; invalid sequences become U+FFFD
  UnicodeString(const std::string& utf8) : UnicodeString(utf8.c_str()) {}
  static UnicodeString FromUtf8(std::string_view utf8);

  // Code units without a terminating NUL; c_str() always has one (also when empty).
  const char16_t* c_str() const;
  int Length() const { return data_ ? static_cast<int>(data_->size()) : 0; }
  bool IsEmpty() const { return Length() == 0; }
  std::u16string_view View() const { return data_ ? std::u16string_view(*data_) : std::u16string_view(); }
  std::string ToUtf8() const;

  // 1-based position and count, clamped to the string.
  UnicodeString SubString(int index, int count) const;
  // 1-based position of `part`, 0 when absent.
  int Pos(const UnicodeString& part) const;
  UnicodeString UpperCase() const;

  UnicodeString& operator+=(const UnicodeString& other);
  friend UnicodeString operator+(const UnicodeString& a, const UnicodeString& b);
  friend bool operator==(const UnicodeString& a, const UnicodeString& b) { return a.View() == b.View(); }
  friend bool operator<(const UnicodeString& a, const UnicodeString& b) { return a.View() < b.View(); }

 private:
  std::shared_ptr<const std::u16string> data_;
};

std::string Utf16ToUtf8(std::u16string_view text);
std::u16string Utf8ToUtf16(std::string_view text);
UnicodeString IntToStr(int64_t value);

struct TClassInfo;

// Root of every class of the library. Classes that take part in published properties,
// form streaming or registration describe themselves with a TClassInfo (see TypInfo.h).
class TObject {
 public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject() = default;

  static const TClassInfo& StaticClassInfo();
  virtual const TClassInfo& ClassInfo() const { return StaticClassInfo(); }
  UnicodeString ClassName() const;
  bool InheritsFrom(const TClassInfo& cls) const;

  // Runs on `delete` before any destructor, while the object is still of its own class
  // (a form's OnDestroy reaches the form class's published handler from here).
  virtual void BeforeDestruction() {}
  static void* operator new(std::size_t size);
  void operator delete(TObject* object, std::destroying_delete_t);
  void operator delete(void* memory);  // a constructor threw
};

// Declares a class's own class information; its definition goes into the class's source file.
#define VCL_CLASS_INFO                                \
 public:                                              \
  static const TClassInfo& StaticClassInfo();         \
  const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

class Exception : public TObject, public std::exception {
 public:
  explicit Exception(const UnicodeString& message) : Message(message), what_(message.ToUtf8()) {}
  const char* what() const noexcept override { return what_.c_str(); }
  UnicodeString Message;

 private:
  std::string what_;
};

#define VCL_EXCEPTION(name, base)   \
  class name : public base {        \
   public:                          \
    using base::base;               \
  }

// Stored data that does not read. Besides the whole message, the fields say where: the line
// and column in a form text (0 when not read from text), the path of the object or property
// being read ("Form1.Button1.FmGapH"; empty when none), the byte offset in the binary form
// (-1 when not known), and the reason alone, without the place.
class EReadError : public Exception {
 public:
  explicit EReadError(const UnicodeString& message) : Exception(message), Reason(message.ToUtf8()) {}
  EReadError(const UnicodeString& message, std::string reason, int line, int column, std::string objectPath,
             int64_t byteOffset)
      : Exception(message), Line(line), Column(column), ObjectPath(std::move(objectPath)), ByteOffset(byteOffset),
        Reason(std::move(reason)) {}

  const int Line = 0;
  const int Column = 0;
  const std::string ObjectPath;
  const int64_t ByteOffset = -1;
  const std::string Reason;
};
VCL_EXCEPTION(EWriteError, Exception);
VCL_EXCEPTION(EInvalidOperation, Exception);
VCL_EXCEPTION(EConvertError, Exception);
VCL_EXCEPTION(EPropertyError, Exception);
VCL_EXCEPTION(EOutOfResources, Exception);
VCL_EXCEPTION(EInvalidGraphic, Exception);
VCL_EXCEPTION(EStreamError, Exception);
VCL_EXCEPTION(EComponentError, Exception);
VCL_EXCEPTION(EClassNotFound, Exception);

// A set of enumeration values 0..63, as the class library's `Set<>` types.
template <class E>
class TSet {
 public:
  TSet() = default;
  TSet(std::initializer_list<E> items) {
    for (E e : items) *this << e;
  }
  static TSet FromBits(uint64_t bits) {
    TSet s;
    s.bits_ = bits;
    return s;
  }
  uint64_t Bits() const { return bits_; }
  bool Contains(E e) const { return (bits_ >> Bit(e)) & 1u; }
  bool Empty() const { return bits_ == 0; }
  TSet& operator<<(E e) {
    bits_ |= uint64_t(1) << Bit(e);
    return *this;
  }
  TSet& operator>>(E e) {
    bits_ &= ~(uint64_t(1) << Bit(e));
    return *this;
  }
  friend bool operator==(TSet a, TSet b) { return a.bits_ == b.bits_; }

 private:
  static unsigned Bit(E e) { return static_cast<unsigned>(e) & 63u; }
  uint64_t bits_ = 0;
};
