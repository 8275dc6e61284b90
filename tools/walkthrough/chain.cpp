// Chains of rooms and world lists: the segments played one after another, the lists read, and
// the slot and achievements a run leaves.
#include "walkthrough.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/ds_map.h"
#include "engine/readers/file_writer.h"
#include "engine/readers/files.h"
#include "map/map_controller.h"
#include "map/map_saver.h"
#include "save/achievements.h"
#include "save/map_file.h"
#include "save/save.h"

namespace walkthrough {

namespace {

// On the map, waits for its autosave, confirming each announcement that holds it (a medallion,
// a milestone) as the player does: the checkpoint where one world's list ends and the next one's
// starts, from that slot or, in a longer list, from here.
void wait_for_autosave(Replay& r) {
    constexpr int kEnter = 13;
    bool held = false;
    for (int i = 0; i < 4 * kAfterScript && r.room() == kMapRoom; ++i) {
        if (const oMapSaver* saver = first<oMapSaver>(); saver && saver->showsave > 0.5) return;
        const oMapController* map = first<oMapController>();
        const bool press = !held && map && map->showMilestone > 0.5;
        const int next = r.steps() + 1;
        std::vector<InputChange> changes;
        if (press || held)
            changes.push_back({next, press ? InputChange::Kind::KeyDown : InputChange::Kind::KeyUp,
                               0, kEnter, 0});
        held = press;
        r.run(InputScript(std::move(changes)), next);
    }
}

// A script a world list names from its folder; false with `error` naming the list's line.
bool load_list_script(const fs::path& folder, const std::string& name, const std::string& where,
                      StartGlobals& globals, InputScript& script, std::string& error) {
    std::vector<std::string> errors;
    script = load_walkthrough_script((folder / name).string(), globals, errors);
    if (errors.empty()) return true;
    error = where + "the script " + name + " cannot be played:\n";
    for (const std::string& e : errors)
        error += "  " + e + "\n";
    return false;
}

// The words of a world list's line, without its comment.
std::vector<std::string> list_words(const std::string& line) {
    std::istringstream fields(line.substr(0, line.find('#')));
    std::vector<std::string> words;
    for (std::string w; fields >> w;)
        words.push_back(w);
    return words;
}

bool read_list_lines(Game& game, const std::string& path, std::vector<Segment>& segments,
                     std::string& error, int depth, bool& checkpoint_next);

const char* const kSegmentLine =
    "a segment is a room and its script: ROOM SCRIPT [retry SCRIPT ...]\n";

// A world list being read: the folder its rooms and scripts are named from, and the segments it
// adds to. Each line's reader is false with `error` naming the line (`where`) on a fault.
struct ListReader {
    Game& game;
    const fs::path folder;
    std::vector<Segment>& segments;
    std::string& error;
    const size_t first; // the list's first segment among `segments`
    const int depth;    // the lists that include this one
    bool& checkpoint_next;

    // A retry script for `seg`: it goes on from the game as it is, so its globals are left out.
    bool read_retry_script(Segment& seg, const std::string& name, const std::string& where) {
        StartGlobals ignored;
        InputScript script;
        if (!load_list_script(folder, name, where, ignored, script, error)) return false;
        seg.retry_names.push_back(name);
        seg.retries.push_back(std::move(script));
        return true;
    }

    // A line, by its first word.
    bool read_line(const std::vector<std::string>& words, const std::string& where,
                   bool& included_end) {
        if (words[0] == "retry") return read_retry_line(words, where);
        if (words[0] == "seed") return read_seed_line(words, where);
        if (words[0] == "save" || words[0] == "achievements" || words[0] == "include")
            return read_file_line(words, where, included_end);
        return read_segment_line(words, where);
    }

    // `retry SCRIPT`: a line of its own allows one more death in the segment above.
    bool read_retry_line(const std::vector<std::string>& words, const std::string& where) {
        if (words.size() != 2 || segments.size() == first || segments.back().end) {
            error = where + "a retry line follows a segment and names one script: retry SCRIPT\n";
            return false;
        }
        return read_retry_script(segments.back(), words[1], where);
    }

