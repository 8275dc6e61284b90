// Music scores: every music track and jingle is written as a text file of data/scores/, named
// after its sound ("mus_map.score"), which data/scores/README.md describes. A score gives its
// tempo, key and beats a bar, its parts (each a General MIDI instrument, or the drum kit), its
// sections (each part's bars within them) and the form, the order the sections play in. The
// reader checks what it reads: every bar holds exactly its beats, so that the parts of a section
// stay together.
#pragma once

#include <string>
#include <vector>

namespace kv {

// One note (or drum hit) of a bar: `keys` sound together for `beats` (none: a rest).
struct ScoreNote {
    std::vector<int> keys; // MIDI note numbers, 0..127 (for the drum kit, its drums)
    double beats = 0;
};

struct ScorePart {
    std::string name;
    int program = 0;  // General MIDI program, 1..128; 0 for the drum kit
    int volume = 100; // 0..127
    int pan = 0;      // -64 (left) .. 63 (right)
    bool drums() const { return program == 0; }
};

struct ScoreSection {
    std::string name;
    int bars = 0;
    // Per part (in the order of Score::parts), the notes of the section one after another; a
    // part the section does not name is silent in it.
    std::vector<std::vector<ScoreNote>> notes;
};

struct Score {
    double tempo = 120; // beats a minute
    std::string key;    // "D major", "A minor"
    bool minor = false;
    int meter = 4; // beats a bar
    std::vector<ScorePart> parts;
    std::vector<ScoreSection> sections;
    std::vector<int> form; // sections, by index, in playing order
};

// A note placed in time: what a player of the score does.
struct TimedNote {
    double start = 0, beats = 0; // in beats from the start of the piece
    int part = 0;
    int key = 0;
};

// Parses a score. False and a message per fault ("path:line: what") when it is not a good one;
// `score` is then left in an unspecified state.
bool parse_score(const std::string& text, const std::string& path, Score& score,
                 std::string& error);
// Reads and parses a score file (at most kScoreFileLimit bytes).
bool load_score(const std::string& path, Score& score, std::string& error);
constexpr size_t kScoreFileLimit = 1 << 20;

// Every note of the piece, as the form plays it, ordered by start then part.
std::vector<TimedNote> score_timeline(const Score& score);
double score_beats(const Score& score);
double score_seconds(const Score& score);

// The General MIDI drum a name stands for ("kick" 36, "snare" 38, ...), or -1; and back.
int drum_key(const std::string& name);
const char* drum_name(int key);

// Where the scores are: set once by the game from its data folder. The score of a sound is
// the file named after it there.
void score_set_folder(const std::string& folder);
std::string score_path(const std::string& sound_name);

} // namespace kv
