// Drawing 200 cut-out figures, each twice, into the headless renderer: a frame of the figures'
// animation a frame, mirrored every other frame, at a quarter of their size; its parts are
// scaled and turned. Over the animation's 100 frames in turn, each frame's covered pixels its
// own, the median time per covered pixel and its multiples of the references fed the same
// pixels (reference.h).
#include "reference.h"

#include <benchmark/benchmark.h>

#include <string>

#include "animation/animation.h"
#include "engine/drawing/draw.h"
#include "engine/runner/world.h"
#include "game/game_init.h"

namespace kv {
namespace {

struct bFigure : Instance {};
KindRegistration<bFigure> reg_bFigure("bFigure", [](KindBuilder<bFigure>& k) {
    k.props({9950, -1, -1, 0, false, true, false});
});

void BM_Draw200Figures(benchmark::State& state) {
    std::string error;
    game_init(game_data_dir(), error);
    World w;
    w.start(0);
    std::vector<bFigure*> figs;
    for (int i = 0; i < 200; ++i)
        figs.push_back(instance_create_layer<bFigure>(static_cast<float>(20 + (i % 20) * 22),
                                                      static_cast<float>(40 + (i / 20) * 24),
                                                      "Instances"));
    // anim_gnatrix_cry: one of the largest figures, about 10 parts a frame; drawn twice a figure.
    constexpr int kFrames = 100; // the animation's frames; even, so that the mirroring repeats too
    auto draw = [&](size_t frame) {
        draw_frame_begin(0, 0, 480, 270);
        for (auto* f : figs) {
            f->image_index = static_cast<float>(frame % 100);
            AnimCall c;
            c.sheet = 78; // a hero skin sheet
            c.x = f->x;
            c.y = f->y;
            c.xscale = (frame & 1) ? -0.25 : 0.25;
            c.yscale = 0.25;
            anim_draw("anim_gnatrix_cry", *f, c);
            anim_draw("anim_gnatrix_cry", *f, c);
        }
        draw_frame_end();
    };
    std::vector<bench::Feed> feeds;
    for (size_t frame = 0; frame < kFrames; ++frame)
        feeds.push_back(bench::record_feed([&] { draw(frame); }));
    bench::run_with_ratio(state, feeds, draw);
}
BENCHMARK(BM_Draw200Figures)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace kv
