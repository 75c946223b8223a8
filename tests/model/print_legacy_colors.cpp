// Prints the colour the page reader takes from each legacy colour value given one a line on
// standard input, for check_legacy_colors.py to compare with what a browser paints.
//
// In:  each value as the hexadecimal digits of its UTF-8 bytes, one a line
// Out: #RRGGBB, or "none" where the value gives no colour, one a line

#include "hex_bytes.h"
#include "model/color_space.h"
#include "model/legacy_color.h"
#include "model/page_code.h"

#include <iostream>
#include <string>

int main()
{
    std::string line;
    while (std::getline(std::cin, line)) {
        const std::optional<tintwell::RoleChannels> color =
            tintwell::parseLegacyColor(tintwell::testing::hexToBytes(line));
        std::cout << (color ? tintwell::colorCode(*color) : std::string("none")) << '\n';
    }
    return 0;
}
