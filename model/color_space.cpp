/*
 * Converts colours between the RGB spaces, XYZ, Lab, OKLab, HSL and HWB, and fits them into 8-bit
 * sRGB. XYZ relative to D65 is the hub: channels are decoded by their space's curve and taken
 * there by its matrix, and come back through the inverse matrix and the encoding curve. Lab is
 * reckoned from XYZ relative to D50, so the white has to be adapted in between. The conversions
 * out of XYZ do not clip; fitIntoSrgb does the fitting, by a search in OKLCh where it must. The
 * matrices are build-time constants, and the one table filled at run time never changes
 * afterwards.
 */
#include "model/color_space.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>

namespace tintwell {

namespace {

// ---------------------------------------------------------------------------------------------
// Matrices, worked out when the program is built

// The product with a triple stands beside the types; this one, of two matrices, would hide it.
using tintwell::operator*;

// The right-hand matrix acts first: (m * n) * v equals m * (n * v), so chains of conversions read
// from right to left.
constexpr Matrix3 operator*(const Matrix3& m, const Matrix3& n)
{
    Matrix3 product{};
    for (std::size_t row = 0; row < 3; ++row) {
        for (std::size_t column = 0; column < 3; ++column)
            product[row][column] = m[row][0] * n[0][column] + m[row][1] * n[1][column] + m[row][2] * n[2][column];
    }
    return product;
}

constexpr Matrix3 diagonal(const ColorTriple& d) { return {{{d[0], 0, 0}, {0, d[1], 0}, {0, 0, d[2]}}}; }

// The matrix must not be singular. Each use here initialises a constant, so a determinant of zero
// would stop the build instead of yielding infinities.
constexpr Matrix3 inverse(const Matrix3& m)
{
    // The adjugate over the determinant; each entry a cofactor of the transposed matrix.
    const auto cofactor = [&m](std::size_t row, std::size_t column) {
        // Wrapping the indices round gives each cofactor its sign without a separate factor. For
        // row 1, column 0 the rows are 2 and 0, and that swapped order negates the minor as the
        // sign rule asks.
        const std::size_t r0 = (row + 1) % 3, r1 = (row + 2) % 3, c0 = (column + 1) % 3, c1 = (column + 2) % 3;
        return m[r0][c0] * m[r1][c1] - m[r0][c1] * m[r1][c0];
    };
    const double determinant = m[0][0] * cofactor(0, 0) + m[0][1] * cofactor(0, 1) + m[0][2] * cofactor(0, 2);
    Matrix3 result{};
    for (std::size_t row = 0; row < 3; ++row) {
        for (std::size_t column = 0; column < 3; ++column)
            result[row][column] = cofactor(column, row) / determinant;
    }
    return result;
}

// A point of the CIE 1931 chromaticity diagram, and the XYZ of its colour at Y 1.
struct Chromaticity {
    double x;
    double y;
};

// Divides by y, which must not be zero. D65 gives about 0.9505, 1, 1.0891.
constexpr ColorTriple xyzOf(Chromaticity c) { return {c.x / c.y, 1.0, (1.0 - c.x - c.y) / c.y}; }

constexpr Chromaticity kD65{0.3127, 0.3290};
constexpr Chromaticity kD50{0.3457, 0.3585};

// From linear RGB to XYZ relative to the space's own white: the primaries' XYZ as columns, each
// scaled so that the three at full add up to the white.
constexpr Matrix3 rgbToXyz(Chromaticity red, Chromaticity green, Chromaticity blue, Chromaticity white)
{
    const ColorTriple r = xyzOf(red), g = xyzOf(green), b = xyzOf(blue);
    const Matrix3 primaries{{{r[0], g[0], b[0]}, {r[1], g[1], b[1]}, {r[2], g[2], b[2]}}};
    // The inverse times the white yields how much of each primary the white needs; scaling the
    // columns by these amounts makes the triple 1, 1, 1 land on the white.
    return primaries * diagonal(inverse(primaries) * xyzOf(white));
}

// Bradford's chromatic adaptation: into its cone responses, scaled from one white to the other, and
// back.
constexpr Matrix3 adaptation(Chromaticity from, Chromaticity to)
{
    constexpr Matrix3 kBradford{{{0.8951, 0.2664, -0.1614}, {-0.7502, 1.7135, 0.0367}, {0.0389, -0.0685, 1.0296}}};
    // The ratios of these two responses carry the source white exactly onto the target white, up
    // to rounding; other colours shift along with it.
    const ColorTriple source = kBradford * xyzOf(from), target = kBradford * xyzOf(to);
    return inverse(kBradford)
           * (diagonal({target[0] / source[0], target[1] / source[1], target[2] / source[2]}) * kBradford);
}

constexpr Matrix3 kD65ToD50 = adaptation(kD65, kD50);
constexpr Matrix3 kD50ToD65 = adaptation(kD50, kD65);

// ---------------------------------------------------------------------------------------------
// The RGB spaces

// A transfer curve from encoded values 0..1 to linear light and back, mirrored about zero beyond.
struct TransferFunction {
    // Both functions are written for values of 0 and above and are called through mirrored(),
    // since std::pow of a negative base with a fractional exponent gives NaN.
    double (*toLinear)(double);
    double (*fromLinear)(double);
};

// The curve sees only the magnitude and the sign is put back afterwards, so -0.5 gives the
// negative of what 0.5 gives. Colours outside a gamut, with their negative channels, thus survive
// a round trip.
double mirrored(double value, double (*curve)(double)) { return std::copysign(curve(std::abs(value)), value); }

constexpr TransferFunction kSrgbCurve{
    [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); },
    [](double v) { return v <= 0.0031308 ? v * 12.92 : 1.055 * std::pow(v, 1 / 2.4) - 0.055; },
};
constexpr TransferFunction kLinearCurve{[](double v) { return v; }, [](double v) { return v; }};
constexpr TransferFunction kA98Curve{
    [](double v) { return std::pow(v, 563.0 / 256.0); },
    [](double v) { return std::pow(v, 256.0 / 563.0); },
};
// The two thresholds are the same joint seen from either side: an encoded 16/512 is 1/32, and 1/32
// over 16 is a linear 1/512, which is also 1/32 to the power 1.8.
constexpr TransferFunction kProphotoCurve{
    [](double v) { return v <= 16.0 / 512.0 ? v / 16 : std::pow(v, 1.8); },
    [](double v) { return v >= 1.0 / 512.0 ? std::pow(v, 1 / 1.8) : v * 16; },
};
// ITU-R BT.2020's curve, with its constants to the precision CSS gives them.
constexpr double kRec2020Alpha = 1.09929682680944;
// This threshold is in linear light; the decoding side multiplies it by 4.5, the slope of the
// straight part, to compare encoded values.
constexpr double kRec2020Beta = 0.018053968510807;
constexpr TransferFunction kRec2020Curve{
    [](double v) {
        return v < kRec2020Beta * 4.5 ? v / 4.5 : std::pow((v + kRec2020Alpha - 1) / kRec2020Alpha, 1 / 0.45);
    },
    [](double v) { return v > kRec2020Beta ? kRec2020Alpha * std::pow(v, 0.45) - (kRec2020Alpha - 1) : v * 4.5; },
};

struct RgbSpaceFacts {
    Matrix3 toXyzD65;
    Matrix3 fromXyzD65;
    TransferFunction curve;
};

// Derives the way back from the way there, so a space is entered with one matrix and the two
// directions cannot drift apart.
constexpr RgbSpaceFacts rgbSpace(const Matrix3& toXyzD65, TransferFunction curve)
{
    return {toXyzD65, inverse(toXyzD65), curve};
}

constexpr Matrix3 kSrgbToXyz = rgbToXyz({0.640, 0.330}, {0.300, 0.600}, {0.150, 0.060}, kD65);

// ProPhoto's white is D50: its XYZ is adapted to D65.
constexpr Matrix3 kProphotoToXyz =
    kD50ToD65 * rgbToXyz({0.734699, 0.265301}, {0.159597, 0.840403}, {0.036598, 0.000105}, kD50);

// In RgbSpace order.
constexpr std::array kRgbSpaces{
    rgbSpace(kSrgbToXyz, kSrgbCurve),
    rgbSpace(kSrgbToXyz, kLinearCurve),
    rgbSpace(rgbToXyz({0.680, 0.320}, {0.265, 0.690}, {0.150, 0.060}, kD65), kSrgbCurve),
    rgbSpace(rgbToXyz({0.640, 0.330}, {0.210, 0.710}, {0.150, 0.060}, kD65), kA98Curve),
    rgbSpace(kProphotoToXyz, kProphotoCurve),
    rgbSpace(rgbToXyz({0.708, 0.292}, {0.170, 0.797}, {0.131, 0.046}, kD65), kRec2020Curve),
};
// Catches a row missing or added, but not two rows swapped: factsOf() indexes by the enumerator's
// value, so the order has to be kept by hand.
static_assert(kRgbSpaces.size() == static_cast<std::size_t>(RgbSpace::Rec2020) + 1);

const RgbSpaceFacts& factsOf(RgbSpace space) { return kRgbSpaces[static_cast<std::size_t>(space)]; }

ColorTriple eachChannel(const ColorTriple& channels, double (*curve)(double))
{
    return {mirrored(channels[0], curve), mirrored(channels[1], curve), mirrored(channels[2], curve)};
}

// ---------------------------------------------------------------------------------------------
// OKLab, with the matrices CSS gives (Ottosson's, worked out again for D65 as CSS takes it)

constexpr Matrix3 kXyzD65ToLms{{
    {0.8190224379967030, 0.3619062600528904, -0.1288737815209879},
    {0.0329836539323885, 0.9292868615863434, 0.0361446663506424},
    {0.0481771893596242, 0.2642395317527308, 0.6335478284694309},
}};

}  // namespace

