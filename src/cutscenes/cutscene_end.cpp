// The consequence of each story moment, run after its conversation's last row: a fight started,
// the speakers sent away, a reward handed out, progress recorded, a shop screen opened or a room
// changed. Where a moment acts on the room's controller (its music slot, its alarms), a room
// without one skips that part.
#include "bosses/boss_steps.h"
#include "bosses/bouldrek/curtains.h"
#include "bosses/brassolo/brassolo.h"
#include "bosses/chessmaster/chessmaster.h"
#include "bosses/gloomkin/gloomkin_bosses.h"
#include "bosses/kragg/kragg.h"
#include "bosses/mosquito/mosquito.h"
#include "bosses/pirates/pirate_ship.h"
#include "bosses/theatre/theatre_bosses.h"
#include "bosses/vexhollow/vexhollow_bosses.h"
#include "core/controller.h"
#include "core/globals.h"
#include "core/scripts.h"
#include "core/sound.h"
#include "cutscenes/fennora.h"
#include "cutscenes/gloomkin_actor.h"
#include "cutscenes/story_actors.h"
#include "cutscenes/vexhollow_actor.h"
#include "effects/effect.h"
#include "enemies/dark_kavlin.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hero/player.h"
#include "ids/rooms.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "items/health_powerups.h"
#include "items/keys.h"
#include "items/pan.h"
#include "items/room_powerups.h"
#include "level/devices/devices.h"
#include "level/devices/door.h"
#include "level/rings/furniture.h"
#include "save/best_times.h"
#include "shops/shop_screens.h"
#include "story/dialogue.h"
#include "story/transition.h"

