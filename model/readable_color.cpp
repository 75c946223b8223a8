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

using Channels = std::array<int, kChannels>;

ColorValue colorValueOf(const Channels& c) { return tintwell::colorValueOf({c[0], c[1], c[2]}); }

// Long, medium and short cone responses, summed channel by channel.
ColorTriple operator+(const ColorTriple& one, const ColorTriple& other)
{
    return {one[0] + other[0], one[1] + other[1], one[2] + other[2]};
}

// Per channel and value: its share of the cone responses, and its share of the relative luminance
// as contrastRatio reckons it (the colour with that channel alone).
struct Tables {
    std::array<std::array<ColorTriple, kChannelValues>, kChannels> cones;
    std::array<std::array<double, kChannelValues>, kChannels> luminance;
};

Tables makeTables()
{
    Tables tables;
    for (std::size_t channel = 0; channel < kChannels; ++channel) {
        for (int value = 0; value < kChannelValues; ++value) {
            const double linear = linearOfChannel(value);
            for (std::size_t cone = 0; cone < kChannels; ++cone)
                tables.cones[channel][value][cone] = kLinearSrgbToLms[cone][channel] * linear;
            Channels alone{};
            alone[channel] = value;
            const double luminance = relativeLuminance(colorValueOf(alone));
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

ColorTriple conesOf(const Channels& c)
{
    const Tables& t = tables();
    return t.cones[0][c[0]] + t.cones[1][c[1]] + t.cones[2][c[2]];
}

Oklab oklabOf(const Channels& c) { return oklabOfLms(conesOf(c)); }

// Channels beyond the bars count as the nearest end.
Channels clamped(RoleChannels c)
{
    return {std::clamp(c.red, 0, 255), std::clamp(c.green, 0, 255), std::clamp(c.blue, 0, 255)};
}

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
        const ColorTriple low = conesOf(box.low);
        const ColorTriple high = conesOf(box.high);
        const ColorTriple rootsLow{std::cbrt(low[0]), std::cbrt(low[1]), std::cbrt(low[2])};
        const ColorTriple rootsHigh{std::cbrt(high[0]), std::cbrt(high[1]), std::cbrt(high[2])};
        const std::array<double, kChannels> own{m_own.lightness, m_own.a, m_own.b};
        double bound = 0;
        for (std::size_t row = 0; row < kChannels; ++row) {
            double least = 0;
            double most = 0;
            for (std::size_t column = 0; column < kChannels; ++column) {
                const double weight = kLmsToOklab[row][column];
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
