// RGBA8 pictures: what the renderer draws into (the application surface and user surfaces) and
// what it draws from (sprite frames, glyphs, palette sheets). Alpha is straight, not
// premultiplied: a pixel's colour stands as it is, its alpha says how much of it covers.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace kv {

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(const Rgba&, const Rgba&) = default;
};

// How much of a stretch of a picture's row covers what is below it. A mixed run may hold pixels
// of any alpha; opaque and clear runs hold only alpha 255 or only alpha 0.
enum class Opacity : uint8_t { Clear, Opaque, Mixed };

// Pixels [start, end) of a row, all of one opacity.
struct PixelRun {
    int start, end;
    Opacity opacity;
};

// A picture's pixels as one ink puts them, which a renderer keeps beside the picture for an ink
// it is drawn with again and again (the darkness's lights): `ink` names the ink, `pixels` is
// empty until the copy is made, `used` tells which copy was used last, `frame` the frame in
// which the ink was first drawn.
struct InkedCopy {
    uint32_t ink = 0;
    uint64_t used = 0, frame = 0;
    std::vector<Rgba> pixels;
};

// Hue, saturation and value on 0..255 scales (hue 255 is a full turn) to an opaque colour.
Rgba rgba_from_hsv(double h, double s, double v);

class Image {
  public:
    Image() = default;
    Image(int width, int height, Rgba fill = {});

    int width() const { return width_; }
    int height() const { return height_; }
    // Where the picture's pixel (0, 0) stands in the frame it was cut from (cut_to_content), and
    // the frame's size: a draw places the picture there. (0, 0) and the picture's own size for a
    // picture that was not cut.
    int left() const { return left_; }
    int top() const { return top_; }
    int frame_width() const { return left_ + width_ + right_; }
    int frame_height() const { return top_ + height_ + bottom_; }
    bool empty() const { return width_ <= 0 || height_ <= 0; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    // Pixel access; the caller keeps (x, y) inside the image. Writable access forgets the
    // row runs and the inked copies, which are found again when next asked for.
    Rgba& at(int x, int y) {
        known_ = 0;
        return pixels_[static_cast<size_t>(y) * width_ + x];
    }
    const Rgba& at(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
    Rgba* row(int y) {
        known_ = 0;
        return pixels_.data() + static_cast<size_t>(y) * width_;
    }
    const Rgba* row(int y) const { return pixels_.data() + static_cast<size_t>(y) * width_; }

    // Row y as runs of clear, opaque and mixed pixels, left to right, covering the whole row.
    // Found for every row at once on the first call after the pixels were made or changed, so
    // that a sprite's picture is looked through once and then drawn run by run. Opaque and
    // clear stretches shorter than kShortestRun go into the mixed runs beside them.
    std::span<const PixelRun> runs(int y) const {
        if (!(known_ & kRunsKnown)) find_runs();
        return {runs_.data() + row_runs_[static_cast<size_t>(y)],
                runs_.data() + row_runs_[static_cast<size_t>(y) + 1]};
    }
    static constexpr int kShortestRun = 4;
    // Whether every pixel is opaque (each row one opaque run): a sky's or a backdrop's picture.
    bool opaque() const {
        if (!(known_ & kRunsKnown)) find_runs();
        return opaque_;
    }
    // Finds the row runs now, if they are not known: for the pictures a room makes while it
    // loads, so that its first frame does not look through them all.
    void find_runs_now() const {
        if (!(known_ & kRunsKnown)) find_runs();
    }

    // The copies of the pixels kept for inks (see InkedCopy), for the renderer to fill and look
    // up; emptied whenever the pixels change.
    std::vector<InkedCopy>& inked_copies() const {
        if (!(known_ & kInkedKnown)) {
            inked_.clear();
            known_ |= kInkedKnown;
        }
        return inked_;
    }

    void fill(Rgba colour);
    // New size; the contents are cleared to transparent black and the picture is its own frame.
    void resize(int width, int height);

    // The picture cut down to the box of its pixels that are not clear black (every channel 0),
    // its place in the frame moved by the box's corner: every pixel left out is clear black, which
    // every pen but a subtractive one through the palette shader puts as nothing, so that a draw
    // of the cut picture puts the same pixels. Empty, at (0, 0), when every pixel is clear black.
    Image cut_to_content() const;

  private:
    void find_runs() const;

    // Which of what is found from the pixels holds for them as they are: one byte, so that a
    // writable access forgets it all with one store.
    static constexpr uint8_t kRunsKnown = 1, kInkedKnown = 2;

    int width_ = 0, height_ = 0;
    int left_ = 0, top_ = 0, right_ = 0, bottom_ = 0; // the frame's columns and rows cut off
    std::vector<Rgba> pixels_;
    mutable uint8_t known_ = 0;
    mutable bool opaque_ = false;
    mutable std::vector<PixelRun> runs_;
    mutable std::vector<size_t> row_runs_; // row y's runs are [row_runs_[y], row_runs_[y + 1])
    mutable std::vector<InkedCopy> inked_;
};

// Writes the picture as an 8-bit RGBA PNG. The path is taken as given (relative to the process's
// current directory). The file goes through a SafeWrite (files.h), so a failed write leaves any
// old file in place; failures are logged and give false.
bool write_png(const Image& image, const std::string& path);

} // namespace kv
