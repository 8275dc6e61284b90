#include "engine/runner/runner.h"

#include <algorithm>
#include <memory>
#include <sstream>
#include <system_error>
#include <thread>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/art/picture_threads.h"
#include "engine/art/room_pictures.h"
#include "engine/art/scene_art.h"
#include "engine/art/sprite_art.h"
#include "engine/core/kind.h"
#include "engine/core/log.h"
#include "engine/core/system.h"
#include "engine/drawing/draw.h"
#include "engine/input/input.h"
#include "engine/runner/kind_pictures.h"
#include "engine/runner/quit_signals.h"
#include "engine/sound/audio.h"

namespace kv {

std::optional<Present> present_named(std::string_view name) {
    if (name == "opengl") return Present::opengl;
    if (name == "software") return Present::software;
    return std::nullopt;
}

bool connect_world(World& w, const RunOptions& options, InputScript& script, std::string& error) {
#if defined(__GLIBC__)
    // Every thread allocates from the one arena. Pictures made on the helper threads are freed
    // on the main thread rooms later; with an arena for each thread, the free space they leave
    // stays in the helpers' arenas, and the process's peak would grow by a few megabytes that
    // depend on which thread happened to make which picture.
    mallopt(M_ARENA_MAX, 1);
#endif
    // The picture threads are started here, with the game, and kept: a room's step hands its
    // later pictures to them without starting one.
    picture_threads_start();
    if (!options.input_script.empty()) {
        std::vector<std::string> errors;
        script = InputScript::load(options.input_script, errors);
        for (const auto& e : errors)
            error += e + "\n";
        if (!errors.empty()) return false;
    }
    if (!options.record_path.empty()) input().start_recording();
    InputScript* s = &script;
    w.hooks.poll_input.set([s](uint64_t step) {
        s->apply(static_cast<int>(step), input());
        input_poll();
    });
    w.hooks.key_pressed.set([](int key) { return keyboard_check_pressed(key) != 0; });
    w.hooks.take_async_events.set([] { return input_take_async_events(); });
    // The rooms' pictures, by phase (room_pictures.h): each room's entry begun as it is entered,
    // its pictures made once it is loaded, and what its kinds may come to draw later (asked
    // within sprite_art_ask_later) handed to the picture threads once its first frame is drawn.
    w.hooks.after_step.set([] {
        audio_update(1.0 / World::room_speed);
        sprite_art_make_later();
    });
    w.hooks.frame_begin.set([](const Camera& c) { draw_frame_begin(c.x, c.y, c.width, c.height); });
    w.hooks.frame_end.set([] { draw_frame_end(); });
    // The pictures a room shows are made when it loads, together with those its kinds asked for
    // while it was entered: its layers' (those the game's layer drawing names, the terrain's)
    // and its instances' sprites (of a long animation, the frame the instance shows); what their
    // kinds may come to draw (Kind::pictures, asked once a kind) is made after the first frame.
    // Those of the rooms left behind are then freed, the least lately used first, down to what
    // the kept pictures may hold.
    w.hooks.room_entering.set(sprite_art_enter_room);
    // What is being made for the world's rooms ends with it, waited for: nothing the picture
    // threads make outlasts the world whose tables it reads.
    w.hooks.world_ending.set(sprite_art_settle);
    w.hooks.room_loaded.set([&w] {
        // A terrain layer's cells are cut from its room's ground: the first room of a process to
        // show its ground has it painted on a thread of its own while the room's pictures are
        // made. A layer with no cell set (the start screen's) needs none yet; a cell set later has
        // the ground painted when it is first drawn.
        std::thread ground;
        for (const Layer& l : w.layers()) {
            if (l.bg_sprite >= 0) sprite_art_make(l.bg_sprite);
            if (l.visible && w.hooks.layer_pictures) w.hooks.layer_pictures(l);
            const auto& cells = l.tiles.cells;
            const bool shows_ground =
                l.type == LayerType::Tiles && l.visible &&
                std::any_of(cells.begin(), cells.end(), [](int c) { return c != 0; });
            if (shows_ground && !ground.joinable() && terrain_ground_due(w.room_name())) {
                try {
                    ground = std::thread([room = w.room_name()] { paint_terrain_ground(room); });
                } catch (const std::system_error&) {
                    paint_terrain_ground(w.room_name()); // no thread to be had: painted here
                }
            }
        }
        std::vector<bool> asked(static_cast<size_t>(KindRegistry::get().max_number() + 1));
        for (Instance* i : w.snapshot(all)) {
            sprite_art_make_shown(i->sprite_index, i->image_index);
            ask_kind_pictures(i->object_index, asked);
        }
        sprite_art_make_room();
        if (ground.joinable()) ground.join();
        sprite_art_keep_within(kKeptPictureBytes);
    });
    // A headless run (tests, replays) opens no browser; it only logs the address.
    url_open_set_handler(options.headless ? nullptr : url_open_with_desktop);
    return true;
}

void take_due_screenshots(const World& w, const RunOptions& options) {
    for (const auto& [step, path] : options.screenshots)
        if (step == w.step_count() && !draw_screenshot(path))
            show_debug_message("Could not write the screenshot " + path);
}

std::string dump_text(const Value& v) {
    if (v.is_string()) {
        std::string s = "\"";
        for (char c : v.str()) {
            if (c == '\n') {
                s += "\\n";
                continue;
            }
            if (c == '"' || c == '\\') s += '\\';
            s += c;
        }
        return s + "\"";
    }
    if (!v.is_array()) return v.text();
    // Arrays as the engine writes them, each element in the dump's form.
    const size_t rows = v.height_2d();
    std::string s = "[";
    for (size_t r = 0; r < rows; ++r) {
        if (r) s += ",";
        if (rows > 1) s += "[";
        for (size_t i = 0; i < v.length_2d(r); ++i)
            s += (i ? "," : "") + dump_text(v.at(r, i));
        if (rows > 1) s += "]";
    }
    return s + "]";
}

std::string dump_instances(const std::vector<std::string>& kinds) {
    std::ostringstream out;
    for (const auto& name : kinds) {
        const Kind* k = KindRegistry::get().find(name);
        if (!k) {
            out << name << ": no such kind\n";
            continue;
        }
        auto list = world().snapshot(k->number);
        for (auto it = list.rbegin(); it != list.rend(); ++it) { // oldest first
            Instance* i = *it;
            out << object_get_name(i->object_index) << " id=" << i->id;
            for (const auto& v : builtin_vars())
                out << " " << v.name << "=" << dump_text(v.get(*i));
            for (const auto& v : i->kind().vars)
                out << " " << v.name << "=" << dump_text(v.get(*i));
            out << "\n";
        }
    }
    return out.str();
}

void enter_first_room_again(World& w,
                            std::function<void(const std::function<void()>& code)> around) {
    auto source = w.hooks.room_source.replace(nullptr);
    w.hooks.room_source.set([&w, source = std::move(source), around = std::move(around),
                             pending = true](int n) mutable {
        std::optional<RoomDesc> desc = source(n);
        if (desc && pending) {
            pending = false;
            desc->creation_code = [&w, n, around, code = desc->creation_code] {
                around(code);
                w.goto_room(n);
            };
        }
        return desc;
    });
}

void draw_frames_to_nothing(World& w) {
    w.hooks.frame_begin.replace(nullptr);
    w.hooks.frame_end.replace(nullptr);
    draw_frame_begin(0, 0, 1, 1);
}

int run_headless(World& w, const RunOptions& options) {
    if (options.screenshots.empty()) { // nothing is shown: the frames need no pixels
        draw_frames_to_nothing(w);
        draw_frames_without_pixels();
    }
    uint64_t limit = options.steps.value_or(600);
    while (!w.ended() && !quit_signal() && w.step_count() < limit) {
        w.run_step();
        take_due_screenshots(w, options);
    }
    return 0;
}

bool finish_run(const RunOptions& options) {
    bool ok = true;
    if (!options.record_path.empty()) {
        std::string error;
        if (!InputScript(input().recorded()).save(options.record_path, error)) {
            show_debug_message("Could not write the input recording: " + error);
            ok = false;
        }
    }
    return ok;
}

} // namespace kv
