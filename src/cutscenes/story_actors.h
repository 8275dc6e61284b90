// The story actors that the dialogues' hooks address in the other scenes, gathered for the hooks,
// and the bonus id the hooks switch on.
#pragma once

#include "cutscenes/boss_defeat.h"
#include "cutscenes/clown_painter_jester.h"
#include "cutscenes/dark_magician.h"
#include "cutscenes/final_lineup.h"
#include "cutscenes/glim_totem.h"
#include "cutscenes/hidden_exits.h"
#include "cutscenes/icecream_machine.h"
#include "cutscenes/junglor.h"
#include "cutscenes/monk_musician.h"
#include "cutscenes/props.h"
#include "cutscenes/quilbo.h"
#include "cutscenes/vexhollow_actor.h"

namespace kv {

// A conversation's bonus id as a whole number, or -1 when it is none (ids are compared as reals):
// what the staging hooks switch on.
int bonus_id(double bonus);

} // namespace kv
