// The pictures of the sprites. But for the few strips of data/art/sprites/, every sprite's frames
// are drawn here from its table entry (size, frame count) on first use, so that each sprite and
// each of its subimages has a look of its own that can be told apart on screen and in screenshots.
// The same sprite always gets the same pictures.
//
// Looks, by art kind (make_placeholder, kind_art.cpp, and the painters it calls):
// - Shape: one shape per sprite (ellipse, rounded box, diamond or triangle, from a hash of the
//   number), a colour per subimage (hash of number and subimage), a 1 pixel darker outline, and
//   for animated sprites a light dot that travels round the shape with the frame number.
// - PartSheet: the subimages are the parts of a cut-out figure, so each subimage takes a
//   different shape in turn (ellipse, rounded box, triangle, limb-like capsule) and its own colour.
// - Tiles: blocky bevelled squares of 16 pixels.
// - Background: subimage 0 an opaque vertical gradient with soft diagonal bands (the sky of a
//   parallax set); the others a hilly silhouette band along the bottom, transparent above, lower
//   for higher subimages, so that the layers in front leave those behind in view.
// - Backdrop: every subimage an opaque gradient like the first of a background.
// - Foreground: transparent with a silhouette: a band along the bottom of a wide frame, reaching
//   up to near its top (a row at the screen's bottom shows only its upper part), or a strip down
//   the side of a tall one (the right side for odd subimages of a narrow one).
// - Light: white, opaque at the origin and fading smoothly to nothing at the frame's edge.
// - Palette: a palette sheet for the palette-swap shader. Row 0 is a grey ramp up to white; row
//   n > 0 ramps up to a hue of its own; column c of a sheet W wide holds the row colour scaled by
//   (c + 1) / W, so high palette indices are bright and low ones dark.
#pragma once

#include "engine/drawing/drawing_needs.h"
#include "engine/drawing/image.h"
#include "engine/drawing/sprite.h"

#include <cstddef>
#include <string>
#include <vector>