namespace kv {

namespace {

constexpr int kRoomMusicSlot = 2;

// The Gloomkin's dialogues before its fights: its music, and the actor stops to turn into the
// room's boss.
void gloomkin_fight() {
    stop_all_music();
    play_boss_music(mus_gloomkin_fight);
    for (oCS_Gloomkin* g : with<oCS_Gloomkin>())
        g->sprite_index = spr_gloomkin_in;
}

// A beaten Gloomkin boss leaves, and the controller leaves the room 300 steps later by `alarm`.
template <class Boss> bool gloomkin_escape(int alarm) {
    if (!instance_exists<Boss>()) return false;
    for (Boss* b : with<Boss>()) {
        b->escape = 1;
        sprite_set_framed(*b, spr_gloomkin_in, 0);
    }
    for (GameController* g : with<GameController>())
        g->alarm[static_cast<size_t>(alarm)] = 300;
    return true;
}

// A freed pink helper: the totem stops shaking and bursts, and the helper's flag is set.
void free_totem(size_t helper) {
    for (oGlimTotem* t : with<oGlimTotem>()) {
        t->shake = 0;
        t->alarm[2] = -1;
        t->done = 1;
        effect(t->x - 8, t->y - 52, spr_fx_poof, -11, 1);
    }
    audio_play_sound(snd_defeat, 1, false);
    global.pink[helper] = 1;
}

void hold_hero() {
    for (oPlayer* p : with<oPlayer>()) {
        p->freeze = 1;
        p->xspeed = 0;
        p->dirx = 1;
    }
}

template <class T> void set_alarm(int alarm, int steps) {
    for (T* t : with<T>())
        t->alarm[static_cast<size_t>(alarm)] = steps;
}

// The villain's second actor lands at once if the conversation ended while it fell, then shoots.
void vexhollow2_shoot() {
    if (instance_exists<oCS_Vexhollow2>()) {
        for (oCS_Vexhollow2* v : with<oCS_Vexhollow2>())
            if (!(v->done > 0.5)) v->land();
        for (oCS_Vexhollow2* v : with<oCS_Vexhollow2>()) {
            v->sprite_index = spr_vexhollow_shoot;
            v->image_index = 0;
        }
    }
    hold_hero();
}

// The theatre show: its music (the last theatre has its own), and the bosses and curtains.
void theatre_show() {
    constexpr int kLastTheatre = rooms::Canvasburg4_4;
    for (GameController* g : with<GameController>()) {
        stop_all_music();
        g->music[kRoomMusicSlot] =
            room() == kLastTheatre ? mus_theatre_last_show : mus_theatre_show;
        audio_play_sound(g->music[kRoomMusicSlot], 1, true);
    }
    global.skipPhase = 1;
    set_alarm<oPirateship>(0, 350);
    set_alarm<oWoodhorse>(0, 350);
    set_alarm<oRomama>(0, 500);
    set_alarm<oWashingmachine>(0, 400);
    set_alarm<oCurtainDarkness>(0, 150);
    set_alarm<oCurtain>(1, 150);
}

// The story moments, each named for what its conversation's end sets going.

// The fairy flies off and the Gloomkin's first fight begins.
void fairy_leaves_for_fight() {
    gloomkin_fight();
    for (oCS_Fennora* f : with<oCS_Fennora>())
        f->vspeed = -1;
    global.skipPhase = 1;
}

void gloomkin_fight_again() {
    gloomkin_fight();
    global.skipPhase = 1;
}

// The beaten Gloomkin leaves (whichever of its three fights it was) and the hero cheers.
void gloomkin_beaten() {
    stop_all_music();
    if (!gloomkin_escape<oGloomkin1>(2) && !gloomkin_escape<oGloomkin2>(4))
        gloomkin_escape<oGloomkin3>(5);
    for (oPlayer* p : with<oPlayer>()) {
        instance_create_layer<oPlayerWin>(p->x, p->y, "Instances");
        p->instance_destroy();
    }
}

// The rider's actor turns into the boss.
void vimbo_fight() {
    play_boss_music(mus_boss_vimbo);
    for (oCS_Vimbo* v : with<oCS_Vimbo>()) {
        instance_create_layer<oVimbo>(v->x, v->y, "Instances");
        v->instance_destroy();
    }
}

void junglor_jumps() {
    for (oCS_Junglor* j : with<oCS_Junglor>()) {
        audio_play_sound(snd_junglor_jump, 1, false);
        j->vspeed = -8;
        sprite_set_framed(*j, spr_junglor_jump2, 0);
        j->image_speed = 1;
    }
}

// The first pink helper freed: its ring starts working.
void pink_ring_freed() {
    free_totem(0);
    for (oPinkring* r : with<oPinkring>()) {
        r->active = 1;
        r->alarm[0] = -1;
        r->sprite_index = spr_ring_active;
    }
}

void brassolo_fight() {
    for (oBrassoloShoot* b : with<oBrassoloShoot>()) {
        b->active = 1;
        b->alarm[0] = 1;
    }
}

// The musician plays, a super helicopter power-up flies out, and his tune becomes the room's.
void musician_plays() {
    for (oCS_musician* m : with<oCS_musician>()) {
        m->sprite_index = spr_musician_play;
        auto* heli = instance_create_layer<oPowerup_superheli>(m->x, m->y, "Instances");
        heli->hspeed = 1;
        heli->vspeed = -3;
    }
    if (!audio_is_playing(mus_musician))
        for (GameController* g : with<GameController>()) {
            g->music[kRoomMusicSlot] = mus_musician;
            audio_play_sound(g->music[kRoomMusicSlot], 1, true);
        }
}

// The second pink helper freed: its spring starts working.
void pink_spring_freed() {
    free_totem(1);
    for (oPinkspring* s : with<oPinkspring>()) {
        s->active = 1;
        s->alarm[0] = -1;
        s->sprite_index = spr_spring_idle;
        s->image_speed = 1;
    }
}

void picture_shop_opens() {
    set_alarm<oPictureMagician>(0, 1);
    set_alarm<oPictureShop>(0, 1);
    for (oPlayer* p : with<oPlayer>())
        p->freeze = 1;
    set_alarm<oPictureQuilbo>(0, 1);
}

// The quilbo takes the hero down into the caves.
void quilbo_leaves() {
    for (oCS_quilbo* q : with<oCS_quilbo>())
        sprite_set_framed(*q, spr_quilbo2, 0);
    global.savepos = {0, 0};
    transition_in(rooms::Caves2_2);
}

void fairy_shop_opens() {
    set_alarm<oFennorashop>(0, 1);
    for (oPlayer* p : with<oPlayer>())
        p->freeze = 1;
}

// Kragg wakes with a stomp and the chase begins.
void kragg_wakes() {
    for (oKraggWakeup* k : with<oKraggWakeup>())
        sprite_set_framed(*k, spr_kragg_stomp, 0);
    for (oKraggChase* k : with<oKraggChase>()) {
        sprite_set_framed(*k, spr_kragg_idle, 0);
        k->alarm[0] = 1;
        k->alarm[2] = 100;
    }
}

// The third pink helper freed: its pole goes back to where it stood and starts working.
void pink_pole_freed() {
    free_totem(2);
    for (oPinkpole* p : with<oPinkpole>()) {
        p->active = 1;
        p->x = p->xstart;
        p->y = p->ystart;
    }
}

void chess_king_fight() {
    for (oChessmaster_king1* k : with<oChessmaster_king1>())
        k->active = 1;
    stop_all_music();
    play_boss_music(mus_boss_fight);
}

// The chess master beaten: the master key is won, the level done and its time kept.
void chessmaster_beaten() {
    constexpr int kChessLevel = 22;
    global.masterkey = 1;
    global.levelcompleted[kChessLevel] = 1;
    save_leveltime(kChessLevel);
    for (oChessmaster* c : with<oChessmaster>()) {
        c->image_speed = 1;
        sprite_set_framed(*c, spr_chessmaster_hat_shoot, 0);
    }
}

// A talking door falls silent; with the master key won, the key appears above the hero.
void door_done() {
    for (oDoor* d : with<oDoor>())
        d->talking = 0;
    if (oPlayer* p = first<oPlayer>(); p && real_eq(global.masterkey, 1))
        instance_create_layer<oMasterKey>(p->x, p->y - 24, "Instances");
}

// The Gloomkin winds up a shot, and the villain appears.
void vexhollow_arrives() {
    stop_all_music();
    for (oCS_Gloomkin* g : with<oCS_Gloomkin>()) {
        g->hspeed = -0.25f;
        g->sprite_index = spr_gloomkin_supershoot;
        g->image_index = 0;
    }
    instance_create_layer<oCS_Vexhollow>(336, 80, "Instances");
}

void vexhollow_shoots() {
    for (oCS_Vexhollow* v : with<oCS_Vexhollow>()) {
        v->sprite_index = spr_vexhollow_shoot;
        v->image_index = 0;
    }
    hold_hero();
}

void vexhollow_leaves() {
    for (oCS_Vexhollow* v : with<oCS_Vexhollow>()) {
        v->sprite_index = spr_vexhollow_out;
        v->image_index = 0;
    }
}

// The villain's third actor leaves and the dark double starts following the hero.
void vexhollow3_leaves() {
    for (oCS_Vexhollow3* v : with<oCS_Vexhollow3>())
        sprite_set_framed(*v, spr_vexhollow_out, 0);
    for (oDarkKavlin* d : with<oDarkKavlin>())
        d->track = 1;
}

void vexhollow3_shoots() {
    for (oCS_Vexhollow3* v : with<oCS_Vexhollow3>())
        sprite_set_framed(*v, spr_vexhollow_shoot, 0);
}

// The villain's fourth actor turns into the boss, facing as it did.
void vexhollow_fight() {
    for (oCS_Vexhollow4* v : with<oCS_Vexhollow4>()) {
        auto* boss = instance_create_layer<oVexhollow>(v->x, v->y, "Instances");
        boss->image_xscale = v->image_xscale;
        v->instance_destroy();
    }
}

void paint_fist_appears() {
    instance_create_layer<oPowerup_paintfist>(400, 1056, "Instances");
    effect(400, 1056, spr_fx_burst, -11, 1);
}

void icecream_machine_can_be_hit() {
    for (oCS_icecreammachine* m : with<oCS_icecreammachine>())
        m->canhit = 1;
}

// The last speaker stops talking.
void final_speaker_done() {
    for (oCS_finalnpc* n : with<oCS_finalnpc>())
        if (n->sprite_index == spr_fennora_talk) sprite_set_framed(*n, spr_fennora_idle, 0);
}

struct Moment {
    int bonus;
    void (*end)();
};
constexpr Moment kMoments[] = {
    {1, fairy_leaves_for_fight},
    {2, gloomkin_beaten},
    {3, vimbo_fight},
    {5, junglor_jumps},
    {6, pink_ring_freed},
    {7, brassolo_fight},
    {9, musician_plays},
    {10, gloomkin_fight_again},
    {11, pink_spring_freed},
    {12, picture_shop_opens},
    {13, quilbo_leaves},
    {14, fairy_shop_opens},
    {16, kragg_wakes},
    {17, gloomkin_fight_again},
    {18, pink_pole_freed},
    {19, chess_king_fight},
    {20, chessmaster_beaten},
    {21, door_done},
    {22, vexhollow_arrives},
    {23, vexhollow_shoots},
    {24, vexhollow_leaves},
    {25, vexhollow2_shoot},
    {26, vexhollow3_leaves},
    {27, vexhollow3_shoots},
    {28, vexhollow_fight},
    {29, [] { set_alarm<oVexhollow_dead>(2, 1); }},
    {30, paint_fist_appears},
    {31, [] { set_alarm<oCS_jesterfriend>(0, 1); }},
    {32, icecream_machine_can_be_hit},
    {33, [] { instance_create_layer<oPan>(368, 432, "Instances"); }},
    {34, [] { set_alarm<oVexhollow2_start>(2, 1); }},
    {35, [] { set_alarm<oVexhollow2_dead>(3, 10); }},
    {36, [] { set_alarm<oCS_darkmagician>(0, 1); }},
    {37, theatre_show},
    {38, final_speaker_done},
    {40, [] { set_alarm<GameController>(10, 1); }},
};

} // namespace

static void end_moment(oCS_Text& self, double bonus) {
    const int id = bonus_id(bonus);
    for (const Moment& m : kMoments)
        if (m.bonus == id) return m.end();
}

static const HookSetting set_cutscene_end(cutscene_end, end_moment);

} // namespace kv
