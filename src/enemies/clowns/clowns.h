// The clowns of the Cake world. The water clown and the big clown are one walker that patrols,
// pauses, turns about and attacks the hero in front of it, each with its own record of states,
// part sheet and attack; the TNT clowns hover after the hero and bomb him, singly or in salvos.
#pragma once

#include <span>

#include "animation/animation.h"
#include "enemies/walker.h"
#include "engine/core/kind.h"

namespace kv {

class oFist;

// What tells one walking clown from the other.
struct ClownRecord {
    int walk, idle, turn, attack, recovery, hurt; // state sprites; recovery -1 when none
    int sheet;                                    // part sheet, for drawing and the body
    int body;                                     // the dead body's sprite
    double hp;
    double zone_below;           // how far below its feet the attack zone reaches
    int attack_sound;            // -1 for none
    double cooldown;             // set when an attack starts
    double action_frame;         // the attack sprite's frame at which the attack acts
    bool choice_keeps_attack;    // the sprite choice leaves an attack's sprites alone
    bool hit_ends_attack;        // a fist hit also clears `attack` and `cooldown`
    std::span<const Look> looks; // the animation of each state sprite
};

class ClownWalker : public Walker<oEnemy> {
  public:
    double hurt = 0, attack = 0, idle = 0;
    double cooldown = 0;
    double hp = 0;

    void create() override;
    void step() override;
    void alarm0() override;
    void animation_end() override;
    void draw() override;
    // Makes its part sheet with the room: its first steps choose its pose.
    void room_start() override;
    void on_fist(oFist& fist);

    // Registers the variables and the fist of a walking clown kind.
    template <class T> static void build(KindBuilder<T>& k);

  protected:
    explicit ClownWalker(const ClownRecord& r) : rec_(r) {}
    // The attack's action, in the step in which it falls due.
    virtual void attack_action() = 0;

  private:
    const ClownRecord& rec_;
    void start_turn();
};

class oWaterClown : public ClownWalker {
  public:
    oWaterClown();

  protected:
    void attack_action() override;
};

class oBigClown : public ClownWalker {
  public:
    oBigClown();

  protected:
    void attack_action() override;
};

template <class T> void ClownWalker::build(KindBuilder<T>& k) {
    register_walker(k);
    k.template var<double>("hurt", &T::hurt);
    k.template var<double>("attack", &T::attack);
    k.template var<double>("idle", &T::idle);
    k.template var<double>("cooldown", &T::cooldown);
    k.template var<double>("hp", &T::hp);
    k.template collision<oFist>(&T::on_fist);
}

// The TNT clowns share one step; the super form's differences are its record.
struct TntRecord {
    double column;     // half width of the trigger column
    int drop;          // the dropping sprite
    double drop_frame; // the frame of a pass that lets a bomb go
    double bomb_dx, bomb_dy;
    int sheet;
    bool salvo; // seven bombs per attack, `attack` and `droptimes` in place of `cooldown`
    std::span<const Look> looks;
};

class TntClown : public Instance {
  public:
    double xspeed = 0;
    double dirx = -1;
    double cooldown = 0;  // the plain clown's
    double attack = 0;    // the super clown's
    double droptimes = 0; // the super clown's
    double hp = 3;

    void create() override;
    void step() override;
    void animation_end() override;
    void draw() override;
    void on_fist(oFist& fist);

  protected:
    explicit TntClown(const TntRecord& r) : rec_(r) {}

  private:
    const TntRecord& rec_;
};

class oTntClown : public TntClown {
  public:
    oTntClown();
};

class oTntClownSuper : public TntClown {
  public:
    oTntClownSuper();
};

} // namespace kv
