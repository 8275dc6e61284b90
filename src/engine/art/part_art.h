// The looks of the part sheets, whose subimages are the parts of a cut-out figure. A table
// (data/art/part_looks.tsv) gives chosen subimages a shape of a given size centred on the
// subimage's origin, in a given colour (or one of the sheet's own), and a role, so that the
// parts of a figure read as head, body, limbs and hands. A subimage no row covers takes the
// default part look: a different shape in turn (ellipse, rounded box, triangle, limb-like
// capsule) in a colour of its own, or its family's look (family_art.h).
//
// The runtime knows its plain shapes (shape_art.h) and the role "-", a part that keeps its shape
// as given. The game registers its own part shapes and roles by name at start-up (a
// PartShapeRegistration or PartRoleRegistration beside their painters, linked in as the kinds'
// registrations are): what a shape is made of beyond its outline, and what a role paints on its
// part. The reader takes the names from the registrations; the runtime knows the names and what
// a role asks of the painting, never what they show. A name registered twice stops the program at
// start-up, and so does code that asks for a role nothing registered, each naming the
// registration and the name (registration_fault, engine/core/hook.h).
#pragma once

#include "engine/art/feature_registry.h"
#include "engine/art/frame_marks.h"
#include "engine/art/shape_art.h"
#include "engine/drawing/image.h"
#include "engine/drawing/sprite.h"

#include <span>
#include <string>
#include <vector>

namespace kv {

// A shape a part may take, by its name in the table.
struct PartShape {
    const char* name;
    art::ShapeCells cells;
    // Paints the pieces made of another stuff, in their own colours, over the shape painted in
    // `fill` in the w x h box at (x0, y0) of `img`; none: the shape is of one stuff.
    void (*pieces)(Image& img, int x0, int y0, int w, int h, Rgba fill, double outline) = nullptr;
    // Paints the surface over the shape painted in `fill` on the part's own picture and gives
    // the box where a face goes; none: the shape is painted straight into the subimage.
    PaintBox (*surface)(Image& part, Rgba fill) = nullptr;
};

// What the part painter asks of a role, as bits of PartRole::traits.
enum PartRoleTrait : uint8_t {
    kRoleHead = 1,         // a head: wears its kind's head features
    kRoleShowsHead = 2,    // a head, or a figure with its head
    kRoleOwnPicture = 4,   // painted on a picture of its own, which clips what it paints on it
    kRoleSecondColour = 8, // its colour may give a second after a slash
};

struct PartLook;
struct PartPlace;

// What a part is of its figure, by its name in the table, and what it paints.
struct PartRole {
    const char* name;
    uint8_t traits = 0; // PartRoleTrait bits
    // Paints the whole part in place of its shape; none: its shape and the rest below.
    void (*whole)(Image& img, const PartPlace& at) = nullptr;
    // Paints on the part's own picture (kRoleOwnPicture) after its shape and surface, `face` the
    // box its face goes in.
    void (*on_part)(Image& part, PaintBox face, const PartPlace& at) = nullptr;
    // Paints over the subimage after the part and all its features.
    void (*over)(Image& img, const PartPlace& at) = nullptr;
};

// Registers the part shapes or roles of a table (the table outlives the registration).
struct PartShapeRegistration {
    explicit PartShapeRegistration(std::span<const PartShape> rows);
};
struct PartRoleRegistration {
    explicit PartRoleRegistration(std::span<const PartRole> rows);
};

// The registered role of that name; the runtime's plain shape.
const PartRole& part_role(const char* name);
const PartShape& part_shape(art::Shape shape);

// A row of the table.
struct PartLook {
    int first, last, sub_first, sub_last;
    const PartShape* shape;
    int width, height;
    bool mirrored; // painted facing left (a width below 0)
    int dx, dy;    // the shape's centre from the subimage's origin
    // `colour`, the sheet's own or its family's, or none: the subimage stays clear
    enum class Paint { Given, Own, Family, None } paint;
    Rgba colour;
    Rgba second; // the second colour after a slash (none: the role's own)
    // How the part is edged, by what follows its colour after a slash: none, a dark outline;
    // "/pale", a pale light when too dark for a dark outline to show; "/cloth", no edge at all, so
    // that where it lies on a part of its colour the two join as one cloth without a seam
    enum class Edge { Ink, Pale, Cloth } edge = Edge::Ink;
    const PartRole* role;
    Features features; // what the part wears (feature_registry.h)
};

// A part in the painting: its look, the box of its shape in the subimage, its colour and
// outline, and its features, its own and, on a head, its kind's head features.
struct PartPlace {
    const SpriteInfo& info;
    const PartLook& look;
    int x0, y0, w, h;
    Rgba fill;
    double outline;
    Features features;
};

// Reads the part looks, whose rows name their sprites as the sprite registry does (read the
// sprite table first); rows in error, an unknown sprite name among them, are skipped and reported
// in `error`. Pictures already made are not made again here: the caller clears them.
bool read_part_looks(const std::string& path, std::string& error);
// Reads the skin looks (data/art/skin_looks.tsv), whose rows name their sheets as the part looks
// do: on the sheets of a row, the parts their looks paint in one colour (or in the sheet's own
// or its family's) are painted in another, and may take a second colour and features, so that each
// skin of a figure that shares its part looks has its own colours and marks. Rows in error are
// skipped and reported in `error`; the first row that covers a part wins.
bool read_skin_looks(const std::string& path, std::string& error);
// Marks every frame a part look is given to.
void mark_part_look_frames(FrameMarks& marks);

// Paints subimage `sub` of the sprite in its part look into `img` (new and clear) when the
// table gives it one; false (the picture untouched) otherwise.
bool paint_part_look(Image& img, const SpriteInfo& info, int sub);

// Paints `look` for the sprite into `img` facing right, as its row would (a role that paints
// its part from others), in the sheet's skin look.
void paint_part(Image& img, const SpriteInfo& info, const PartLook& look);

// Paints subimage `sub` of a part sheet: its part look, or else the default part look.
void paint_part_sheet(Image& img, const SpriteInfo& info, int sub);

} // namespace kv