    // `seed N SCRIPT`: a line of its own names the script the segment above plays under that seed
    // in place of its own: a fight whose attacks fall where the run's dice put them.
    bool read_seed_line(const std::vector<std::string>& words, const std::string& where) {
        uint64_t seed = 0;
        if (words.size() != 3 || !parse_seed(words[1].c_str(), seed) || segments.size() == first ||
            segments.back().end) {
            error = where + "a seed line follows a segment and names a seed and the script "
                            "played under it: seed N SCRIPT\n";
            return false;
        }
        StartGlobals globals;
        InputScript script;
        if (!load_list_script(folder, words[2], where, globals, script, error)) return false;
        if (seed == game.seed) {
            Segment& seg = segments.back();
            seg.script_name = words[2];
            seg.script = std::move(script);
            seg.globals = std::move(globals);
        }
        return true;
    }

    // `save FILE`, `achievements FILE` (before the list's segments) and `include LIST`, each
    // named from the list's folder. `included_end` tells that the last segment is now the end of
    // an included list.
    bool read_file_line(const std::vector<std::string>& words, const std::string& where,
                        bool& included_end) {
        if (words.size() != 2) {
            error = where + "a " + words[0] + " line names one file: " + words[0] + " FILE\n";
            return false;
        }
        const std::string file = (folder / words[1]).string();
        if (words[0] == "include") {
            if (depth > 8) {
                error = where + "lists include each other too deeply\n";
                return false;
            }
            if (!read_list_lines(game, file, segments, error, depth + 1, checkpoint_next))
                return false;
            included_end = segments.back().end;
            return true;
        }
        if (segments.size() != first) {
            error = where + "a " + words[0] + " line comes before the list's segments\n";
            return false;
        }
        std::string& start = words[0] == "save" ? game.list_save : game.achievements;
        if (segments.empty() && start.empty()) start = fs::absolute(file).string();
        return true;
    }

    // `ROOM SCRIPT [retry SCRIPT ...]`, or a room alone where the run ends.
    bool read_segment_line(const std::vector<std::string>& words, const std::string& where) {
        if (words.size() > 2 && (words.size() % 2 != 0 || words[2] != "retry")) {
            error = where + kSegmentLine;
            return false;
        }
        Segment seg;
        // A room file is named from the list's folder, as the scripts are.
        const fs::path beside = folder / words[0];
        std::string room_error;
        if (!resolve_room(game, fs::is_regular_file(beside) ? beside.string() : words[0], seg.room,
                          room_error)) {
            error = where + room_error;
            return false;
        }
        seg.end = words.size() == 1;
        seg.checkpoint = checkpoint_next || (seg.end && seg.room.number == kMapRoom);
        checkpoint_next = false;
        if (!seg.end) {
            if (!load_list_script(folder, words[1], where, seg.globals, seg.script, error))
                return false;
            seg.script_name = words[1];
        }
        for (size_t w = 3; w < words.size(); w += 2) {
            if (words[w - 1] != "retry") {
                error = where + kSegmentLine;
                return false;
            }
            if (!read_retry_script(seg, words[w], where)) return false;
        }
        segments.push_back(std::move(seg));
        return true;
    }
};

// Reads a world list: one segment a line, `ROOM SCRIPT`, the script named from the list's
// folder, perhaps followed by `retry SCRIPT` words or lines, one for each death the segment
// allows (the room entered again, that script plays from the new entry), and by `seed N SCRIPT`
// lines, each the script played in place of the segment's own under seed N; `#` starts a comment.
// The last line may be a room alone, where the run ends. A line `include LIST` plays another list's
// segments there (a room alone at its end is dropped when segments follow it: the next one plays in
// the room the included list led into); a line `save FILE` before any segment names the save slot
// file the list starts from when it is played first (the checkpoint that the list before it
// leaves), unless --save names one, and a line `achievements FILE` there the achievements file
// it starts with. False with `error` naming the line on a fault.
// `checkpoint_next` is set where an included list's end was dropped: the next segment, in this
// list or in the next one it includes, starts at that checkpoint.
bool read_list_lines(Game& game, const std::string& path, std::vector<Segment>& segments,
                     std::string& error, int depth, bool& checkpoint_next) {
    std::string text;
    if (!fs::is_regular_file(path) || !read_whole_file(path, text)) {
        error = "walkthrough: cannot read the world list " + path + "\n";
        return false;
    }
    const fs::path folder = fs::absolute(path).parent_path();
    ListReader list{game, folder, segments, error, segments.size(), depth, checkpoint_next};
    bool included_end = false; // the last segment is the end of an included list
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        const std::string where = path + ":" + std::to_string(number) + ": ";
        const std::vector<std::string> words = list_words(line);
        if (words.empty()) continue;
        if (!segments.empty() && segments.back().end) {
            if (!included_end) {
                error = where + "a segment after the room where the run ends\n";
                return false;
            }
            segments.pop_back();
            checkpoint_next = true;
        }
        included_end = false;
        if (!list.read_line(words, where, included_end)) return false;
    }
    if (segments.size() == list.first || segments[list.first].end) {
        error = path + ": the list holds no segment to play\n";
        return false;
    }
    return true;
}

} // namespace

