// Prints the body tag and the style sheet of page codes given one a line on standard input, for
// check_page_markup.py to read back with real HTML and CSS parsers.
//
// In:  BACKGROUND TEXT LINK VLINK NAME   each colour RRGGBB or "-" for a role never set, the graphic
//                                        name as the hexadecimal digits of its UTF-8 bytes, or "-"
// Out: HTML CSS                          each as the hexadecimal digits of its bytes
//
// Hexadecimal both ways, so that names with blanks, line feeds and any other byte pass unchanged.

#include "hex_bytes.h"
#include "model/page_markup.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>

namespace {

using namespace tintwell;
using tintwell::testing::bytesToHex;
using tintwell::testing::hexToBytes;

// A role's colour from RRGGBB, or nothing for "-".
std::optional<RoleChannels> color(const std::string& rgb)
{
    if (rgb == "-")
        return std::nullopt;
    const int value = std::stoi(rgb, nullptr, 16);
    return RoleChannels{value >> 16, (value >> 8) & 0xFF, value & 0xFF};
}

}  // namespace

int main()
{
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream fields(line);
        std::array<std::string, 5> field;
        for (std::string& one : field)
            fields >> one;
        if (!fields) {
            std::cerr << "print_page_markup: a line without five fields: " << line << "\n";
            return EXIT_FAILURE;
        }
        PageColors code{{color(field[0]), color(field[1]), color(field[2]), color(field[3])}};
        if (field[4] != "-")
            code.graphicName = hexToBytes(field[4]);
        std::cout << bytesToHex(htmlBodyTag(code)) << " " << bytesToHex(pageCss(code)) << "\n";
    }
    return EXIT_SUCCESS;
}
