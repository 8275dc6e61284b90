// Sprites an artist can replace: a strip of a sprite's frames side by side, written from its
// current pictures, comes back as the same pictures; a damaged or wrongly sized strip is refused
// with a line saying why, and the sprite keeps its look.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "common/temp_folder.h"
#include "engine/art/sprite_art.h"
#include "engine/art/sprite_strips.h"
#include "engine/core/log.h"
#include "engine/drawing/sprite.h"

namespace kv {
namespace {

constexpr int kSprite = 900, kFrames = 3, kW = 10, kH = 7;

class SpriteStrips : public ::testing::Test {
  protected:
    void SetUp() override {
        SpriteInfo s;
        s.number = kSprite;
        s.name = "spr_strip_test";
        s.frames = kFrames;
        s.width = kW;
        s.height = kH;
        s.xorig = 5;
        s.yorig = 6;
        s.bbox_right = kW - 1;
        s.bbox_bottom = kH - 1;
        sprite_add(s);
        sprite_art_clear();
        for (int k = 0; k < kFrames; ++k)
            looks_.push_back(*sprite_frame_image(kSprite, k));
    }
    void TearDown() override {
        sprite_strips_set_folder("");
        sprite_clear_all();
        sprite_art_clear();
    }
    std::string strip_path() const { return folder_.file("spr_strip_test.png"); }
    // Reads the strips from the folder afresh and gives the sprite's frames as it now draws them.
    std::vector<Image> frames_now() {
        sprite_strips_set_folder(folder_.path());
        sprite_art_clear();
        std::vector<Image> out;
        for (int k = 0; k < kFrames; ++k)
            out.push_back(*sprite_frame_image(kSprite, k));
        return out;
    }
    static bool same(const Image& a, const Image& b) {
        if (a.width() != b.width() || a.height() != b.height()) return false;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                if (!(a.at(x, y) == b.at(x, y))) return false;
        return true;
    }
    bool logged(const std::string& words) const {
        for (const std::string& l : debug_log_lines())
            if (l.find(strip_path()) != std::string::npos && l.find(words) != std::string::npos)
                return true;
        return false;
    }
    // Gives the strip's header another size, its checksum mended so that the header still reads.
    void claim_size(uint32_t width, uint32_t height) const {
        std::string bytes;
        {
            std::ifstream in(strip_path(), std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), {});
        }
        // The 8-byte signature, then the header chunk: length, "IHDR", width, height, ... CRC.
        constexpr size_t kType = 12, kData = 16, kCrc = 29;
        auto put = [&](size_t at, uint32_t v) {
            for (int k = 0; k < 4; ++k)
                bytes[at + static_cast<size_t>(k)] = static_cast<char>(v >> (24 - 8 * k));
        };
        put(kData, width);
        put(kData + 4, height);
        uint32_t crc = 0xFFFFFFFFu;
        for (size_t i = kType; i < kCrc; ++i) {
            crc ^= static_cast<uint8_t>(bytes[i]);
            for (int b = 0; b < 8; ++b)
                crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
        put(kCrc, ~crc);
        std::ofstream(strip_path(), std::ios::binary | std::ios::trunc) << bytes;
    }
    test::TempFolder folder_;
    std::vector<Image> looks_;
};

TEST_F(SpriteStrips, AStripWrittenFromThePicturesComesBackAsThemAndAPaintedOneIsDrawn) {
    Image strip(kW * kFrames, kH);
    for (int k = 0; k < kFrames; ++k)
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                strip.at(k * kW + x, y) = looks_[static_cast<size_t>(k)].at(x, y);
    ASSERT_TRUE(write_png(strip, strip_path()));
    std::vector<Image> back = frames_now();
    for (int k = 0; k < kFrames; ++k)
        EXPECT_TRUE(same(back[static_cast<size_t>(k)], looks_[static_cast<size_t>(k)]))
            << "frame " << k;

    // Painted over: each frame its own colour, see-through where the artist left it clear.
    for (int k = 0; k < kFrames; ++k)
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                strip.at(k * kW + x, y) =
                    x < 2 ? Rgba{} : Rgba{static_cast<uint8_t>(80 * k), 200, 40, 255};
    ASSERT_TRUE(write_png(strip, strip_path()));
    back = frames_now();
    for (int k = 0; k < kFrames; ++k) {
        EXPECT_EQ(back[static_cast<size_t>(k)].at(5, 3),
                  (Rgba{static_cast<uint8_t>(80 * k), 200, 40, 255}))
            << k;
        EXPECT_EQ(back[static_cast<size_t>(k)].at(0, 3).a, 0) << k;
    }
}

TEST_F(SpriteStrips, ADamagedOrWronglySizedStripIsRefusedAndTheLookKept) {
    struct Case {
        const char* what;
        std::function<void()> write;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"not a picture", [&] { std::ofstream(strip_path()) << "this is no picture"; },
         "not a readable PNG"},
        {"cut short",
         [&] {
             ASSERT_TRUE(write_png(Image(kW * kFrames, kH, {1, 2, 3, 255}), strip_path()));
             std::string bytes;
             {
                 std::ifstream in(strip_path(), std::ios::binary);
                 bytes.assign(std::istreambuf_iterator<char>(in), {});
             }
             std::ofstream(strip_path(), std::ios::binary | std::ios::trunc)
                 << bytes.substr(0, bytes.size() / 2);
         },
         "damaged"},
        {"a frame short",
         [&] {
             ASSERT_TRUE(write_png(Image(kW * (kFrames - 1), kH, {1, 2, 3, 255}), strip_path()));
         },
         "as 3 frames of 10x7 side by side: it is 20x7, not 30x7"},
        {"too tall",
         [&] {
             ASSERT_TRUE(write_png(Image(kW * kFrames, kH + 1, {1, 2, 3, 255}), strip_path()));
         },
         "it is 30x8, not 30x7"},
        // Refused for its size before its pixels are read: reading them would take the memory
        // of the picture the header claims, and find the data too short for it.
        {"a header claiming a large picture",
         [&] {
             ASSERT_TRUE(write_png(Image(kW * kFrames, kH, {1, 2, 3, 255}), strip_path()));
             claim_size(4000, 4000);
         },
         "it is 4000x4000, not 30x7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        debug_log_clear();
        c.write();
        const std::vector<Image> back = frames_now();
        for (int k = 0; k < kFrames; ++k)
            EXPECT_TRUE(same(back[static_cast<size_t>(k)], looks_[static_cast<size_t>(k)]))
                << "frame " << k;
        EXPECT_TRUE(logged(c.message)) << ::testing::PrintToString(debug_log_lines());
        EXPECT_TRUE(logged("keeps its look"));
    }
}

} // namespace
} // namespace kv
