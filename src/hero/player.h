// The hero, oPlayer, its thrown fist, oFist, the objects that take its place when it wins or
// dies, and the scripts other kinds call on it.
//
// Every variable of the hero is a public member with the game's name and the value the create
// event gives it; other kinds (terrain, rings, platforms, enemies, cutscenes) read and write
// them directly. Flags hold 0 or 1 and count as true above 0.5, as the game's reals do.
#pragma once

#include <array>

#include "engine/core/instance.h"
#include "ids/sprites.h"

namespace kv {

// What the per-part draw of the hero's animations reads from the instance that draws them.
// Every kind that draws hero animations carries these (the hero, the victory and death
// objects, the dark double, ...), each setting the values its own drawing needs.
struct HeroLook {
    double platydiff = 0;  // vertical drawing offset handed over by a moving platform
    double cheatscale = 0; // scale of the drawn body parts (2 with the huge-parts code)
    double tiny = 1;       // size: 1 normal, 2 small
    double fistPower = 0;  // fist charge; 20 or more draws the charged fist
    double heli = 0;       // hovering with the helicopter move
    double ledge = 0;      // hanging on a ledge
    double dirx = 1;       // facing: -1 left, 1 right
    double fistframe = 0;  // frame counter of the fully charged fist

    // The plain hero's look, which a look-alike that never changes it takes at its creation (the
    // map hero, the shop's hero, the victory and death bodies, the beaten mosquito's rider): full
    // size, on no ledge, not hovering, no fist charge, no platform offset, parts at their own
    // scale.
    void take_plain_look() {
        tiny = 1;
        ledge = 0;
        heli = 0;
        fistPower = 0;
        platydiff = 0;
        cheatscale = 1;
    }
    // Ends the hover: heli cleared and the hover's sound stopped (player_actions.cpp).
    void end_hover();
};

// The hero. The HeroLook variables are the hero's own too (platydiff, cheatscale, tiny,
// fistPower, heli, ledge, dirx, fistframe), with the hero's initial values.
class oPlayer : public Instance, public HeroLook {
  public:
    // ---- variables, in the order the create event sets them ----
    double movespeed = 1.5;    // walking speed; recomputed every step from size and ducking
    double runspeed = 3;       // running speed; recomputed every step from size
    double vinespeed = 1.2;    // climbing speed on a vine
    double helispeed = 1;      // constant falling speed while hovering
    double icespeed = 0.15;    // acceleration per step on ice while walking
    double icespeedrun = 0.15; // acceleration per step on ice while running
    double jumpspeed = 0;      // upward speed of a jump; recomputed every step from size
    double grav = 0.3;         // gravity added to yspeed per step in the air
    double movx = 0;           // horizontal input of this step: -1, 0 or 1
    double movy = 0;           // vertical input of this step: -1 up, 0 or 1 down
    double slopdir = 0;        // direction of the slope under the hero
    double xspeed = 0;
    double yspeed = 0;    // positive downwards
    double inviTimer = 0; // steps of invincibility left after a hit
    double idleTime = 0;  // steps spent standing still
    double onGround = 0;
    double edgeJumpTimer = 0; // steps a jump is still allowed after walking off an edge
    double fallJumpTimer = 0; // steps a jump pressed in the air is remembered
    int previousPlat = -1;    // last platform whose landing sound was played
    int currentPlat = -1;     // moving platform stood on (instance id, -1 none)
    double airTime = 0;       // steps of falling
    double edgeAnimation = 0; // teetering side: 1 ground under the left end only, -1 right
    double edgeWoahTimer = 0; // steps shown teetering, up to 21
    double onSlope = 0;
    double onIce = 0;
    double justJumped = 0; // set by a jump; an early release cuts the rise only then
    double running = 0;
    double duck = 0;
    double onVine = 0;
    double canVine = 1;
    double canHeli = 1;
    double loadingFist = 0;  // the fist is being charged
    double fistThrown = 0;   // the throw pose is playing; blocks a new charge
    double fistCooldown = 0; // short pause after a throw
    double ledgex = 0, ledgey = 0;
    double ledgexPrev = 0, ledgeyPrev = 0; // ledge last let go of, not grabbed again until alarm 4
    double hurt = 0;                       // knocked back by a hit
    double hurtspeed = 1;                  // divisor of the walking speed; a hit sets 2 for a while
    double ring = 0;                       // swinging on a ring
    int ringId = 0;                        // the ring instance swung on
    double drown = 0;
    double freeze = 0;      // held still by a cutscene, a dialogue or a boss
    double plant = 0;       // planting a magic seed
    double onPan = 0;       // standing on the frying pan
    double bossVictory = 0; // playing the boss-victory pose
    double debugFly = 0;    // free flight through everything at 5 pixels per step
    double supermode = 0;   // rainbow mode
    double hue = 0;         // hue 0 to 255 of the rainbow mode
    // depth -10 is set by the create event
    double camx = 0, camxpos = 0; // horizontal look-ahead of the camera
    double camy = 0, camydes = 0; // vertical camera position and its aim; create sets y - 24
    double justringed = 0;        // set by the rings when they catch the hero

    // Input of this step, read from the global bindings at the start of the step.
    double key_left = 0, key_right = 0, key_up = 0, key_down = 0;
    double key_jump = 0; // pressed in this step
    double key_left_crouch = 0, key_right_crouch = 0;

    // ---- events ----
    void create() override;
    void alarm0() override;
    void alarm1() override;
    void alarm2() override;
    void alarm4() override;
    void alarm5() override;
    void alarm6() override;
    void alarm7() override;
    void step() override;
    void end_step() override;
    void room_start() override;
    void animation_end() override;
    void draw() override;
    void key_q(); // debug flight toggle (key code 81)

