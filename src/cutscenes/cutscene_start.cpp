// The hooks at the start of a conversation and at each further row.

#include <vector>

#include "bosses/mosquito/mosquito.h"
#include "core/globals.h"
#include "core/scripts.h"
#include "core/sound.h"
#include "cutscenes/fennora.h"
#include "cutscenes/gloomkin_actor.h"
#include "cutscenes/story_actors.h"
#include "cutscenes/vexhollow_actor.h"
#include "enemies/dark_kavlin.h"
#include "engine/art/sprite_art.h"
#include "engine/core/maths.h"
#include "engine/runner/kind_pictures.h"
#include "engine/runner/world.h"
#include "hero/player.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "level/devices/door.h"
#include "story/dialogue.h"

namespace kv {

namespace {

// The hero faces `dir` (and stops, when asked) on every hero instance.
void turn_hero(double dir, bool stop) {
    for (oPlayer* p : with<oPlayer>()) {
        p->dirx = dir;
        if (stop) p->xspeed = 0;
    }
}

// The Gloomkin dropping into a scene; `facing` 0 leaves the facing its create event gave it.
void drop_gloomkin(float x, float y, float facing, float hspeed) {
    auto* g = instance_create_layer<oCS_Gloomkin>(x, y, "Instances");
    if (facing != 0) g->image_xscale = facing;
    g->hspeed = hspeed;
    g->vspeed = 3;
    g->alarm[0] = 50;
}

template <class T> void set_sprite(int sprite) {
    for (T* t : with<T>())
        sprite_set_framed(*t, sprite, 0);
}

constexpr int kSprFairyIdle = spr_fennora_idle, kSprFairyWakeup = spr_fennora_wakeup,
              kSprFairyTalk = spr_fennora_talk, kSprFairyMagic = spr_fennora_magic1;

} // namespace

int bonus_id(double bonus) {
    const double whole = kv::round(bonus);
    return real_eq(bonus, whole) ? static_cast<int>(whole) : -1;
}

static void start_moment(oCS_Text& self, double bonus) {
    const bool first_row = real_eq(self.currentLine, 0);
    switch (bonus_id(bonus)) {
    case 1:
    case 14:
        set_sprite<oCS_Fennora>(kSprFairyWakeup);
        break;
    case 3:
        if (!first_row) break;
        self.wait = 1;
        turn_hero(1, false);
        stop_all_music();
        for (oCS_Vimbo* v : with<oCS_Vimbo>())
            v->alarm[3] = 60;
        break;
    case 10:
    case 17:
        if (!first_row) break;
        self.wait = 1;
        turn_hero(1, true);
        if (bonus_id(bonus) == 17) stop_all_music();
        drop_gloomkin(bonus_id(bonus) == 10 ? 337 : 320, -16, -1, -1);
        break;
    case 13:
        set_sprite<oCS_quilbo>(spr_quilbo1);
        break;
    case 15:
        set_sprite<oCS_quilbo2>(spr_quilbo4);
        break;
    case 21:
        for (oDoor* d : with<oDoor>())
            d->talking = 1;
        break;
    case 22:
        // The dialogue goes on while this Gloomkin comes in.
        if (!first_row) break;
        turn_hero(1, true);
        stop_all_music();
        drop_gloomkin(320, 80, -1, -1);
        break;
    case 25:
        stop_all_music();
        instance_create_layer<oCS_Vexhollow2>(208, 2816, "Instances");
        break;
    case 31:
        for (oCS_jesterfriend* j : with<oCS_jesterfriend>()) {
            sprite_set_framed(*j, spr_friendjester_comeout, 0);
            sound_here(snd_out, j->x, j->y, false, 1);
        }
        break;
    case 32:
        set_sprite<oCS_clown>(spr_clown2);
        break;
    case 38:
        // The lonely cliff's fairy stands idle until her dialogue begins.
        for (oCS_finalnpc* n : with<oCS_finalnpc>())
            if (n->sprite_index == kSprFairyIdle) sprite_set_framed(*n, kSprFairyTalk, 0);
        break;
    default:
        break;
    }
}

static void moment_row(oCS_Text& self, double bonus) {
    const int line = bonus_id(self.currentLine);
    switch (bonus_id(bonus)) {
    case 1:
        if (line == 6) {
            set_sprite<oCS_Fennora>(kSprFairyIdle);
            stop_all_music();
        } else if (line == 7) {
            self.wait = 1;
            drop_gloomkin(112, -16, 0, 1);
            turn_hero(-1, false);
        } else if (line == 9) {
            self.wait = 1;
            turn_hero(1, false);
            set_sprite<oCS_Fennora>(kSprFairyMagic);
        }
        break;
    case 8:
        if (line == 2) set_sprite<oCS_monk>(spr_monk2);
        break;
    case 26:
        if (line == 2) {
            instance_create_layer<oDarkKavlin>(64, 864, "Instances");
            set_sprite<oCS_Vexhollow3>(spr_vexhollow_shoot);
        }
        break;
    default:
        break;
    }
}

// The Gloomkin drops in as sparks (its sprite), and then stands, talks and may turn into the
// boss (what its kind may draw); the villain comes down in flames when it has spoken, or as his
// own conversation starts; a talking door hands the master key over, once it is won; Vexhollow
// conjures the dark double.
static void moment_pictures(double bonus) {
    const int id = bonus_id(bonus);
    if (id == 1 || id == 10 || id == 17 || id == 22) {
        sprite_art_make(spr_gloomkin_actor_sparks);
        std::vector<bool> asked;
        ask_kind_pictures(kind_of<oCS_Gloomkin>(), asked);
    }
    if (id == 22 || id == 25) villain_pictures();
    if (id == 21 && real_eq(global.masterkey, 1)) sprite_art_make(spr_keys);
    if (id == 26) {
        std::vector<bool> asked;
        ask_kind_pictures(kind_of<oDarkKavlin>(), asked);
    }
}

static const HookSetting set_cutscene_start(cutscene_start, start_moment);
static const HookSetting set_cutscene_pictures(cutscene_pictures, moment_pictures);
static const HookSetting set_cutscene_bonus(cutscene_bonus, moment_row);

} // namespace kv