// Every entry positive, as the header promises.
constexpr Matrix3 kLinearSrgbToLms = kXyzD65ToLms * kSrgbToXyz;
static_assert(std::ranges::all_of(kLinearSrgbToLms, [](const ColorTriple& row) {
    return std::ranges::all_of(row, [](double entry) { return entry > 0; });
}));

// The first row adds up to 1 and the other two to 0, up to rounding. Three equal cone responses
// therefore give a and b of zero, a grey, whose lightness is their common cube root.
constexpr Matrix3 kLmsToOklab{{
    {0.2104542683093140, 0.7936177747023054, -0.0040720430116193},
    {1.9779985324311684, -2.4285922420485799, 0.4505937096174110},
    {0.0259040424655478, 0.7827717124575296, -0.8086757549230774},
}};

namespace {

// Inverted from the forward matrices and not typed in, so that going to OKLab and back returns the
// same colour up to rounding.
constexpr Matrix3 kLmsToXyzD65 = inverse(kXyzD65ToLms);
constexpr Matrix3 kOklabToLms = inverse(kLmsToOklab);

// ---------------------------------------------------------------------------------------------
// CIE Lab

// CIE's constants of Lab as the exact fractions CSS takes.
constexpr double kLabEpsilon = 216.0 / 24389.0;
// Kappa times epsilon is 216 / 27, or 8: the lightness at which Lab passes from its straight part
// to the cube root.
constexpr double kLabKappa = 24389.0 / 27.0;
constexpr ColorTriple kD50White = xyzOf(kD50);

// ---------------------------------------------------------------------------------------------
// Gamut mapping

// Within sRGB by at most the tolerance on every channel.
bool inSrgbGamut(const ColorTriple& srgb, double tolerance)
{
    return std::ranges::all_of(srgb, [tolerance](double c) { return c >= -tolerance && c <= 1 + tolerance; });
}

ColorTriple clipped(const ColorTriple& srgb)
{
    return {std::clamp(srgb[0], 0.0, 1.0), std::clamp(srgb[1], 0.0, 1.0), std::clamp(srgb[2], 0.0, 1.0)};
}

double deltaEok(const Oklab& one, const Oklab& other) { return std::sqrt(squaredOklabDistance(one, other)); }

// CSS Color 4's gamut mapping into sRGB of a colour outside it: the binary search for the chroma
// in OKLCh, at the colour's own lightness and hue, at which clipping moves the colour by just less
// than a just noticeable difference, then clipped.
ColorTriple mappedIntoSrgb(const ColorTriple& srgb)
{
    constexpr double kJustNoticeable = 0.02;
    constexpr double kChromaPrecision = 0.0001;
    const Oklch origin = polarOf(oklabOfSrgb(srgb));
    // At either end of the lightness no chroma is left to search for, so the answer is plain white
    // or black.
    if (origin.lightness >= 1)
        return {1, 1, 1};
    if (origin.lightness <= 0)
        return {0, 0, 0};
    Oklch current = origin;
    ColorTriple clip = clipped(srgb);
    // A colour only slightly outside is clipped as it stands, keeping its chroma. Past this test,
    // clipping at the full chroma is known to move the colour too far, which makes that chroma a
    // valid upper bound.
    if (deltaEok(oklabOfSrgb(clip), rectangularOf(current)) < kJustNoticeable)
        return clip;
    // Throughout the search, clipping at low moves the colour by less than the threshold and at
    // high by at least the threshold. Chroma 0 starts as low because a grey of this lightness lies
    // within sRGB.
    double low = 0;
    double high = origin.chroma;
    // True while low is a chroma found inside the gamut. Once low has moved to one outside, every
    // later candidate has more chroma and is taken to be outside too, so the gamut test is
    // skipped.
    bool lowInGamut = true;
    // Each pass that does not return halves the interval, so the loop ends: from a chroma of 0.3
    // it takes at most 12 passes, as 0.3 / 4096 is below 0.0001.
    while (high - low > kChromaPrecision) {
        current.chroma = (low + high) / 2;
        const ColorTriple candidate = srgbOfOklab(rectangularOf(current));
        if (lowInGamut && inSrgbGamut(candidate, 0)) {
            // Leaves clip alone, so it still holds the latest candidate that was clipped.
            low = current.chroma;
            continue;
        }
        clip = clipped(candidate);
        const double moved = deltaEok(oklabOfSrgb(clip), rectangularOf(current));
        if (moved >= kJustNoticeable) {
            high = current.chroma;
            continue;
        }
        // Accepts a move between 0.0199 and 0.02. A smaller one means that more chroma can be
        // kept, so the search goes on upwards.
        if (kJustNoticeable - moved < kChromaPrecision)
            return clip;
        lowInGamut = false;
        low = current.chroma;
    }
    // Reached when the interval closes before any move falls in that narrow band.
    return clip;
}

}  // namespace

