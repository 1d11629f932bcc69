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
// Values: integers (decimal or $hex), floats (suffix s Single, c Currency, d Date; none
// Extended), quoted strings with #nnn character codes, joined across lines with +,
// identifiers, sets [a, b], lists ( ... ), binary data { hex }, collections < item ... end >.
// Text written here converts to binary and back to the same text; a binary form in the
// writer's canonical encoding converts to text and back to the same bytes. A Double value
// comes back as an Extended, since the text has no notation for it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// EReadError naming the line and column of malformed text.
std::vector<uint8_t> ObjectTextToBinary(std::string_view text);
// EReadError naming the byte offset of a malformed or truncated stream.
std::string ObjectBinaryToText(const std::vector<uint8_t>& binary);
