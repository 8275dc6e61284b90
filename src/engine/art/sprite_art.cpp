// The picture cache: every sprite's pictures, made by its art kind's painter (make_placeholder,
// kind_art.cpp) on first use or ahead of it, and kept across rooms within a bound of bytes. What
// is asked for ahead during a room's entry is gathered and made by the entry (room_pictures.cpp).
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
#include <memory>
#include <utility>
#include <vector>

#include "engine/art/family_art.h"
#include "engine/art/part_art.h"
#include "engine/art/picture_store.h"
#include "engine/art/room_pictures.h"

namespace kv {

NumberedStore<Art>& arts() {
    static NumberedStore<Art> table;
    return table;
}

namespace {

// The pictures made on use, and of them those that nothing had asked for (sprite_art_on_use).
std::atomic<long> made_on_use{0}, painted_unasked{0};

// The wall time the thread that drew spent on the pictures made on use.
std::atomic<long long> on_use_ns{0};

bool making_ahead_on = true; // sprite_art_make_ahead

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

// Forgets every made picture but those set from outside: they are made again on their next use.
void forget_made_pictures() {
    arts().for_each([](Art& art) {
        if (!art.installed) art.images.clear();
    });
}

} // namespace

// From the first room's entry on: what the game's start makes before it is no play's.
void count_on_use(std::chrono::steady_clock::time_point since, bool unasked) {
    if (current_room() == 0) return;
    made_on_use.fetch_add(1, std::memory_order_relaxed);
    if (unasked) painted_unasked.fetch_add(1, std::memory_order_relaxed);
    on_use_ns.fetch_add(std::chrono::duration_cast<std::chrono::nanoseconds>(
                            std::chrono::steady_clock::now() - since)
                            .count(),
                        std::memory_order_relaxed);
}

bool load_part_looks(const std::string& path, std::string& error) {
    sprite_art_settle();
    const bool ok = read_part_looks(path, error);
    forget_made_pictures(); // made again with the looks
    return ok;
}

bool load_skin_looks(const std::string& path, std::string& error) {
    sprite_art_settle();
    const bool ok = read_skin_looks(path, error);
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

namespace {

// Gathers frame `sub` (already within the frames) into `into`, or, with none, into the entry's
// gathering while a room is entered, or makes it now.
void make_or_gather(PictureAsks* into, int spr, int sub) {
    if (!into) into = entry_asks();
    if (into) {
        into->add(spr, sub);
        return;
    }
    if (!making_ahead_on) return;
    if (const Image* img = sprite_frame_image(spr, sub)) img->find_runs_now();
}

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
    if (!slot) take_left_frame(spr, sub);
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

void make_every_frame(PictureAsks* into, int spr) {
    const SpriteInfo* info = sprite_find(spr);
    if (!info) return;
    for (int sub = 0; sub < std::max(1, info->frames); ++sub)
        make_or_gather(into, spr, sub);
}

// Asks for every picture of the sprites that go with `spr`'s: the one set for it, the one set for
// that, and so on (a figure's pose, its part sheet, the sheet's pose pictures). The walk ends at a
// sprite with none, or after as many steps as there are links, so a loop set by mistake ends too.
void make_what_goes_with(PictureAsks* into, int spr) {
    const std::vector<int>& with = made_with();
    for (size_t steps = 0;
         steps < with.size() && spr >= 0 && static_cast<size_t>(spr) < with.size() &&
         with[static_cast<size_t>(spr)] >= 0;
         ++steps) {
        spr = with[static_cast<size_t>(spr)];
        make_every_frame(into, spr);
    }
}

} // namespace

void sprite_art_make_with(int spr, int with) {
    if (spr < 0 || spr >= kSpriteNumberLimit) return;
    std::vector<int>& all = made_with();
    if (static_cast<size_t>(spr) >= all.size()) all.resize(static_cast<size_t>(spr) + 1, -1);
    all[static_cast<size_t>(spr)] = with;
}

namespace {

// Every picture of the sprite and of what goes with it (sprite_art_make).
void make_all(PictureAsks* into, int spr) {
    make_every_frame(into, spr);
    make_what_goes_with(into, spr);
}

// The subimage `sub` of the sprite, modulo its frames (sprite_art_make_frame).
void make_frame(PictureAsks* into, int spr, long long sub) {
    const SpriteInfo* info = sprite_find(spr);
    if (!info) return;
    const long long frames = std::max(1, info->frames);
    make_or_gather(into, spr, static_cast<int>(((sub % frames) + frames) % frames));
}

// What an instance at `image_index` of the sprite needs (sprite_art_make_shown).
void make_shown(PictureAsks* into, int spr, float image_index) {
    const SpriteInfo* info = sprite_find(spr);
    if (!info) return;
    const int frames = std::max(1, info->frames);
    const long pixels =
        static_cast<long>(std::max(1, info->width)) * std::max(1, info->height) * frames;
    make_what_goes_with(into, spr);
    if (!info->is_animation_state() || pixels <= kMadeAtOnce) {
        make_every_frame(into, spr);
        return;
    }
    const double index =
        std::isfinite(image_index) ? std::clamp(static_cast<double>(image_index), -1e9, 1e9) : 0;
    make_frame(into, spr, static_cast<long long>(std::floor(index)));
}

} // namespace

void sprite_art_make(int spr) {
    make_all(nullptr, spr);
}

void sprite_art_make_shown(int spr, float image_index) {
    make_shown(nullptr, spr, image_index);
}

void sprite_art_make_frame(int spr, long long sub) {
    make_frame(nullptr, spr, sub);
}

void PictureAsks::make(int spr) {
    kv::make_all(this, spr);
}

void PictureAsks::make_shown(int spr, float image_index) {
    kv::make_shown(this, spr, image_index);
}

void PictureAsks::make_frame(int spr, long long sub) {
    kv::make_frame(this, spr, sub);
}

bool sprite_frame_made(int spr, int sub) {
    const Art* art = arts().find(spr);
    if (!art || sub < 0 || static_cast<size_t>(sub) >= art->images.size()) return false;
    if (!art->images[static_cast<size_t>(sub)]) take_left_frame(spr, sub);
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
}

void sprite_art_make_ahead(bool on) {
    making_ahead_on = on;
}

bool sprite_art_makes_ahead() {
    return making_ahead_on;
}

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

PicturesOnUse sprite_art_on_use() {
    return {made_on_use.load(std::memory_order_relaxed),
            painted_unasked.load(std::memory_order_relaxed),
            static_cast<double>(on_use_ns.load(std::memory_order_relaxed)) * 1e-9};
}

PictureBytes sprite_art_bytes() {
    end_left_if_started();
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

} // namespace

} // namespace kv
