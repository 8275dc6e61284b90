// The chess fight: the chessmaster, the white and the black king, and the ribbon.
#include "bosses/chessmaster/chessmaster.h"

#include <array>

#include "animation/animation.h"
#include "bonus/bonus.h"
#include "bosses/boss_sheet.h"
#include "bosses/boss_steps.h"
#include "core/boss_difficulty.h"
#include "core/controller.h"
#include "core/globals.h"
#include "core/scripts.h"
#include "core/sound.h"
#include "effects/effect.h"
#include "enemies/toys.h"
#include "engine/art/sprite_art.h"
#include "engine/core/kind.h"
#include "engine/core/log.h"
#include "engine/core/maths.h"
#include "engine/drawing/draw.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hero/player.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "items/keys.h"
#include "story/dialogue.h"
#include "terrain/tile_collision.h"
#include "terrain/tiles.h"

namespace kv {

namespace {
// The chessmaster's states.
// The kings' states.
constexpr int kSheet = spr_chessmaster_parts, kHardSheet = spr_chessmaster_parts2,
              kWhiteSheet = spr_chessking_parts, kBlackSheet = spr_chessmaster_black_parts;

constexpr int kMusic = mus_boss_fight, kVictoryMusic = mus_after_fight;
constexpr int kSndLand = snd_small_land, kSndHum = snd_throw;
constexpr int kHatPuff = spr_fx_poof, kDustBack = spr_fx_dust_back, kDustFront = spr_fx_dust_front,
              kSparkle = spr_fx_sparkle;
constexpr double kEffectDepth = -11;

// Frames the chessmaster acts at.
constexpr double kThrowFrame = 13, kRethrowFrame = 8, kRibbonFrame = 18, kHoldFrame = 24,
                 kMoveFrame = 6;
// The hat's mouth and the ribbon's hand, from his origin.
constexpr double kHatDx = -40, kHatDy = 49, kRibbonDx = 27, kRibbonDy = 98;
constexpr double kRideAbove = 112; // he rides this far above the black king
constexpr double kFlySpeed = 2, kHomeSpeed = 3;
constexpr int kTurnWait = 100, kMoveWait = 10, kBoysWait = 5, kRibbonWait = 60, kDefeatWait = 30;
constexpr int kDialogueWait = 10, kKeyWait = 300;

// The length of one move: each jump shifts a king's xlimit by this much.
constexpr double kSquare = 64;
constexpr double kGoal = 460;      // a white king landing at or past this x has won
constexpr double kLastTurnX = 399; // a punch from further right starts no turn
constexpr double kJumpSpeed = -6.2;
constexpr double kKingDepth = -8;
constexpr double kCell = 16;

// Pairs each state sprite with the animation drawn for it. draw finds the entry by sprite_index
// and draws nothing when there is none, so a new state needs a row here.
constexpr std::array<Look, 6> kLooks{{
    {spr_chessmaster_idle, "anim_chessmaster_idle"},
    {spr_chessmaster_hat_shoot, "anim_chessmaster_hat_shoot"},
    {spr_chessmaster_hat_stop, "anim_chessmaster_hat_stop"},
    {spr_chessmaster_throw, "anim_chessmaster_throw"},
    {spr_chessmaster_move, "anim_chessmaster_move"},
    {spr_chessmaster_lose, "anim_chessmaster_lose"},
}};
// Both kings share these looks and differ only in the sheet passed to draw_look.
constexpr std::array<Look, 3> kKingLooks{{
    {spr_chessking_idle, "anim_chessking_idle"},
    {spr_chessking_jump, "anim_chessking_jump"},
    {spr_chessking_win, "anim_chessking_win"},
}};

constexpr DialogueLine kDefeatLines[] = {
    {"CHESSMASTER",
     "IT SEEMS LIKE A CHECKMATE... GAH, IT DOESN'T COUNT! YOU WEREN'T PLAYING FAIR ANYWAY!"},
    {"CHESSMASTER",
     "HERE'S THE MASTER KEY. NOW GET OUT OF HERE BEFORE I CHALLENGE YOU TO A REMATCH!"},
};
constexpr double kDefeatBonus = 20;

// The index must be on the frame itself. An animation pace that stepped over the frame would skip
// the throw, ribbon or move that hangs on it.
bool at_frame(const Instance& self, double frame) {
    return real_eq(self.image_index, frame);
}
// The chessmaster's move waits for this to turn false: alarm1 keeps asking, and the end of a
// ribbon throw uses it to choose between another ribbon and the move.
bool chess_boys_out() {
    return instance_exists<oChessboy1>() || instance_exists<oChessboy2>();
}
void push_sound() {
    audio_play_sound(snd_fist_bounce, 10, false);
}

// The fist meeting what it cannot move: unless this throw has struck already, the puff, the
// push sound and the fist sent back.
void bounce(oFist& fist, int priority) {
    if (!fist.strike_once()) return;
    audio_play_sound(snd_fist_bounce, priority, false);
}

// Gives the player the turn. A white king clears its own flag when it is punched into a jump, and
// fly_home sets it again once the chessmaster is back in his place.
void activate_white_kings() {
    for (oChessmaster_king1* k : with<oChessmaster_king1>())
        k->active = 1;
}

template <class T> void register_king(KindBuilder<T>& k) {
    register_walker(k);
    // The word template is needed because the type of k depends on T; without it the compiler
    // would read the angle bracket as a less-than sign.
    k.var("xlimit", &T::xlimit);
    k.template collision<oFist>(&T::on_fist);
}

template <class T> void king_create(T& self, double dirx) {
    self.onSlope = 0;
    self.onGround = 1;
    self.grav = 0.2;
    self.dirx = dirx;
    self.xspeed = 0;
    self.yspeed = 0;
    // The limit starts at the king's own place, so king_step holds it there until a move shifts
    // the limit by a square.
    self.xlimit = self.xstart;
    self.image_index = static_cast<float>(irandom(self.image_number()));
    self.depth = kKingDepth;
}

// A king's step; `landed` runs in the step it comes down after a fall, and `leftwards` says which
// way its square lies.
template <class T, class Landed> void king_step(T& self, bool leftwards, Landed landed) {
    // The order matters: the landing, the wall and the limit may each change xspeed, and the move
    // at the end uses what they leave.
    self.fall(self.grav);
    if (self.land_on_ground()) {
        self.xspeed = 0;
        effect(self.x, self.y - 8, kDustBack, 6, 1);
        effect(self.x, self.y + 8, kDustFront, kEffectDepth, 1);
        landed();
    }
    // A plain solid tile beside the foot cell, at the foot row even on a slope, turns a king in
    // the air back.
    const double cx = tilemap_get_cell_x_at_pixel(global.mapid, self.x, self.bbox_bottom()) * kCell;
    // The cell numbers are turned back into pixels, so cx and cy are a cell's top left corner. At
    // x 200 the cell is 12 and cx is 192; a king moving right tests 208, the next cell along. With
    // xspeed 0 it tests its own cell, and the reversal changes nothing.
    const double cy = tilemap_get_cell_y_at_pixel(global.mapid, self.x, self.bbox_bottom()) * kCell;
    if (tilemap_get_at_pixel(global.mapid, cx + sign(self.xspeed) * kCell, cy) == 1 &&
        !flag(self.onGround))
        self.xspeed = -self.xspeed;
    // Looks one step ahead, so the king stops on the limit instead of passing it. With the limit
    // at 164 and speed 1, a king at 163 is set to 164 and loses its sideways speed, while yspeed
    // is left to bring it down. A king resting on its limit passes the same test each step and is
    // put back on the same x.
    if (leftwards ? real_le(self.x + self.xspeed, self.xlimit)
                  : real_ge(self.x + self.xspeed, self.xlimit)) {
        self.x = static_cast<float>(self.xlimit);
        self.xspeed = 0;
    }
    self.move_by_speeds(Whole::x_only);
}

// His sheet of the fight at hand, whole (he turns to every pose in play), and the two kings',
// which stand in the room from its first step.
void master_pictures() {
    sprite_art_make(boss_sheet(kSheet, kHardSheet));
    sprite_art_make(kWhiteSheet);
    sprite_art_make(kBlackSheet);
}

KindRegistration<oChessmaster> reg_master("oChessmaster", [](KindBuilder<oChessmaster>& k) {
    k.pictures(master_pictures);
    k.makes<oChessboy1, oChessboy2, oChessRibbon, oMasterKey>();
    k.var("yoffset", &oChessmaster::yoffset);
    k.var("ymove", &oChessmaster::ymove);
    k.var("ydir", &oChessmaster::ydir);
    k.var("phase", &oChessmaster::phase);
    k.var("moveToPiece", &oChessmaster::moveToPiece);
    k.var("shootTimes", &oChessmaster::shootTimes);
    k.var("lose", &oChessmaster::lose);
    k.var("partSet", &oChessmaster::partSet, SpriteSort::part_sheet);
    k.collision<oFist>(&oChessmaster::on_fist);
});
KindRegistration<oChessmaster_king1> reg_king1("oChessmaster_king1",
                                               [](KindBuilder<oChessmaster_king1>& k) {
                                                   register_king(k);
                                                   k.var("active", &oChessmaster_king1::active);
                                               });
KindRegistration<oChessmaster_king2>
    reg_king2("oChessmaster_king2", [](KindBuilder<oChessmaster_king2>& k) { register_king(k); });
KindRegistration<oChessRibbon> reg_ribbon("oChessRibbon", [](KindBuilder<oChessRibbon>& k) {
    k.var("returning", &oChessRibbon::returning);
    k.var("returnspd", &oChessRibbon::returnspd);
    k.collision<oFist>(&oChessRibbon::on_fist);
});
} // namespace

// ---- the chessmaster ----

void oChessmaster::create() {
    // In the boss rush no dialogue opens the fight: he starts it. The arena lists the kings
    // before him, so that they stand already.
    if (instance_exists<oBossrushController>()) {
        activate_white_kings();
        // Stops the old music first, since the call would silence the fight's own if it came
        // after.
        stop_all_music();
        play_boss_music(kMusic);
    }
    partSet = boss_sheet(kSheet, kHardSheet);
}

// Opens the chessmaster's turn, 100 steps after a white king is punched, and picks what it holds
// by how many turns there have been. Turn 1 goes straight to the move of the black king. The later
// ones begin with the hat, and shootTimes counts the throws after the first: 1 gives two chess
// boys in turn 2, 2 gives three in turns 3 and 4, and 4 gives five in turns 5 and 6. A phase above
// 6 starts nothing.
void oChessmaster::alarm0() {
    phase += 1;
    if (real_eq(phase, 1)) {
        alarm[1] = 1;
    } else if (real_eq(phase, 2)) {
        shootTimes = 1;
        sprite_set_framed(*this, spr_chessmaster_hat_shoot, 0);
    } else if (real_eq(phase, 3) || real_eq(phase, 4)) {
        shootTimes = 2;
        sprite_set_framed(*this, spr_chessmaster_hat_shoot, 0);
    } else if (real_eq(phase, 5) || real_eq(phase, 6)) {
        shootTimes = 4;
        sprite_set_framed(*this, spr_chessmaster_hat_shoot, 0);
    }
}

// Asks again every 5 steps until the last chess boy is gone, and only then sends him to the black
// king. step does the flying for as long as moveToPiece is set.
void oChessmaster::alarm1() {
    if (chess_boys_out())
        alarm[1] = kBoysWait;
    else
        moveToPiece = 1;
}

void oChessmaster::alarm2() {
    hand_dialogue(kDefeatLines, kDefeatBonus);
}

void oChessmaster::alarm3() {
    sprite_set_framed(*this, spr_chessmaster_throw, 0);
}

// Set off by a white king that has reached the goal. From here on lose switches hat_throw from
// chess boys to the key, and makes the end of that throw return him to idle instead of throwing
// again.
void oChessmaster::alarm4() {
    sprite_set_framed(*this, spr_chessmaster_lose, 0);
    lose = 1;
}

// Runs every step while moveToPiece is 1, reading the king's place afresh, so he follows a king
// that moves. The target is 112 pixels above its origin: for a king at y 300 he heads for y 188.
// moveToPiece is left at 1 on arrival; the end of the move animation changes it to 2.
void oChessmaster::fly_to_black_king() {
    const oChessmaster_king2* king = first<oChessmaster_king2>();
    if (!king) {
        // This runs every step, so the flag keeps the message to one line in the log.
        if (!warned_)
            show_debug_message("oChessmaster: no black king to fly to; he stays where he is");
        warned_ = true;
        return;
    }
    const double tx = king->x, ty = king->y - kRideAbove;
    move_towards_point(tx, ty, kFlySpeed);
    // Closer than one step's flight he is put on the spot and stopped; otherwise he would
    // overshoot and turn back over and over.
    if (point_distance(x, y, tx, ty) < kFlySpeed) {
        speed = 0;
        x = static_cast<float>(tx);
        y = static_cast<float>(ty);
        sprite_set_framed(*this, spr_chessmaster_move, 0);
    }
}

// The last part of his turn: he flies back to where he started, and only on arrival can the white
// kings be punched into a move again.
void oChessmaster::fly_home() {
    move_towards_point(xstart, ystart, kHomeSpeed);
    if (point_distance(x, y, xstart, ystart) < kHomeSpeed) {
        speed = 0;
        x = xstart;
        y = ystart;
        moveToPiece = 0;
        activate_white_kings();
    }
}

// Called from step when the hat animation reaches frame 13. What comes out depends on lose: a
// chess boy during the fight, the master key after it.
void oChessmaster::hat_throw() {
    const double hx = x + kHatDx, hy = y + kHatDy;
    sound_here(snd_chessmaster_hat, hx, hy, false, 1);
    effect(hx, hy, kHatPuff, kEffectDepth, 1);
    const float fx = static_cast<float>(hx), fy = static_cast<float>(hy);
    if (flag(lose)) {
        instance_create_layer<oMasterKey>(fx, fy, "Instances");
        // The winning figure takes the hero's position before the hero is removed, so it stands
        // exactly where he was.
        for (oPlayer* hero : with<oPlayer>()) {
            instance_create_layer<oPlayerWin>(hero->x, hero->y, "Instances");
            hero->instance_destroy();
        }
        for (GameController* g : with<GameController>())
            g->alarm[2] = kKeyWait;
        return;
    }
    // shootTimes has not yet been lowered for this throw. In turn 3 it reads 2, 1, 0, so the third
    // and last boy is of the second kind; in turn 5 it reads 4, 3, 2, 1, 0, so the last two are.
    // In the other turns all are of the first kind.
    const bool second = (real_eq(phase, 3) && real_eq(shootTimes, 0)) ||
                        (real_eq(phase, 5) && real_le(shootTimes, 1));
    // Takes auto because the two kinds of boy are different types. The boy is marked as off the
    // ground along with its upward speed, so that it starts in the air.
    auto launch = [](auto* boy) {
        boy->yspeed = -6;
        boy->onGround = 0;
    };
    if (second)
        launch(instance_create_layer<oChessboy2>(fx, fy, "Instances"));
    else
        launch(instance_create_layer<oChessboy1>(fx, fy, "Instances"));
}

void oChessmaster::step() {
    // The hover: ymove changes by 0.1 a step and turns round once past 1 or -1, so yoffset swings
    // up and down. Only draw adds yoffset, so flying, collisions and the hat's position go by the
    // steady y.
    yoffset += ymove;
    ymove += ydir * 0.1;
    if (real_gt(ymove, 1)) ydir = -1;
    if (real_lt(ymove, -1)) ydir = 1;

    if (real_eq(moveToPiece, 1)) fly_to_black_king();
    if (real_eq(moveToPiece, 2)) fly_home();
    if (sprite_index == spr_chessmaster_hat_shoot && at_frame(*this, kThrowFrame)) hat_throw();
    if (sprite_index == spr_chessmaster_throw) {
        if (at_frame(*this, kRibbonFrame))
            instance_create_layer<oChessRibbon>(static_cast<float>(x + kRibbonDx),
                                                static_cast<float>(y + kRibbonDy), "Instances");
        // He holds this pose while the ribbon is out. The ribbon sets his image_speed back to 1
        // when it returns, and without that his turn would go no further.
        if (at_frame(*this, kHoldFrame)) image_speed = 0;
    }
    if (sprite_index == spr_chessmaster_move && at_frame(*this, kMoveFrame)) {
        // The same jump a punched white king makes, but to the left: the limit goes down a square,
        // from 400 to 336 for example, and king_step carries the king there.
        for (oChessmaster_king2* king : with<oChessmaster_king2>()) {
            push_sound();
            king->xlimit -= kSquare;
            king->yspeed = kJumpSpeed;
            king->xspeed = -1;
            sprite_set_framed(*king, spr_chessking_jump, 0);
        }
    }
    if (instance_exists<oPlayer>() && place_meeting<oPlayer>(x, y)) hurtplayer();
}

// Chains the parts of his turn, each animation's end choosing the next: hat throws, hat put away,
// perhaps ribbons, then the move and the flight home. The waits between them run on alarms 1 and
// 3, and he idles meanwhile.
void oChessmaster::animation_end() {
    const bool ribbons_now = real_ge(phase, 4) && real_le(phase, 6);
    switch (sprite_index) {
    case spr_chessmaster_hat_shoot:
        if (flag(lose)) {
            sprite_set_framed(*this, spr_chessmaster_idle, 0);
        } else if (shootTimes > 0) {
            // Goes back to frame 8 rather than 0, which skips the wind-up and passes frame 13
            // again, so step throws once more.
            shootTimes -= 1;
            image_index = static_cast<float>(kRethrowFrame);
        } else {
            sprite_set_framed(*this, spr_chessmaster_hat_stop, 0);
        }
        break;
    case spr_chessmaster_hat_stop:
        sprite_set_framed(*this, spr_chessmaster_idle, 0);
        // Ribbons belong to turns 4 to 6, but in the harder fight they follow every turn that uses
        // the hat.
        if (ribbons_now || harder_fight())
            alarm[3] = kRibbonWait;
        else
            alarm[1] = kMoveWait;
        break;
    case spr_chessmaster_throw:
        sprite_set_framed(*this, spr_chessmaster_idle, 0);
        // He goes on throwing ribbons for as long as chess boys are left. In turn 6 he throws only
        // one and then waits in alarm1 for the boys to go.
        if (!real_eq(phase, 6) && chess_boys_out())
            alarm[3] = kRibbonWait;
        else
            alarm[1] = kMoveWait;
        break;
    case spr_chessmaster_move:
        sprite_set_framed(*this, spr_chessmaster_idle, 0);
        moveToPiece = 2;
        break;
    case spr_chessmaster_lose:
        // Stops on the last frame so that he stays beaten. Then his own alarm opens the dialogue,
        // or in the boss rush the controller's alarm is set instead and the dialogue is left out.
        image_speed = 0;
        image_index = static_cast<float>(image_number() - 1);
        if (instance_exists<oBossrushController>()) {
            for (GameController* g : with<GameController>())
                g->alarm[2] = kDialogueWait;
        } else {
            alarm[2] = kDialogueWait;
        }
        break;
    default:
        break;
    }
}

// Only the cut-out figure is drawn: the state sprite paces its animation and has no picture of
// its own to show.
void oChessmaster::draw() {
    const float dy = static_cast<float>(y + yoffset);
    if (const char* anim = look_anim(kLooks, sprite_index))
        anim_draw_at(anim, *this, static_cast<int>(partSet), x, dy, image_xscale);
}

void oChessmaster::room_start() {
    make_look(*this, kLooks, static_cast<int>(partSet));
    sprite_art_make(kWhiteSheet);
    sprite_art_make(kBlackSheet);
}

// Punching him only sends the fist back. He is beaten by bringing a white king to the goal.
void oChessmaster::on_fist(oFist& fist) {
    bounce(fist, 10);
}

// ---- the kings ----

void oChessmaster_king1::create() {
    king_create(*this, 1);
}

void oChessmaster_king1::step() {
    // On landing, a king short of x 460 goes back to idle. One at or past it takes the winning
    // pose, which on_fist refuses to move, and gives the chessmaster 30 steps until his defeat.
    king_step(*this, false, [this] {
        sound_here(kSndLand, x, y, false, 1);
        if (real_lt(x, kGoal)) {
            sprite_set_framed(*this, spr_chessking_idle, 0);
            return;
        }
        sprite_set_framed(*this, spr_chessking_win, 0);
        for (oChessmaster* c : with<oChessmaster>())
            c->alarm[4] = kDefeatWait;
        stop_all_music();
        play_boss_music(kVictoryMusic);
    });
}

void oChessmaster_king1::on_fist(oFist& fist) {
    // Tested before the bounce, because the bounce spends the fist and its result is not passed
    // back. A fist that has struck already must not start a jump.
    if (flag(fist.used)) return;
    // A king in the air, out of turn or already winning only sends the fist back.
    if (!(flag(onGround) && flag(active) && sprite_index != spr_chessking_win))
        return bounce(fist, 10);
    bounce(fist, 10);
    xlimit += kSquare;
    yspeed = kJumpSpeed;
    xspeed = 1;
    sprite_set_framed(*this, spr_chessking_jump, 0);
    // One punch a turn: the king stays inactive until the chessmaster has flown home.
    active = 0;
    // From beyond 399 the jump is the winning one: a full square takes a king at 400 to 464, past
    // the goal at 460. No turn is started then, as the landing brings the defeat instead.
    if (instance_exists<oChessmaster>() && real_le(x, kLastTurnX))
        for (oChessmaster* c : with<oChessmaster>())
            c->alarm[0] = kTurnWait;
}

void oChessmaster_king1::draw() {
    draw_look(*this, kKingLooks, kWhiteSheet, dirx);
}

void oChessmaster_king2::create() {
    king_create(*this, -1);
    image_xscale = -1;
}

void oChessmaster_king2::step() {
    king_step(*this, true, [this] {
        sprite_set_framed(*this, spr_chessking_idle, 0);
        sound_here(kSndLand, x, y, false, 1);
    });
}

// The black king cannot be punched along; it moves only when the chessmaster reaches the right
// frame of his move animation.
void oChessmaster_king2::on_fist(oFist& fist) {
    bounce(fist, 10);
}

void oChessmaster_king2::draw() {
    draw_look(*this, kKingLooks, kBlackSheet, dirx);
}

// ---- the ribbon ----

void oChessRibbon::create() {
    // Flies left at 8 a step for 30 steps, then alarm0 turns it round. The second alarm repeats
    // its sound every 10 steps.
    hspeed = -8;
    alarm[0] = 30;
    image_speed = 0;
    image_index = 0;
    alarm[1] = 10;
}

void oChessRibbon::alarm0() {
    returning = 1;
}

void oChessRibbon::alarm1() {
    sound_here(kSndHum, x, y, false, 1);
    alarm[1] = 10;
}

void oChessRibbon::step() {
    // The turn is gradual: returnspd is added each step, so the ribbon slows, stops and comes
    // back, until its speed is 5 or more. returnspd has to be above zero for it to return at all.
    if (flag(returning) && real_lt(hspeed, 5)) hspeed = static_cast<float>(hspeed + returnspd);
    if (instance_exists<oPlayer>() && place_meeting<oPlayer>(x, y)) hurtplayer();
    // The spin follows the flight: 64 degrees a step at speed 8, slowing with it and reversing on
    // the way back.
    image_angle = static_cast<float>(image_angle + hspeed * 8);
    // Gone once it is back past the point it was thrown from, which lets the chessmaster finish
    // his throw. The rest of the step still runs, so a last sparkle is left.
    if (flag(returning) && real_gt(x, xstart)) {
        instance_destroy();
        for (oChessmaster* c : with<oChessmaster>())
            c->image_speed = 1;
    }
    // On the way out it sinks 2 pixels a step, about 60 in its 30 steps and so short of the limit
    // of 96. On the way back it rises 1 a step and stops at its starting height.
    if (flag(returning)) {
        if (real_gt(y, ystart)) y -= 1;
    } else if (real_lt(y, ystart + 96)) {
        y += 2;
    }
    auto* sparkle = instance_create_layer<oEffect>(x, y, "Instances");
    sparkle->sprite_index = kSparkle;
    sparkle->depth = kEffectDepth;
    sparkle->hspeed = static_cast<float>(random_range(-2, 2));
    sparkle->vspeed = static_cast<float>(random_range(-2, 2));
}

// The fist is sent back, but the ribbon's flight is not changed by it.
void oChessRibbon::on_fist(oFist& fist) {
    bounce(fist, 1);
}

} // namespace kv