    // ---- the stretches of the step, in the order the step runs them ----
    void step_input_and_speeds(); // input, speeds, walking, gravity, jumps, hover
    void player_heli();           // starts and ends the hover
    void step_collision();        // tiles and blocks correct the speeds before the move
    void step_ground();           // ground contact, landing, teetering, running, ducking, vines
    void step_fist_plant_fall();  // charging and throwing, planting, falling out of the room
    void step_position();         // the move by the speeds, the blink and the counters
    void step_death_by_health();
    void step_animation(); // chooses the animation state (sprite_index)

    // step_animation's choices, by where the hero is
    void animate_in_air();
    void animate_moving(); // on the ground
    void animate_still();  // on the ground
    void set_state(int s); // animation state `s` from its first frame

    // step_ground's parts, in the order it runs them
    void ground_contact(); // landing, or standing on a platform, or in the air
    void land(bool tile_contact, bool block_contact); // the step of landing on tiles or a block
    void in_the_air();
    void teeter(); // teetering at the edge of the ground tiles, with its woah
    void running_flag();
    void running_sound();
    void duck_down();
    void stand_up();
    void drop_from_ledge();
    void vines(); // grabbing and leaving vines

    // ---- what other kinds do to the hero (player_actions.cpp) ----
    // Thrown up at `speed` (negative) as by a spring: a hover ends, an early release of the jump
    // key no longer cuts the rise, and the jump allowed after walking off an edge is spent.
    void throw_up(double speed);
};

constexpr int kFistSpark = spr_fx_hit_puff; // the spark a fist leaves where it strikes

// The fist sprite of the selected skin, as a new fist takes it; -1 for a skin number outside its
// table.
int hero_fist_sprite();
// The sparkle a thrown fist wears at fist bonus `bonus`: the small one at 1, the big one above,
// none (-1) below.
int fist_sparkle_sprite(double bonus);

// The thrown fist. At most one exists; the hero throws only when none does.
class oFist : public Instance {
  public:
    double spd = 0;             // outward speed; lowered by 0.75 per step past the turning point
    double dif = 0;             // reach from xstart along dir
    double dir = 1;             // direction of travel, -1 or 1
    double storepower = 0;      // strength 10 to 30; 30 is a full charge
    double air = 0;             // thrown off the ground
    double spdReturn = 0;       // speed on the way back; grows by 0.75 per step
    double returning = 0;       // flying back to the hero; never reset
    double used = 0;            // has struck something; strikes nothing more; never reset
    double usedPlum = 0;        // a plum has taken this throw
    double angleoffset = 0;     // vertical offset from the hero's origin the returning fist aims at
    double noring = 0;          // may no longer catch a pink ring
    double sparkframe = 0;      // frame counter of the power sparkle
    double hue = 0;             // hue of the paint tint
    std::array<int, 24> skin{}; // fist sprite of each hero skin (set by create)

    // The fist sprite of the selected skin from `skin`; -1 for a skin number outside the table
    // (a damaged save), which keeps the plain fist.
    int skin_sprite() const;

    // The spark (kFistSpark) where the fist is, as it strikes or is caught.
    void spark() const;
    // A strike on something: one spark where the fist is, and the fist flies back, spent.
    void strike();
    // strike() for an unspent fist; a spent one strikes nothing more. True when it struck.
    bool strike_once();
    // A strike that sends back every fist there is (a ride's shot is one too): one spark where
    // `at` is, and each fist flies back, spent.
    static void strike_all(const oFist& at);

    void create() override;
    void alarm1() override;
    void step() override;
    void draw() override;
};

// ---- the objects that take the hero's place ----

// The victory pose after a level exit, a won fight, a bonus level, a boss rush or a shop's
// reward; with sprite spr_kavgnat_win, the rider's victory flight.
class oPlayerWin : public Instance, public HeroLook {
  public:
    double move = 0; // 1 once the ride victory flies off

    void create() override;
    void step() override;
    void animation_end() override;
    void draw() override;
};

// The hero falling out of the level; it arms the respawn once it has left the view.
class oPlayerDeathfall : public Instance, public HeroLook {
  public:
    void create() override;
    void step() override;
    void outside_view() override;
    void draw() override;
};

// The hurt or drowned body once the health is gone.
class oPlayerDeath : public Instance, public HeroLook {
  public:
    double yspeed = -4; // own vertical speed, negative is up
    double xspeed = 0;
    double grav = 0.25;

    void create() override;
    void step() override;
    void animation_end() override;
    void draw() override;
};

// ---- scripts acting on the hero ----
// Damages the hero by one unit (bonus health first), with invincibility, the hurt state and a
// hop; nothing while invincible, in debug or under the invincibility code. Any caller.
double hurtplayer();
// Empties the health after touching a water tile of value `tile` (19, 25, 26, 27).
double drownplayer(oPlayer& self, double tile);
// Launches the hero upwards off a bouncy tile.
double bounceplayer(oPlayer& self);
// Re-centres the vertical camera aim of camera style 1 on the hero.
double focus_camera(oPlayer& self);
// Shakes the view vertically by `amount` pixels, decaying every 2 steps.
double screenshake(double amount);
// Lowers a view coordinate onto the 0.1-pixel grain every camera puts the view on.
double view_grain(double v);

// Throws the fist from the hero: power 0 to 20, direction -1 or 1.
double throw_fist(oPlayer& self, double power, double direction);
// The damage of a blow by `striker` (the other instance in a collision with the fist).
double fist_damage(const Instance& striker);

} // namespace kv
