#pragma once

namespace app {

// Mixes up PlayBoard by a random walk of its blank: 60 draws, each moving the blank by one cell
// through SlideTile or not at all, never undoing the walk's previous move. Seeds the random
// generator from the clock at every call.
void ScrambleBoard();

}  // namespace app
