// The notes the arena boss blows while he shows his blow pose: the volley at frame 26, chosen by
// his shootTime (with extra bombs in the harder fight), and the stream of mini notes over frames
// 25 to 35 of the stream blows (shootTime 5 to 7).
#pragma once

namespace kv {

class oBrassolo;

void blow_volley(oBrassolo& self);
void blow_stream(oBrassolo& self);

} // namespace kv
