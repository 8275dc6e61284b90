// The three staging hooks of the dialogue box. Each runs as the box, with its bonus id, and moves
// the actors of that story moment: cutscene_start when the conversation begins, cutscene_bonus
// each time it moves on to a further row (currentLine is the row just reached), cutscene_end
// after the last row, once the hero is released and before the box goes. An id a hook does not
// know does nothing.
#pragma once

namespace kv {

class oCS_Text;

void cutscene_start(oCS_Text& self, double bonus);
void cutscene_bonus(oCS_Text& self, double bonus);
void cutscene_end(oCS_Text& self, double bonus);

// The bonus id as a whole number, or -1 when it is none (ids are compared as reals).
int bonus_id(double bonus);

}  // namespace kv
