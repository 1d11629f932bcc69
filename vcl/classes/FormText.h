#pragma once
// The text form format and its conversion to and from the binary form format:
//
//   object Form1: TForm1
//     Caption = 'Form1'
//     Font.Style = [fsBold]
//     OnDestroy = FormDestroy
//     object Button1: TFMBtn
//     end
//   end
//
// Values: integers (decimal or $hex), floats (suffix s Single, c Currency, d Date, f Double;
// none Extended; a suffix also makes a whole number a float: 38163d), quoted strings with
// #nnn character codes, joined across lines with +, identifiers, sets [a, b], lists ( ... ),
// binary data { hex }, collections < item ... end >. Names may hold characters beyond ASCII
// in UTF-8; a text holding such names starts with the UTF-8 byte order mark.
//
// Text after a UTF-8 byte order mark is UTF-8. Text without one is UTF-8 when it is valid
// UTF-8, and otherwise text in an ANSI code page (Windows-1252 unless told another), as older
// IDEs wrote it. Its strings keep their bytes as 8-bit strings in the binary form when the
// binary is written in the same code page (see TWriter::WriteString).
//
// The writer keeps the layout forms are kept in: Extended and Double values with 18 digits
// after the point (the shortest digits that read back as the same bits, then zeros), other
// floats in their shortest digits; the apostrophe as #39; a string longer than 64
// characters on the lines after its name, in pieces of 64; binary data shorter than 32 bytes
// on the brace's line, longer data in lines of 32 bytes.
// Text in that layout converts to binary and back to the same text; a binary form in the
// writer's canonical encoding (smallest integer tag, the string kind WriteString picks)
// converts to text and back to the same bytes.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "CodePages.h"

// How a text form is kept: its line ends and whether it starts with the byte order mark
// (which the writer adds anyway when a name needs UTF-8).
struct TFormTextStyle {
  bool crlf = false;
  bool byteOrderMark = false;
};

// The style of `text`: its first line end decides CRLF or LF.
TFormTextStyle FormTextStyleOf(std::string_view text);

// EReadError naming the line and column of malformed text; 8-bit strings and text without
// a mark that is not UTF-8 are in `codePage`.
std::vector<uint8_t> ObjectTextToBinary(std::string_view text, int codePage = kDefaultCodePage);
// Where an object or property of a binary form made from text stands in the text: the one
// that starts at byte `Offset` of the binary, at `Line` and `Column` (1-based).
struct TTextMark {
  int64_t Offset;
  int Line;
  int Column;
};
// ObjectTextToBinary, noting a mark for each object and property, in the order of the binary.
std::vector<uint8_t> ObjectTextToBinary(std::string_view text, int codePage, std::vector<TTextMark>& marks);

// EReadError naming the byte offset of a malformed or truncated stream, which may start with
// the resource header; 8-bit strings are in `codePage`.
std::string ObjectBinaryToText(const std::vector<uint8_t>& binary, TFormTextStyle style = {},
                               int codePage = kDefaultCodePage);
