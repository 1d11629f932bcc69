#pragma once
// The ANSI code pages of older forms: the bytes of 8-bit strings in a binary form, and text
// forms without a byte order mark that are not UTF-8.
//
// Single-byte code pages: 874 and 1250 to 1258. A byte the code page leaves undefined stands
// for the character of the same number (0x81 is U+0081), as Windows reads it, so every byte
// string is text and comes back as the same bytes. Double-byte code pages: 932, 936, 949 and
// 950; a broken lead and trail pair is not text.
#include <string>
#include <string_view>

constexpr int kDefaultCodePage = 1252;

bool IsSupportedCodePage(int codePage);
// EConvertError naming the supported code pages when `codePage` is not one of them.
void CheckCodePage(int codePage);
// Valid UTF-8 with no overlong form, surrogate or value beyond U+10FFFF.
bool IsValidUtf8(std::string_view text);

// False when `bytes` are not text in the code page (a broken double-byte pair).
bool DecodeCodePage(std::string_view bytes, int codePage, std::u16string& text);
// False when some character of `text` has no bytes in the code page.
bool EncodeCodePage(std::u16string_view text, int codePage, std::string& bytes);
