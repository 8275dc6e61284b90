// The frame scaled into a window's pixels: where it lands and what each pixel there takes.
#include "engine/drawing/frame_scale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace kv {
namespace {

TEST(FrameScale, TheFrameLandsAtTheLargestScaleThatFitsCentred) {
    const struct Case {
        int fw, fh, tw, th;
        PixelRect at;
    } cases[] = {
        {480, 270, 960, 540, {0, 0, 960, 540}},       // twice, no bars
        {480, 270, 1000, 540, {20, 0, 960, 540}},     // bars left and right
        {480, 270, 1001, 540, {20, 0, 960, 540}},     // an odd spare width: its odd pixel right
        {480, 270, 960, 600, {0, 30, 960, 540}},      // bars above and below
        {320, 240, 1920, 1080, {240, 0, 1440, 1080}}, // 4:3 in a 16:9 screen
        {480, 270, 1280, 1024, {0, 152, 1280, 720}},  // a scale between two whole ones
        {480, 270, 400, 300, {0, 37, 400, 225}},      // a window smaller than the frame
        {480, 270, 0, 540, {}},
        {0, 270, 960, 540, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(frame_place(c.fw, c.fh, c.tw, c.th), c.at)
            << c.fw << "x" << c.fh << " in " << c.tw << "x" << c.th;
}

// A frame whose every pixel differs from its neighbours in each channel, alpha not opaque.
Image pattern(int w, int h) {
    Image f(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            f.at(x, y) = Rgba{static_cast<uint8_t>(x * 7 + y), static_cast<uint8_t>(y * 5 + 3 * x),
                              static_cast<uint8_t>(x ^ (y * 3)), static_cast<uint8_t>(x + y)};
    return f;
}

// Each target pixel inside the rectangle is the frame's pixel under it in the target's order,
// alpha bits set; the pixels around the rectangle, and the bytes past each row, are untouched.
// Each whole scale is tried with rows 16-byte aligned (stored past the caches) and not.
TEST(FrameScale, EachPixelTakesTheFramesPixelUnderItInTheTargetsOrder) {
    constexpr uint32_t kUntouched = 0x5a5a5a5au;
    const struct Case {
        const char* name;
        int fw, fh, tw, th;
        WordOrder order;
        int pad; // words past each target row: 4 past a width of whole fours keeps rows aligned
    } cases[] = {
        {"twice, the window's usual order", 480, 270, 960, 540, {16, 8, 0, 0}, 3},
        {"twice, aligned rows", 480, 270, 960, 540, {16, 8, 0, 0}, 4},
        {"three times with bars, alpha first", 160, 90, 480, 276, {8, 16, 24, 0xffu}, 3},
        {"three times, aligned rows", 160, 90, 480, 270, {16, 8, 0, 0}, 4},
        {"a scale between, the renderer's order", 480, 270, 1280, 1024, {}, 3},
        {"smaller than the frame", 480, 270, 300, 200, {16, 8, 0, 0xff000000u}, 3},
        {"once, the renderer's order", 480, 270, 480, 270, {}, 3},
        {"once, aligned rows", 480, 270, 480, 270, {16, 8, 0, 0}, 4},
        {"four times, a frame row not of whole fours", 9, 5, 36, 20, {16, 8, 0, 0}, 3},
        {"four times, aligned rows, a frame row not of whole fours", 9, 5, 36, 20, {}, 4},
        {"a frame narrower than the wide loads, a scale between", 9, 5, 40, 23, {16, 8, 0, 0}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Image frame = pattern(c.fw, c.fh);
        const int pitch_words = c.tw + c.pad;
        std::vector<uint32_t> target(static_cast<size_t>(pitch_words) * c.th, kUntouched);
        const PixelRect to = frame_place(c.fw, c.fh, c.tw, c.th);
        EXPECT_EQ(
            frame_scale(frame, to, c.order, target.data(), pitch_words * 4, {0, 0, c.fw, c.fh}),
            to);
        int wrong = 0;
        for (int y = 0; y < c.th; ++y)
            for (int x = 0; x < pitch_words; ++x) {
                uint32_t want = kUntouched;
                if (x >= to.x && x < to.x + to.w && y >= to.y && y < to.y + to.h) {
                    const Rgba p = frame.at((x - to.x) * c.fw / to.w, (y - to.y) * c.fh / to.h);
                    want = (uint32_t{p.r} << c.order.red) | (uint32_t{p.g} << c.order.green) |
                           (uint32_t{p.b} << c.order.blue) | c.order.set;
                }
                const uint32_t got = target[static_cast<size_t>(y) * pitch_words + x];
                if (got != want && ++wrong <= 5)
                    ADD_FAILURE() << "pixel (" << x << ", " << y << "): " << std::hex << got
                                  << ", not " << want;
            }
        EXPECT_EQ(wrong, 0);
    }
}

// A part of the frame is put into exactly the target pixels over it, the rest left as they were,
// and the rectangle they make is given: at whole scales (each of their loops) and between.
TEST(FrameScale, APartPutsOnlyTheTargetPixelsOverIt) {
    constexpr uint32_t kUntouched = 0x5a5a5a5au;
    const WordOrder order{16, 8, 0, 0xff000000u};
    const struct Case {
        const char* name;
        int fw, fh, tw, th;
        PixelRect part;
    } cases[] = {
        {"twice, inside, rows aligned", 48, 27, 96, 54, {4, 3, 9, 5}},
        {"twice, an odd start", 48, 27, 96, 54, {5, 3, 6, 1}},
        {"three times, at the last column and row", 16, 9, 48, 27, {13, 7, 3, 2}},
        {"once, one pixel", 48, 27, 48, 27, {0, 0, 1, 1}},
        {"a scale between, with bars", 48, 27, 128, 102, {7, 2, 11, 9}},
        {"smaller than the frame", 48, 27, 30, 20, {10, 5, 20, 13}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Image frame = pattern(c.fw, c.fh);
        std::vector<uint32_t> target(static_cast<size_t>(c.tw) * c.th, kUntouched);
        const PixelRect to = frame_place(c.fw, c.fh, c.tw, c.th);
        const PixelRect written = frame_scale(frame, to, order, target.data(), c.tw * 4, c.part);
        int x0 = c.tw, y0 = c.th, x1 = 0, y1 = 0; // the bounds of the target pixels over the part
        int wrong = 0;
        for (int y = 0; y < c.th; ++y)
            for (int x = 0; x < c.tw; ++x) {
                uint32_t want = kUntouched;
                if (x >= to.x && x < to.x + to.w && y >= to.y && y < to.y + to.h) {
                    const int fx = (x - to.x) * c.fw / to.w, fy = (y - to.y) * c.fh / to.h;
                    if (fx >= c.part.x && fx < c.part.x + c.part.w && fy >= c.part.y &&
                        fy < c.part.y + c.part.h) {
                        const Rgba p = frame.at(fx, fy);
                        want = (uint32_t{p.r} << 16) | (uint32_t{p.g} << 8) | p.b | order.set;
                        x0 = std::min(x0, x);
                        y0 = std::min(y0, y);
                        x1 = std::max(x1, x + 1);
                        y1 = std::max(y1, y + 1);
                    }
                }
                const uint32_t got = target[static_cast<size_t>(y) * c.tw + x];
                if (got != want && ++wrong <= 5)
                    ADD_FAILURE() << "pixel (" << x << ", " << y << "): " << std::hex << got
                                  << ", not " << want;
            }
        EXPECT_EQ(wrong, 0);
        EXPECT_EQ(written, (PixelRect{x0, y0, x1 - x0, y1 - y0}));
    }
}

// What changed between two frames, as runs of changed rows each with the columns from the first
// to the last change in any of its rows; the kept frame is the new one after.
TEST(FrameScale, TheChangesAreTheRunsOfRowsThatDifferAndTheKeptFrameTakesThem) {
    const Image before = pattern(9, 8);
    const struct Case {
        const char* name;
        std::vector<std::pair<int, int>> changed; // (x, y) pixels changed
        std::vector<PixelRect> parts;
    } cases[] = {
        {"nothing", {}, {}},
        {"one pixel inside a four", {{5, 2}}, {{5, 2, 1, 1}}},
        {"the first and the last column of a row", {{0, 3}, {8, 3}}, {{0, 3, 9, 1}}},
        {"a run of rows, its columns from all of them", {{2, 1}, {6, 2}, {4, 3}}, {{2, 1, 5, 3}}},
        {"two runs, a row between them as it was",
         {{1, 0}, {7, 2}, {3, 7}},
         {{1, 0, 1, 1}, {7, 2, 1, 1}, {3, 7, 1, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Image now = before, kept = before;
        for (auto [x, y] : c.changed)
            now.at(x, y).g ^= 0x40;
        EXPECT_EQ(take_changes(now, kept), c.parts);
        for (int y = 0; y < now.height(); ++y)
            for (int x = 0; x < now.width(); ++x)
                ASSERT_EQ(kept.at(x, y), now.at(x, y)) << x << ", " << y;
    }
}

} // namespace
} // namespace kv
