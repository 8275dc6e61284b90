// What the rooms of the Gloomkin fights do first when entered again for a retry.
#pragma once

namespace kv {

// Removes the dialogue and puts every controller's room track over to the fight's, playing.
void gloomkin_retry_music();

} // namespace kv
