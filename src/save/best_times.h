// The best level times: levelTime[level] in steps, 0 meaning none, saved with the slot.
#pragma once

namespace kv {

// A level is finished: stops the level timer for the rest of the room and keeps levelTimer as
// the level's best time when it is lower than the stored one or none is stored (a tie keeps the
// stored time). A level id that is not a whole number from 0 to 36 stores nothing, with a log
// line.
void save_leveltime(double level);

} // namespace kv
