// Cost of the software renderer for whole 480 x 270 frames (each begun, which owes the frame's
// clear, and ended): 1,000 placeholder sprites of the shape and part kinds (opaque shapes on a
// clear ground) as a busy room draws them, untransformed; mirrored; at half size; turned only;
// and mirrored, scaled, turned, tinted and faded; a full-frame opaque sky tiled from one sprite;
// a full-frame surface drawn with subtractive blending, as the darkness layer is; twenty lines
// of text. Each case prints its median time per covered pixel and its multiples of the blend and
// copy references fed the same pixels (reference.h); the turned cases print beside them the
// multiple of the blend reference they are to stay within (`goal_x_reference`).
#include "reference.h"

#include "engine/art/sprite_art.h"
#include "engine/drawing/draw.h"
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

// How the scene's sprites are drawn.
enum class Look {
    Plain,       // unscaled, unturned, untinted, unfaded
    Mirrored,    // mirrored left to right
    Half,        // at half size
    Turned,      // turned by an angle of their own, unscaled
    Transformed, // mirrored, scaled, turned, tinted and faded
};

// Sprites of 16 to 44 pixels with a few frames, spread over the frame by a fixed generator, drawn
// with the look.
std::vector<Placed> scene(Look look) {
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
        switch (look) {
        case Look::Plain:
            break;
        case Look::Mirrored:
            p.xscale = -1;
            break;
        case Look::Half:
            p.xscale = p.yscale = 0.5f;
            break;
        case Look::Turned:
            p.angle = float(1 + next(359));
            break;
        case Look::Transformed:
            p.xscale = next(2) ? -1.5f : 1.0f;
            p.yscale = 0.75f + next(3) * 0.25f;
            p.angle = float(next(360));
            p.colour = kv::make_colour_hsv(next(256), 120, 255);
            p.alpha = next(2) ? 1.0f : 0.6f;
            break;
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

// Times a case that draws the same frame every time.
template <class Draw> void run_frame(benchmark::State& state, Draw draw) {
    bench::run_with_ratio(state, {bench::record_feed(draw)}, [&draw](size_t) { draw(); });
}

// The multiple of the blend reference that a frame of turned sprites is to stay within.
constexpr double kTurnedGoal = 3;

void draw_scene(benchmark::State& state, Look look) {
    kv::draw_reset();
    std::vector<Placed> placed = scene(look);
    auto draw = [&placed] { draw_placed(placed); };
    run_frame(state, draw);
    state.SetItemsProcessed(state.iterations() * kSprites);
    if (look == Look::Turned || look == Look::Transformed)
        state.counters["goal_x_reference"] = kTurnedGoal;
}

void BM_Draw1000Sprites(benchmark::State& state) {
    draw_scene(state, Look::Plain);
}
void BM_Draw1000SpritesMirrored(benchmark::State& state) {
    draw_scene(state, Look::Mirrored);
}
void BM_Draw1000SpritesHalfSize(benchmark::State& state) {
    draw_scene(state, Look::Half);
}
void BM_Draw1000SpritesTurned(benchmark::State& state) {
    draw_scene(state, Look::Turned);
}
void BM_Draw1000SpritesTransformed(benchmark::State& state) {
    draw_scene(state, Look::Transformed);
}

// An opaque sky of 128 x 96 pixels tiled over the whole frame, as a tiled background layer draws
// it: 15 copies, clipped at the frame's edges.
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
                kv::draw_sprite_ext(info.number, 0, static_cast<float>(x), static_cast<float>(y), 1,
                                    1, 0, 16777215, 1);
        kv::draw_frame_end();
        benchmark::DoNotOptimize(kv::application_surface_image().row(0));
    };
    run_frame(state, draw);
}

// A 480 x 270 surface, white with soft dark holes, subtracted from the frame: the darkness layer.
void BM_DrawSubtractiveSurface(benchmark::State& state) {
    kv::draw_reset();
    const int surface = kv::surface_create(480, 270);
    kv::surface_set_target(surface);
    kv::draw_clear(16777215);
    for (int i = 0; i < 6; ++i)
        kv::draw_circle_color(40.0f + i * 80, 135, 60, 0, 16777215, false);
    kv::surface_reset_target();
    auto draw = [surface] {
        kv::draw_frame_begin(0, 0, 480, 270);
        kv::gpu_set_blendmode(kv::bm_subtract);
        kv::draw_surface(surface, 0, 0);
        kv::gpu_set_blendmode(kv::bm_normal);
        kv::draw_frame_end();
        benchmark::DoNotOptimize(kv::application_surface_image().row(0));
    };
    run_frame(state, draw);
}

// Twenty lines of text in the default font, as the dialogue box and the menus draw them; the
// covered pixels are the glyph pictures' (a space draws none).
void BM_DrawText(benchmark::State& state) {
    kv::draw_reset();
    const std::string line = "THE QUICK PLUM JUMPS OVER THE LAZY TRAILWARDEN 0123456789";
    auto draw = [&line] {
        kv::draw_frame_begin(0, 0, 480, 270);
        for (int i = 0; i < 20; ++i)
            kv::draw_text(4, static_cast<float>(4 + i * 13), line);
        kv::draw_frame_end();
        benchmark::DoNotOptimize(kv::application_surface_image().row(0));
    };
    run_frame(state, draw);
}

} // namespace

BENCHMARK(BM_Draw1000Sprites)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Draw1000SpritesMirrored)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Draw1000SpritesHalfSize)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Draw1000SpritesTurned)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Draw1000SpritesTransformed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawTiledBackground)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawSubtractiveSurface)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawText)->Unit(benchmark::kMicrosecond);
