// The save slots: one file per slot, "kavtalv1.txt" to "kavtalv3.txt" in the working directory,
// each holding exactly one line, the key/value map text of the progress globals. The key table
// (slot_keys) names every key, the global it holds and how the reader and the title menu's
// summary treat it; the writer, the reader and the summary all walk it.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/globals.h"
#include "engine/core/value.h"
#include "save/map_file.h"

namespace kv {

constexpr int kSaveSlots = 3;

// What the slot summary makes of a key's value.
enum class SlotPoints {
    none,   // not counted
    value,  // the stored value is added
    at_two, // 1 when the stored value is 2 (a completed bonus level, a bought upgrade)
};

// The numbers a key may hold: from `lo` to `hi`, and whole numbers only where `whole`; never an
// infinity or not a number. `counts`, when given, names what a whole number counts ("steps"),
// for the log line of a value that is not one.
struct SlotRange {
    double lo = 0, hi = 1;
    bool whole = true;
    const char* counts = nullptr;
};

// The letters a slot's name is made of: those the title menu's naming page offers.
inline constexpr std::string_view kSlotNameLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890?!";

// One key of a slot file. Exactly one of `real` and `text` points into the globals it was made
// for. Defaulted keys read as 0 when absent; the others are required. A number holds to `range`,
// a name letter is one of kSlotNameLetters or, as in a new game, none.
struct SlotKey {
    std::string key;
    double* real = nullptr;
    std::string* text = nullptr;
    bool defaulted = false;
    SlotPoints points = SlotPoints::none;
    SlotRange range;
};

// Whether `v`, of the key's kind, is a value the key may hold.
bool slot_value_fits(const SlotKey& k, const Value& v);
// What is wrong with `v`, of the key's kind, for the key: "" when it fits; else the value and why,
// "0.5, not a whole number of steps", "1e+20, more than 999999999", "not a letter of a name".
std::string unfit_value(const SlotKey& k, const Value& v);

// The keys in the order the writer adds them and the reader sets them, bound to `g`.
std::vector<SlotKey> slot_keys(Globals& g);

// "kavtalv" + (index + 1) + ".txt" for the slot index 0 to 2.
std::string slot_file(int index);

// The value under `key`, or real 0 when the map has none.
Value ds_map_find_value_und(int map, const Value& key);

// Writes every key of the table from the globals into `file` (relative to the working
// directory) as one line without a line end. The write replaces the old file only once it is
// complete; a failed write leaves the old file as it was and is logged. A damaged file there (one
// that does not hold a whole map, or that holds keys the table does not name, values of the wrong
// kind or outside their range, a key twice or text after its first line, which the write would
// lose) is first copied aside, as keep_damaged_map_file does; one that cannot be is not written
// over.
void save_game(const std::string& file);

// Keeps a copy of the file of slot `index` aside when it is damaged, as save_game does before it
// writes; false when a damaged file is there and no copy can be kept (it must then not be
// written over).
bool keep_damaged_slot(int index);
// Keeps a copy of the chosen slot's file aside as keep_damaged_map_file does, against the slot's
// keys, `check` saying what play cannot make of its entries (a map position on no open node),
// with the log line save_game gives a damaged file's copy: the value is set right before the slot
// is next written over it. The file is judged as it is now: one that another game has written
// since, holding nothing the check or the reader finds, is not kept. True without a chosen slot
// or its file; false when no copy can be kept.
bool keep_chosen_slot_aside(MapCheck check);

// Sets every global of the table from `file`. A missing file writes the debug line "File <file>
// couldn't be located and loaded." and changes nothing. Of a file that does not hold a whole map
// (cut short, say), the keys that read before the damage are set and the others keep their
// values, with one log line saying so; one whose damage comes before any key of the table changes
// nothing, with one log line. A required key that is absent, of the wrong kind or given
// twice keeps the global's value, and one whose value is outside its range takes a new game's
// value; keys the table does not name are not read, nor is text after the first line. One log
// line names the missing keys, and the unknown ones, those of the wrong kind, those outside their
// range, those given twice with the keys the file lacks, and text after the first line, for which
// the file is kept aside before the slot is next written.
void load_game(const std::string& file);

// Makes slot `index` (0 to 2) the one the game in play writes (`currentsaveslot`): the title
// menu chooses it for a new game or a continued one, continue_slot for the one it continues.
void choose_slot(int index);

// Writes the globals into the chosen slot's file (save_game) and returns true. A game in which
// no slot was chosen (a room entered from the command line without --slot) writes no slot: one
// log line, and false.
bool save_current_slot();

// Continues slot n (1 to 3) as the title menu does: loads its file and chooses the slot.
void continue_slot(int n);

// The line of a slot without a file, and of one whose file exists but holds no game that loads.
inline const char* const kEmptySlot = "-  EMPTY";
inline const char* const kDamagedSlot = "-  DAMAGED";

// A folder as the title menu names it, short enough to fit beside a slot's line: the home folder
// as "~", and of a longer one its end after "...".
std::string folder_for_menu(const std::string& folder);

// The title menu's slot page: for each slot whose file exists, its line ("-  ABC - 42% -
// CLASSIC") and a used flag of 1; a file that holds no game load_game would load gives the line
// kDamagedSlot and leaves the flag as it is. Below the line of such a file, or of a damaged one
// that loads what it can, or of one that save_game would keep aside, two more lines say so and
// name the folder its copy is kept in: "   COPIED ON CHOOSING TO"
// (a new game takes the slot) or "   DAMAGED, COPIED ON SAVING TO", then the folder
// (folder_for_menu). A slot without a file whose damaged copy is there (NAME.damaged) gives the
// line kEmptySlot and below it "   DAMAGED COPY KEPT IN" and the folder; other slots without a
// file are left as they are. Reads the files without loading them: no global changes.
void get_savedetails(std::array<std::string, kSaveSlots>& savedetails,
                     std::array<double, kSaveSlots>& saveused);

} // namespace kv