// ---------------------------------------------------------------------------------------------

double srgbToLinear(double encoded) { return mirrored(encoded, kSrgbCurve.toLinear); }

double srgbFromLinear(double linear) { return mirrored(linear, kSrgbCurve.fromLinear); }

double linearOfChannel(int channel)
{
    // Filled on the first call and only read after that; the language makes this initialisation
    // happen once even with several threads. The channel indexes the table directly, so it must be
    // 0..255.
    static const std::array<double, 256> kLinear = [] {
        std::array<double, 256> linear{};
        for (int value = 0; value < 256; ++value)
            linear[std::size_t(value)] = srgbToLinear(value / 255.0);
        return linear;
    }();
    return kLinear[std::size_t(channel)];
}

ColorTriple xyzD65Of(RgbSpace space, const ColorTriple& channels)
{
    const RgbSpaceFacts& facts = factsOf(space);
    return facts.toXyzD65 * eachChannel(channels, facts.curve.toLinear);
}

ColorTriple rgbOfXyzD65(RgbSpace space, const ColorTriple& xyz)
{
    const RgbSpaceFacts& facts = factsOf(space);
    // The matrix works on linear light, so encoding comes last, the reverse of xyzD65Of().
    return eachChannel(facts.fromXyzD65 * xyz, facts.curve.fromLinear);
}

