#pragma once

// Colours and the spaces they are given in: how a colour's channels are packed, sRGB and its
// transfer function, linear light, CIE XYZ (D65, and D50 by the Bradford adaptation CSS uses), CIE
// Lab and LCh (D50), OKLab and OKLCh, HSL and HWB, the RGB spaces of CSS's color(), and the way CSS
// brings a colour from beyond sRGB into it. Every transfer function and matrix of the program
// stands here.

#include <array>
#include <cstddef>
#include <cstdint>

namespace tintwell {

// ---------------------------------------------------------------------------------------------
// A colour at 8 bits a channel, and its two packed forms

// The red, green and blue positions of a role's three scroll bars, each 0..255.
struct RoleChannels {
    int red = 0;
    int green = 0;
    int blue = 0;
    friend bool operator==(const RoleChannels&, const RoleChannels&) = default;
};

// red + 256 * green + 65536 * blue: red in the low byte, as the desktop takes colours.
using ColorValue = std::uint32_t;

constexpr ColorValue colorValueOf(RoleChannels channels)
{
    return static_cast<ColorValue>(channels.red + 256 * channels.green + 65536 * channels.blue);
}

constexpr RoleChannels channelsOf(ColorValue value)
{
    return {static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
            static_cast<int>((value >> 16) & 0xFF)};
}

// 0xRRGGBB: red in the high byte, as a colour is written in hexadecimal.
constexpr std::uint32_t rgbOf(RoleChannels channels)
{
    return static_cast<std::uint32_t>(channels.red * 65536 + channels.green * 256 + channels.blue);
}

constexpr RoleChannels channelsOfRgb(std::uint32_t rgb)
{
    return {static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF), static_cast<int>(rgb & 0xFF)};
}

// ---------------------------------------------------------------------------------------------
// Spaces

// Three components of a colour in one space: red, green and blue (0..1 within the space's gamut),
// or X, Y and Z (Y 1 for the white).
using ColorTriple = std::array<double, 3>;
using Matrix3 = std::array<ColorTriple, 3>;  // by rows

constexpr ColorTriple operator*(const Matrix3& m, const ColorTriple& v)
{
    ColorTriple product{};
    for (std::size_t row = 0; row < 3; ++row)
        product[row] = m[row][0] * v[0] + m[row][1] * v[1] + m[row][2] * v[2];
    return product;
}

// An sRGB channel, 0..1, as linear light, and back. Beyond 0..1 the curve is mirrored about zero,
// as CSS extends it; so are the curves of the other RGB spaces.
double srgbToLinear(double encoded);
double srgbFromLinear(double linear);
// An 8-bit sRGB channel, 0..255, as linear light: looked up, as the figures of a picture measure
// every colour it holds.
double linearOfChannel(int channel);

// The RGB spaces of CSS's color().
enum class RgbSpace { Srgb, SrgbLinear, DisplayP3, A98Rgb, ProphotoRgb, Rec2020 };

// CIE XYZ relative to D65 of a colour's channels in an RGB space, and back.
ColorTriple xyzD65Of(RgbSpace space, const ColorTriple& channels);
ColorTriple rgbOfXyzD65(RgbSpace space, const ColorTriple& xyz);

// The same colour's channels in sRGB; exactly the channels given for sRGB itself.
ColorTriple srgbOf(RgbSpace space, const ColorTriple& channels);

// XYZ relative to D65 as relative to D50, and back, by the Bradford adaptation.
ColorTriple xyzD50OfD65(const ColorTriple& xyz);
ColorTriple xyzD65OfD50(const ColorTriple& xyz);

// The two spaces of a lightness and two opponent axes, a from green to red and b from blue to
// yellow: CIE Lab relative to D50, lightness 0 (black) to 100 (white); and OKLab (Björn Ottosson's
// perceptual colour space), lightness 0 to 1, in which equal distances look about equally far
// apart. Each in its rectangular form and its polar one, hue in degrees 0..360 counted from the a
// axis towards b.
enum class OpponentSpace { Cie, Ok };

template <OpponentSpace>
struct Rectangular {
    double lightness = 0;
    double a = 0;
    double b = 0;
};

template <OpponentSpace>
struct Polar {
    double lightness = 0;
    double chroma = 0;
    double hue = 0;
};

using Lab = Rectangular<OpponentSpace::Cie>;
using Lch = Polar<OpponentSpace::Cie>;
using Oklab = Rectangular<OpponentSpace::Ok>;
using Oklch = Polar<OpponentSpace::Ok>;

template <OpponentSpace kSpace>
Polar<kSpace> polarOf(const Rectangular<kSpace>& color);
template <OpponentSpace kSpace>
Rectangular<kSpace> rectangularOf(const Polar<kSpace>& color);

Lab labOfXyzD50(const ColorTriple& xyz);
ColorTriple xyzD50OfLab(const Lab& lab);
Oklab oklabOfXyzD65(const ColorTriple& xyz);
ColorTriple xyzD65OfOklab(const Oklab& lab);

// OKLab of encoded sRGB channels, and back.
Oklab oklabOfSrgb(const ColorTriple& srgb);
ColorTriple srgbOfOklab(const Oklab& lab);

// Channels of sRGB, 0..255; beyond that, the nearest end.
Oklab toOklab(RoleChannels color);

// The square of the Euclidean distance between two colours in OKLab; its root is deltaEOK.
double squaredOklabDistance(const Oklab& one, const Oklab& other);

// OKLab's two steps from linear sRGB, for a search that sums the cone responses channel by channel:
// linear sRGB to the long, medium and short cone responses (every entry positive, so that each
// response grows with each channel), and their cube roots to OKLab.
extern const Matrix3 kLinearSrgbToLms;
extern const Matrix3 kLmsToOklab;
Oklab oklabOfLms(const ColorTriple& lms);

// Encoded sRGB channels, 0..1, of a hue in degrees with saturation and lightness 0..1, and of a hue
// with whiteness and blackness in percent, 0..100 (a grey when the two add up to 100 or more), so
// that whole percentages mix without rounding on the way.
ColorTriple srgbOfHsl(double hue, double saturation, double lightness);
ColorTriple srgbOfHwb(double hue, double whiteness, double blackness);

// ---------------------------------------------------------------------------------------------
// Into 8-bit sRGB

// 0..255 rounded to the nearest integer, halves up, as CSS resolves a channel to 8 bits; beyond
// that range, the nearest end.
int roundedChannel(double value);

struct SrgbFit {
    RoleChannels channels;
    bool broughtIntoGamut = false;  // the colour lay outside sRGB
};

// Encoded sRGB channels at 8 bits: as they are when each lies within half an 8-bit step of 0..1;
// otherwise the colour is first brought into sRGB by the gamut mapping of CSS Color 4 (the chroma
// reduced in OKLCh until clipping the colour moves it by less than a just noticeable difference).
SrgbFit fitIntoSrgb(const ColorTriple& srgb);

}  // namespace tintwell
