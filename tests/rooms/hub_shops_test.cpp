// The hub rooms as their files lay them out: the fairy's garden, whose dialogue box comes
// before the fairy shop's controller, and the bonus challenge's results as a played room keeps
// them (the sandbox room BonusWalk, the bell challenge of board entry 1).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bonus/bonus.h"
#include "cutscenes/fennora.h"
#include "engine/art/sprite_art.h"
#include "engine/drawing/draw.h"
#include "level/scenery/scenery_props.h"
#include "rooms/level_rooms.h"
#include "shops/keepers.h"
#include "shops/shop_screens.h"
#include "story/dialogue.h"
#include "story/transition.h"

namespace kv::test {
namespace {

constexpr int kGarden = 131, kMagician = 128, kMap = 3;
constexpr int kRelease = 125; // the step of a bonus room's countdown that releases the hero
constexpr const char* kPlaceholder = "NOT SUPPOSED TO SEE THIS TEXT";

class HubShopsTest : public LevelRoomsTest {
  protected:
    // The garden entered from a running game with `cages` cages broken and `given` upgrades.
    void garden(int cages, double given) {
        enter_room("FennoraShop"); // a first entry starts the game, which sets every global
        for (auto& level : global.cage)
            level.fill(0);
        global.healthMax = 3;
        global.fennoraupgrade = given;
        for (int n = 0; n < cages; ++n)
            global.cage[static_cast<size_t>(n / 6)][static_cast<size_t>(n % 6)] = 1;
        enter(kGarden);
    }
    std::vector<std::string> lines() {
        std::vector<std::string> out;
        const oCS_Text* box = first<oCS_Text>();
        if (!box) return out;
        for (double r = 0; r < box->rows(); ++r)
            out.push_back(box->row(r, 1));
        return out;
    }
    // The hero walks right from the gate into the box, and the dialogue is read to its end, a
    // press every 20 steps: every text drawn on the way.
    std::vector<std::string> read_garden() {
        draw_record_clear();
        draw_record_enable(true);
        input().key_down(vk_right);
        steps(100);
        input().key_up(vk_right);
        for (int i = 0; i < 20 && instance_exists<oCS_Text>(); ++i) {
            tap(vk_space);
            if (instance_exists<oCS_Text>()) steps(19);
        }
        draw_record_enable(false);
        EXPECT_FALSE(instance_exists<oCS_Text>());
        std::vector<std::string> texts;
        for (const DrawCall& c : draw_record())
            if (c.function == "draw_text") texts.push_back(c.text);
        return texts;
    }
    static bool shows(const std::vector<std::string>& texts, const std::string& part) {
        for (const std::string& t : texts)
            if (t.find(part) != std::string::npos) return true;
        return false;
    }

    // BonusWalk, from a running game, with the challenge's entry already at `done` and `best`.
    void bonus_walk(double done, double best) {
        RoomLibrary library;
        std::string error;
        ASSERT_TRUE(library.load(KAVLIN_DATA_DIR, error)) << error;
        walk_ =
            library.add_file(std::string(KAVLIN_DATA_DIR) + "/rooms/sandbox/BonusWalk.room", error);
        ASSERT_GE(walk_, 0) << error;
        rooms[walk_] = *library.get(walk_);
        enter(walk_);
        global.magician[1] = done;
        global.magicianTime[1] = best;
        enter(walk_);
    }
    // From now on the keys come from the script `name` (named from tests/), counted from the
    // room's entry; with `later`, the hero is held that many steps past the countdown's release
    // (what the script does before the release, while he is frozen, comes at the release).
    void play(const std::string& name, int later = 0) {
        std::vector<std::string> errors;
        InputScript loaded =
            InputScript::load(std::string(KAVLIN_DATA_DIR) + "/../tests/" + name, errors);
        ASSERT_TRUE(errors.empty()) << errors[0];
        std::vector<InputChange> changes = loaded.changes();
        if (later > 0)
            for (InputChange& c : changes)
                c.step = std::max(c.step, kRelease) + later;
        script_ = InputScript(changes);
        const int entry = static_cast<int>(w().step_count());
        w().hooks.poll_input.replace([this, entry](uint64_t step) {
            script_.apply(static_cast<int>(step) - entry, input());
            input_poll();
        });
    }
    // Steps on until BonusWalk is left, which must be for the magician's room.
    void until_left() {
        step_until(
            w(), [this] { return w().room() != walk_; }, 3000);
        ASSERT_EQ(w().room(), kMagician);
    }

