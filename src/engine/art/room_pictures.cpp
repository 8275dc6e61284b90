// A room's pictures by phase: what is made before its entry, during it and after its first frame,
// and on which threads (room_pictures.h). The pictures themselves are the cache's
// (picture_store.h).
#include "engine/art/room_pictures.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <future>
#include <map>
#include <set>
#include <system_error>
#include <thread>
#include <utility>

#include "engine/art/picture_store.h"
#include "engine/art/picture_threads.h"
#include "engine/drawing/font.h"

namespace kv {

namespace {

// A job of the picture threads: frames of one sprite (or one large frame, kFrameAlone), made in
// order on one thread so that they share the shape mask kept from one frame to the next, from
// the sprite's table entry as it stood when they were asked for. Each frame is made once, by
// whichever thread takes it first; only the thread that enters the rooms puts it in place.
struct Job {
    enum State : int { kQueued, kMaking, kMade };
    int spr = -1;
    SpriteInfo info;
    ArtKind kind = ArtKind::Shape;
    std::vector<int> subs; // the frames, in order
    long pixels = 0;
    // By frame, from the batch's making (batch_of) on: the picture, how far it is, and whether it
    // is put in place (read and written by the thread that enters the rooms alone).
    std::vector<Image> made;
    std::vector<std::atomic<int>> state;
    std::vector<bool> placed;
};

// Makes the job's frame at `k` unless another thread has taken it.
void run_frame(Job& j, size_t k) {
    int queued = Job::kQueued;
    if (!j.state[k].compare_exchange_strong(queued, Job::kMaking)) return;
    j.made[k] = make_placeholder(j.info, j.kind, j.subs[k]);
    j.made[k].find_runs_now();
    j.state[k].store(Job::kMade);
    j.state[k].notify_all();
}

void run(Job& j) {
    for (size_t k = 0; k < j.subs.size(); ++k)
        run_frame(j, k);
}

// Returns once the job's frame at `k` is made: here, if no thread has taken it yet, or by the
// thread making it.
void finish(Job& j, size_t k) {
    run_frame(j, k);
    for (int s = j.state[k].load(); s != Job::kMade; s = j.state[k].load())
        j.state[k].wait(s);
}

// Puts the job's picture at `k` in its slot, once.
void place(Job& j, size_t k) {
    if (j.placed[k]) return;
    j.placed[k] = true;
    put_if_unchanged(j.spr, j.info, j.kind, j.subs[k], std::move(j.made[k]));
}

// Puts the job's pictures made so far in place.
void place_made(Job& j) {
    for (size_t k = 0; k < j.subs.size(); ++k)
        if (j.state[k].load() == Job::kMade) place(j, k);
}

// The jobs of a room's pictures, the largest first.
struct Batch {
    std::vector<std::unique_ptr<Job>> jobs;
    std::map<int, std::vector<Job*>> job_of; // by sprite, each frame's job (null: none)
    long pixels = 0;
};

// Pictures that hold fewer pixels than this together are made on the calling thread alone:
// handing them to the kept threads and waiting for them costs more than they take.
constexpr long kWorthThreads = 1L << 16;

// A frame of at least this many pixels is a job of its own, so that a sprite of many large
// frames (a story's pictures) is shared out over the threads rather than made on one of them
// while the others wait; the smaller frames of a sprite share a job, and with it the shape mask
// kept from one frame to the next.
constexpr long kFrameAlone = 1L << 14;

// The jobs that make the gathered frames (sprite and subimage) not made yet, of sprites other
// than those `skipped` names, each frame once.
Batch batch_of(const std::vector<std::pair<int, int>>& frames,
               const std::function<bool(int)>& skipped) {
    Batch b;
    std::map<int, Job*> shared; // by sprite, the job its small frames share
    // A sprite's frames are asked for one after another: what is looked up for a frame's sprite
    // serves the frames of the same sprite that follow it.
    int last = -1;
    const SpriteInfo* info = nullptr;
    Art* made = nullptr;             // the pictures of the sprite `last`, unless not made here
    std::vector<Job*>* of = nullptr; // and the jobs of its frames
    for (const auto& [spr, sub] : frames) {
        if (spr != last || !info) {
            last = spr;
            made = nullptr;
            info = sprite_find(spr);
            if (!info) continue;
            Art& art = art_of(spr);
            art.used = current_room();
            if (art.installed || skipped(spr)) continue;
            fit_to_table(art, *info);
            made = &art;
            of = &b.job_of[spr];
            of->resize(static_cast<size_t>(art.frames));
        }
        if (!made) continue;
        const int shown = std::clamp(sub, 0, made->frames - 1);
        if (const auto& slot = made->images[static_cast<size_t>(shown)]) {
            slot->find_runs_now();
            continue;
        }
        Job*& job = (*of)[static_cast<size_t>(shown)];
        if (job) continue; // asked twice, made once
        const long n = static_cast<long>(std::max(1, info->width)) * std::max(1, info->height);
        Job** into = n < kFrameAlone ? &shared[spr] : &job;
        if (!*into) {
            b.jobs.push_back(std::make_unique<Job>());
            Job& j = *b.jobs.back();
            j.spr = spr;
            j.info = *info;
            j.kind = made->kind;
            *into = &j;
        }
        job = *into;
        job->subs.push_back(shown);
        job->pixels += n;
        b.pixels += n;
    }
    // The largest first, so that the threads finish near together.
    std::stable_sort(b.jobs.begin(), b.jobs.end(),
                     [](const auto& x, const auto& y) { return x->pixels > y->pixels; });
    for (auto& j : b.jobs) {
        std::sort(j->subs.begin(), j->subs.end());
        const size_t n = j->subs.size();
        j->made.resize(n);
        j->state = std::vector<std::atomic<int>>(n);
        j->placed.assign(n, false);
    }
    return b;
}

// Threads beside the calling one for a batch: none for fewer pixels than kWorthThreads.
unsigned helpers_for(const Batch& b) {
    return b.pixels >= kWorthThreads ? picture_helpers() : 0;
}

// Makes the batch's pictures and puts them in place. Many pixels are made on the helpers alone,
// one more of them taking this thread's place while it waits, so that the room change's own
// thread, whose time is the game's frame, makes none of them.
void make_now(Batch& b) {
    if (b.jobs.empty()) return;
    // What the pictures read besides their own table entries is made before the threads start:
    // the built-in font's glyphs, which the words on pictures are laid from.
    font_get(0);
    const unsigned helpers = helpers_for(b);
    share_jobs(
        b.jobs.size(), helpers ? helpers + 1 : 0, [&b](size_t i) { run(*b.jobs[i]); }, !helpers);
    for (auto& j : b.jobs)
        place_made(*j);
}

// A frame asked for ahead of an entry, with its sprite's table entry as it stood and its picture.
struct Before {
    int spr, sub;
    SpriteInfo info;
    ArtKind kind;
    Image made;
};

// Pictures being made aside: the sprites, what was made for them, and the thread making it.
struct Aside {
    std::vector<int> sprites;
    std::vector<std::vector<Image>> made;
    std::jthread thread;
};

// What an entry holds, phase by phase. Read and written by the thread that enters the rooms.
struct EntryPictures {
    // From the entry's beginning to sprite_art_make_room().
    bool entering = true;
    // Whether the asks of sprite_art_make and its kin are gathered (entry_asks).
    bool gathers = true;
    PictureAsks asks; // what the room's layers and instances asked for
    std::vector<std::unique_ptr<Aside>> aside;
    std::vector<std::function<void()>> when_made; // sprite_art_when_made
    // After the first frame: the jobs left for the picture threads, and those threads on them
    // once sprite_art_make_later() started them.
    Batch left;
    SharedJobs left_jobs;
};

// What is made before the next entry (sprite_art_make_before_entry), which takes it: the frames
// asked for, and whether the thread has asked for them (after which it no longer reads the
// sprite table).
struct MadeBefore {
    std::future<std::vector<Before>> frames;
    std::shared_future<void> asked;
};

// The room's pictures, one for the process as the cache they fill is: the entry in play, from
// its beginning to the next entry, what is made before the next, and the rooms of use begun (the
// current one's number, raised by each entry alone). Read and written by the thread that enters
// the rooms, but for the thread asking ahead, which is handed what it reads.
struct RoomPictures {
    std::unique_ptr<EntryPictures> entry;
    MadeBefore made_before;
    uint64_t rooms_entered = 0;
};

RoomPictures& room_pictures() {
    static RoomPictures pictures;
    return pictures;
}

// The picture threads read the tables of looks: the process's end waits for them before the
// tables go. Registered once, before the first thread is handed pictures.
void settle_at_exit() {
    static const bool registered = std::atexit(sprite_art_settle) == 0;
    (void)registered;
}

// Starts the picture threads on the jobs left for after the entry's first frame, once: the kept
// threads take them, so that the step that hands them over starts no thread.
void start_left(EntryPictures& e) {
    if (e.left_jobs.started() || e.left.jobs.empty()) return;
    settle_at_exit();
    e.left_jobs.start(e.left.jobs.size(), helpers_for(e.left) + 1,
                      [&b = e.left](size_t i) { run(*b.jobs[i]); });
}

// Ends what the entry left for after its first frame: waits for the picture threads if they were
// started and puts what is made in place. What they were not started on is dropped: a room left
// before its first step (one passed through) draws none of it.
void end_left(EntryPictures& e) {
    e.left_jobs.wait();
    e.left_jobs = {};
    for (auto& j : e.left.jobs)
        place_made(*j);
    e.left = {};
}

// The one place an entry ends: what it left for after its first frame ends (end_left) and the
// entry is let go, what it had made aside waited for and dropped with it.
void end_entry_in_play() {
    RoomPictures& p = room_pictures();
    if (!p.entry) return;
    end_left(*p.entry);
    p.entry.reset();
}

// Puts the pictures made before this entry in the slots still empty of sprites whose table entry
// is as it was when they were asked for.
void take_made_before(MadeBefore& made_before) {
    if (!made_before.frames.valid()) return;
    std::vector<Before> made = made_before.frames.get();
    made_before.asked = {};
    for (Before& b : made)
        put_if_unchanged(b.spr, b.info, b.kind, b.sub, std::move(b.made));
}

void put_aside(const std::vector<int>& sprites, std::vector<std::vector<Image>> made) {
    for (size_t i = 0; i < sprites.size() && i < made.size(); ++i)
        sprite_set_frame_images(sprites[i], std::move(made[i]));
}

// What a thread asking ahead of an entry knows of the made pictures: of each sprite whose art is
// not a plain shape's with nothing made, by number, its art kind, whether its pictures are set
// from outside and which of its frames are made or being made, as they stood when it started.
struct ArtState {
    int spr;
    ArtKind kind;
    bool installed;
    std::vector<bool> made;
};
std::vector<ArtState> art_states() {
    std::vector<ArtState> states;
    static const std::map<int, std::vector<Job*>> none;
    const EntryPictures* playing = room_pictures().entry.get();
    const auto& left = playing ? playing->left.job_of : none;
    arts().for_each_numbered([&states, &left](int spr, const Art& art) {
        if (art.kind == ArtKind::Shape && !art.installed && art.images.empty()) return;
        ArtState s{spr, art.kind, art.installed, {}};
        s.made.reserve(art.images.size());
        for (const auto& img : art.images)
            s.made.push_back(img != nullptr);
        // A frame left for after the entry's first frame is made there, before the next entry.
        if (const auto at = left.find(spr); at != left.end())
            for (size_t sub = 0; sub < at->second.size() && sub < s.made.size(); ++sub)
                if (at->second[sub]) s.made[sub] = true;
        states.push_back(std::move(s));
    });
    return states;
}
const ArtState* state_of(const std::vector<ArtState>& states, int spr) {
    const auto at = std::lower_bound(states.begin(), states.end(), spr,
                                     [](const ArtState& s, int n) { return s.spr < n; });
    return at != states.end() && at->spr == spr ? &*at : nullptr;
}

// On the thread that asks ahead of an entry: the frames that `ask` asks for, each once, that were
// not made when it started, with their sprites' table entries.
std::vector<Before> frames_asked(const std::function<void(PictureAsks&)>& ask,
                                 const std::vector<ArtState>& states) {
    PictureAsks asks;
    asks.later_apart = false;
    ask(asks);
    std::vector<Before> before;
    std::set<std::pair<int, int>> seen;
    for (const auto& [spr, sub] : asks.first) {
        const SpriteInfo* info = sprite_find(spr);
        if (!info || !seen.emplace(spr, sub).second) continue;
        const ArtState* art = state_of(states, spr);
        if (art && (art->installed || (sub >= 0 && static_cast<size_t>(sub) < art->made.size() &&
                                       art->made[static_cast<size_t>(sub)])))
            continue;
        before.push_back({spr, std::clamp(sub, 0, std::max(1, info->frames) - 1), *info,
                          art ? art->kind : ArtKind::Shape, Image()});
    }
    return before;
}

} // namespace

uint64_t current_room() {
    return room_pictures().rooms_entered;
}

PictureAsks* entry_asks() {
    const EntryPictures* e = room_pictures().entry.get();
    return e && e->entering && e->gathers ? &room_pictures().entry->asks : nullptr;
}

void sprite_art_enter_room() {
    RoomPictures& p = room_pictures();
    end_entry_in_play();
    ++p.rooms_entered;
    p.entry = std::make_unique<EntryPictures>();
    p.entry->gathers = sprite_art_makes_ahead();
}

void sprite_art_make_room() {
    RoomPictures& p = room_pictures();
    if (!p.entry) return; // no entry begun: nothing gathered
    EntryPictures& e = *p.entry;
    e.entering = false;
    take_made_before(p.made_before);
    // What is being made aside is put in place once the room's other pictures are made: its
    // sprites are left to it meanwhile.
    std::vector<std::unique_ptr<Aside>> aside = std::move(e.aside);
    e.aside.clear();
    const auto skipped = [&aside](int spr) {
        return std::any_of(aside.begin(), aside.end(), [spr](const auto& a) {
            return std::find(a->sprites.begin(), a->sprites.end(), spr) != a->sprites.end();
        });
    };
    Batch first = batch_of(e.asks.first, skipped);
    make_now(first);
    // What later play may draw, and the first frame does not, waits for the threads beside the
    // steps.
    e.left = batch_of(e.asks.later, skipped);
    // What the later pictures read besides their table entries, the built-in font's glyphs, is
    // made here, in the room change, not in the step that starts the threads on them.
    if (!e.left.jobs.empty()) font_get(0);
    e.asks = {};
    for (auto& a : aside) {
        a->thread.join();
        put_aside(a->sprites, std::move(a->made));
    }
    for (const auto& then : std::exchange(e.when_made, {}))
        then();
}

void sprite_art_make_later() {
    if (EntryPictures* e = room_pictures().entry.get()) start_left(*e);
}

size_t sprite_art_later_count() {
    size_t n = 0;
    const EntryPictures* e = room_pictures().entry.get();
    if (!e) return n;
    for (const auto& j : e->left.jobs)
        n += static_cast<size_t>(std::count(j->placed.begin(), j->placed.end(), false));
    return n;
}

bool take_left_frame(int spr, int sub) {
    EntryPictures* playing = room_pictures().entry.get();
    if (!playing) return false;
    Batch& left = playing->left;
    if (left.jobs.empty()) return false;
    const auto at = left.job_of.find(spr);
    if (at == left.job_of.end() || sub < 0 || static_cast<size_t>(sub) >= at->second.size() ||
        !at->second[static_cast<size_t>(sub)])
        return false;
    Job& j = *at->second[static_cast<size_t>(sub)];
    const auto k =
        static_cast<size_t>(std::lower_bound(j.subs.begin(), j.subs.end(), sub) - j.subs.begin());
    const auto since = std::chrono::steady_clock::now();
    const bool ready = j.state[k].load() == Job::kMade;
    finish(j, k);
    if (!ready) count_on_use(since, false);
    place(j, k);
    return true;
}

void end_left_if_started() {
    EntryPictures* playing = room_pictures().entry.get();
    if (playing && playing->left_jobs.started()) end_left(*playing);
}

void sprite_art_ask_later(const std::function<void()>& ask) {
    // Counted back however `ask` ends: one that throws leaves the asks after it for the first
    // frame, as they were.
    struct Within {
        PictureAsks* asks = entry_asks();
        Within() {
            if (asks) ++asks->within_later;
        }
        ~Within() {
            if (asks) --asks->within_later;
        }
    } within;
    ask();
}

void sprite_art_make_aside(std::vector<int> sprites,
                           std::function<std::vector<std::vector<Image>>()> make) {
    if (EntryPictures* playing = room_pictures().entry.get(); playing && playing->entering) {
        auto aside = std::make_unique<Aside>();
        Aside& a = *aside;
        try {
            // The rows' runs are found there too, so that the first frame that draws the
            // pictures does not look through them.
            a.thread = std::jthread([&a, make] {
                a.made = make();
                for (const std::vector<Image>& frames : a.made)
                    for (const Image& frame : frames)
                        frame.find_runs_now();
            });
            a.sprites = std::move(sprites);
            playing->aside.push_back(std::move(aside));
            return;
        } catch (const std::system_error&) {
            // No thread to be had: made here.
        }
    }
    put_aside(sprites, make());
}

void sprite_art_make_before_entry(std::function<void(PictureAsks&)> ask) {
    RoomPictures& p = room_pictures();
    const EntryPictures* playing = p.entry.get();
    if (!sprite_art_makes_ahead() || !playing || playing->entering || p.made_before.frames.valid())
        return;
    MadeBefore& made_before = p.made_before;
    font_get(0); // the words on pictures are laid from its glyphs: made here, read there
    settle_at_exit();
    auto asked = std::make_shared<std::promise<void>>();
    try {
        made_before.asked = asked->get_future().share();
        made_before.frames =
            std::async(std::launch::async, [ask = std::move(ask), states = art_states(), asked] {
                std::vector<Before> frames = frames_asked(ask, states);
                asked->set_value();
                for (Before& b : frames) {
                    b.made = make_placeholder(b.info, b.kind, b.sub);
                    b.made.find_runs_now();
                }
                return frames;
            });
    } catch (const std::system_error&) {
        made_before.asked = {}; // no thread to be had: the entry makes them
    }
}

void sprite_art_settle() {
    end_entry_in_play();
    RoomPictures& p = room_pictures();
    if (p.made_before.frames.valid()) p.made_before.frames.wait();
    p.made_before = {};
}

namespace {

void when_made(std::function<void()> then) {
    if (EntryPictures* playing = room_pictures().entry.get(); playing && playing->entering)
        playing->when_made.push_back(std::move(then));
    else
        then();
}

void table_changes() {
    const MadeBefore& made_before = room_pictures().made_before;
    if (made_before.asked.valid()) made_before.asked.wait();
}

const HookSetting set_sprite_art_when_made(sprite_art_when_made, when_made);
const HookSetting set_sprite_art_table_changes(sprite_art_table_changes, table_changes);

} // namespace

} // namespace kv
