/*
 * Converts text between UTF-16 and UTF-8, implements the string class on top of that, and supplies
 * the root object's class lookup and destruction. Strings built from narrow text go through
 * Utf8ToUtf16 into a shared immutable buffer, and ToUtf8 leads back. An empty string has no buffer
 * at all, so readers must go through c_str(), View() or Length(), which allow for a null data_.
 * Class identity rests on the addresses of TClassInfo objects linked by Parent.
 */
#include "System.h"

#include <algorithm>

#include "TypInfo.h"

namespace {

const char16_t kEmpty[1] = {0};

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    // For example U+20AC gives E2 82 AC: the top four bits, then two groups of six.
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

std::string Utf16ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
      // Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c < 0xE000) {
      c = 0xFFFD;  // a lone surrogate
    }
    AppendUtf8(out, c);
  }
  return out;
}

std::u16string Utf8ToUtf16(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    unsigned char b = static_cast<unsigned char>(text[i]);
    // The lead byte tells how many continuation bytes follow; -1 marks a byte that cannot start a
    // sequence, such as 0x80.
    int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    char32_t c = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
    bool ok = extra >= 0 && i + static_cast<size_t>(extra) < text.size();
    for (int k = 1; ok && k <= extra; ++k) {
      unsigned char t = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
      ok = (t & 0xC0) == 0x80;
      c = (c << 6) | (t & 0x3F);
    }
    // A bad sequence costs one U+FFFD and one byte, so decoding resumes at the very next byte. A
    // text ending in a cut-off E2 82 therefore yields two replacements.
    if (!ok || c > 0x10FFFF || (c >= 0xD800 && c < 0xE000)) {
      out += u'\uFFFD';
      ++i;
      continue;
    }
    if (c >= 0x10000) {
      c -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (c >> 10));
      out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    } else {
      out += static_cast<char16_t>(c);
    }
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

UnicodeString::UnicodeString(const char16_t* text) : UnicodeString(std::u16string_view(text ? text : kEmpty)) {}
UnicodeString::UnicodeString(const char16_t* text, size_t length)
    : UnicodeString(text ? std::u16string_view(text, length) : std::u16string_view()) {}
UnicodeString::UnicodeString(std::u16string_view text) {
  if (!text.empty()) data_ = std::make_shared<const std::u16string>(text);
}
UnicodeString::UnicodeString(const char* utf8) : UnicodeString(Utf8ToUtf16(utf8 ? utf8 : "")) {}
UnicodeString UnicodeString::FromUtf8(std::string_view utf8) { return UnicodeString(Utf8ToUtf16(utf8)); }

const char16_t* UnicodeString::c_str() const { return data_ ? data_->c_str() : kEmpty; }
std::string UnicodeString::ToUtf8() const { return Utf16ToUtf8(View()); }

UnicodeString UnicodeString::SubString(int index, int count) const {
  // An index below 1 counts as 1 without shortening count. On "Hello", (4, 10) gives start 3 and n
  // = min(10, 2), hence "lo". Comparing with the remaining length also avoids adding start and
  // count, which could overflow.
  int start = std::max(index, 1) - 1;
  if (start >= Length() || count <= 0) return {};
  int n = std::min(count, Length() - start);
  return UnicodeString(View().substr(static_cast<size_t>(start), static_cast<size_t>(n)));
}

int UnicodeString::Pos(const UnicodeString& part) const {
  // find() would report an empty part at offset 0, giving 1; here it counts as absent.
  if (part.IsEmpty()) return 0;
  size_t at = View().find(part.View());
  return at == std::u16string_view::npos ? 0 : static_cast<int>(at) + 1;
}

// Changes only the letters a to z; other characters, accented ones included, stay as they are.
UnicodeString UnicodeString::UpperCase() const {
  std::u16string s(View());
  for (char16_t& c : s)
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
  return UnicodeString(s);
}

UnicodeString& UnicodeString::operator+=(const UnicodeString& other) {
  if (other.IsEmpty()) return *this;
  std::u16string s(View());
  s += other.View();
  // The joined text gets a new buffer because other strings may share the old one.
  data_ = std::make_shared<const std::u16string>(std::move(s));
  return *this;
}

UnicodeString operator+(const UnicodeString& a, const UnicodeString& b) {
  UnicodeString r(a);
  r += b;
  return r;
}

UnicodeString IntToStr(int64_t value) { return UnicodeString(std::to_string(value).c_str()); }

const TClassInfo& TObject::StaticClassInfo() {
  // The null parent ends every walk up the class chain.
  static const TClassInfo info{"TObject", nullptr};
  return info;
}

// Out of line, so that the compiler pairs allocation and release by their class only.
void* TObject::operator new(std::size_t size) { return ::operator new(size); }

void TObject::operator delete(void* memory) { ::operator delete(memory); }

// A destroying delete receives the object still alive, so the destructor has to be called here.
// The block's start must be found before that: dynamic_cast needs the live object's type, and with
// several bases the TObject part need not lie at the start.
void TObject::operator delete(TObject* object, std::destroying_delete_t) {
  object->BeforeDestruction();
  void* memory = dynamic_cast<void*>(object);
  object->~TObject();
  ::operator delete(memory);
}

UnicodeString TObject::ClassName() const { return UnicodeString(ClassInfo().Name); }

bool TObject::InheritsFrom(const TClassInfo& cls) const {
  for (const TClassInfo* c = &ClassInfo(); c; c = c->Parent)
    if (c == &cls) return true;
  return false;
}
