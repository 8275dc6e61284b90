#include "engine/drawing/image.h"

#include "engine/core/log.h"
#include "engine/readers/files.h"

#include <png.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

namespace kv {

Rgba rgba_from_hsv(double h, double s, double v) {
    double hue = std::fmod(h, 255.0);
    if (hue < 0) hue += 255.0;
    double sector = hue / 255.0 * 6.0;
    int i = static_cast<int>(sector) % 6;
    double f = sector - std::floor(sector);
    double sat = std::clamp(s, 0.0, 255.0) / 255.0;
    double val = std::clamp(v, 0.0, 255.0);
    double p = val * (1 - sat), q = val * (1 - sat * f), t = val * (1 - sat * (1 - f));
    double rgb[6][3] = {{val, t, p}, {q, val, p}, {p, val, t},
                        {p, q, val}, {t, p, val}, {val, p, q}};
    auto byte = [](double c) { return static_cast<uint8_t>(std::lround(c)); };
    return {byte(rgb[i][0]), byte(rgb[i][1]), byte(rgb[i][2]), 255};
}

Image::Image(int width, int height, Rgba fill)
    : width_(width > 0 ? width : 0), height_(height > 0 ? height : 0) {
    pixels_.assign(static_cast<size_t>(width_) * height_,
                   fill); // one pass: the pictures made in play are large
}

void Image::fill(Rgba colour) {
    known_ = 0;
    std::fill(pixels_.begin(), pixels_.end(), colour);
}

void Image::resize(int width, int height) {
    known_ = 0;
    width_ = width > 0 ? width : 0;
    height_ = height > 0 ? height : 0;
    left_ = top_ = right_ = bottom_ = 0;
    pixels_.assign(static_cast<size_t>(width_) * height_, Rgba{});
}

Image Image::cut_to_content() const {
    auto set = [](Rgba p) { return std::bit_cast<uint32_t>(p) != 0; };
    // Every pixel of the row read, without a branch a pixel, so that the loop is vectorised.
    auto row_clear = [&](int y) {
        const Rgba* p = row(y);
        uint32_t any = 0;
        for (int x = 0; x < width_; ++x)
            any |= std::bit_cast<uint32_t>(p[x]);
        return any == 0;
    };
    int top = 0, bottom = height_; // the rows [top, bottom) that hold a pixel kept
    while (top < bottom && row_clear(top))
        ++top;
    if (top == bottom) return Image();
    while (row_clear(bottom - 1))
        --bottom;
    // The columns [left, right): each row is looked through only outside those found so far.
    int left = width_, right = 0;
    for (int y = top; y < bottom; ++y) {
        const Rgba* p = row(y);
        int x = 0;
        while (x < left && !set(p[x]))
            ++x;
        left = std::min(left, x);
        int end = width_;
        while (end > right && !set(p[end - 1]))
            --end;
        right = std::max(right, end);
    }
    Image cut;
    cut.width_ = right - left;
    cut.height_ = bottom - top;
    cut.left_ = left_ + left;
    cut.top_ = top_ + top;
    cut.right_ = right_ + width_ - right;
    cut.bottom_ = bottom_ + height_ - bottom;
    cut.pixels_.reserve(static_cast<size_t>(cut.width_) * cut.height_);
    for (int y = top; y < bottom; ++y)
        cut.pixels_.insert(cut.pixels_.end(), row(y) + left, row(y) + right);
    return cut;
}

namespace {

// The end of the stretch of pixels from x on whose alpha is `alpha`. Blocks of 16 pixels are
// tested whole, as four vectors of four pixel words, without a branch a pixel: the pictures a
// room first draws (skies, hills) are mostly long opaque and clear stretches, and a room's first
// frame finds them all.
int stretch_end(const Rgba* p, int x, int width, uint8_t alpha) {
    using Words = uint32_t __attribute__((vector_size(16)));
    constexpr int kBlock = 16;
    static_assert(kBlock * sizeof(Rgba) == 4 * sizeof(Words) &&
                  std::endian::native == std::endian::little);
    const uint32_t want = static_cast<uint32_t>(alpha) << 24,
                   alpha_bits = 0xff000000u; // red lowest
    for (; x + kBlock <= width; x += kBlock) {
        Words w[4];
        std::memcpy(w, p + x, sizeof w);
        const Words off = ((w[0] & alpha_bits) ^ want) | ((w[1] & alpha_bits) ^ want) |
                          ((w[2] & alpha_bits) ^ want) | ((w[3] & alpha_bits) ^ want);
        if ((off[0] | off[1] | off[2] | off[3]) != 0) break;
    }
    while (x < width && p[x].a == alpha)
        ++x;
    return x;
}

// The end of the stretch of partly clear pixels from x on, sixteen pixels at a time as
// stretch_end goes: the surfaces that are drawn from as they are drawn on every frame (a
// darkness's mask, an intro's picture) are partly clear over wide stretches.
int mixed_end(const Rgba* p, int x, int width) {
    using Words = uint32_t __attribute__((vector_size(16)));
    using Lanes = int32_t __attribute__((vector_size(16))); // a comparison's all-ones or zero lanes
    constexpr int kBlock = 16;
    for (; x + kBlock <= width; x += kBlock) {
        Words w[4];
        std::memcpy(w, p + x, sizeof w);
        Lanes partly = {-1, -1, -1, -1};
        for (const Words& four : w) {
            const Words a = four >> 24;
            partly &= (a != 0) & (a != 255);
        }
        if ((partly[0] & partly[1] & partly[2] & partly[3]) == 0) break;
    }
    while (x < width && p[x].a != 0 && p[x].a != 255)
        ++x;
    return x;
}

} // namespace

void Image::find_runs() const {
    runs_.clear();
    row_runs_.assign(static_cast<size_t>(height_) + 1, 0);
    auto opacity_of = [](Rgba p) {
        return p.a == 255 ? Opacity::Opaque : p.a == 0 ? Opacity::Clear : Opacity::Mixed;
    };
    for (int y = 0; y < height_; ++y) {
        const Rgba* p = row(y);
        const size_t first = runs_.size();
        for (int x = 0; x < width_;) {
            const Opacity o = opacity_of(p[x]);
            int end = x + 1;
            if (o != Opacity::Mixed)
                end = stretch_end(p, end, width_, p[x].a);
            else
                end = mixed_end(p, end, width_);
            // A short stretch costs more as a run of its own than blended with its neighbours,
            // unless it is the whole row.
            const Opacity kind = end - x < kShortestRun && end - x < width_ ? Opacity::Mixed : o;
            if (runs_.size() > first && runs_.back().opacity == kind)
                runs_.back().end = end;
            else
                runs_.push_back({x, end, kind});
            x = end;
        }
        row_runs_[static_cast<size_t>(y) + 1] = runs_.size();
    }
    opaque_ = !empty() && runs_.size() == static_cast<size_t>(height_) &&
              std::all_of(runs_.begin(), runs_.end(),
                          [](const PixelRun& r) { return r.opacity == Opacity::Opaque; });
    known_ |= kRunsKnown;
}

namespace {

// libpng reports errors by longjmp; this keeps the message for the log line.
struct PngError {
    std::jmp_buf jump;
    char message[256] = "";
};

void on_png_error(png_structp png, png_const_charp message) {
    auto* err = static_cast<PngError*>(png_get_error_ptr(png));
    std::snprintf(err->message, sizeof err->message, "%s", message);
    std::longjmp(err->jump, 1);
}

void on_png_warning(png_structp, png_const_charp) {}

// Writes the rows to an open file; false (with `err` filled) when libpng failed.
bool encode(const Image& image, std::FILE* f, PngError& err) {
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, &err, on_png_error, on_png_warning);
    if (!png) {
        std::snprintf(err.message, sizeof err.message, "out of memory");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    // Every object the jump target touches is set up before setjmp, as libpng requires.
    std::vector<png_bytep> rows(static_cast<size_t>(image.height()));
    for (int y = 0; y < image.height(); ++y)
        rows[static_cast<size_t>(y)] = reinterpret_cast<png_bytep>(const_cast<Rgba*>(image.row(y)));
    if (!info || setjmp(err.jump)) {
        if (!info) std::snprintf(err.message, sizeof err.message, "out of memory");
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width()),
                 static_cast<png_uint_32>(image.height()), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

bool write_png(const Image& image, const std::string& path) {
    if (image.empty()) {
        show_debug_message("Cannot write " + path + ": the picture is empty");
        return false;
    }
    SafeWrite out(path);
    std::string error;
    PngError err;
    if (!out.open(error) || !encode(image, out.file(), err) || !out.commit(error)) {
        show_debug_message("Cannot write " + path + ": " +
                           (err.message[0] ? std::string(err.message) : error));
        return false;
    }
    return true;
}

} // namespace kv
