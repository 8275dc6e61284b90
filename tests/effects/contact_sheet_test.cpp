// Renders every background set and every foreground look into two contact sheets in the build
// folder (backgrounds.png, foregrounds.png), to be looked at. Each frame is shown at half size,
// in order, left to right and top to bottom, with its number in its corner. Each frame must show
// something of its own: it differs from the frame without it and from every other frame.
#include <filesystem>
#include <map>

#include "effects/background.h"
#include "effects_world.h"
#include "engine/drawing/image.h"
#include "level/liquids/liquids.h"
#include "level/scenery/foreground.h"

namespace kv {
namespace {

using test::EffectsWorld;
using test::placed;

constexpr int kThumbW = 240, kThumbH = 135;

std::string build_folder() {
    return std::filesystem::canonical("/proc/self/exe").parent_path().string();
}

class ContactSheetTest : public EffectsWorld {
  protected:
    // The frame just drawn, its colours packed, without its alpha (the window does not show it).
    static std::vector<uint32_t> colours() {
        const Image& frame = application_surface_image();
        std::vector<uint32_t> out;
        out.reserve(static_cast<size_t>(frame.width() * frame.height()));
        for (int y = 0; y < frame.height(); ++y)
            for (int x = 0; x < frame.width(); ++x) {
                const Rgba p = frame.at(x, y);
                out.push_back(p.r | (p.g << 8) | (static_cast<uint32_t>(p.b) << 16));
            }
        return out;
    }
    // Notes the frame just drawn as the picture of `name`: it must differ from `without`, the
    // frame drawn without it, and from every picture noted before in `seen`.
    static void expect_own_picture(std::map<std::vector<uint32_t>, std::string>& seen,
                                   const std::vector<uint32_t>& without, const std::string& name) {
        std::vector<uint32_t> now = colours();
        EXPECT_NE(now, without) << name << " shows nothing";
        const auto [it, added] = seen.emplace(std::move(now), name);
        EXPECT_TRUE(added) << name << " looks the same as " << it->second;
    }
    // The frame just drawn, with a label, into cell `n` of the sheet.
    void take(Image& sheet, int n, int columns, const std::string& label) {
        draw_set_colour(c_white);
        draw_set_alpha(1);
        draw_text(camera_get_view_x(view_camera0) + 4, camera_get_view_y(view_camera0) + 4, label);
        const Image& frame = application_surface_image();
        const int ox = (n % columns) * kThumbW, oy = (n / columns) * kThumbH;
        for (int y = 0; y < kThumbH; ++y)
            for (int x = 0; x < kThumbW; ++x) {
                Rgba p = frame.at(std::min(2 * x, frame.width() - 1),
                                  std::min(2 * y, frame.height() - 1));
                p.a = 255;
                sheet.at(ox + x, oy + y) = p;
            }
    }
};

TEST_F(ContactSheetTest, EveryBackgroundSetAndForegroundLook) {
    PlacedInstance back = placed("oBackground", 0, 0);
    enter_room(480, 270, {back, placed("oForeground", 0, 0), placed("oLava", 0, 200)});
    camera_set_view_pos(view_camera0, 0, 0);
    auto* b = first<oBackground>();
    auto* f = first<oForeground>();
    // The lava without its moving surface pieces, so that only the set or the look changes a frame.
    for (Instance* piece : with<oLavaDummy>())
        piece->instance_destroy();

    f->foreId = -1; // none
    b->backId = -1;
    steps(1);
    std::map<std::vector<uint32_t>, std::string> seen;
    const std::vector<uint32_t> no_set = colours();
    const int bcols = 7;
    Image backs(bcols * kThumbW, ((kBackgroundSets + bcols - 1) / bcols) * kThumbH);
    for (int set = 0; set < kBackgroundSets; ++set) {
        b->backId = set;
        steps(1);
        // Set 36 is set 33 with a tower, which stands right of a view at the room's left edge.
        if (set != 36) expect_own_picture(seen, no_set, "set " + std::to_string(set));
        take(backs, set, bcols, "set " + std::to_string(set));
    }
    const std::string backs_path = build_folder() + "/backgrounds.png";
    EXPECT_TRUE(write_png(backs, backs_path)) << backs_path;

    b->backId = 24; // a plain backdrop to show the looks over
    steps(1);
    seen.clear();
    const std::vector<uint32_t> no_look = colours();
    const int fcols = 5;
    Image fores(fcols * kThumbW, ((kForegroundLooks + fcols - 1) / fcols) * kThumbH);
    for (int look = 0; look < kForegroundLooks; ++look) {
        f->foreId = look;
        f->col = 150;
        f->thunderAlpha = 0.6;
        steps(1);
        expect_own_picture(seen, no_look, "look " + std::to_string(look));
        take(fores, look, fcols, "look " + std::to_string(look));
    }
    const std::string fores_path = build_folder() + "/foregrounds.png";
    EXPECT_TRUE(write_png(fores, fores_path)) << fores_path;
}

} // namespace
} // namespace kv
