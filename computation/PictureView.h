#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// A decoded picture as the computation reads it: rows of 8-bit pixels, red, green and blue
// in this order, then alpha for Rgba (ignored), each row `stride` bytes from the one
// before. The bytes belong to the caller and must outlive the view; the decoder (Qt's
// image reader, the browser) turns the file into them, its orientation already applied.
struct PictureView {
    enum class Layout { Rgb, Rgba };

    std::span<const std::uint8_t> bytes;
    std::size_t width = 0;
    std::size_t height = 0;
    std::size_t stride = 0;
    Layout layout = Layout::Rgb;

    std::size_t bytesPerPixel() const { return layout == Layout::Rgb ? 3 : 4; }
    // Whether the bytes hold every row as the sizes say; the finders see nothing otherwise.
    bool isWhole() const {
        return width > 0 && height > 0 && stride >= width * bytesPerPixel() &&
               bytes.size() >= (height - 1) * stride + width * bytesPerPixel();
    }
    const std::uint8_t* pixel(std::size_t x, std::size_t y) const {
        return bytes.data() + y * stride + x * bytesPerPixel();
    }
};