ColorTriple srgbOf(RgbSpace space, const ColorTriple& channels)
{
    // Returning sRGB untouched spares it the rounding errors of a trip through XYZ. Channels from
    // a wider space may come out below 0 or above 1.
    return space == RgbSpace::Srgb ? channels : rgbOfXyzD65(RgbSpace::Srgb, xyzD65Of(space, channels));
}

ColorTriple xyzD50OfD65(const ColorTriple& xyz) { return kD65ToD50 * xyz; }

ColorTriple xyzD65OfD50(const ColorTriple& xyz) { return kD50ToD65 * xyz; }

Lab labOfXyzD50(const ColorTriple& xyz)
{
    ColorTriple f{};
    for (std::size_t i = 0; i < 3; ++i) {
        const double scaled = xyz[i] / kD50White[i];
        // Both branches give 6/29 at epsilon, so the curve has no step there. The straight part
        // also takes zero and negative values. The D50 white scales to 1 throughout and yields
        // lightness 100 with a and b 0.
        f[i] = scaled > kLabEpsilon ? std::cbrt(scaled) : (kLabKappa * scaled + 16) / 116;
    }
    return {116 * f[1] - 16, 500 * (f[0] - f[1]), 200 * (f[1] - f[2])};
}

ColorTriple xyzD50OfLab(const Lab& lab)
{
    const double fy = (lab.lightness + 16) / 116;
    const double fx = lab.a / 500 + fy;
    const double fz = fy - lab.b / 200;
    const auto scaled = [](double f) { return f * f * f > kLabEpsilon ? f * f * f : (116 * f - 16) / kLabKappa; };
    // The test on lightness is the same joint as the one on the cubes, at 8. Lightness 4 lies
    // below it and gives 4 / 903.3, about 0.0044.
    const double y = lab.lightness > kLabKappa * kLabEpsilon ? fy * fy * fy : lab.lightness / kLabKappa;
    return {scaled(fx) * kD50White[0], y * kD50White[1], scaled(fz) * kD50White[2]};
}

