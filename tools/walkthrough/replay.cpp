// The replay of a room from a new game or a save, stepped on by input scripts, and what an
// outcome says of the room's goals.
#include "walkthrough.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bonus/bonus.h"
#include "bonus/breakout.h"
#include "bosses/boss_stats.h"
#include "engine/art/sprite_art.h"
#include "engine/drawing/draw.h"
#include "engine/readers/files.h"
#include "engine/runner/runner.h"
#include "engine/sound/audio.h"
#include "game/scripted_start.h"
#include "hero/player.h"
#include "items/token_bell.h"
#include "level/cages/cage.h"
#include "level/devices/exit_sign.h"
#include "rooms/room_layers.h"
#include "save/achievements.h"
#include "story/transition.h"

namespace walkthrough {

Replay::Replay(Game& game, const Room& room, bool draw)
    : room_(&room), draw_(draw), dumps_(&game.dumps), posed_(game.posed.get()),
      shots_(draw ? game.shots : ""), shot_due_(!shots_.empty()) {
    remove_folder(game.save_dir);
    fs::create_directories(game.save_dir);
    set_working_directory(game.save_dir);
    if (!game.achievements.empty()) // read by the game's start, as a player's own file is
        fs::copy_file(game.achievements, fs::path(game.save_dir) / kAchievementsFile);
    audio_reset();
    draw_reset();
    input() = Input();
    if (!game.record.empty()) input().start_recording();
    world_ = std::make_unique<World>();
    World& w = *world_;
    w.rng.seed_with(game.seed);
    connect_rooms(w, game.library);
    connect_scripted_world(w, game.save_dir,
                           {game.save, game.globals, game.rush_entry, game.rush_row});
    w.hooks.poll_input.replace([this](uint64_t step) {
        if (script_) script_->apply(static_cast<int>(step), input());
        input_poll();
    });
    // A run that is not drawn makes no sprite's picture, as the game's own headless run does:
    // the pictures of every room met would be most of what the run holds. A drawn one makes them
    // ahead as the game's window run does, or with --pictures-on-use each on its first draw.
    sprite_art_make_ahead(draw && !game.pictures_on_use);
    if (draw) {
        w.hooks.draw_layer.set(draw_room_layer);
    } else {
        draw_frames_to_nothing(w);
        draw_frames_without_pixels();
    }
    w.start(room.number);
    width_ = room.laid_out ? room.width : w.room_width();
    track_.assign(room.goals.size(), Tracked{});
}

void Replay::run(const InputScript& script, int until) {
    World& w = *world_;
    script_ = &script;
    while (static_cast<int>(w.step_count()) < until && !w.ended() && !out_.left && !out_.dead) {
        run_step();
        out_.steps = static_cast<int>(w.step_count());
        if (w.room() != room_->number) {
            // A breakout room also leads on after its game over or a skip: only a win leaves
            // it.
            out_.left = !had_breakout_ || breakout_won_;
            out_.to_room = w.room();
            break;
        }
        if (instance_exists<oBossrushController>()) out_.rush = true;
        if (const oBossStats* bar = first<oBossStats>())
            out_.boss_hp = bar->hp;
        else if (out_.boss_hp > 0)
            out_.boss_hp = 0; // the bar goes with the beaten boss
        follow_signs();
        if (const oBreakout* b = first<oBreakout>()) {
            had_breakout_ = true;
            breakout_won_ = b->win > 0.5;
            if (b->death > 0.5) {
                out_.dead = true;
                break;
            }
        }
        // A room without a hero (the credits) is only waited through: its hero cannot die.
        // At an exit sign the hero gives way to its win pose, which leads on by itself; a
        // dying hero gives way to his falling or fallen body. A hero taken off in a scene
        // (carried away on Vimbo's back) is waited after, until the room changes.
        oPlayer* hero = first<oPlayer>();
        if (hero) had_hero_ = true;
        won_ = had_hero_ && !hero && instance_exists<oPlayerWin>();
        const bool dying = instance_exists<oPlayerDeath>() || instance_exists<oPlayerDeathfall>();
        if ((had_hero_ && !hero && !won_ && dying) || global.dead > 0.5) {
            out_.dead = true;
            break;
        }
        follow_tracked_goals();
        if (!hero) continue;
        out_.x = hero->x;
        out_.y = hero->y;
        if (room_->sandbox && room_->exits.empty() && hero->x >= width_ - kEdge) out_.left = true;
    }
}

Outcome Replay::outcome() const {
    Outcome out = out_;
    out.health = global.healthCurrent;
    for (size_t i = 0; i < room_->goals.size(); ++i)
        out.goals_taken.push_back(room_->goals[i].tracked() ? track_[i].met
                                                            : room_->goals[i].taken());
    while (out.taken < out.goals_taken.size() && out.goals_taken[out.taken])
        ++out.taken;
    if (out.left && room_->bonus_id >= 0) {
        // Won: the challenge marked done on the board, then on from the results.
        const size_t id = static_cast<size_t>(room_->bonus_id);
        out.completed_ok =
            out.to_room == kMagicianRoom && id < global.magician.size() && global.magician[id] == 2;
    } else if (out.left && !room_->exits.empty()) {
        out.completed_ok = false;
        for (const Exit& e : exits())
            if (e.next == out.to_room &&
                (e.completed < 0 ||
                 (static_cast<size_t>(e.completed) < global.levelcompleted.size() &&
                  global.levelcompleted[static_cast<size_t>(e.completed)] == 1)))
                out.completed_ok = true;
    }
    return out;
}

std::vector<Exit> Replay::exits() const {
    std::vector<Exit> out;
    for (const Exit& e : room_->exits)
        if (!e.sign || signs_.empty()) out.push_back(e);
    for (const auto& [id, e] : signs_)
        out.push_back(e);
    return out;
}

void Replay::go_on_in(const Room& next) {
    room_ = &next;
    out_ = Outcome();
    out_.steps = steps();
    entry_ = steps();
    had_hero_ = false;
    won_ = false;
    had_breakout_ = false;
    breakout_won_ = false;
    release_held_keys();
    width_ = next.laid_out ? next.width : world_->room_width();
    track_.assign(next.goals.size(), Tracked{});
    signs_.clear();
}

int Replay::wait_for_release() {
    const InputScript none;
    while (!world_->ended() && !out_.dead && world_->room() == room_->number) {
        const oBonus* b = first<oBonus>();
        if (!b || b->go > 0.5) break;
        run(none, steps() + 1);
    }
    return steps();
}

bool Replay::enter_again(int limit) {
    static const InputScript none;
    script_ = &none;
    release_held_keys();
    bool dead = global.dead > 0.5;
    for (int i = 0; i < limit && !world_->ended(); ++i) {
        run_step();
        if (world_->room() != room_->number) return false;
        if (global.dead > 0.5) {
            dead = true;
        } else if (dead) {
            go_on_in(*room_);
            return true;
        }
    }
    return false;
}

void Replay::release_held_keys() {
    for (int key = 0; key < kKeyCodes; ++key)
        if (is_raw_key(key) && input().keyboard_check(key)) input().key_up(key);
}

void Replay::run_step() {
    // Without a picture the irises need not draw their masks; they work in their steps.
    if (!draw_) {
        for (oTransitionOut* t : with<oTransitionOut>())
            t->visible = false;
        for (oTransitionIn* t : with<oTransitionIn>())
            t->visible = false;
    }
    const int before = world_->room();
    world_->run_step();
    if (posed_) posed_->see(*world_);
    // A room's shot is the frame of its first step in the open, once the opening iris is gone.
    if (world_->room() != before) {
        ++entries_;
        shot_due_ = !shots_.empty();
    } else if (shot_due_ && !instance_exists<oTransitionOut>()) {
        shot_due_ = false;
        char entry[16];
        std::snprintf(entry, sizeof entry, "%03d_", entries_);
        const std::string path = shots_ + "/" + entry + world_->room_name() + ".png";
        if (!draw_screenshot(path)) std::printf("the shot %s cannot be written\n", path.c_str());
    }
    for (const Game::Dump& d : *dumps_)
        if ((d.room.empty() || d.room == room_->name) && steps() - entry_ == d.step)
            std::printf(
                "step %d in %s:\n%s", d.step, room_->name.c_str(),
                (d.kind == "global" ? dump_globals(global) : dump_instances({d.kind})).c_str());
}

template <class Kind>
void Replay::follow(size_t goal, bool (*counts)(const Kind&), bool (*done)(const Kind&)) {
    Tracked& t = track_[goal];
    const Goal& g = room_->goals[goal];
    if (t.met) return;
    if (t.id < 0) {
        double best = kMatchReach;
        for (Kind* k : with<Kind>()) {
            const bool taken = std::any_of(track_.begin(), track_.end(),
                                           [k](const Tracked& o) { return o.id == k->id; });
            const double d = std::hypot(k->x - g.x, k->y - g.y);
            if (!taken && counts(*k) && d < best) {
                best = d;
                t.id = k->id;
            }
        }
        return;
    }
    for (Kind* k : with<Kind>())
        if (k->id == t.id) {
            t.met = done(*k);
            return;
        }
    t.met = true; // gone: rung, or broken and cleared away
}

void Replay::follow_signs() {
    for (const oSignExit* e : with<oSignExit>())
        signs_[e->id] = {e->x, e->y, whole(e->next), whole(e->completed), true};
}

void Replay::follow_tracked_goals() {
    for (size_t i = 0; i < room_->goals.size(); ++i) {
        const Goal& g = room_->goals[i];
        if (!g.tracked()) continue;
        if (g.kind == Goal::Kind::Bell)
            follow<oBell>(
                i, [](const oBell&) { return true; }, [](const oBell&) { return false; });
        else
            follow<oCage>(
                i, [](const oCage& c) { return c.cageId == -1; },
                [](const oCage& c) { return c.hp <= 0; });
    }
}

Outcome replay(Game& game, const Room& room, const InputScript& script, int limit, bool draw) {
    Replay r(game, room, draw);
    r.run(script, limit);
    return r.outcome();
}

InputScript shifted(const InputScript& script, int offset) {
    std::vector<InputChange> changes = script.changes();
    for (InputChange& c : changes)
        c.step += offset;
    return InputScript(std::move(changes));
}

std::string outcome_text(const Outcome& o) {
    std::ostringstream s;
    s.precision(17);
    s << o.left << " " << o.dead << " " << o.to_room << " " << o.steps << " " << o.x << " " << o.y
      << " " << o.taken << " " << o.completed_ok << " " << o.rush << " " << o.boss_hp << " "
      << o.health << " ";
    for (bool g : o.goals_taken)
        s << (g ? '1' : '0');
    s << "\n";
    return s.str();
}

bool outcome_from_text(const std::string& text, Outcome& o) {
    std::istringstream s(text);
    std::string goals;
    if (!(s >> o.left >> o.dead >> o.to_room >> o.steps >> o.x >> o.y >> o.taken >>
          o.completed_ok >> o.rush >> o.boss_hp >> o.health))
        return false;
    s >> goals;
    for (char c : goals)
        o.goals_taken.push_back(c == '1');
    return true;
}

bool judge(const Room& room, const Outcome& o, int entry, std::vector<std::string>& missing) {
    if (o.dead)
        missing.push_back(
            (room.breakout ? "the game was over at step " : "the hero died at step ") +
            std::to_string(o.steps - entry));
    if (!o.left)
        missing.push_back(room.breakout && o.to_room >= 0 ? "the screen was left without its win"
                                                          : "the room was not left");
    else if (room.front)
        return missing.empty();
    // In a boss rush a room leads on to the next of the rush (the lobby, the next fight, the
    // magician's room at the end); its own exits, cages and tokens are not asked for.
    else if (o.rush) {
        if (o.to_room == kGameoverRoom) missing.push_back("the game was over");
        return missing.empty();
    } else if (room.bonus_id >= 0 && !o.completed_ok)
        missing.push_back("the challenge was not won (magician[" + std::to_string(room.bonus_id) +
                          "] is not 2, or room " + std::to_string(o.to_room) +
                          " is not the magician's room)");
    else if (room.bonus_id < 0 && !room.exits.empty() && !o.completed_ok)
        missing.push_back("room " + std::to_string(o.to_room) +
                          " is not where an exit sign of the room leads"
                          " (with its level completed)");
    else if (room.exits.empty() && o.to_room >= 0 && o.to_room == kGameoverRoom)
        missing.push_back("the game was over");
    for (size_t i = 0; i < room.goals.size(); ++i)
        if (!o.goals_taken[i]) missing.push_back(room.goals[i].name() + " was not taken");
    return missing.empty();
}

std::string describe(const Room& room, const Outcome& o, int entry) {
    std::ostringstream s;
    s << room.name << ": ";
    if (o.rush) s << "(in a boss rush) ";
    if (o.left && o.to_room < 0)
        s << "reached the room's right edge";
    else if (o.left)
        s << "left for room " << o.to_room;
    else if (room.breakout && o.to_room >= 0)
        s << "went on to room " << o.to_room << " unwon";
    else
        s << "still in the room";
    s << " after " << o.steps - entry << " steps";
    if (!room.front)
        s << "; " << std::count(o.goals_taken.begin(), o.goals_taken.end(), true) << " of "
          << room.goals.size()
          << (room.bonus_id >= 0 ? " cages, tokens, gifts and bells taken"
                                 : " cages, tokens and gifts taken");
    return s.str();
}

} // namespace walkthrough
