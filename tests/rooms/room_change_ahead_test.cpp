// A level's room left through its exit sign, with the next room's file read and its pictures made
// ahead from the moment the hero reaches the sign: the game plays and draws as the same change
// with nothing made ahead.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "animation/animation.h"
#include "common/step_until.h"
#include "common/temp_folder.h"
#include "core/globals.h"
#include "engine/art/room_pictures.h"
#include "engine/art/sprite_art.h"
#include "engine/core/kind.h"
#include "engine/drawing/draw.h"
#include "engine/drawing/sprite.h"
#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/readers/files.h"
#include "engine/runner/room_loader.h"
#include "engine/runner/runner.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "game_fixture.h"
#include "hero/draw_player.h"
#include "hero/player.h"
#include "ids/kinds.h"
#include "ids/sprites.h"
#include "kavlin_data_dir.h"
#include "level/devices/exit_sign.h"
#include "rooms/room_layers.h"
#include "story/transition.h"

namespace kv {
namespace {

// What a play showed and left: each frame's pixels as one number, and every instance at the end.
struct Played {
    std::vector<uint64_t> frames;
    std::string instances;
    int room = -1;
};

uint64_t pixels_of(const Image& frame) {
    uint64_t h = 1469598103934665603u; // FNV-1a over the bytes
    for (int y = 0; y < frame.height(); ++y) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(frame.row(y));
        for (size_t i = 0; i < static_cast<size_t>(frame.width()) * sizeof(Rgba); ++i)
            h = (h ^ bytes[i]) * 1099511628211u;
    }
    return h;
}

std::string every_instance() {
    std::vector<std::string> kinds;
    for (const Kind* k : KindRegistry::get().by_number())
        kinds.push_back(k->name);
    return dump_instances(kinds);
}

class RoomChangeAhead : public ::testing::Test {
  protected:
    void SetUp() override {
        test::ensure_game();
        previous_dir_ = working_directory();
        std::string error;
        ASSERT_TRUE(library_.load(KAVLIN_DATA_DIR, error)) << error;
    }
    void TearDown() override {
        sprite_art_make_ahead(true);
        set_working_directory(previous_dir_);
    }

    // A new game's world in the working directory `folder`, taking its rooms from the library,
    // with none of the pictures earlier plays made (their art kinds kept: they are freed as those
    // of rooms left behind are); its pictures made ahead or not at all.
    void connect(World& w, const test::TempFolder& folder, bool ahead) {
        EXPECT_TRUE(set_working_directory(folder.path()));
        audio_reset();
        draw_reset();
        input() = Input();
        sprite_art_settle();
        sprite_art_enter_room(); // the entry of a room that uses none of them
        sprite_art_make_room();
        sprite_art_keep_within(0);
        sprite_art_make_ahead(ahead);
        w.rng.seed_with(1);
        std::string error;
        EXPECT_TRUE(connect_world(w, RunOptions{}, script_, error)) << error;
        connect_rooms(w, library_);
        w.hooks.instance_code.set(run_instance_code);
        w.hooks.draw_layer.set(draw_room_layer);
    }

    // A new game in `from` whose hero is set at the exit sign, drawn step by step until
    // `after` steps into the room the sign leads to; its pictures made ahead or not at all.
    Played play(const std::string& from, bool ahead, int after) {
        Played p;
        const test::TempFolder folder("kavlin_room_ahead_");
        World w;
        connect(w, folder, ahead);
        w.hooks.layer_pictures.set(make_room_layer_pictures);
        const int start = library_.number_of(from);
        w.start(start);
        const oSignExit* sign = first<oSignExit>();
        oPlayer* hero = first<oPlayer>();
        EXPECT_TRUE(sign && hero) << from;
        if (!sign || !hero) return p;
        hero->x = sign->x;
        hero->y = sign->y - 1;
        const int next = static_cast<int>(sign->next);
        for (int i = 0; i < 400 && w.room() == start; ++i) {
            w.run_step();
            p.frames.push_back(pixels_of(application_surface_image()));
        }
        for (int i = 0; i < after && w.room() == next; ++i) {
            w.run_step();
            p.frames.push_back(pixels_of(application_surface_image()));
        }
        p.room = w.room();
        p.instances = every_instance();
        sprite_art_settle();
        return p;
    }

