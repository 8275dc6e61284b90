// The threads pictures are made on: a piece of work shared out over the calling thread and a few
// beside it, the helpers taking the pieces from the first on and the calling thread from the last
// back, so that pieces listed largest first leave the calling thread the smallest. A piece is
// made the same whichever thread makes it, so the bytes never depend on the threads.
#pragma once

#include <cstddef>
#include <functional>

namespace kv {

// The threads beside the calling one that picture making takes: three, or one fewer than the
// machine's processors where it has fewer.
unsigned picture_helpers();

// Calls piece(i) once for every i from 0 to count - 1, on the calling thread and on up to
// `helpers` threads beside it, and returns when every piece is made. Where no thread is to be had
// (a process at its limit), the calling thread makes the pieces that are left.
void share_pieces(size_t count, unsigned helpers, const std::function<void(size_t)>& piece);

}  // namespace kv
