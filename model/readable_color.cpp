#include "model/readable_color.h"

#include "model/contrast.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <limits>
#include <queue>
#include <vector>

namespace tintwell {

namespace {

constexpr int kChannelValues = 256;
constexpr std::size_t kChannels = 3;

// Long, medium and short cone responses: linear sRGB through Ottosson's first matrix. Every entry of
// that matrix is positive, so each cone grows with each channel.
struct Cones {
    double l = 0;
    double m = 0;
    double s = 0;
};

Cones operator+(const Cones& one, const Cones& other) { return {one.l + other.l, one.m + other.m, one.s + other.s}; }

// The columns of the matrix from linear sRGB to cone responses, red, green, blue.
constexpr std::array<Cones, kChannels> kConesOfChannel{{
    {0.4122214708, 0.2119034982, 0.0883024619},
    {0.5363325363, 0.6806995451, 0.2817188376},
    {0.0514459929, 0.1073969566, 0.6299787005},
}};

// The rows of the matrix from the cube roots of the cone responses to lightness, a and b.
constexpr std::array<std::array<double, kChannels>, kChannels> kLabOfCones{{
    {0.2104542553, 0.7936177850, -0.0040720468},
    {1.9779984951, -2.4285922050, 0.4505937099},
    {0.0259040371, 0.7827717662, -0.8086757660},
}};

double linearLight(int channel)
{
    const double value = channel / 255.0;
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

// Per channel and value: its share of the cone responses, and its share of the relative luminance
// as contrastRatio reckons it (the colour with that channel alone).
struct Tables {
    std::array<std::array<Cones, kChannelValues>, kChannels> cones;
    std::array<std::array<double, kChannelValues>, kChannels> luminance;
};

Tables makeTables()
{
    Tables tables;
    for (std::size_t channel = 0; channel < kChannels; ++channel) {
        for (int value = 0; value < kChannelValues; ++value) {
            const double linear = linearLight(value);
            const Cones& column = kConesOfChannel[channel];
            tables.cones[channel][value] = {column.l * linear, column.m * linear, column.s * linear};
            const double luminance = relativeLuminance(static_cast<ColorValue>(value) << (8 * channel));
            // Kept rising, should the power function not be: the search relies on it, and decides
            // on contrastRatio itself wherever a few units in the last place could matter.
            tables.luminance[channel][value] =
                value == 0 ? luminance : std::max(luminance, tables.luminance[channel][value - 1]);
        }
    }
    return tables;
}

const Tables& tables()
{
    static const Tables kTables = makeTables();
    return kTables;
}

using Channels = std::array<int, kChannels>;

Cones conesOf(const Channels& c)
{
    const Tables& t = tables();
    return t.cones[0][c[0]] + t.cones[1][c[1]] + t.cones[2][c[2]];
}

Oklab labOfRoots(const std::array<double, kChannels>& roots)
{
    std::array<double, kChannels> lab{};
    for (std::size_t row = 0; row < kChannels; ++row)
        lab[row] = kLabOfCones[row][0] * roots[0] + kLabOfCones[row][1] * roots[1] + kLabOfCones[row][2] * roots[2];
    return {lab[0], lab[1], lab[2]};
}

Oklab oklabOf(const Channels& c)
{
    const Cones cones = conesOf(c);
    return labOfRoots({std::cbrt(cones.l), std::cbrt(cones.m), std::cbrt(cones.s)});
}

// Channels beyond the bars count as the nearest end.
Channels clamped(RoleChannels c)
{
    return {std::clamp(c.red, 0, 255), std::clamp(c.green, 0, 255), std::clamp(c.blue, 0, 255)};
}

ColorValue colorValueOf(const Channels& c) { return static_cast<ColorValue>(c[0] + 256 * c[1] + 65536 * c[2]); }

// ---------------------------------------------------------------------------------------------
// The search
//
// A colour reaches a goal only if its luminance lies in one of the goal's ranges. Luminance rises
// with each channel, so within a box of the cube the colours at most as bright as a range's top
// fill a corner at the box's low end, and those at least as bright as its bottom one at its high
// end; the bounding box of the two corners' common part is quick to find. Since the cone
// responses rise with each channel too, the box's colours lie within a box of OKLab found from
// its two far corners, which bounds their distance from own from below. Boxes are taken nearest
// bound first and halved until small enough to try colour by colour.

struct Box {
    Channels low;
    Channels high;
    std::size_t range = 0;  // the goal's luminance range that the box's colours are to lie in
    double bound = 0;       // no colour of the box is nearer, squared
};

struct NearerFirst {
    bool operator()(const Box& one, const Box& other) const { return one.bound > other.bound; }
};

// A box of at most this many colours is tried colour by colour.
constexpr int kLeafColors = 32;

// Luminance ranges are widened by this much, so that the few units in the last place by which
// a range's ends and the luminance tables may be off never leave out a colour; the goal's own
// test then decides. Bounds on distance leave as much room for rounding.
constexpr double kLuminanceSlack = 1e-9;
constexpr double kDistanceSlack = 1e-12;

class NearestSearch {
public:
    NearestSearch(const Channels& own, const ColorGoal& goal) : m_own(oklabOf(own)), m_goal(goal) {}

    std::optional<RoleChannels> run()
    {
        for (std::size_t range = 0; range < m_goal.luminances.size(); ++range)
            consider({{0, 0, 0}, {255, 255, 255}, range});
        while (!m_boxes.empty() && m_boxes.top().bound <= m_best + kDistanceSlack) {
            const Box box = m_boxes.top();
            m_boxes.pop();
            if (colorCount(box) <= kLeafColors) {
                tryEach(box);
                continue;
            }
            const std::size_t axis = widestAxis(box);
            const int middle = (box.low[axis] + box.high[axis]) / 2;
            Box lower = box;
            Box upper = box;
            lower.high[axis] = middle;
            upper.low[axis] = middle + 1;
            consider(lower);
            consider(upper);
        }
        if (!m_found)
            return std::nullopt;
        return RoleChannels{m_nearest[0], m_nearest[1], m_nearest[2]};
    }

private:
    double luminance(const Channels& c) const
    {
        const Tables& t = tables();
        return t.luminance[0][c[0]] + t.luminance[1][c[1]] + t.luminance[2][c[2]];
    }

    bool atMostTop(const Channels& c, const LuminanceRange& range) const { return luminance(c) <= range.most; }
    bool atLeastBottom(const Channels& c, const LuminanceRange& range) const { return luminance(c) >= range.least; }

    // Narrows the box toward one end: the bounding box of its colours at most as bright as the
    // range's top (darkEnd) or at least as bright as its bottom; false when it has none. Toward the
    // dark end a channel can rise only as far as it can with the other two at their lowest;
    // toward the light end fall only as far as it can with the other two at their highest.
    bool narrowToward(Box& box, bool darkEnd) const
    {
        const LuminanceRange& range = m_goal.luminances[box.range];
        const auto passes = [&](const Channels& c) { return darkEnd ? atMostTop(c, range) : atLeastBottom(c, range); };
        Channels corner = darkEnd ? box.low : box.high;
        if (!passes(corner))
            return false;
        for (std::size_t axis = 0; axis < kChannels; ++axis) {
            // Binary search for the last value that passes, going outwards from the corner.
            int inside = corner[axis];
            int outside = darkEnd ? box.high[axis] + 1 : box.low[axis] - 1;
            while (std::abs(outside - inside) > 1) {
                const int middle = (inside + outside) / 2;
                Channels probe = corner;
                probe[axis] = middle;
                (passes(probe) ? inside : outside) = middle;
            }
            (darkEnd ? box.high : box.low)[axis] = inside;
        }
        return true;
    }

    // Narrows the box to the bounding box of its colours within its range, or near it; false when
    // it has none. A range that reaches black or white narrows from one end alone; one whose
    // ends are not numbers holds no colour.
    bool narrow(Box& box) const
    {
        const LuminanceRange& range = m_goal.luminances[box.range];
        if (!(range.most >= 1) && !narrowToward(box, true))
            return false;
        return range.least <= 0 || narrowToward(box, false);
    }

    // The distance to the nearest point of the box's bounding box in OKLab, squared.
    double lowerBound(const Box& box) const
    {
        const Cones low = conesOf(box.low);
        const Cones high = conesOf(box.high);
        const std::array<double, kChannels> rootsLow{std::cbrt(low.l), std::cbrt(low.m), std::cbrt(low.s)};
        const std::array<double, kChannels> rootsHigh{std::cbrt(high.l), std::cbrt(high.m), std::cbrt(high.s)};
        const std::array<double, kChannels> own{m_own.lightness, m_own.a, m_own.b};
        double bound = 0;
        for (std::size_t row = 0; row < kChannels; ++row) {
            double least = 0;
            double most = 0;
            for (std::size_t column = 0; column < kChannels; ++column) {
                const double weight = kLabOfCones[row][column];
                least += weight * (weight > 0 ? rootsLow[column] : rootsHigh[column]);
                most += weight * (weight > 0 ? rootsHigh[column] : rootsLow[column]);
            }
            const double gap = std::max({0.0, least - own[row], own[row] - most});
            bound += gap * gap;
        }
        return bound;
    }

    void consider(Box box)
    {
        if (!narrow(box))
            return;
        box.bound = lowerBound(box);
        if (box.bound <= m_best + kDistanceSlack)
            m_boxes.push(box);
    }

    void tryEach(const Box& box)
    {
        const LuminanceRange& range = m_goal.luminances[box.range];
        Channels c;
        for (c[0] = box.low[0]; c[0] <= box.high[0]; ++c[0]) {
            for (c[1] = box.low[1]; c[1] <= box.high[1]; ++c[1]) {
                for (c[2] = box.low[2]; c[2] <= box.high[2]; ++c[2]) {
                    if (!atMostTop(c, range) || !atLeastBottom(c, range))
                        continue;
                    const double distance = squaredOklabDistance(m_own, oklabOf(c));
                    if (distance > m_best || (distance == m_best && !(c < m_nearest)))
                        continue;
                    if (!m_goal.reachedBy(colorValueOf(c)))
                        continue;
                    m_best = distance;
                    m_nearest = c;
                    m_found = true;
                }
            }
        }
    }

    static int colorCount(const Box& box)
    {
        int count = 1;
        for (std::size_t axis = 0; axis < kChannels; ++axis)
            count *= box.high[axis] - box.low[axis] + 1;
        return count;
    }

    static std::size_t widestAxis(const Box& box)
    {
        std::size_t widest = 0;
        for (std::size_t axis = 1; axis < kChannels; ++axis) {
            if (box.high[axis] - box.low[axis] > box.high[widest] - box.low[widest])
                widest = axis;
        }
        return widest;
    }

    Oklab m_own;
    const ColorGoal& m_goal;
    std::priority_queue<Box, std::vector<Box>, NearerFirst> m_boxes;
    double m_best = std::numeric_limits<double>::infinity();
    Channels m_nearest{};
    bool m_found = false;
};

}  // namespace

Oklab toOklab(RoleChannels color) { return oklabOf(clamped(color)); }

double squaredOklabDistance(const Oklab& one, const Oklab& other)
{
    const double lightness = one.lightness - other.lightness;
    const double a = one.a - other.a;
    const double b = one.b - other.b;
    return lightness * lightness + a * a + b * b;
}

std::array<LuminanceRange, 2> luminancesReaching(double luminance, double ratio)
{
    const double darkest = (luminance + 0.05) / ratio - 0.05;
    const double lightest = ratio * (luminance + 0.05) - 0.05;
    return {{{0, darkest + kLuminanceSlack}, {lightest - kLuminanceSlack, 1}}};
}

std::vector<LuminanceRange> commonLuminances(std::span<const LuminanceRange> one, std::span<const LuminanceRange> other)
{
    std::vector<LuminanceRange> common;
    for (const LuminanceRange& first : one) {
        for (const LuminanceRange& second : other) {
            const LuminanceRange both{std::max(first.least, second.least), std::min(first.most, second.most)};
            if (both.least <= both.most)
                common.push_back(both);
        }
    }
    return common;
}

std::optional<RoleChannels> nearestColorReaching(RoleChannels own, const ColorGoal& goal)
{
    const Channels channels = clamped(own);
    if (goal.reachedBy(colorValueOf(channels)))
        return RoleChannels{channels[0], channels[1], channels[2]};
    return NearestSearch(channels, goal).run();
}

std::optional<RoleChannels> nearestReadableColor(RoleChannels own, ColorValue background, double goal)
{
    const auto luminances = luminancesReaching(relativeLuminance(background), goal);
    return nearestColorReaching(own, {{luminances.begin(), luminances.end()}, [background, goal](ColorValue colour) {
                                          return contrastRatio(colour, background) >= goal;
                                      }});
}

std::optional<RoleChannels> nearestReadableApartColor(RoleChannels own, ColorValue background, ColorValue text,
                                                      double onBackground, double againstText)
{
    const auto onTheBackground = luminancesReaching(relativeLuminance(background), onBackground);
    const auto againstTheText = luminancesReaching(relativeLuminance(text), againstText);
    return nearestColorReaching(own, {commonLuminances(onTheBackground, againstTheText), [=](ColorValue colour) {
                                          return contrastRatio(colour, background) >= onBackground
                                                 && contrastRatio(colour, text) >= againstText;
                                      }});
}

}  // namespace tintwell
