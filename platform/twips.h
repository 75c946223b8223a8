#pragma once

// Every window is designed in twips. The program maps them to device-independent pixels at
// 96 dpi, 15 twips to a pixel, and leaves high-dpi scaling to Qt. This is the only place that
// knows the ratio.

#include <QPoint>
#include <QRect>
#include <QSize>
#include <cmath>

namespace tintwell::twips {

inline constexpr int kPerPixel = 15;

// Nearest pixel; the few design values that are not whole pixels round half away from zero.
constexpr int toPixels(int twips)
{
    return twips >= 0 ? (twips + kPerPixel / 2) / kPerPixel : -((-twips + kPerPixel / 2) / kPerPixel);
}

constexpr float fromPixels(int pixels) { return static_cast<float>(pixels * kPerPixel); }

constexpr QPoint point(int left, int top) { return {toPixels(left), toPixels(top)}; }

constexpr QSize size(int width, int height) { return {toPixels(width), toPixels(height)}; }

// A place and size in twips, as the designs give them.
struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// Edges are converted rather than the size, so that controls that meet in twips meet in pixels.
constexpr QRect rect(int left, int top, int width, int height)
{
    const QPoint topLeft = point(left, top);
    return {topLeft, QPoint(toPixels(left + width) - 1, toPixels(top + height) - 1)};
}

constexpr QRect rect(const Rect& place) { return rect(place.left, place.top, place.width, place.height); }

}  // namespace tintwell::twips