namespace kv {

// Terrain and Caps: the tile and surface sheets of a world look (world_art.h).
enum class ArtKind {
    Shape,
    PartSheet,
    Tiles,
    Background,
    Backdrop,
    Foreground,
    Light,
    Palette,
    Terrain,
    Caps
};

// The picture of subimage `sub` (0 <= sub < frames) of a sprite of that size: from the sprite's
// strip when an artist drew one (sprite_strips.h), else its look. A part sheet's pictures are cut
// to their content (Image::cut_to_content), since most of each frame is clear round its part.
Image make_placeholder(const SpriteInfo& info, ArtKind kind, int sub);

// Part looks: for the subimages of chosen part sheets, a shape of a given size centred on the
// subimage's origin, in a given colour (or one of the sheet's own), so that the parts of a
// figure read as head, body, limbs and hands. Read from a table (data/art/part_looks.tsv);
// subimages no row covers keep the default part look.
bool load_part_looks(const std::string& path, std::string& error);
// Skin looks: the colours and marks of the skins of figures that share their part looks, read
// from a table (data/art/skin_looks.tsv, see part_art.h).
bool load_skin_looks(const std::string& path, std::string& error);
// Whether the part looks give subimage `sub` of sprite `spr` a head (role head, eyes, boss or
// figure).
bool part_look_is_head(int spr, int sub);

// Family looks (enemy, hazard, pick-up, ...) of the shape sprites a table names
// (data/art/sprite_looks.tsv, see family_art.h); a part look of the same sprite comes first.
bool load_family_looks(const std::string& path, std::string& error);

// The art kind of a sprite: Shape unless set. Set by the sprite table's loader from its kind hint.
void sprite_set_art_kind(int spr, ArtKind kind);
ArtKind sprite_art_kind(int spr);
// "shape", "part", "tiles", "background", "palette"; false for any other name.
bool art_kind_from_name(const std::string& name, ArtKind& out);

// Makes every picture of the sprite that is not made yet, as its first use would: a room makes
// the pictures it shows when it loads, so that no frame of play waits for them. During a room's
// entry, and on a thread asking ahead of one, this and its kin below only ask: the entry makes
// what was asked for (room_pictures.h).
void sprite_art_make(int spr);
// Pictures that go with a sprite's: asking ahead for every picture of `spr` (sprite_art_make,
// sprite_art_make_shown) asks for every picture of `with` too, and of what goes with `with`. A
// cut-out figure's pose, which only paces its animation, goes with the part sheet the animation is
// drawn from, and a part sheet with the pose sheet some of its frames draw parts from, so that a
// room whose instance stands in the pose makes the figure's parts and pose pictures with its own
// pictures. Set while the game's tables are read, before anything is asked for ahead; -1 takes it
// back.
void sprite_art_make_with(int spr, int with);
// Makes the pictures an instance at `image_index` of the sprite needs: every one, as
// sprite_art_make, but of an animation whose frames together hold more than kMadeAtOnce pixels
// only the subimage the index's whole part names (modulo the frames; 0 for an index that is not
// finite). Such an animation (a boss's wake-up of 190 large frames) would hold up the room change
// by many milliseconds; it shows its frames one a step, and each of the others is made on its
// first draw for a small part of that step.
constexpr long kMadeAtOnce = 1L << 19;
void sprite_art_make_shown(int spr, float image_index);
// Makes the picture of subimage `sub` of the sprite (modulo its frames, as a draw takes it).
void sprite_art_make_frame(int spr, long long sub);
// Pictures asked for and gathered rather than made: each frame by sprite and subimage, in the
// order asked, those asked within sprite_art_ask_later (room_pictures.h) apart unless
// `later_apart` is false. A room's entry gathers what the functions above ask for while it is
// entered; a thread asking ahead of an entry asks through its own (make and its kin), which
// choose the frames as the functions above do.
struct PictureAsks {
    std::vector<std::pair<int, int>> first, later;
    bool later_apart = true;
    int within_later = 0;
    void add(int spr, int sub) {
        (later_apart && within_later > 0 ? later : first).emplace_back(spr, sub);
    }
    void make(int spr);
    void make_shown(int spr, float image_index);
    void make_frame(int spr, long long sub);
};
// Whether the picture of subimage `sub` of sprite `spr` is made yet, one left for after an entry's
// first frame made and put in place for it as a draw would.
bool sprite_frame_made(int spr, int sub);
// Puts pictures made elsewhere (font glyphs, test pictures) in place of the placeholders; they
// stay until replaced or cleared, whatever the sprite's table entry says.
void sprite_set_frame_images(int spr, std::vector<Image> frames);
// Forgets every picture made or set (tests).
void sprite_art_clear();

// Made pictures are kept across rooms in a cache bounded by bytes: sprite_art_keep_within frees
// the made pictures of sprites not used in the current room (since the last room's entry began,
// room_pictures.h), those used least lately first, until they hold at most `bytes` of pixels
// together; the room's own and pictures set from outside are never freed. A freed picture is made
// again, the same, on its next use.
void sprite_art_keep_within(size_t bytes);
// Whether pictures are made ahead of their use, as above (on from the start). A run that shows
// no frame (a headless run that takes no screenshot) turns it off: sprite_art_make and its kin
// then make nothing, and a picture is made only when something asks for it.
void sprite_art_make_ahead(bool on);
bool sprite_art_makes_ahead();
constexpr size_t kKeptPictureBytes = size_t{12} << 20;
// The bytes the made pictures hold, and those of the pictures not used in the current room.
struct PictureBytes {
    size_t all = 0, left_behind = 0;
};
PictureBytes sprite_art_bytes();
// The pictures the thread that draws made or waited for on use since the first room was entered:
// each a draw or a look-up (or an ask outside a room's entry) that found its picture not made
// yet and painted it there, or found it left for after an entry's first frame and not made yet
// by the picture threads, and made it or waited for it. A room's steps are to make none: what
// they draw is made with the room. Of those, `unasked` counts the pictures that nothing had asked
// for before they were drawn: unlike a picture left for the picture threads and needed before
// they made it, which depends on how busy the machine is, one of these is a room's or a kind's
// ask missing. And the wall time spent on them there.
struct PicturesOnUse {
    long made = 0, unasked = 0;
    double seconds = 0;
};
PicturesOnUse sprite_art_on_use();

} // namespace kv
