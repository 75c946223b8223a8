#pragma once

#include <cstdint>
#include <unordered_map>

namespace tintwell {

// How many pixels of a picture have each colour: the opaque ones by their 8-bit red, green and
// blue, the partly transparent ones by red, green, blue and alpha, and the fully transparent ones,
// whose colour shows nothing, in one count. It holds one entry per colour present, so its size has
// a bound whatever the picture's size.
class PicturePixels {
public:
    // Colours as 0xRRGGBB and 0xAARRGGBB.
    using Counts = std::unordered_map<std::uint32_t, std::uint64_t>;

    // Counts a run of pixels of one colour.
    void add(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha, std::uint64_t count = 1);

    const Counts& opaque() const { return opaque_; }
    const Counts& partlyTransparent() const { return partlyTransparent_; }
    std::uint64_t transparent() const { return transparent_; }
    // Every pixel counted.
    std::uint64_t total() const;

    friend bool operator==(const PicturePixels&, const PicturePixels&) = default;

private:
    Counts opaque_;
    Counts partlyTransparent_;
    std::uint64_t transparent_ = 0;
};

}  // namespace tintwell
