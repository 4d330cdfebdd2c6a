#pragma once

namespace app {

// Puts every global of the program (boards, buttons, status, solution, mouse registers, picture
// and victory screen state) back to what it holds when the program is loaded: zero. A solution
// still held is dropped, not freed: its nodes belong to the heap of the machine that ran the
// previous program, which releases them with it.
void ResetProgramState();

// The game as a freshly loaded program runs it: every global as at load, then the main loop.
void PlayGame();

}  // namespace app