int last_step(const InputScript& script) {
    return script.changes().empty() ? 0 : script.changes().back().step;
}

bool play_chain(Game& game, Replay& r, const std::vector<Segment>& segments, FILE* out) {
    for (size_t i = 0; i < segments.size(); ++i) {
        const Segment& seg = segments[i];
        if (i > 0) r.go_on_in(seg.room);
        if (seg.end && seg.checkpoint) wait_for_autosave(r);
        if (seg.end) return true; // the game is in the room: the segment before led here
        if (seg.checkpoint) {
            wait_for_autosave(r);
            r.go_on_in(seg.room);
        }
        int entry = r.steps();
        const InputScript* played = &seg.script;
        const std::string* played_name = &seg.script_name;
        r.run(shifted(seg.script, entry), entry + last_step(seg.script) + kAfterScript);
        Outcome o = r.outcome();
        std::vector<std::string> missing;
        if (seg.must_die && !o.dead)
            missing.push_back("the hero did not die, which the retry asks");
        // Each death the segment allows: the game enters the room again, and the next script
        // plays from that entry.
        for (size_t k = 0; missing.empty() && o.dead && k < seg.retries.size(); ++k) {
            if (!r.enter_again(kAfterScript)) {
                missing.push_back("the room was not entered again after the death at step " +
                                  std::to_string(o.steps - entry));
                break;
            }
            std::fprintf(out, "%s: died after %d steps, entered again after %d\n",
                         seg.room.name.c_str(), o.steps - entry, r.steps() - entry);
            entry = r.steps();
            played = &seg.retries[k];
            played_name = &seg.retry_names[k];
            r.run(shifted(*played, entry), entry + last_step(*played) + kAfterScript);
            o = r.outcome();
        }
        if (missing.empty()) judge(seg.room, o, entry, missing);
        if (missing.empty() && i + 1 < segments.size() && o.to_room != segments[i + 1].room.number)
            missing.push_back("room " + std::to_string(o.to_room) +
                              " is not the next room of the chain");
        std::fprintf(out, "%s\n", describe(seg.room, o, entry).c_str());
        if (missing.empty()) continue;
        std::fprintf(out, "broke in segment %zu of %zu: %s, script %s\n", i + 1, segments.size(),
                     seg.room.name.c_str(), played_name->c_str());
        std::fprintf(
            out, "  at step %d of the segment (its script ends at step %d; step %d of the run)\n",
            o.steps - entry, last_step(*played), o.steps);
        for (const std::string& m : missing)
            std::fprintf(out, "  %s\n", m.c_str());
        std::fprintf(out, "  health %g of %g, lives %g, tings %g\n", global.healthCurrent,
                     global.healthMax, global.lives, global.tings);
        const int now = r.room();
        if (i + 1 < segments.size() && now != segments[i + 1].room.number)
            std::fprintf(out, "  the game was in %s, not in %s\n", game.room_label(now).c_str(),
                         game.room_label(segments[i + 1].room.number).c_str());
        else
            std::fprintf(out, "  the game was in %s\n", game.room_label(now).c_str());
        return false;
    }
    return true;
}

std::unique_ptr<Replay> enter_room(Game& game, const std::vector<Segment>& prefix, const Room& room,
                                   bool draw, FILE* out) {
    if (prefix.empty()) return std::make_unique<Replay>(game, room, draw);
    auto r = std::make_unique<Replay>(game, prefix[0].room, draw);
    std::vector<Segment> run = prefix;
    Segment end;
    end.room = room;
    end.end = true;
    run.push_back(std::move(end));
    if (!play_chain(game, *r, run, out)) return nullptr;
    r->go_on_in(room); // the replay goes on with the caller's room, not the copy in `run`
    return r;
}

bool parse_seed(const char* s, uint64_t& out) {
    char* end = nullptr;
    errno = 0;
    const unsigned long long v = std::strtoull(s, &end, 10);
    if (!*s || *s == '-' || *end || errno == ERANGE) return false;
    out = v;
    return true;
}

