#pragma once
// Writing expected form bytes by hand: Bytes({"TPF0", Name("TTestForm"), 0x02, 0x7F}).
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

using ByteItem = std::variant<int, std::string>;

// A length-prefixed name, as the stream stores class, object and property names.
inline std::string Name(const std::string& s) { return std::string(1, static_cast<char>(s.size())) + s; }

inline std::vector<uint8_t> Bytes(std::initializer_list<ByteItem> items) {
  std::vector<uint8_t> out;
  for (const ByteItem& item : items) {
    if (const int* b = std::get_if<int>(&item)) out.push_back(static_cast<uint8_t>(*b));
    else for (char c : std::get<std::string>(item)) out.push_back(static_cast<uint8_t>(c));
  }
  return out;
}
