// What a room asks for of its kinds: a kind's own list of pictures and, through the kinds it
// makes in play, their sprites and lists in turn, each kind once however the makers chain.
#include <gtest/gtest.h>

#include <vector>

#include "engine/art/sprite_art.h"
#include "engine/drawing/sprite.h"
#include "engine/runner/kind_pictures.h"
#include "test_kinds.h"

namespace kv {
namespace {

constexpr int spr_launcher = 9720, spr_shell = 9721, spr_spark = 9722, spr_smoke = 9723;

int g_shell_asks = 0;

struct tLauncher : Instance {};
struct tShell : Instance {};
struct tSpark : Instance {};
struct tUnlisted : Instance {}; // registered, but no table row gives it a number

KindRegistration<tLauncher> reg_tLauncher("tLauncher", [](auto& k) {
    k.props({9720, spr_launcher, -1, 0, false, true, false});
    k.template makes<tShell, tUnlisted>();
});
// A shell leaves smoke (its own list) and sparks; a spark may set off another launcher.
KindRegistration<tShell> reg_tShell("tShell", [](auto& k) {
    k.props({9721, spr_shell, -1, 0, false, true, false});
    k.pictures([] {
        ++g_shell_asks;
        sprite_art_make(spr_smoke);
    });
    k.template makes<tSpark>();
});
KindRegistration<tSpark> reg_tSpark("tSpark", [](auto& k) {
    k.props({9722, spr_spark, -1, 0, false, true, false});
    k.template makes<tLauncher>();
});
KindRegistration<tUnlisted> reg_tUnlisted("tUnlisted");

TEST(KindPictures, TheKindsAMakerMakesAreAskedForEachOnce) {
    test::ensure_kinds();
    sprite_art_clear();
    for (const int spr : {spr_launcher, spr_shell, spr_spark, spr_smoke}) {
        SpriteInfo s;
        s.number = spr;
        s.frames = 3;
        s.width = s.height = 8;
        sprite_add(s);
    }
    g_shell_asks = 0;
    std::vector<bool> asked;
    ask_kind_pictures(kind_of<tLauncher>(), asked);
    ask_kind_pictures(kind_of<tShell>(), asked);
    EXPECT_EQ(g_shell_asks, 1);
    for (const int spr : {spr_shell, spr_spark, spr_smoke})
        for (int sub = 0; sub < 3; ++sub)
            EXPECT_TRUE(sprite_frame_made(spr, sub)) << spr << " " << sub;
    // The launcher asked for stands in the room: its own sprite is the room's to make.
    EXPECT_FALSE(sprite_frame_made(spr_launcher, 1));
    sprite_art_clear();
}

} // namespace
} // namespace kv
