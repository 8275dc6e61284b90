// The picture cache: every sprite's pictures, made by its art kind's painter (make_placeholder,
// kind_art.cpp) on first use or ahead of it, kept across rooms within a bound of bytes, and made
// together over a few threads while a room is entered.
#include "engine/art/sprite_art.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <set>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "engine/art/family_art.h"
#include "engine/art/part_art.h"
#include "engine/art/picture_threads.h"
#include "engine/core/numbered_store.h"
#include "engine/drawing/font.h"

namespace kv {

namespace {

struct Art {
    ArtKind kind = ArtKind::Shape;
    bool installed = false; // pictures set from outside; kept whatever the table says
    int width = 0, height = 0, frames = 0;
    uint64_t used = 0; // the room of use in which a picture was last drawn or made
    std::vector<std::unique_ptr<Image>> images; // made on first use of each subimage
    std::function<Image(int)> maker; // of pictures set from outside, when they are made on use
};

// The pictures made on use (sprite_art_made_on_use), and of them those that nothing had asked for
// (sprite_art_painted_unasked).
std::atomic<long> made_on_use{0}, painted_unasked{0};

// The rooms of use begun: the current one's number.
uint64_t& current_room() {
    static uint64_t room = 0;
    return room;
}

// The wall time the thread that drew spent on the pictures made on use (sprite_art_on_use_seconds).
std::atomic<long long> on_use_ns{0};

// Counts a picture painted or waited for by the thread that needs it, since `since`: from the
// first room's entry on, what the game's start makes before it being no play's. `unasked`: one
// that nothing had asked for, not one left for the picture threads that they had not made yet.
void count_on_use(std::chrono::steady_clock::time_point since, bool unasked) {
    if (current_room() == 0) return;
    made_on_use.fetch_add(1, std::memory_order_relaxed);
    if (unasked) painted_unasked.fetch_add(1, std::memory_order_relaxed);
    on_use_ns.fetch_add(std::chrono::duration_cast<std::chrono::nanoseconds>(
                            std::chrono::steady_clock::now() - since)
                            .count(),
                        std::memory_order_relaxed);
}

// The bytes of the pixels of the pictures made of a sprite.
size_t made_bytes(const Art& art) {
    if (art.installed) return 0;
    size_t bytes = 0;
    for (const auto& img : art.images)
        if (img)
            bytes += static_cast<size_t>(img->width()) * static_cast<size_t>(img->height()) *
                     sizeof(Rgba);
    return bytes;
}

// By sprite number, as the sprite table: every sprite drawn looks its pictures up here.
NumberedStore<Art>& arts() {
    static NumberedStore<Art> table;
    return table;
}

// The pictures of sprite `spr` (not negative), made empty on its first use.
inline Art& art_of(int spr) {
    return arts().at(spr);
}

// Forgets every made picture but those set from outside: they are made again on their next use.
void forget_made_pictures() {
    arts().for_each([](Art& art) {
        if (!art.installed) art.images.clear();
    });
}

} // namespace

bool load_part_looks(const std::string& path, std::string& error) {
    sprite_art_settle();
    const bool ok = read_part_looks(path, error);
    forget_made_pictures(); // made again with the looks
    return ok;
}

bool load_family_looks(const std::string& path, std::string& error) {
    sprite_art_settle();
    const bool ok = load_sprite_looks(path, error);
    forget_made_pictures(); // made again with the looks
    return ok;
}

void sprite_set_art_kind(int spr, ArtKind kind) {
    if (spr < 0) return; // no sprite has that number
    Art& art = art_of(spr);
    if (art.kind != kind && !art.installed) art.images.clear();
    art.kind = kind;
}

ArtKind sprite_art_kind(int spr) {
    const Art* art = arts().find(spr);
    return art ? art->kind : ArtKind::Shape;
}

namespace {

// The made pictures of `spr` as its table entry `info` wants them: pictures of another size or
// frame count forgotten, a slot for each frame.
void fit_to_table(Art& art, const SpriteInfo& info) {
    const int frames = std::max(1, info.frames);
    if (art.width != info.width || art.height != info.height || art.frames != frames ||
        art.images.size() != static_cast<size_t>(frames)) {
        art.width = info.width;
        art.height = info.height;
        art.frames = frames;
        art.images.clear();
        art.images.resize(static_cast<size_t>(frames));
    }
}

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

// The jobs of a room's pictures, the largest first.
struct Batch {
    std::vector<std::unique_ptr<Job>> jobs;
    std::map<int, std::vector<Job*>> job_of; // by sprite, each frame's job (null: none)
    long pixels = 0;
};

// While a room is being entered, the pictures asked to be made are gathered here and made
// together once its room start has run, the larger ones on other threads: those its first frame
// may draw before it, those its kinds may come to draw later in play (sprite_art_ask_later)
// after it, left in `left` until the picture threads are started on them (sprite_art_make_left).
struct Gathered {
    bool on = false;
    std::vector<std::pair<int, int>> frames; // sprite and subimage
    std::vector<std::pair<int, int>> later;  // asked for later play
    Batch left;
    bool left_started = false;
    SharedJobs left_jobs; // the picture threads on the jobs left out
    // Pictures being made aside: the sprites, what was made for them, and the thread making it.
    struct Aside {
        std::vector<int> sprites;
        std::vector<std::vector<Image>> made;
        std::jthread thread;
    };
    std::vector<std::unique_ptr<Aside>> aside;
    std::vector<std::function<void()>> when_made; // sprite_art_when_made
    // Pictures being made before the next entry: each frame with its sprite's table entry as it
    // stood and its picture, and whether the thread has asked for them (after which it no longer
    // reads the sprite table).
    struct Before {
        int spr, sub;
        SpriteInfo info;
        ArtKind kind;
        Image made;
    };
    std::future<std::vector<Before>> made_before;
    std::shared_future<void> asked;
};

Gathered& gathered() {
    static Gathered g;
    return g;
}

bool& making_ahead() {
    static bool on = true;
    return on;
}

// The frames asked for on a thread that asks for a room's pictures before its entry
// (sprite_art_make_before_entry), gathered there.
thread_local std::vector<std::pair<int, int>>* asked_here = nullptr;
// Within sprite_art_ask_later on this thread.
thread_local int asking_later = 0;

// Makes frame `sub` (already within the frames) now, or gathers it while a room is entered or on
// a thread that asks ahead of an entry.
void make_or_gather(int spr, int sub) {
    if (asked_here) {
        asked_here->emplace_back(spr, sub);
        return;
    }
    if (!making_ahead()) return;
    if (Gathered& g = gathered(); g.on) {
        (asking_later ? g.later : g.frames).emplace_back(spr, sub);
        return;
    }
    if (const Image* img = sprite_frame_image(spr, sub)) img->find_runs_now();
}

// Puts `made` in frame `sub` of sprite `spr` if that slot is still empty and the sprite's table
// entry and art kind are as they were when it was asked for (`asked`, `kind`).
void put_if_unchanged(int spr, const SpriteInfo& asked, ArtKind kind, int sub, Image&& made) {
    const SpriteInfo* info = sprite_find(spr);
    if (!info || info->width != asked.width || info->height != asked.height ||
        info->frames != asked.frames)
        return;
    Art& art = art_of(spr);
    if (art.installed || art.kind != kind) return;
    fit_to_table(art, *info);
    auto& slot = art.images[static_cast<size_t>(sub)];
    if (!slot) slot = std::make_unique<Image>(std::move(made));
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

// A frame left for after an entry's first frame that is needed now: made here if no picture
// thread has taken it yet, else waited for, and put in place. False if it was not left so.
bool take_left(int spr, int sub) {
    Batch& left = gathered().left;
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

// Pictures that hold fewer pixels than this together are made on the calling thread alone: a
// thread costs more to start than they take.
constexpr long kWorthThreads = 1L << 16;

// A frame of at least this many pixels is a job of its own, so that a sprite of many large
// frames (a story's pictures) is shared out over the threads rather than made on one of them
// while the others wait; the smaller frames of a sprite share a job, and with it the shape mask
// kept from one frame to the next.
constexpr long kFrameAlone = 1L << 14;

const Image* frame_image(int spr, int sub) {
    const SpriteInfo* info = sprite_find(spr);
    if (!info) return nullptr;
    Art& art = art_of(spr);
    art.used = current_room();
    if (art.installed) {
        if (art.images.empty()) return nullptr;
        const size_t at = static_cast<size_t>(sub) % art.images.size();
        auto& slot = art.images[at];
        if (!slot && art.maker) slot = std::make_unique<Image>(art.maker(static_cast<int>(at)));
        return slot.get();
    }
    fit_to_table(art, *info);
    sub = std::clamp(sub, 0, art.frames - 1);
    auto& slot = art.images[static_cast<size_t>(sub)];
    if (!slot) take_left(spr, sub);
    if (!slot) {
        const auto since = std::chrono::steady_clock::now();
        slot = std::make_unique<Image>(make_placeholder(*info, art.kind, sub));
        count_on_use(since, true);
    }
    return slot.get();
}

bool mark_used(int spr) {
    if (spr < 0) return false; // no sprite has that number
    Art& art = art_of(spr);
    art.used = current_room();
    return !art.installed;
}

// The sprite whose pictures go with each sprite's (sprite_art_make_with), by number; -1 none.
std::vector<int>& made_with() {
    static std::vector<int> with;
    return with;
}

void make_every_frame(int spr) {
    const SpriteInfo* info = sprite_find(spr);
    if (!info) return;
    for (int sub = 0; sub < std::max(1, info->frames); ++sub)
        make_or_gather(spr, sub);
}

// Asks for every picture of the sprite that goes with `spr`'s, if any.
void make_what_goes_with(int spr) {
    const std::vector<int>& with = made_with();
    if (spr >= 0 && static_cast<size_t>(spr) < with.size() && with[static_cast<size_t>(spr)] >= 0)
        make_every_frame(with[static_cast<size_t>(spr)]);
}

} // namespace

void sprite_art_make_with(int spr, int with) {
    if (spr < 0 || spr >= kSpriteNumberLimit) return;
    std::vector<int>& all = made_with();
    if (static_cast<size_t>(spr) >= all.size()) all.resize(static_cast<size_t>(spr) + 1, -1);
    all[static_cast<size_t>(spr)] = with;
}

void sprite_art_make(int spr) {
    make_every_frame(spr);
    make_what_goes_with(spr);
}

void sprite_art_make_shown(int spr, float image_index) {
    const SpriteInfo* info = sprite_find(spr);
    if (!info) return;
    const int frames = std::max(1, info->frames);
    const long pixels =
        static_cast<long>(std::max(1, info->width)) * std::max(1, info->height) * frames;
    make_what_goes_with(spr);
    if (info->kind != "animation state" || pixels <= kMadeAtOnce) {
        make_every_frame(spr);
        return;
    }
    const double index =
        std::isfinite(image_index) ? std::clamp(static_cast<double>(image_index), -1e9, 1e9) : 0;
    sprite_art_make_frame(spr, static_cast<long long>(std::floor(index)));
}

void sprite_art_make_frame(int spr, long long sub) {
    const SpriteInfo* info = sprite_find(spr);
    if (!info) return;
    const long long frames = std::max(1, info->frames);
    make_or_gather(spr, static_cast<int>(((sub % frames) + frames) % frames));
}

bool sprite_frame_made(int spr, int sub) {
    const Art* art = arts().find(spr);
    if (!art || sub < 0 || static_cast<size_t>(sub) >= art->images.size()) return false;
    if (!art->images[static_cast<size_t>(sub)]) take_left(spr, sub);
    return art->images[static_cast<size_t>(sub)] != nullptr;
}

void sprite_set_frame_images(int spr, std::vector<Image> frames) {
    if (spr < 0) return; // no sprite has that number
    Art& art = art_of(spr);
    art.installed = true;
    art.images.clear();
    art.maker = nullptr;
    for (auto& f : frames)
        art.images.push_back(std::make_unique<Image>(std::move(f)));
}

namespace {

void set_frame_maker(int spr, int frames, std::function<Image(int sub)> make) {
    if (spr < 0) return; // no sprite has that number
    Art& art = art_of(spr);
    art.installed = true;
    art.images.clear();
    art.images.resize(static_cast<size_t>(std::max(frames, 0)));
    art.maker = std::move(make);
}

} // namespace

void sprite_art_clear() {
    sprite_art_settle();
    arts().clear();
    gathered() = {}; // a picture still being made aside is waited for
}

void sprite_art_make_ahead(bool on) {
    making_ahead() = on;
}

bool sprite_art_makes_ahead() {
    return making_ahead();
}

namespace {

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

// Starts the picture threads on the jobs left for after an entry's first frame, once: the kept
// threads take them, so that the step that hands them over starts no thread.
void start_left(Gathered& g) {
    if (g.left_started || g.left.jobs.empty()) return;
    g.left_started = true;
    // The threads read the tables of looks: the process's end waits for them before they go.
    static const bool settled_at_exit = std::atexit(sprite_art_settle) == 0;
    (void)settled_at_exit;
    g.left_jobs.start(g.left.jobs.size(), helpers_for(g.left) + 1,
                      [&b = g.left](size_t i) { run(*b.jobs[i]); });
}

// Ends what an entry left for after its first frame: waits for the picture threads if they were
// started and puts what is made in place. What they were not started on is dropped: a room left
// before its first step (one passed through) draws none of it.
void end_left(Gathered& g) {
    g.left_jobs.wait();
    g.left_jobs = {};
    for (auto& j : g.left.jobs)
        place_made(*j);
    g.left = {};
    g.left_started = false;
}

// Puts the pictures made before this entry in the slots still empty of sprites whose table entry
// is as it was when they were asked for.
void take_made_before(Gathered& g) {
    if (!g.made_before.valid()) return;
    std::vector<Gathered::Before> made = g.made_before.get();
    g.asked = {};
    for (Gathered::Before& b : made)
        put_if_unchanged(b.spr, b.info, b.kind, b.sub, std::move(b.made));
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
    const auto& left = gathered().left.job_of;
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
std::vector<Gathered::Before> frames_asked(const std::function<void()>& ask,
                                           const std::vector<ArtState>& states) {
    std::vector<std::pair<int, int>> frames;
    asked_here = &frames;
    ask();
    asked_here = nullptr;
    std::vector<Gathered::Before> before;
    std::set<std::pair<int, int>> seen;
    for (const auto& [spr, sub] : frames) {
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

void put_aside(const std::vector<int>& sprites, std::vector<std::vector<Image>> made) {
    for (size_t i = 0; i < sprites.size() && i < made.size(); ++i)
        sprite_set_frame_images(sprites[i], std::move(made[i]));
}

} // namespace

void sprite_art_make_aside(std::vector<int> sprites,
                           std::function<std::vector<std::vector<Image>>()> make) {
    Gathered& g = gathered();
    if (g.on) {
        auto aside = std::make_unique<Gathered::Aside>();
        Gathered::Aside& a = *aside;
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
            g.aside.push_back(std::move(aside));
            return;
        } catch (const std::system_error&) {
            // No thread to be had: made here.
        }
    }
    put_aside(sprites, make());
}

void sprite_art_room_begins() {
    Gathered& g = gathered();
    end_left(g);
    ++current_room();
    g.on = true;
}

void sprite_art_room_made() {
    Gathered& g = gathered();
    g.on = false;
    take_made_before(g);
    // What is being made aside is put in place once the room's other pictures are made: its
    // sprites are left to it meanwhile.
    std::vector<std::unique_ptr<Gathered::Aside>> aside = std::move(g.aside);
    g.aside.clear();
    const auto skipped = [&aside](int spr) {
        return std::any_of(aside.begin(), aside.end(), [spr](const auto& a) {
            return std::find(a->sprites.begin(), a->sprites.end(), spr) != a->sprites.end();
        });
    };
    Batch first = batch_of(g.frames, skipped);
    make_now(first);
    // What later play may draw, and the first frame does not, waits for the threads beside the
    // steps (what an entry before left is ended already, unless no room began since).
    end_left(g);
    g.left = batch_of(g.later, skipped);
    // What the later pictures read besides their table entries, the built-in font's glyphs, is
    // made here, in the room change, not in the step that starts the threads on them.
    if (!g.left.jobs.empty()) font_get(0);
    g.frames.clear();
    g.later.clear();
    for (auto& a : aside) {
        a->thread.join();
        put_aside(a->sprites, std::move(a->made));
    }
    for (const auto& then : std::exchange(g.when_made, {}))
        then();
}

void sprite_art_ask_later(const std::function<void()>& ask) {
    // Counted back however `ask` ends: one that throws leaves the asks after it for the first
    // frame, as they were.
    struct Within {
        Within() { ++asking_later; }
        ~Within() { --asking_later; }
    } within;
    ask();
}

void sprite_art_make_left() {
    start_left(gathered());
}

size_t sprite_art_left_count() {
    size_t n = 0;
    for (const auto& j : gathered().left.jobs)
        n += static_cast<size_t>(std::count(j->placed.begin(), j->placed.end(), false));
    return n;
}

namespace {

void when_made(std::function<void()> then) {
    if (gathered().on)
        gathered().when_made.push_back(std::move(then));
    else
        then();
}

} // namespace

void sprite_art_make_before_entry(std::function<void()> ask) {
    Gathered& g = gathered();
    if (!making_ahead() || g.on || g.made_before.valid()) return;
    font_get(0); // the words on pictures are laid from its glyphs: made here, read there
    // The thread reads the tables of looks: the process's end waits for it before they go.
    static const bool settled_at_exit = std::atexit(sprite_art_settle) == 0;
    (void)settled_at_exit;
    auto asked = std::make_shared<std::promise<void>>();
    try {
        g.asked = asked->get_future().share();
        g.made_before =
            std::async(std::launch::async, [ask = std::move(ask), states = art_states(), asked] {
                std::vector<Gathered::Before> frames = frames_asked(ask, states);
                asked->set_value();
                for (Gathered::Before& b : frames) {
                    b.made = make_placeholder(b.info, b.kind, b.sub);
                    b.made.find_runs_now();
                }
                return frames;
            });
    } catch (const std::system_error&) {
        g.asked = {}; // no thread to be had: the entry makes them
    }
}

void sprite_art_settle() {
    Gathered& g = gathered();
    end_left(g);
    if (g.made_before.valid()) g.made_before.wait();
    g.made_before = {};
    g.asked = {};
}

namespace {

void table_changes() {
    if (const Gathered& g = gathered(); g.asked.valid()) g.asked.wait();
}

} // namespace

void sprite_art_keep_within(size_t bytes) {
    std::vector<std::pair<uint64_t, Art*>> behind; // last use, sprite
    size_t held = 0;
    arts().for_each([&](Art& art) {
        if (art.used != current_room() && !art.installed && !art.images.empty()) {
            behind.emplace_back(art.used, &art);
            held += made_bytes(art);
        }
    });
    if (held <= bytes) return;
    std::stable_sort(behind.begin(), behind.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [used, art] : behind) {
        if (held <= bytes) break;
        held -= made_bytes(*art);
        art->images.clear();
    }
#if defined(__GLIBC__)
    // The allocator keeps freed pictures' pages for later allocations unless told to give back
    // what is free: without this the process's size would stay at its largest room's.
    malloc_trim(0);
#endif
}

long sprite_art_made_on_use() {
    return made_on_use.load(std::memory_order_relaxed);
}

long sprite_art_painted_unasked() {
    return painted_unasked.load(std::memory_order_relaxed);
}

double sprite_art_on_use_seconds() {
    return static_cast<double>(on_use_ns.load(std::memory_order_relaxed)) * 1e-9;
}

PictureBytes sprite_art_bytes() {
    if (Gathered& g = gathered(); g.left_started) end_left(g);
    PictureBytes b;
    arts().for_each([&](const Art& art) {
        const size_t n = made_bytes(art);
        b.all += n;
        if (art.used != current_room()) b.left_behind += n;
    });
    return b;
}

namespace {

const HookSetting set_sprite_frame_image(sprite_frame_image, frame_image);
const HookSetting set_sprite_art_mark_used(sprite_art_mark_used, mark_used);
const HookSetting set_sprite_set_frame_maker(sprite_set_frame_maker, set_frame_maker);
const HookSetting set_sprite_art_when_made(sprite_art_when_made, when_made);
const HookSetting set_sprite_art_table_changes(sprite_art_table_changes, table_changes);

} // namespace

} // namespace kv
