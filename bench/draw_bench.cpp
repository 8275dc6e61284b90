// Cost of the software renderer: 1,000 sprites into a 480 x 270 frame, as a busy room draws them.
#include "engine/draw.h"
#include "engine/placeholder_art.h"
#include "engine/sprite.h"

#include <benchmark/benchmark.h>

#include <cstdint>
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

void draw_scene(benchmark::State& state, bool transformed) {
    kv::draw_reset();
    std::vector<Placed> placed = scene(transformed);
    for (auto _ : state) {
        kv::draw_frame_begin(0, 0, 480, 270);
        for (const Placed& p : placed)
            kv::draw_sprite_ext(p.spr, p.sub, p.x, p.y, p.xscale, p.yscale, p.angle, p.colour,
                                p.alpha);
        kv::draw_frame_end();
        benchmark::DoNotOptimize(kv::application_surface_image().row(0));
    }
    state.SetItemsProcessed(state.iterations() * kSprites);
}

void BM_Draw1000Sprites(benchmark::State& state) {
    draw_scene(state, false);
}
void BM_Draw1000SpritesTransformed(benchmark::State& state) {
    draw_scene(state, true);
}

} // namespace

BENCHMARK(BM_Draw1000Sprites)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Draw1000SpritesTransformed)->Unit(benchmark::kMillisecond);
