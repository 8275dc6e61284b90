// Running the world: one fixed step after another, with input from the devices or from an
// input script, sound time, screenshots at given steps and a dump of instances at the end.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/input/input_script.h"
#include "engine/runner/world.h"

namespace kv {

// How the window build shows its frames: chosen from the machine's OpenGL, or forced.
enum class Present { choose, opengl, software };

// The way --present names: "opengl" or "software"; nothing for any other name.
std::optional<Present> present_named(std::string_view name);

struct RunOptions {
    bool headless = false;
    std::optional<uint64_t> steps; // stop after this many steps
    std::string input_script;      // replay this script
    std::string record_path;       // write the run's input here at the end
    std::vector<std::pair<uint64_t, std::string>> screenshots; // (step, PNG path)
    std::vector<std::string> dump_kinds; // kinds whose instances are dumped at the end
    Present present = Present::choose;
};

// Connects the world to the input, audio and drawing services and loads the input script.
// Returns false with `error` set when the script cannot be read.
bool connect_world(World& w, const RunOptions& options, InputScript& script, std::string& error);

// After a step: the screenshots due at it.
void take_due_screenshots(const World& w, const RunOptions& options);

// A value as a dump shows it: a string in double quotes, with `"` and `\` escaped by a `\` and
// a line break written `\n`, so that a line reads back whatever the string holds; reals as the
// engine writes them; arrays element by element.
std::string dump_text(const Value& v);

// One line per instance of each dumped kind: kind, id, then every variable creation code may
// set, as "name=value": the built-in ones (x and y first), then those of its kind.
std::string dump_instances(const std::vector<std::string>& kinds);

// Makes the first room that `w` enters through its room_source (set already) run `around` with the
// room's own creation code (which may be empty) in place of that code, and then enter the room
// again: `around` sets up, before or after calling the code, what the room's instances must be
// made from (a continued save slot, a script's start globals, a boss rush's fight).
void enter_first_room_again(World& w,
                            std::function<void(const std::function<void()>& code)> around);

// Sends every frame of `w` to a picture of one pixel, which costs next to nothing to draw: for
// runs that take no picture. The draw events still run, so the run plays as a drawn one does.
void draw_frames_to_nothing(World& w);

// Runs without a display until the steps are done, the game ends or a quit signal comes
// (quit_signals.h), drawing its frames only when it takes a screenshot. Returns the exit code.
int run_headless(World& w, const RunOptions& options);

// Finishes a run: writes the recording and the dump. Returns false when the recording fails.
bool finish_run(const RunOptions& options);

} // namespace kv
