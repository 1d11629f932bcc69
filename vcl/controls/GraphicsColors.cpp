// Colour resolution, and the identifiers by which forms store colours and character sets.
#include <span>

#include "Graphics.h"

namespace {

// Resolves colours for GDI and translates colours and character sets to and from the identifiers
// they are stored by. Two constant tables serve both directions: ToIdent scans by value, FromIdent
// by name. The public converters each bind one table, and the type info records of TColor and
// TFontCharset carry pointers to those converters, so code that works from type info reaches the
// same tables. A value or name absent from its table is reported by a false result.
struct TIdentEntry {
  int32_t value;
  const char* name;
};

// The first entry of a value is the name it is written with.
constexpr TIdentEntry kColors[] = {
    {clBlack, "clBlack"},
    {clMaroon, "clMaroon"},
    {clGreen, "clGreen"},
    {clOlive, "clOlive"},
    {clNavy, "clNavy"},
    {clPurple, "clPurple"},
    {clTeal, "clTeal"},
    {clGray, "clGray"},
    {clSilver, "clSilver"},
    {clRed, "clRed"},
    {clLime, "clLime"},
    {clYellow, "clYellow"},
    {clBlue, "clBlue"},
    {clFuchsia, "clFuchsia"},
    {clAqua, "clAqua"},
    {clWhite, "clWhite"},
    {clLtGray, "clLtGray"},
    {clDkGray, "clDkGray"},
    {clMoneyGreen, "clMoneyGreen"},
    {clSkyBlue, "clSkyBlue"},
    {clCream, "clCream"},
    {clMedGray, "clMedGray"},
    {clScrollBar, "clScrollBar"},
    {clBackground, "clBackground"},
    {clActiveCaption, "clActiveCaption"},
    {clInactiveCaption, "clInactiveCaption"},
    {clMenu, "clMenu"},
    {clWindow, "clWindow"},
    {clWindowFrame, "clWindowFrame"},
    {clMenuText, "clMenuText"},
    {clWindowText, "clWindowText"},
    {clCaptionText, "clCaptionText"},
    {clActiveBorder, "clActiveBorder"},
    {clInactiveBorder, "clInactiveBorder"},
    {clAppWorkSpace, "clAppWorkSpace"},
    {clHighlight, "clHighlight"},
    {clHighlightText, "clHighlightText"},
    {clBtnFace, "clBtnFace"},
    {clBtnShadow, "clBtnShadow"},
    {clGrayText, "clGrayText"},
    {clBtnText, "clBtnText"},
    {clInactiveCaptionText, "clInactiveCaptionText"},
    {clBtnHighlight, "clBtnHighlight"},
    {cl3DDkShadow, "cl3DDkShadow"},
    {cl3DLight, "cl3DLight"},
    {clInfoText, "clInfoText"},
    {clInfoBk, "clInfoBk"},
    {clHotLight, "clHotLight"},
    {clGradientActiveCaption, "clGradientActiveCaption"},
    {clGradientInactiveCaption, "clGradientInactiveCaption"},
    {clMenuHighlight, "clMenuHighlight"},
    {clMenuBar, "clMenuBar"},
    {clNone, "clNone"},
    {clDefault, "clDefault"},
};

// The Win32 character set codes.
constexpr TIdentEntry kCharsets[] = {
    {0, "ANSI_CHARSET"},        {1, "DEFAULT_CHARSET"},     {2, "SYMBOL_CHARSET"},
    {77, "MAC_CHARSET"},        {128, "SHIFTJIS_CHARSET"},  {129, "HANGEUL_CHARSET"},
    {130, "JOHAB_CHARSET"},     {134, "GB2312_CHARSET"},    {136, "CHINESEBIG5_CHARSET"},
    {161, "GREEK_CHARSET"},     {162, "TURKISH_CHARSET"},   {163, "VIETNAMESE_CHARSET"},
    {177, "HEBREW_CHARSET"},    {178, "ARABIC_CHARSET"},    {186, "BALTIC_CHARSET"},
    {204, "RUSSIAN_CHARSET"},   {222, "THAI_CHARSET"},      {238, "EASTEUROPE_CHARSET"},
    {255, "OEM_CHARSET"},
};

// The scan stops at the first match, so table order decides which of several names for one value
// is given. The comparison is in 64 bits: 4294967297 does not pass for 1, DEFAULT_CHARSET, as it
// would if cut to 32 bits. On false, *ident is left as it was.
bool ToIdent(std::span<const TIdentEntry> table, int64_t value, std::string_view* ident) {
  for (const TIdentEntry& e : table) {
    if (e.value == value) {
      *ident = e.name;
      return true;
    }
  }
  return false;
}

// Identifiers compare without regard to case, as the form reader's do.
bool SameIdent(std::string_view a, std::string_view b) {
  // Equal lengths keep b[i] in range below and stop a mere prefix such as "clBtn" from matching
  // "clBtnFace".
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // Only ASCII letters are folded, whatever the locale: 'W' is 87 - 65 + 97 = 119, 'w'.
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// Any name in the table is accepted, including a second name for a value that ToIdent writes
// differently. On false, *value is left as it was.
bool FromIdent(std::span<const TIdentEntry> table, std::string_view ident, int64_t* value) {
  for (const TIdentEntry& e : table) {
    if (SameIdent(e.name, ident)) {
      *value = e.value;
      return true;
    }
  }
  return false;
}

}  // namespace

COLORREF ColorToRGB(TColor color) {
  // A negative colour names a system colour by its low byte: -241 is 0xFFFFFF0F and asks for index
  // 15. The answer follows the current system settings, so it can differ between calls.
  if (color < 0) return GetSysColor(color & 0xFF);
  return static_cast<COLORREF>(color);
}

bool ColorToIdent(int64_t color, std::string_view* ident) { return ToIdent(kColors, color, ident); }
bool IdentToColor(std::string_view ident, int64_t* color) { return FromIdent(kColors, ident, color); }
// Names arrive in table order, and a value with two names is reported under both.
void GetColorValues(const std::function<void(std::string_view ident)>& proc) {
  for (const TIdentEntry& entry : kColors) proc(entry.name);
}

bool CharsetToIdent(int64_t charset, std::string_view* ident) { return ToIdent(kCharsets, charset, ident); }
bool IdentToCharset(std::string_view ident, int64_t* charset) { return FromIdent(kCharsets, ident, charset); }

const TTypeInfo* TTypeInfoOf<TColor>::Get() {
  // Built on the first call and kept, so each call returns the same address.
  static const TTypeInfo info{TTypeKind::Integer, "TColor", {}, nullptr, &ColorToIdent, &IdentToColor,
                              nullptr, nullptr, sizeof(TColor)};
  return &info;
}

const TTypeInfo* TTypeInfoOf<TFontCharset>::Get() {
  static const TTypeInfo info{TTypeKind::Integer, "TFontCharset", {}, nullptr, &CharsetToIdent, &IdentToCharset,
                              nullptr, nullptr, sizeof(TFontCharset)};
  return &info;
}
