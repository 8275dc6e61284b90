// The same run twice gives the same pictures and the same draw records.
#include <gtest/gtest.h>

#include "engine/drawing/draw.h"
#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/runner/runner.h"
#include "engine/runner/world.h"
#include "test_kinds.h"

namespace kv {
namespace {

// Movement, angle, colour and circle radius depend on input or random numbers, so a run that
// strays in either shows it in what is drawn.
struct tDancer : Instance {
    void step() override {
        if (keyboard_check(vk_right)) x += 2;
        image_angle += static_cast<float>(random_range(0, 10));
        image_blend = static_cast<int>(irandom(0xFFFFFF));
    }
    void draw() override {
        draw_self();
        draw_set_colour(c_white);
        draw_text(x, y - 20, "KAVLIN " + real_text(x));
        // Drawing takes a random number too, so one draw more or less shifts what later steps get.
        draw_circle(x, y + 30, static_cast<float>(random_range(2, 8)), false);
    }
};
KindRegistration<tDancer> reg_tDancer("tDancer", [](KindBuilder<tDancer>& k) {
    k.props({9400, test::spr_box, -1, 0, false, true, false});
});

struct RunResult {
    // The last frame only; earlier frames are compared through their draw records.
    std::vector<uint8_t> pixels;
    std::vector<std::string> record;
};

RunResult run_once() {
    // Drawing state and input outlive a World, so the second run would otherwise start from what
    // the first left.
    draw_reset();
    input() = Input{};
    World w;
    w.rng.seed_with(99);
    RunOptions options;
    InputScript script;
    std::vector<std::string> errors;
    script.parse("3 down right\n20 up right\n", "dance.txt", errors);
    std::string error;
    connect_world(w, options, script, error);
    w.start(0);
    // Dancers at x = 40, 100, 160, 220 and 280 share one random sequence, so a change in their
    // order changes the result.
    for (int i = 0; i < 5; ++i)
        instance_create_layer<tDancer>(static_cast<float>(40 + 60 * i), 100, "Instances");
    draw_record_enable(true);
    w.run_steps(40);
    RunResult r;
    for (const auto& c : draw_record()) {
        std::string line = c.function + ":" + c.text;
        // to_string keeps six decimals, so smaller differences can go unnoticed here.
        for (double a : c.args)
            line += " " + std::to_string(a);
        r.record.push_back(line);
    }
    const Image& img = application_surface_image();
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const Rgba& p = img.at(x, y);
            r.pixels.insert(r.pixels.end(), {p.r, p.g, p.b, p.a});
        }
    draw_record_enable(false);
    return r;
}

TEST(Determinism, SameSeedAndInputGiveTheSamePicturesAndRecords) {
    test::ensure_kinds();
    RunResult a = run_once(), b = run_once();
    // Two empty records would compare equal and prove nothing.
    ASSERT_FALSE(a.record.empty());
    EXPECT_EQ(a.record, b.record);
    EXPECT_EQ(a.pixels, b.pixels);
    EXPECT_FALSE(a.pixels.empty());
}

} // namespace
} // namespace kv
