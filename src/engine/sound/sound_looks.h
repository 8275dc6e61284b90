// Sound looks: which recipe the synthesiser makes each sound with, chosen from what the sound is
// for (data/art/sound_looks.tsv), so that a player hears what happened: a jump rises, a landing
// thuds, a hurt falls and buzzes, a pick-up chimes, a hit on an enemy pops, devices click,
// explosions rumble, shots zap, menus blip softly, and every world's music has its own key,
// tempo and instruments. A sound no row covers keeps the plain tone of its kind.
#pragma once

#include <string>

namespace kv {

enum class Recipe {
    Rise,   // a quick upward sweep (jumps, charges, things springing up)
    Thud,   // short and low (landings, footsteps, stomps)
    Clang,  // a metallic ring (pans, cymbals, a fist glancing off)
    Fall,   // a buzzing downward sweep (hurt, deaths, groans)
    Chime,  // a rising three-note arpeggio (pick-ups, rewards)
    Bell,   // a bright two-note bell, its second note a fourth above (sparkling pick-ups)
    Pop,    // a quick falling blip with a click (hits on enemies, bursts)
    Click,  // two ticks (doors, devices, switches, reels)
    Rumble, // low noise dying away (explosions, crashes, thunder)
    Zap,    // a fast falling buzz (shots, lasers)
    Blip,   // a soft short sine (menu moves and choices)
    Beep,   // a plain square tone (warnings, countdowns)
    Whoosh, // a swell of noise (throws, dashes, things flying)
    Hum,    // a steady buzz that loops seamlessly (motors, the helicopter, running)
    Boing,  // a wobbling upward sweep (springs, bouncy things)
    Voice,  // a dialogue blip
    Note,   // a piano key
    Jingle, // a short fanfare
    Tune,   // a music loop in a style
};

struct SoundLook {
    int first = 0, last = 0; // the sounds the row covers
    Recipe recipe = Recipe::Blip;
    int pitch = 0;     // semitones up (or down) from the recipe's own pitch or the style's key
    std::string style; // a tune's style (synth.h); empty for the other recipes
};

// Reads the table (columns first, last, recipe, pitch, style); the rows in error are skipped and
// each named in `error` ("path:line: what"). The looks read before are dropped first.
bool load_sound_looks(const std::string& path, std::string& error);
// The look of sound `number` (the first row that covers it), or nullptr.
const SoundLook* sound_look(int number);
void sound_looks_clear();

const char* recipe_name(Recipe r);

} // namespace kv
