// The dialogue box oCS_Text: every conversation of the game. A box holds rows of speaker key and
// line. When the hero touches it, the hero is frozen and the first line is wrapped to the view's
// width and typed out, one character every two steps, with the speaker's name in its colour and
// its voice; a confirm press shows the rest of the line or moves to the next row; after the last
// row the hero is released, the conversation's ending runs and the box removes itself.
//
// The box names its story moment by `bonus` and calls the staging hooks (cutscene_start when it
// begins, cutscene_bonus at each further row, cutscene_end after the last row) as itself. While
// `wait` is true, or the opening iris of the room plays, it stands still, hidden.
#pragma once

#include <span>
#include <string>

#include "engine/core/hook.h"
#include "engine/core/instance.h"
#include "engine/core/value.h"

namespace kv {

class oPlayer;
class oPlayer_vimbo;

class oCS_Text : public Instance {
  public:
    // ---- variables, in the order the create event sets them ----
    double active = 0;      // 1 once the conversation has started; never back to 0
    Value text;             // rows: text[i, 0] the speaker key, text[i, 1] the line
    double currentLine = 0; // the row on show
    double bonus = 0;       // the story moment (0 none)
    std::string textFinal;  // the part of the wrapped line typed so far: what is drawn
    std::string textTemp;   // the current row's line with line breaks inserted
    double nameColour = 0;  // palette index of the speaker's name
    double char_ = 1;       // 1-based position in textTemp of the next character to type
    double wait = 0;   // 1: the conversation stands still (set by the hooks, cleared by actors)
    int v_offset = -1; // the palette shader's "Offset" uniform
    int palette_swap_sampler = -1; // its "Palette" sampler
    int texture_palette = -1;      // the palette sprite's texture

    void create() override;
    void alarm0() override; // the typewriter
    void step() override;   // the confirm press
    void draw() override;
    void room_start() override;
    void on_player(oPlayer& hero);
    void on_rider(oPlayer_vimbo& rider);

    // The speaker key or the line of a row ("" where the row holds no text).
    std::string row(double line, int column) const;
    // Number of rows.
    double rows() const;

  private:
    void start();
    bool held() const; // `wait`, or the room's opening iris
};

// One row of a dialogue handed out at run time: speaker key and line.
struct DialogueLine {
    const char* speaker;
    const char* text;
};

// Hands the hero a dialogue: a box on "Instances" 16 pixels left of and above the hero, so that
// it overlaps the hero and starts at once, with `lines` and `bonus`. Without a hero no box is
// made (nullptr).
oCS_Text* hand_dialogue(std::span<const DialogueLine> lines, double bonus);

// Wraps the current row's line into textTemp for the view's width and sets the draw font to the
// small font.
void dialogue_init(oCS_Text& self);

// Plays one of a speaker's three voice sounds, or the beep, as the talk-sounds option says; a
// voice is not restarted while one of its sounds still plays.
void cutscene_talk(int a, int b, int c);

// Wraps `s` for a width limit in the current draw font: a line break goes after the space that
// ends each full line; nothing of `s` is removed.
std::string dialogue_wrap(const std::string& s, double limit);

// The three staging hooks of the dialogue box. Each runs as the box, with its bonus id, and moves
// the actors of that story moment: cutscene_start when the conversation begins, cutscene_bonus
// each time it moves on to a further row (currentLine is the row just reached), cutscene_end
// after the last row, once the hero is released and before the box goes. An id a hook does not
// know does nothing. The box defines them and the story actors' code sets each, as its line says,
// so that the box, which the objects and bosses use, never needs the cutscenes.
// Set by cutscenes/cutscene_start.cpp.
extern Hook<void(oCS_Text& self, double bonus)> cutscene_start;
// Set by cutscenes/cutscene_start.cpp.
extern Hook<void(oCS_Text& self, double bonus)> cutscene_bonus;
// Set by cutscenes/cutscene_end.cpp.
extern Hook<void(oCS_Text& self, double bonus)> cutscene_end;
// Asks, as the box's room starts, for the pictures of what its conversation brings in, at its
// start or at its end (the hero may start it in the room's first steps), so that they are made
// with the room. Set by the story actors' code too (cutscenes/cutscene_start.cpp).
extern Hook<void(double bonus)> cutscene_pictures;

} // namespace kv
