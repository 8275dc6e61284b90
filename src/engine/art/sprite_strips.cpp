/*
 * Serves a sprite's frames out of a PNG strip, reading the file at most once per folder setting
 * and keeping the cut frames by sprite number. A request goes through sprite_strip_frame, which on
 * the first ask for a number has read_strip find the file, read_png decode it and the result
 * stored, an empty result included. An absent or refused strip is therefore remembered too, and
 * its file is not tried or logged again until the folder is set anew.
 */
#include "engine/art/sprite_strips.h"

#include <png.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/log.h"

namespace kv {

namespace {

struct Strips {
    std::string folder;
    std::map<int, std::vector<Image>> by_sprite; // read or refused (empty), by sprite number
    // A room's pictures are made on several threads: the first to ask for a strip reads it while
    // the others wait.
    std::mutex reading;
};

Strips& strips() {
    static Strips s;
    return s;
}

// The sprite's frames cut from its strip; empty when there is no file or it is refused.
std::vector<Image> read_strip(const SpriteInfo& info) {
    const std::string path = strips().folder + "/" + info.name + ".png";
    std::error_code ec;
    // A missing file is the ordinary case and returns without a log line; the error_code overload
    // keeps a failed lookup from throwing.
    if (info.name.empty() || !std::filesystem::is_regular_file(path, ec)) return {};
    Image strip;
    std::string error;
    // Raised to at least 1 so that a table entry with a zero or negative size still asks read_png
    // for a picture with pixels.
    const int frames = std::max(1, info.frames), w = std::max(1, info.width),
              h = std::max(1, info.height);
    if (!read_png(path, w * frames, h, strip, error)) {
        show_debug_message("Cannot use " + path + " as " + std::to_string(frames) + " frame" +
                           (frames == 1 ? "" : "s") + " of " + std::to_string(w) + "x" +
                           std::to_string(h) + " side by side: " + error +
                           "; the sprite keeps its look");
        return {};
    }
    std::vector<Image> out;
    for (int k = 0; k < frames; ++k) {
        // Copied row by row, as a frame's pixels are not contiguous in the strip: with w = 16,
        // frame 2 takes columns 32 to 47 of each row.
        Image frame(w, h);
        for (int y = 0; y < h; ++y)
            std::memcpy(frame.row(y), std::as_const(strip).row(y) + k * w,
                        sizeof(Rgba) * static_cast<size_t>(w));
        out.push_back(std::move(frame));
    }
    return out;
}

} // namespace

bool read_png(const std::string& path, int width, int height, Image& out, std::string& error) {
    png_image png;
    // libpng's simplified reader needs the struct zeroed and its version set before the first
    // call.
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) {
        error = std::string("not a readable PNG (") + png.message + ")";
        return false;
    }
    // The header's size is compared before any pixel is kept, so that a header claiming a huge
    // picture costs nothing.
    if (png.width != static_cast<png_uint_32>(width) ||
        png.height != static_cast<png_uint_32>(height)) {
        // A successful begin holds decoder state and the open file, so leaving before the finish
        // has to release them.
        png_image_free(&png);
        error = "it is " + std::to_string(png.width) + "x" + std::to_string(png.height) + ", not " +
                std::to_string(width) + "x" + std::to_string(height);
        return false;
    }
    // libpng converts whatever the file holds (grey, palette, 16 bit) to this format, so the
    // pixels arrive as four bytes each. They are written through row(0) with a stride of width *
    // 4, which relies on the image's rows lying one after another without gaps.
    png.format = PNG_FORMAT_RGBA;
    Image img(static_cast<int>(png.width), static_cast<int>(png.height));
    static_assert(sizeof(Rgba) == 4);
    if (!png_image_finish_read(&png, nullptr, img.row(0), static_cast<png_int_32>(png.width * 4),
                               nullptr)) {
        error = std::string("damaged (") + png.message + ")";
        png_image_free(&png);
        return false;
    }
    out = std::move(img);
    return true;
}

void sprite_strips_set_folder(const std::string& folder) {
    strips().folder = folder;
    // Refusals are dropped as well as pictures, so each sprite is looked up afresh in the new
    // folder. Pointers handed out by sprite_strip_frame end here.
    strips().by_sprite.clear();
}

const std::string& sprite_strips_folder() {
    return strips().folder;
}

// The pointer stays good after the lock is released: map entries do not move when others are
// added, and a stored vector is not changed until the folder is set again.
const Image* sprite_strip_frame(const SpriteInfo& info, int sub) {
    Strips& s = strips();
    if (s.folder.empty()) return nullptr;
    std::lock_guard<std::mutex> lock(s.reading);
    auto it = s.by_sprite.find(info.number);
    if (it == s.by_sprite.end()) it = s.by_sprite.emplace(info.number, read_strip(info)).first;
    const std::vector<Image>& frames = it->second;
    if (frames.empty() || sub < 0 || static_cast<size_t>(sub) >= frames.size()) return nullptr;
    const Image& f = frames[static_cast<size_t>(sub)];
    // Strips are kept by number alone, so an info whose size differs from the one the strip was
    // cut at gets nullptr rather than a picture of the wrong size.
    return f.width() == info.width && f.height() == info.height ? &f : nullptr;
}

} // namespace kv