    int walk_ = -1;
    InputScript script_;
};

// A box in room pixels.
struct Box {
    double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
    bool empty() const { return left >= right || top >= bottom; }
    bool meets(const Box& o) const {
        return !empty() && !o.empty() && left < o.right && o.left < right && top < o.bottom &&
               o.top < bottom;
    }
    void add(const Box& o) {
        left = std::min(left, o.left), top = std::min(top, o.top);
        right = std::max(right, o.right), bottom = std::max(bottom, o.bottom);
    }
};

// The opaque pixels of a sprite's picture drawn at (x, y) with the scales, in room pixels.
Box picture_box(int spr, int sub, double x, double y, double xs, double ys) {
    const SpriteInfo* info = sprite_find(spr);
    const Image* img = info ? sprite_frame_image(spr, sub % std::max(1, info->frames)) : nullptr;
    Box own;
    if (img)
        for (int py = 0; py < img->height(); ++py)
            for (int px = 0; px < img->width(); ++px)
                if (img->at(px, py).a)
                    own.add({double(img->left() + px), double(img->top() + py),
                             double(img->left() + px + 1), double(img->top() + py + 1)});
    if (own.empty()) return {};
    const double x0 = x + (own.left - info->xorig) * xs, x1 = x + (own.right - info->xorig) * xs;
    const double y0 = y + (own.top - info->yorig) * ys, y1 = y + (own.bottom - info->yorig) * ys;
    return {std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
}

// What one instance's draw puts down: the box of each picture, and of each text (centred, in
// the shops' small font, as their pages write it).
struct Put {
    std::vector<Box> pictures, texts;
};
Put put_by(Instance& i) {
    draw_record_clear();
    draw_record_enable(true);
    i.draw();
    draw_record_enable(false);
    Put out;
    draw_set_font(global.font_small);
    for (const DrawCall& c : draw_record()) {
        if (c.function.rfind("draw_sprite", 0) == 0 && c.args.size() >= 4) {
            const bool scaled = c.args.size() > 5;
            out.pictures.push_back(picture_box(static_cast<int>(c.args[0]),
                                               static_cast<int>(c.args[1]), c.args[2], c.args[3],
                                               scaled ? c.args[4] : 1, scaled ? c.args[5] : 1));
        } else if (c.function == "draw_text") {
            const double w = string_width(c.text), h = string_height(c.text);
            out.texts.push_back({c.args[0] - w / 2, c.args[1], c.args[0] + w / 2, c.args[1] + h});
        }
    }
    draw_record_clear();
    return out;
}

// The shops whose page lists its wares, with the menu open as their walkthroughs open it:
// every figure (the keeper, the shop hero, the hero) stands clear of the page's texts and its
// cursor, and nothing drawn in front of a figure covers its head (the top 16 pixels it shows).
TEST_F(HubShopsTest, TheFiguresStandClearOfTheMenuAndOfWhatStandsBeforeThem) {
    constexpr double kHead = 16;
    for (const char* room : {"NormalShop", "QuilboShop", "BonusShop"}) {
        SCOPED_TRACE(room);
        enter_room(room);
        play(std::string("walkthroughs/") + room + ".txt");
        steps(185);
        Instance* page = nullptr;
        for (Instance* i : w().snapshot(all))
            if (dynamic_cast<StripMenu*>(i)) page = i;
        ASSERT_NE(page, nullptr);
        ASSERT_GT(dynamic_cast<StripMenu*>(page)->active, 0.5) << "the menu is open";
        const Put menu = put_by(*page);
        std::vector<Box> marks = menu.texts;
        marks.insert(marks.end(), menu.pictures.begin(), menu.pictures.end());
        std::vector<Instance*> figures;
        for (Instance* i : w().snapshot(all))
            if (dynamic_cast<oShopNpc*>(i) || dynamic_cast<oShopPlayer*>(i) ||
                i->object_index == kind_of<oPlayer>())
                figures.push_back(i);
        ASSERT_GE(figures.size(), 2u);
        for (Instance* f : figures) {
            const Put drawn = put_by(*f);
            Box whole;
            for (const Box& b : drawn.pictures)
                whole.add(b);
            for (const Box& m : marks)
                EXPECT_FALSE(whole.meets(m))
                    << object_get_name(f->object_index) << " at " << f->x
                    << " under the page's mark at " << m.left << ", " << m.top;
            const Box head{whole.left, whole.top, whole.right, whole.top + kHead};
            for (oScenery* s : with<oScenery>()) {
                if (s->depth >= f->depth) continue;
                const Box b = picture_box(s->sprite_index, 0, s->x, s->y, 1, 1);
                EXPECT_FALSE(head.meets(b)) << object_get_name(f->object_index) << "'s head under "
                                            << "the scenery at " << s->x << ", " << s->y;
            }
        }
    }
}

// The garden's first stage as its room plays it: nine cages give the fairy's three lines and
// then the world map; the tenth gives the one line of the offer, the spell and the upgrade.
TEST_F(HubShopsTest, TheGardenWithNineAndWithTenCages) {
    struct Case {
        int cages;
        size_t rows;
        double health_after;
    };
    for (const Case c : {Case{9, 3, 3}, Case{10, 1, 4}}) {
        SCOPED_TRACE(c.cages);
        garden(c.cages, 0);
        ASSERT_EQ(lines().size(), c.rows);
        read_garden();
        const int to_map = step_until(
            w(), [] { return instance_exists<oTransitionIn>(); }, 600);
        ASSERT_GT(to_map, 0);
        EXPECT_DOUBLE_EQ(first<oTransitionIn>()->destination, kMap);
        EXPECT_DOUBLE_EQ(global.healthMax, c.health_after);
        EXPECT_DOUBLE_EQ(global.fennoraupgrade, c.health_after - 3);
        // Without an offer the iris starts the step after the last line; the spell takes longer.
        EXPECT_EQ(to_map <= 2, c.rows == 3) << to_map;
    }
}

// Whatever the upgrades so far, below or at their threshold, the placeholder that the room's
// dialogue box is written with never shows: the fairy's controller, placed after the box,
// writes her lines over it. Only a value outside 0 to 4, which writes nothing, leaves it.
TEST_F(HubShopsTest, ThePlaceholderNeverShowsForUpgradesZeroToFour) {
    struct Case {
        double given;
        int cages;
        bool placeholder;
    };
    const Case cases[] = {
        {0, 0, false},   {0, 10, false},  {1, 49, false},  {1, 50, false},
        {2, 119, false}, {2, 120, false}, {3, 167, false}, {3, 168, false},
        {4, 0, false},   {4, 168, false}, {5, 168, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.given << " upgrades, " << c.cages << " cages");
        garden(c.cages, c.given);
        const std::vector<std::string> texts = read_garden();
        EXPECT_EQ(shows(texts, kPlaceholder), c.placeholder);
        EXPECT_EQ(shows(texts, "FENNORA"), !c.placeholder);
    }
}

// A time-out of a challenge already beaten leads back to the magician with its entry and its
// best time as they were.
TEST_F(HubShopsTest, ATimeOutLeavesTheBeatenEntryAndItsBestTime) {
    bonus_walk(2, 500);
    play("data/bonus_walk_timeout.txt");
    until_left();
    EXPECT_DOUBLE_EQ(global.magician[1], 2);
    EXPECT_DOUBLE_EQ(global.magicianTime[1], 500);
}

// The challenge won, then won again more slowly: the first clear's time stays the best, and the
// second is no new best.
TEST_F(HubShopsTest, ASlowerSecondClearKeepsTheBetterTime) {
    bonus_walk(1, 0);
    play("walkthroughs/BonusWalk.txt");
    until_left();
    const double first_time = global.magicianTime[1];
    EXPECT_DOUBLE_EQ(global.magician[1], 2);
    EXPECT_GT(first_time, 0);

    enter(walk_);
    play("walkthroughs/BonusWalk.txt", 60); // he sets off a second after the release
    ASSERT_GT(step_until(
                  w(),
                  [] {
                      const oBonus* b = first<oBonus>();
                      return b && b->over > 0.5;
                  },
                  1000),
              0);
    const oBonus& b = *first<oBonus>();
    EXPECT_GT(b.cleartime, first_time);
    EXPECT_DOUBLE_EQ(b.newBestTime, 0);
    until_left();
    EXPECT_DOUBLE_EQ(global.magician[1], 2);
    EXPECT_DOUBLE_EQ(global.magicianTime[1], first_time);
}

} // namespace
} // namespace kv::test
