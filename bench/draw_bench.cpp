// Cost of the software renderer into a 480 x 270 frame: 1,000 sprites as a busy room draws them,
// plain and transformed; a full-frame background tiled from one sprite; a full-frame surface
// drawn with subtractive blending, as the darkness layer is; lines of text. Each case also prints
// its time per covered pixel as a multiple of a straight alpha blend of as many pixels.
#include "reference.h"

#include "engine/drawing/draw.h"
#include "engine/drawing/placeholder_art.h"
#include "engine/drawing/sprite.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr int kSprites = 1000;
constexpr int kFirstSprite = 9100;
constexpr int kKinds = 8;

struct Placed {
    int spr, sub;
    float x, y, xscale, yscale, angle;
    int colour;
    float alpha;
};

// Sprites of 16 to 44 pixels with a few frames, spread over the frame by a fixed generator; with
// `transformed`, mirrored, scaled, turned, tinted and faded as well.
std::vector<Placed> scene(bool transformed) {
    for (int k = 0; k < kKinds; ++k) {
        kv::SpriteInfo info;
        info.number = kFirstSprite + k;
        info.frames = 4;
        info.width = 16 + 4 * k;
        info.height = 44 - 4 * k;
        info.xorig = info.width / 2;
        info.yorig = info.height / 2;
        kv::sprite_add(info);
        kv::sprite_set_art_kind(info.number, k % 2 ? kv::ArtKind::PartSheet : kv::ArtKind::Shape);
    }
    std::vector<Placed> out;
    uint32_t seed = 12345;
    auto next = [&seed](int n) {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int>((seed >> 8) % static_cast<uint32_t>(n));
    };
    for (int i = 0; i < kSprites; ++i) {
        Placed p{kFirstSprite + next(kKinds),
                 next(4),
                 float(next(480)),
                 float(next(270)),
                 1,
                 1,
                 0,
                 16777215,
                 1};
        if (transformed) {
            p.xscale = next(2) ? -1.5f : 1.0f;
            p.yscale = 0.75f + next(3) * 0.25f;
            p.angle = float(next(360));
            p.colour = kv::make_colour_hsv(next(256), 120, 255);
            p.alpha = next(2) ? 1.0f : 0.6f;
        }
        out.push_back(p);
    }
    return out;
}

void draw_placed(const std::vector<Placed>& placed) {
    kv::draw_frame_begin(0, 0, 480, 270);
    for (const Placed& p : placed)
        kv::draw_sprite_ext(p.spr, p.sub, p.x, p.y, p.xscale, p.yscale, p.angle, p.colour, p.alpha);
    kv::draw_frame_end();
    benchmark::DoNotOptimize(kv::application_surface_image().row(0));
}

// The pixels a frame covers, from the record of its sprite calls.
template <class Draw> size_t covered_by(Draw draw) {
    kv::draw_record_enable(true);
    kv::draw_record_clear();
    draw();
    const size_t covered = bench::recorded_sprite_cover(kv::draw_record());
    kv::draw_record_enable(false);
    return covered;
}

void draw_scene(benchmark::State& state, bool transformed) {
    kv::draw_reset();
    std::vector<Placed> placed = scene(transformed);
    auto draw = [&placed] { draw_placed(placed); };
    bench::run_with_ratio(state, covered_by(draw), draw);
    state.SetItemsProcessed(state.iterations() * kSprites);
}

void BM_Draw1000Sprites(benchmark::State& state) {
    draw_scene(state, false);
}
void BM_Draw1000SpritesTransformed(benchmark::State& state) {
    draw_scene(state, true);
}

// A sky of 128 x 96 pixels tiled over the whole frame, as a tiled background layer draws it.
void BM_DrawTiledBackground(benchmark::State& state) {
    kv::draw_reset();
    kv::SpriteInfo info;
    info.number = kFirstSprite + kKinds;
    info.width = 128;
    info.height = 96;
    kv::sprite_add(info);
    kv::sprite_set_art_kind(info.number, kv::ArtKind::Backdrop);
    auto draw = [&info] {
        kv::draw_frame_begin(0, 0, 480, 270);
        for (int y = -20; y < 270; y += info.height)
            for (int x = -50; x < 480; x += info.width)
                kv::draw_sprite_ext(info.number, 0, static_cast<float>(x), static_cast<float>(y), 1, 1, 0, 16777215, 1);
        kv::draw_frame_end();
        benchmark::DoNotOptimize(kv::application_surface_image().row(0));
    };
    bench::run_with_ratio(state, covered_by(draw), draw);
}

// A 480 x 270 surface, white with soft dark holes, subtracted from the frame: the darkness layer.
void BM_DrawSubtractiveSurface(benchmark::State& state) {
    kv::draw_reset();
    const int surface = kv::surface_create(480, 270);
    kv::surface_set_target(surface);
    kv::draw_clear(16777215);
    for (int i = 0; i < 6; ++i) kv::draw_circle_color(40.0f + i * 80, 135, 60, 0, 16777215, false);
    kv::surface_reset_target();
    auto draw = [surface] {
        kv::draw_frame_begin(0, 0, 480, 270);
        kv::gpu_set_blendmode(kv::bm_subtract);
        kv::draw_surface(surface, 0, 0);
        kv::gpu_set_blendmode(kv::bm_normal);
        kv::draw_frame_end();
        benchmark::DoNotOptimize(kv::application_surface_image().row(0));
    };
    bench::run_with_ratio(state, static_cast<size_t>(480 * 270), draw);
}

// Twenty lines of text in the default font, as the dialogue box and the menus draw them.
void BM_DrawText(benchmark::State& state) {
    kv::draw_reset();
    const std::string line = "THE QUICK PLUM JUMPS OVER THE LAZY TRAILWARDEN 0123456789";
    size_t covered = 0;
    for (int i = 0; i < 20; ++i) covered += static_cast<size_t>(kv::string_width(line) * kv::string_height(line));
    auto draw = [&line] {
        kv::draw_frame_begin(0, 0, 480, 270);
        for (int i = 0; i < 20; ++i) kv::draw_text(4, static_cast<float>(4 + i * 13), line);
        kv::draw_frame_end();
        benchmark::DoNotOptimize(kv::application_surface_image().row(0));
    };
    bench::run_with_ratio(state, covered, draw);
}

} // namespace

BENCHMARK(BM_Draw1000Sprites)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Draw1000SpritesTransformed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawTiledBackground)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawSubtractiveSurface)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawText)->Unit(benchmark::kMicrosecond);
