/*
 * Turns the rows of a sound table into an in-memory list that maps ranges of sound numbers to a
 * recipe, a pitch and, for tunes, a style. Loading replaces the whole list, checking each row on
 * its own so that one faulty row does not cost the others. The synthesiser then looks a sound up
 * by number and falls back on the sound's kind when nothing covers it. Music styles have to be
 * loaded before this table, since tune rows are checked against the style names known at that
 * moment.
 */
#include "engine/sound/sound_looks.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "engine/readers/sound_table.h"
#include "engine/readers/table_file.h"
#include "engine/sound/synth.h"

namespace kv {

namespace {

// Serves both directions, table word to recipe and back, so a new recipe needs an entry here or
// its rows are rejected and its name reads "?".
constexpr std::pair<Recipe, const char*> kRecipes[] = {
    {Recipe::Rise, "rise"},     {Recipe::Thud, "thud"},   {Recipe::Clang, "clang"},
    {Recipe::Fall, "fall"},     {Recipe::Chime, "chime"}, {Recipe::Bell, "bell"},
    {Recipe::Pop, "pop"},       {Recipe::Click, "click"}, {Recipe::Rumble, "rumble"},
    {Recipe::Zap, "zap"},       {Recipe::Blip, "blip"},   {Recipe::Beep, "beep"},
    {Recipe::Whoosh, "whoosh"}, {Recipe::Hum, "hum"},     {Recipe::Boing, "boing"},
    {Recipe::Voice, "voice"},   {Recipe::Note, "note"},   {Recipe::Jingle, "jingle"},
    {Recipe::Tune, "tune"},
};

// Two octaves either way is as far as a recipe still sounds like itself.
constexpr int kMaxPitch = 24;

std::vector<SoundLook>& looks() {
    static std::vector<SoundLook> table;
    return table;
}

std::string recipe_list() {
    std::string list;
    for (const auto& [r, name] : kRecipes)
        list += (list.empty() ? "" : ", ") + std::string(name);
    return list;
}

std::string style_list() {
    std::string list;
    for (const std::string& s : tune_style_names())
        list += (list.empty() ? "" : ", ") + s;
    return list;
}

// The order fixes the indices parse_look uses: 0 first, 1 last, 2 recipe, 3 pitch, 4 style.
const std::vector<TableColumn> kColumns = {whole_column("first", 0, kFirstSoundInstance - 1),
                                           whole_column("last", 0, kFirstSoundInstance - 1),
                                           "recipe", whole_column("pitch", -kMaxPitch, kMaxPitch),
                                           "style"};

// What is wrong with the row, or "".
std::string parse_look(const TableRow& row, SoundLook& look) {
    const auto& cells = row.cells;
    look.first = row.whole(0);
    look.last = row.whole(1);
    look.pitch = row.whole(3);
    if (look.first > look.last)
        return "expected sound numbers first <= last, got \"" + cells[0] + "\" and \"" + cells[1] +
               "\"";
    const auto* r = std::find_if(std::begin(kRecipes), std::end(kRecipes),
                                 [&](const auto& e) { return cells[2] == e.second; });
    if (r == std::end(kRecipes))
        return "unknown recipe \"" + cells[2] + "\" (expected one of " + recipe_list() + ")";
    look.recipe = r->first;
    const std::string& style = cells[4];
    if (look.recipe == Recipe::Tune) {
        // With no styles loaded this list is empty and every tune row is refused.
        const auto& styles = tune_style_names();
        if (std::find(styles.begin(), styles.end(), style) == styles.end())
            return "a tune needs a style (one of " + style_list() + "), got \"" + style + "\"";
        look.style = style;
    } else if (style != "-") {
        return "only a tune has a style: expected \"-\", got \"" + style + "\"";
    }
    return "";
}

} // namespace

bool load_sound_looks(const std::string& path, std::string& error) {
    std::vector<TableRow> rows;
    bool ok = read_table_file(path, kColumns, rows, error);
    // Runs even when the read failed, so old looks never outlive a reload.
    looks().clear();
    for (const TableRow& row : rows) {
        SoundLook look;
        if (std::string fault = parse_look(row, look); !fault.empty()) {
            add_table_error(error, path, row.line, fault);
            ok = false;
            continue;
        }
        looks().push_back(look);
    }
    return ok;
}

// The pointer aims into the table, so the next load or clear invalidates it. Ranges may overlap:
// with 10-20 listed before 15-15, sound 15 gets the 10-20 row.
const SoundLook* sound_look(int number) {
    for (const SoundLook& l : looks())
        if (number >= l.first && number <= l.last) return &l;
    return nullptr;
}

void sound_looks_clear() {
    looks().clear();
}

const char* recipe_name(Recipe r) {
    for (const auto& [recipe, name] : kRecipes)
        if (recipe == r) return name;
    return "?";
}

} // namespace kv
