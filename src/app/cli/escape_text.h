// Line-safe text for the save inspector: control bytes, quotes and backslashes escaped.
#pragma once

#include <string>
#include <string_view>

namespace cli {

/// C-style escapes: \n \t \r \\ \" and \xNN for other control bytes (and for a space when
/// `escapeSpace`, so a key stays one column). Other bytes, UTF-8 included, pass unchanged.
inline std::string escapeText(std::string_view text, bool escapeSpace) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size());
  for (unsigned char c : text) {
    switch (c) {
      case '\n':
        out += "\\n";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '"':
        out += "\\\"";
        break;
      default:
        if (c < 0x20 || c == 0x7f || (escapeSpace && c == ' ')) {
          out += "\\x";
          out += kHex[c >> 4];
          out += kHex[c & 15];
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out;
}

}  // namespace cli
