// A walkthrough script: an input script (docs/input-script.md) whose lines `global KEY VALUE`
// (KEY a save slot key holding a number, such as `chaosevent`) set that global at the run's
// start. The walkthrough tool and the play benchmark read them alike.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/input/input_script.h"

namespace kv {

// The globals a script's `global` lines set, in the order of the lines.
using StartGlobals = std::vector<std::pair<std::string, double>>;

// A global of the save slot's keys (`chaosevent`, `token24`, ...) that holds a number, or null.
double* slot_global(const std::string& key);

// Sets the globals of a script's `global` lines (keys checked by load_walkthrough_script).
void set_start_globals(const StartGlobals& globals);

// Reads the script at `path`, its `global` lines added to `globals`. Those lines are taken out
// before the input is read, so the rest keeps its line numbers; a bad one is an error of the
// script, as a bad input line is. With errors, the script is empty.
InputScript load_walkthrough_script(const std::string& path, StartGlobals& globals,
                                    std::vector<std::string>& errors);

} // namespace kv