    // The number of room `name`: a sandbox room, outside the game's order, is added from its file.
    int room_of(const std::string& name) {
        std::string error;
        int room = library_.number_of(name);
        if (room < 0)
            room = library_.add_file(
                std::string(KAVLIN_DATA_DIR) + "/rooms/sandbox/" + name + ".room", error);
        EXPECT_GE(room, 0) << error;
        return room;
    }

    RoomLibrary library_;

  private:
    InputScript script_;
    std::string previous_dir_;
};

TEST_F(RoomChangeAhead, TheNextRoomMadeAheadPlaysAndDrawsAsWithNothingMadeAhead) {
    constexpr int kAfter = 90;
    for (const char* from : {"Jungle1_1", "Cake2_2", "Tunevale1_5"}) {
        SCOPED_TRACE(from);
        const Played ahead = play(from, true, kAfter), plain = play(from, false, kAfter);
        ASSERT_GT(plain.frames.size(), size_t{kAfter}) << "the room did not change";
        EXPECT_NE(plain.room, library_.number_of(from));
        EXPECT_EQ(ahead.room, plain.room);
        ASSERT_EQ(ahead.frames.size(), plain.frames.size());
        for (size_t i = 0; i < plain.frames.size(); ++i)
            EXPECT_EQ(ahead.frames[i], plain.frames[i]) << "frame " << i;
        EXPECT_EQ(ahead.instances, plain.instances);
    }
}

// The terrain's pictures asked for ahead of a room's entry are all those its terrain shows: with
// nothing else asking for them, a camera swept over the whole room draws the terrain with every
// picture made at the entry. The small room's ground and surface stand in its bottom row alone.
TEST_F(RoomChangeAhead, EveryTerrainPictureOfARoomIsMadeAheadOfItsEntry) {
    std::string error;
    const int bottom_row = library_.add_file(
        std::string(KAVLIN_DATA_DIR) + "/../tests/rooms/terrain_bottom_row.room", error);
    ASSERT_GE(bottom_row, 0) << error;
    for (const char* name :
         {"JungleBottomRow", "Jungle1_1", "Mountain1_2", "Caves2_4", "Cake4_2"}) {
        SCOPED_TRACE(name);
        const test::TempFolder folder("kavlin_room_ahead_");
        World w;
        connect(w, folder, true);
        const int room = library_.number_of(name);
        ASSERT_GE(room, 0);
        make_ahead_for_room(room);
        w.start(room);
        const std::optional<RoomDesc> desc = library_.get(room);
        ASSERT_TRUE(desc);
        const auto terrain = std::find_if(desc->layers.begin(), desc->layers.end(),
                                          [](const Layer& l) { return l.name == kTerrainLayer; });
        ASSERT_NE(terrain, desc->layers.end());
        const size_t made = sprite_art_bytes().all;
        ASSERT_GT(made, 0u);
        Camera& cam = w.camera(0);
        for (cam.y = 0; cam.y < static_cast<float>(desc->height); cam.y += cam.height)
            for (cam.x = 0; cam.x < static_cast<float>(desc->width); cam.x += cam.width) {
                draw_frame_begin(cam.x, cam.y, cam.width, cam.height);
                draw_room_layer(*terrain);
                draw_frame_end();
            }
        EXPECT_EQ(sprite_art_bytes().all, made);
    }
}

// Of a long animation of large frames, which is made one frame at a time, the frame each placed
// instance stands on (its placing's, or the first) is made ahead of the room's entry, and no other.
TEST_F(RoomChangeAhead, TheFramePlacedOfALargeAnimationIsMadeAhead) {
    const test::TempFolder folder("kavlin_room_ahead_");
    std::string grid = "tiles Collision depth 0 hidden\n";
    for (int row = 0; row < 17; ++row)
        grid += std::string(30, row < 16 ? '.' : '#') + "\n";
    std::ofstream(folder.file("large.room")) << "room 9701 LargeFrames\nsize 480 272\n"
                                                "room-code no\nview 0 0 480 270\n"
                                             << grid << "end\n"
                                             << "instance oGame at 0 0\n"
                                                "instance oKraggWakeup at 100 200 frame 7\n"
                                                "instance oBouldrek at 300 200\n";
    std::string error;
    const int room = library_.add_file(folder.file("large.room"), error);
    ASSERT_GE(room, 0) << error;
    World w;
    connect(w, folder, true);
    w.start(library_.number_of("Gameover"));
    make_ahead_for_room(room);
    room_goto(library_.number_of("Gameover")); // the next entry puts what was made in place
    w.run_step();
    const struct { int sprite, frame; } shown[] = {{spr_kragg_wakeup, 7}, {spr_bouldrek_idle, 0}};
    for (const auto& [spr, frame] : shown) {
        SCOPED_TRACE(spr);
        const SpriteInfo* info = sprite_find(spr);
        ASSERT_NE(info, nullptr);
        ASSERT_GT(static_cast<long>(info->width) * info->height * info->frames, kMadeAtOnce);
        for (int sub = 0; sub < info->frames; ++sub)
            EXPECT_EQ(sprite_frame_made(spr, sub), sub == frame) << "frame " << sub;
    }
    sprite_art_settle();
}

// What a room's kinds draw in its first steps is asked for with its pictures, so that none of those
// steps paints one that nothing asked for (one left for the picture threads may still be needed
// before they made it on a busy machine, and is made from its job then): the frames their
// animations play on to, the part sheet a kind chooses as it starts (the hero's on the game-over
// screen), the whole figure of a kind whose first steps choose its pose (the stone dogs, the
// clowns, the UFO), the sheets of the kings beside the chessmaster, the actor the saxophone boss's
// defeat makes from his sheet (a new game's bar is beaten at once), the effects play makes anywhere
// (the tings' sparkles), the map's medallions and its hero; what a kind makes in those steps (the
// spike platforms a spawner makes, the growing plum, the power-ups the boss rush's lobby makes as
// it starts, the Gloomkin a conversation drops in), what a kind draws beside its own sprite (a
// swing's vine, a shop's arrows, a fuel ride's sheet) and a sheet chosen by the game (Vimbo's skin
// on the final run); with the cages' finder bought, the finder each cage makes; with the gold fist,
// the hero's gold fist sheets.
TEST_F(RoomChangeAhead, NoneOfARoomsFirstStepsPaintsAPictureNothingAskedFor) {
    constexpr int kFirstSteps = 12;
    enum class Has { nothing, finder, gold_fist }; // what the hero has come into the room with
    std::vector<std::pair<std::string, Has>> cases;
    for (const char* name :
         {"Mountain1_1", "Tunevale4_4", "Toys3_3", "Cake2_2", "Caves3_3", "Gameover", "Jungle4_2",
          "Tunevale2_2", "Tunevale3_2", "Map", "Caves4_2", "Canvasburg2_1", "BossLobby", "Final2",
          "NormalShop", "Jungle3_3", "Caves3_5", "Tunevale1_3"})
        cases.emplace_back(name, Has::nothing);
    cases.emplace_back("Cake2_2", Has::finder);
    cases.emplace_back("Jungle1_1", Has::gold_fist);
    for (const auto& [name, has] : cases) {
        SCOPED_TRACE(name + (has == Has::finder      ? " with the finder"
                             : has == Has::gold_fist ? " with the gold fist"
                                                     : ""));
        const test::TempFolder folder("kavlin_first_steps_");
        World w;
        connect(w, folder, true);
        w.hooks.layer_pictures.set(make_room_layer_pictures);
        sprite_art_make(spr_palette); // made by the game's start, which the set-up freed
        const int room = library_.number_of(name);
        ASSERT_GE(room, 0);
        if (has != Has::nothing) { // had after the game's start, which sets a new game's globals
            w.start(library_.number_of("Gameover"));
            if (has == Has::finder)
                global.quilbo_item[0] = 1;
            else
                global.fistType = 1;
            room_goto(room);
            w.run_step();
            ASSERT_EQ(w.room(), room);
        } else {
            w.start(room);
        }
        // The steps run as fast as the machine goes, so a picture left for the threads may be
        // needed before they made it; what must not happen is a picture nothing asked for.
        const long before = sprite_art_on_use().unasked;
        for (int i = 0; i < kFirstSteps && w.room() == room; ++i)
            w.run_step();
        EXPECT_EQ(w.room(), room);
        EXPECT_EQ(instance_number(kinds::oLocator) > 0, has == Has::finder);
        EXPECT_EQ(sprite_art_on_use().unasked - before, 0);
        sprite_art_settle();
    }
}

// What a room's kinds may come to draw later in play is asked for at its entry, made with the room
// or left for after its first frame to the picture threads the runner's first step starts: a
// placed gift's flying box, a spawner's cage broken and its gold fist with the hero's gold fist
// sheet, a power-up's gift to the hero, and the sheet, shots and effects of the boss the dark
// chimera is still to release, with a boss's bar and the hero's thrown fist; the bosses a fight
// brings in or turns to mid-fight (the lair's chimera, its bosses and the villain after them with
// his shots and flames, the final form's every pose, the pirates the ship lets out), the pricklies
// a spawner makes and a swing's rope; a boss's every pose and what his fight makes (the
// trailwardens thrown and the one-up left, the shots, thunder balls, pots, rays, scissors and balls
// with their bursts, the rings of the small stone boss, the pest's split-off half with its bombs
// and their shots; the chess boys, the ribbon and the master key; the hoplites the horse lets out,
// the fire boys, the statue and the platform a flung shield becomes; the notes the saxophone boss
// blows; the spider master a spawner makes and its legs; the bad cake's eyes, berries and the trail
// of its balls; the secret boss's lasers, spike rows with their trail and bullets; the dark
// Vimbo's bullets), the plum a boss's stomp drops, the chase a spawner makes, the bosses that
// actors turn into (the Gloomkin a conversation drops in, the mosquito after its greeting) with
// the present the fairy gives, the villain a conversation brings in, the smoke of his curse and
// the sparkles the map's gift bursts into as he comes over the map.
// And what smaller things make in play: the piranhas a sender sends, the fruits a
// mosquito boss drops, the shots and blobs of enemies, a breakout brick's tings, the plum a
// trailwarden carries and the fire line a magma man lays, the ring a monk casts and the full ring
// it becomes, a glim totem's sparks and helpers with the pink rings its first freeing switches on
// and the helpers' look in the room, the plums of a spawner's generator by the type it hands over
// and the lilies spawners bring out; and what they turn to or draw beside their sprite: a pressed
// platform's look, the master door's talking mouth, a pin platform's piece and a plum swing's
// leaves.
// And the ride's photographer, the whole sheet of a mosquito boss and of the greeting
// that turns into one, the intro's particles, the dust of the title's logo, the ending's
// fireworks, a tutorial sign's prompt, the power-ups the actors let out with what they give
// (the blades and the display's icons), the guitar a boulder gives, the orb's gold fist and
// sparkle, the sparkle a fist power-up brings and the dark double a conversation conjures.
TEST_F(RoomChangeAhead, WhatARoomsKindsMayComeToDrawIsMadeAtItsEntry) {
    const struct {
        const char* room;
        std::vector<int> sprites;
    } cases[] = {
        {"Cake1_1", {spr_gift_flying, spr_fx_hit_puff, spr_fist_skin0}},
        {"Jungle1_1",
         {spr_cage_broken_parts, spr_cage_remains, spr_medallion, spr_boss_stats_slot,
          spr_boss_stats_bar_end, spr_boss_stats_face}},
        {"Toys2_3", {spr_player_goldfist, spr_prickly_parts, spr_marble_swing_link}},
        {"Cake4_5",
         {spr_dark_chimera, spr_stonekragg_parts, spr_kraggnat_parts, spr_vexhollow_parts,
          spr_vexhollow_shot, spr_flamefall, spr_vexhollow_landed_flame}},
        {"Final5", {spr_vexhollow2_fist, spr_vexhollow2_fist_overlay, spr_fx_thunder}},
        {"Canvasburg1_4", {spr_pirate1_parts, spr_pirate2_parts, spr_piratemama_parts}},
        {"Fusion3Kraggnat", {spr_kraggnat_parts, spr_blueball, spr_fx_kraggnat_burst}},
        {"Fusion0Stonekragg", {spr_honker_parts, spr_saxstone_parts, spr_pestmama_ball}},
        {"Tentacleman", {spr_tentacle_parts, spr_twbig_parts, spr_fist_parts}},
        {"Redboss", {spr_redboss_parts, spr_sparkleshot, spr_thunder}},
        {"Orbwidow",
         {spr_orbwidow_parts, spr_washingmachine_comeout, spr_washingmachine_dash,
          spr_spacepot_appear, spr_spacepot, spr_spacepot_half2, spr_spaceray_body}},
        {"Kragg", {spr_kragg_parts, spr_kragg_scissor2, spr_fx_kraggnat_burst, spr_boulder_parts}},
        {"Caves4_3", {spr_kragg_parts, spr_kragg_scissor, spr_blueball, spr_fx_particle}},
        {"Mountain3_5", {spr_bouldrek_parts, spr_pink_rings_inactive, spr_sparkleshot}},
        {"Mountain1_2", {spr_bouldrek_parts}},
        {"Pest", {spr_menace_parts, spr_menace_parts3, spr_sparkle_bomb, spr_sparkleshot}},
        {"Jungle1_4", {spr_gloomkin_parts, spr_gloomkin_actor_sparks, spr_fist_parts}},
        {"Jungle2_3", {spr_sparkleshot}},
        {"Toys3_3", {spr_chessmaster_parts, spr_chessboy1_parts, spr_chess_ribbon, spr_keys}},
        {"Canvasburg3_4",
         {spr_romama_parts, spr_hoplite_parts, spr_fireboy, spr_statue, spr_hoplite_shieldplat}},
        {"Brassolo", {spr_badnote1_parts, spr_badnote_mini}},
        {"Tunevale2_4", {spr_brassolo_parts}},
        {"Spidermaster", {spr_spidermaster_head, spr_spidermaster_leg}},
        {"Badcake", {spr_badcake_opening, spr_badcake_berry, spr_fx_badcake_trail}},
        {"SecretBoss", {spr_vexhollow2_laser, spr_fx_secret_spikes_trail, spr_swaybullet}},
        {"DarkVimbo", {spr_swaybullet}},
        {"Cake1_3", {spr_vexhollow_parts}},
        {"Cake4_1", {spr_vexhollow_parts, spr_curse_puff}},
        {"MapEventsSandbox", {spr_fx_map_gift_sparkle}},
        {"Jungle4_2", {spr_piranha_parts}},
        {"Jungle4_5", {spr_prickly_fall, spr_prickly_medium}},
        {"BonusCanvasburg3", {spr_paintblob, spr_bullet}},
        {"Breakout1", {spr_breakout_ting}},
        {"Trailwardens", {spr_trailwarden_plum}},
        {"CaveSpaceDark", {spr_fireline}},
        {"Tunevale3_2", {spr_cs_ring, spr_full_ring_free}},
        {"Jungle4_6", {spr_cs_spark, spr_cs_pink, spr_ring_active, spr_waterlily1_parts}},
        {"Caves3_6", {spr_glim_totem_pole, spr_spiderspike}},
        {"Canvasburg1_3", {spr_plum2_growing, spr_plum_eyes, spr_plum2_floating}},
        {"Jungle1_2", {spr_waterlily1_parts}},
        {"Final2", {spr_void_pressed}},
        {"Toys4_1", {spr_door_mouth}},
        {"Canvasburg1_1", {spr_pin_piece}},
        {"BonusJungle1", {spr_leaf}},
        {"CavesVimbo", {spr_photo_parts}},
        {"Jungle2_3", {spr_gnat_skin0}},
        {"Mosquito2", {spr_gnat_skin2}},
        {"Intro", {spr_intro_stream, spr_intro_sparkle}},
        {"Menu", {spr_fx_dust_back, spr_fx_dust_front}},
        {"Ending1", {spr_map_firework}},
        {"Caves2_1", {spr_prompt}},
        {"Jungle3_1", {spr_powerup_seeds, spr_hud_powers}},
        {"Mountain3_1", {spr_powerup_superheli, spr_player_superheli, spr_cs_guitar}},
        {"FinalOrb", {spr_player_goldfist, spr_fist_sparkle_big}},
        {"Toys1_3", {spr_fist_sparkle_small}},
        {"Cake4_2", {spr_player_skin14}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.room);
        const int room = room_of(c.room);
        ASSERT_GE(room, 0);
        const test::TempFolder folder("kavlin_later_pictures_");
        World w;
        connect(w, folder, true);
        w.hooks.layer_pictures.set(make_room_layer_pictures);
        w.start(room);
        w.run_step(); // which starts the picture threads on what the entry left
        sprite_art_settle();
        for (const int spr : c.sprites) {
            const SpriteInfo* info = sprite_find(spr);
            ASSERT_TRUE(info) << spr;
            for (int sub = 0; sub < info->frames; ++sub)
                EXPECT_TRUE(sprite_frame_made(spr, sub)) << info->name << " " << sub;
        }
        sprite_art_settle();
    }
}

// What a kind gives for later play (a cage's breaking) is left for after the room's first frame:
// a look at it before the first step makes it there, on use.
TEST_F(RoomChangeAhead, AKindsPicturesForLaterPlayAreLeftForAfterTheFirstFrame) {
    const test::TempFolder folder("kavlin_left_");
    World w;
    connect(w, folder, true);
    w.hooks.layer_pictures.set(make_room_layer_pictures);
    w.start(room_of("Jungle1_1"));
    const long before = sprite_art_on_use().made;
    EXPECT_TRUE(sprite_frame_made(spr_cage_broken_parts, 0));
    EXPECT_EQ(sprite_art_on_use().made - before, 1);
    sprite_art_settle();
}

// The harder fight draws a boss, or what he makes, from sheets of its own: a room asks for them
// in that fight alone, and for the plain fight's only in the plain fight (the lobby bosses', the
// orb widow's, Kragg's with his scissor, the stone boss's, the pest's halves, the chessmaster's and
// Romama's sheets, the hard hoplites the horse lets out, the bad cake's eyes, the spider master's
// head and its legs).
TEST_F(RoomChangeAhead, TheHarderFightsSheetsAreMadeInThatFightAlone) {
    const struct {
        const char* room;
        std::vector<int> plain, hard;
    } cases[] = {
        {"Tentacleman", {spr_tentacle_parts}, {spr_tentacle_parts2}},
        {"Redboss", {spr_redboss_parts}, {spr_redboss_parts2}},
        {"Orbwidow", {spr_orbwidow_parts}, {spr_orbwidow_parts2}},
        {"Kragg", {spr_kragg_parts}, {spr_kragg_parts2, spr_hard_scissor}},
        {"Bouldrek", {spr_bouldrek_parts}, {spr_bouldrek_parts2}},
        {"Pest", {spr_menace_parts, spr_menace_parts3}, {spr_menace_parts2, spr_menace_parts4}},
        {"Toys3_3", {spr_chessmaster_parts}, {spr_chessmaster_parts2}},
        {"Canvasburg3_4", {spr_romama_parts}, {spr_romama_parts2, spr_hoplite_parts2}},
        {"Badcake", {spr_badcake_opening}, {spr_badcake_hard_opening, spr_badcake_hard_open}},
        {"Spidermaster", {spr_spidermaster_head}, {spr_spidermaster_head_hard, spr_hard_leg}},
    };
    for (const auto& c : cases) {
        std::string error;
        int room = library_.number_of(c.room);
        if (room < 0) // a sandbox room, outside the game's order
            room = library_.add_file(
                std::string(KAVLIN_DATA_DIR) + "/rooms/sandbox/" + c.room + ".room", error);
        ASSERT_GE(room, 0) << error;
        for (const bool harder : {false, true}) {
            SCOPED_TRACE(c.room + std::string(harder ? " in the harder fight" : ""));
            const test::TempFolder folder("kavlin_harder_pictures_");
            World w;
            connect(w, folder, true);
            w.hooks.layer_pictures.set(make_room_layer_pictures);
            w.start(library_.number_of("Gameover"));
            global.bossdifficulty = harder ? 1 : 0; // after the game's start, which sets it to 0
            room_goto(room);
            w.run_step();
            ASSERT_EQ(w.room(), room);
            // Every frame of the fight's own sprites is made, none of the other fight's.
            auto expect_made = [](const std::vector<int>& sprites, bool own) {
                for (const int spr : sprites) {
                    const SpriteInfo* info = sprite_find(spr);
                    ASSERT_TRUE(info) << spr;
                    int made = 0;
                    for (int sub = 0; sub < info->frames; ++sub)
                        made += sprite_frame_made(spr, sub);
                    EXPECT_EQ(made, own ? info->frames : 0) << info->name;
                }
            };
            expect_made(c.plain, !harder);
            expect_made(c.hard, harder);
            sprite_art_settle();
        }
    }
}

// The frame the draws below are made in, and its middle, where what they draw is in view.
constexpr int kFrameW = 320, kFrameH = 240;
constexpr float kMidX = kFrameW / 2.0f, kMidY = kFrameH / 2.0f;

// Plays every frame of `anim` from the sheets given in the middle of the frame, as a kind in the
// room draws it.
void play_through(const char* anim, int sheet, int sheet2 = -1) {
    Instance probe;
    probe.x = kMidX;
    probe.y = kMidY;
    AnimCall call;
    call.x = kMidX;
    call.y = kMidY;
    call.sheet = sheet;
    call.sheet2 = sheet2;
    const int frames = anim_paced_frames(anim);
    EXPECT_GT(frames, 0) << anim;
    for (int f = 0; f < frames; ++f) {
        probe.image_index = static_cast<float>(f);
        anim_draw(anim, probe, call);
    }
}

// What a room's kinds draw later in play from a sheet they make only a part of, or of a sprite
// only some frames, is asked for at its entry, so that drawing it then paints nothing: the dark
// Vimbo's poses on the dark mosquito, the rider's victory flight and what his death leaves, the
// mosquito that carries the hero out of the dark, the teeth fish a spawner makes, the title
// menu's cursors and the dark double's fist.
TEST_F(RoomChangeAhead, WhatARoomsKindsDrawLaterPaintsNothing) {
    const struct {
        const char* room;
        std::function<void()> draw;
    } cases[] = {
        {"DarkVimbo",
         [] {
             for (const char* anim :
                  {"anim_kavgnat_idle", "anim_kavgnat_shoot", "anim_kavgnat_hurt"})
                 play_through(anim, spr_player_skin14, spr_gnat_skin4);
         }},
        {"CakeVimbo",
         [] {
             play_through("anim_kavgnat_win", hero_part_sheet(), ride_part_sheet());
             play_through("anim_player_hurt", hero_part_sheet());
             play_through("anim_gnatrix_dropped", ride_part_sheet());
         }},
        {"Final6",
         [] {
             play_through("anim_gnatrix_dash", ride_part_sheet());
             play_through("anim_kavgnat_idle", hero_part_sheet(), ride_part_sheet());
         }},
        {"CavesVimbo",
         [] {
             for (const char* anim : {"anim_teethfish_swim", "anim_teethfish_turn",
                                      "anim_teethfish_jump", "anim_teethfish_die"})
                 play_through(anim, spr_teethfish_parts);
         }},
        {"Menu",
         [] {
             draw_sprite(spr_fist_skin0, 0, kMidX, kMidY);
             draw_sprite(spr_fist_skin15, 0, kMidX, kMidY);
         }},
        {"Cake4_2", [] { draw_sprite(spr_fist_skin19, 0, kMidX, kMidY); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.room);
        const int room = room_of(c.room);
        ASSERT_GE(room, 0);
        const test::TempFolder folder("kavlin_later_draws_");
        World w;
        connect(w, folder, true);
        w.hooks.layer_pictures.set(make_room_layer_pictures);
        w.start(room);
        w.run_step(); // which starts the picture threads on what the entry left
        sprite_art_settle();
        const long before = sprite_art_on_use().made;
        draw_frame_begin(0, 0, kFrameW, kFrameH);
        c.draw();
        draw_frame_end();
        EXPECT_EQ(sprite_art_on_use().made - before, 0);
        sprite_art_settle();
    }
}

} // namespace
} // namespace kv