template <OpponentSpace kSpace>
Polar<kSpace> polarOf(const Rectangular<kSpace>& color)
{
    // std::atan2 answers within -180..180, so the negative half is turned up by a full circle: a 0
    // and b -1 give 270. A colour with both axes at 0 gets hue 0.
    const double hue = std::atan2(color.b, color.a) * 180 / std::numbers::pi;
    return {color.lightness, std::hypot(color.a, color.b), hue < 0 ? hue + 360 : hue};
}

template <OpponentSpace kSpace>
Rectangular<kSpace> rectangularOf(const Polar<kSpace>& color)
{
    const double radians = color.hue * std::numbers::pi / 180;
    return {color.lightness, color.chroma * std::cos(radians), color.chroma * std::sin(radians)};
}

// The template bodies stand only in this source, so other sources link against these four
// instances. Another opponent space would need its own pair.
template Lch polarOf(const Lab&);
template Oklch polarOf(const Oklab&);
template Lab rectangularOf(const Lch&);
template Oklab rectangularOf(const Oklch&);

Oklab oklabOfLms(const ColorTriple& lms)
{
    // std::cbrt takes negative responses, which colours far outside sRGB can produce, where
    // std::pow with 1/3 would give NaN.
    const ColorTriple lab = kLmsToOklab * ColorTriple{std::cbrt(lms[0]), std::cbrt(lms[1]), std::cbrt(lms[2])};
    return {lab[0], lab[1], lab[2]};
}

Oklab oklabOfXyzD65(const ColorTriple& xyz) { return oklabOfLms(kXyzD65ToLms * xyz); }