bool read_world_list(Game& game, const std::string& path, std::vector<Segment>& segments,
                     std::string& error) {
    bool checkpoint_next = false;
    return read_list_lines(game, path, segments, error, 0, checkpoint_next);
}

bool cut_before(std::vector<Segment>& list, const Room& room, const std::string& path,
                std::string& error) {
    list.erase(std::find_if(list.begin(), list.end(),
                            [&](const Segment& s) { return s.room.number == room.number; }),
               list.end());
    if (list.empty())
        error =
            "walkthrough: " + path + " begins in " + room.name + ": nothing is played before it\n";
    return !list.empty();
}

bool save_loads(const Game& game) {
    std::error_code e;
    if (!fs::is_regular_file(game.save, e) ||
        !fs::copy_file(game.save, fs::path(game.save_dir) / slot_file(0),
                       fs::copy_options::overwrite_existing, e))
        return false;
    set_working_directory(game.save_dir);
    std::array<std::string, kSaveSlots> lines;
    std::array<double, kSaveSlots> used{};
    get_savedetails(lines, used);
    return used[0] == 1 && lines[0] != kDamagedSlot;
}

bool add_retry(Game& game, const std::string& room, const std::string& path,
               std::vector<Segment>& segments) {
    Room r;
    std::string error;
    if (!resolve_room(game, room, r, error)) {
        std::fputs(error.c_str(), stderr);
        return false;
    }
    auto seg = std::find_if(segments.begin(), segments.end(),
                            [&](const Segment& s) { return s.room.number == r.number; });
    if (seg == segments.end()) {
        std::fprintf(stderr, "walkthrough: --retry names %s, which the chain does not play\n",
                     room.c_str());
        return false;
    }
    std::vector<std::string> errors;
    StartGlobals ignored; // a retry goes on from the game as it is
    seg->retries = {load_walkthrough_script(path, ignored, errors)};
    seg->retry_names = {path};
    seg->must_die = true;
    for (const std::string& e : errors)
        std::fprintf(stderr, "%s\n", e.c_str());
    return errors.empty();
}

bool keep_slot(const std::string& path) {
    std::error_code e;
    const std::string slot =
        resolve_path(slot_file(clamped_whole_number<int>(global.currentsaveslot)));
    wait_for_file_write(slot);
    if (!fs::is_regular_file(slot, e) ||
        !fs::copy_file(slot, path, fs::copy_options::overwrite_existing, e)) {
        std::printf("the run left no save slot to write to %s\n", path.c_str());
        return false;
    }
    return true;
}

bool keep_achievements(const std::string& path) {
    std::error_code e;
    const std::string file = resolve_path(kAchievementsFile);
    wait_for_file_write(file);
    if (!fs::is_regular_file(file, e) ||
        !fs::copy_file(file, path, fs::copy_options::overwrite_existing, e)) {
        std::printf("the run left no achievements file to write to %s\n", path.c_str());
        return false;
    }
    return true;
}

void print_completion() {
    const int slot = clamped_whole_number<int>(global.currentsaveslot);
    const std::string file = slot_file(slot);
    wait_for_file_write(resolve_path(file));
    std::array<std::string, kSaveSlots> details;
    details.fill("-  EMPTY");
    std::array<double, kSaveSlots> used{};
    get_savedetails(details, used);
    if (slot < 0 || slot >= kSaveSlots || !(used[static_cast<size_t>(slot)] > 0.5)) return;
    const int map = ds_map_create();
    read_map_file(file, map);
    double points = 0;
    std::string none;
    for (const SlotKey& k : slot_keys(global)) { // only the names and the points are used
        if (k.points == SlotPoints::none) continue;
        const Value v = ds_map_find_value_und(map, k.key);
        const double x = !v.is_real()                     ? 0
                         : k.points == SlotPoints::at_two ? (real_eq(v.real(), 2) ? 1 : 0)
                                                          : v.real();
        points += x;
        if (!(x > 0)) none += " " + k.key;
    }
    ds_map_destroy(map);
    int earned = 0;
    std::string others;
    for (size_t n = 0; n < global.achievement.size(); ++n) {
        if (real_eq(global.achievement[n], 2))
            ++earned;
        else
            others += " " + std::to_string(n);
    }
    std::printf("slot: %s, %g points; none from:%s\n", details[static_cast<size_t>(slot)].c_str(),
                points, none.empty() ? " -" : none.c_str());
    std::printf("achievements: %d of %zu earned; not earned:%s\n", earned,
                global.achievement.size(), others.empty() ? " -" : others.c_str());
}

} // namespace walkthrough
