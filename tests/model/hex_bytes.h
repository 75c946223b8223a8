#pragma once

// Texts passed to and from the markup checks as the hexadecimal digits of their bytes, so that
// blanks, line feeds and any other byte pass unchanged.

#include <array>
#include <cstdio>
#include <string>

namespace tintwell::testing {

inline std::string hexToBytes(const std::string& hex)
{
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return bytes;
}

inline std::string bytesToHex(std::string_view bytes)
{
    std::string hex;
    for (const char c : bytes) {
        std::array<char, 3> digits{};
        std::snprintf(digits.data(), digits.size(), "%02x", static_cast<unsigned char>(c));
        hex += digits.data();
    }
    return hex;
}

}  // namespace tintwell::testing
