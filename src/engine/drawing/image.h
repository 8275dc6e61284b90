// RGBA8 pictures: what the renderer draws into (the application surface and user surfaces) and
// what it draws from (sprite frames, glyphs, palette sheets). Alpha is straight, not
// premultiplied: a pixel's colour stands as it is, its alpha says how much of it covers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kv {

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(const Rgba&, const Rgba&) = default;
};

// Hue, saturation and value on 0..255 scales (hue 255 is a full turn) to an opaque colour.
Rgba rgba_from_hsv(double h, double s, double v);

class Image {
  public:
    Image() = default;
    Image(int width, int height, Rgba fill = {});

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ <= 0 || height_ <= 0; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    // Pixel access; the caller keeps (x, y) inside the image.
    Rgba& at(int x, int y) { return pixels_[static_cast<size_t>(y) * width_ + x]; }
    const Rgba& at(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
    Rgba* row(int y) { return pixels_.data() + static_cast<size_t>(y) * width_; }
    const Rgba* row(int y) const { return pixels_.data() + static_cast<size_t>(y) * width_; }

    void fill(Rgba colour);
    // New size; the contents are cleared to transparent black.
    void resize(int width, int height);

  private:
    int width_ = 0, height_ = 0;
    std::vector<Rgba> pixels_;
};

// Writes the picture as an 8-bit RGBA PNG. The path is taken as given (relative to the process's
// current directory). The file goes through a SafeWrite (files.h), so a failed write leaves any
// old file in place; failures are logged and give false.
bool write_png(const Image& image, const std::string& path);

} // namespace kv