ColorTriple xyzD65OfOklab(const Oklab& lab)
{
    const ColorTriple roots = kOklabToLms * ColorTriple{lab.lightness, lab.a, lab.b};
    return kLmsToXyzD65
           * ColorTriple{roots[0] * roots[0] * roots[0], roots[1] * roots[1] * roots[1],
                         roots[2] * roots[2] * roots[2]};
}

Oklab oklabOfSrgb(const ColorTriple& srgb)
{
    // The joined matrix goes from linear sRGB straight to cone responses, saving the stop at XYZ
    // for each colour.
    return oklabOfLms(kLinearSrgbToLms * eachChannel(srgb, kSrgbCurve.toLinear));
}

ColorTriple srgbOfOklab(const Oklab& lab) { return rgbOfXyzD65(RgbSpace::Srgb, xyzD65OfOklab(lab)); }

Oklab toOklab(RoleChannels color)
{
    const auto fraction = [](int channel) { return std::clamp(channel, 0, 255) / 255.0; };
    return oklabOfSrgb({fraction(color.red), fraction(color.green), fraction(color.blue)});
}

double squaredOklabDistance(const Oklab& one, const Oklab& other)
{
    const double lightness = one.lightness - other.lightness;
    const double a = one.a - other.a;
    const double b = one.b - other.b;
    return lightness * lightness + a * a + b * b;
}

ColorTriple srgbOfHsl(double hue, double saturation, double lightness)
{
    // The conversion of CSS Color 4: each channel's distance from the hue along the colour wheel, in
    // twelfths, shaped into a trapezoid around the lightness.
    const double chroma = saturation * std::min(lightness, 1 - lightness);
    // Pure green, hue 120 with saturation 1 and lightness 0.5, has chroma 0.5. Red gets k 4 and so
    // 0.5 - 0.5 = 0, green k 0 and so 0.5 + 0.5 = 1, blue k 8 and so 0. std::fmod keeps a negative
    // sign, so the hue is expected at 0 or above.
    const auto channel = [&](double offset) {
        const double k = std::fmod(offset + hue / 30, 12);
        return lightness - chroma * std::max(-1.0, std::min({k - 3, 9 - k, 1.0}));
    };
    return {channel(0), channel(8), channel(4)};
}

ColorTriple srgbOfHwb(double hue, double whiteness, double blackness)
{
    // Too much white and black leaves no room for the hue, and their proportion sets the grey: 60
    // and 60 give 0.5. The sum is at least 100 here, so the division is sound.
    if (whiteness + blackness >= 100) {
        const double grey = whiteness / (whiteness + blackness);
        return {grey, grey, grey};
    }
    // The pure hue is squeezed into what whiteness and blackness leave. Red with whiteness 20 and
    // blackness 40 becomes (40 + 20) / 100 = 0.6 in red and 0.2 in the others.
    ColorTriple srgb = srgbOfHsl(hue, 1, 0.5);
    for (double& channel : srgb)
        channel = (channel * (100 - whiteness - blackness) + whiteness) / 100;
    return srgb;
}

int roundedChannel(double value)
{
    const double clamped = std::clamp(value, 0.0, 255.0);
    const double whole = std::floor(clamped);
    // Comparing the fraction avoids adding 0.5 before the floor, where a value just under a half
    // could round up to the next integer. 127.5 gives 128.
    return static_cast<int>(clamped - whole >= 0.5 ? whole + 1 : whole);
}

SrgbFit fitIntoSrgb(const ColorTriple& srgb)
{
    // Half a step is about 0.00196, so rounding noise from a conversion does not set off the
    // mapping: 1.001 becomes 255.255 and rounds to 255, while 1.01 is mapped and reported as
    // brought into the gamut.
    const bool inGamut = inSrgbGamut(srgb, 0.5 / 255);
    const ColorTriple fitted = inGamut ? srgb : mappedIntoSrgb(srgb);
    return {{roundedChannel(255 * fitted[0]), roundedChannel(255 * fitted[1]), roundedChannel(255 * fitted[2])},
            !inGamut};
}

}  // namespace tintwell
