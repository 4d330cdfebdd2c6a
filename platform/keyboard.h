#pragma once

namespace platform {

// The BIOS keyboard buffer. An extended key (arrows, function keys) arrives as two codes: 0, then
// its scan code.
bool KeyPressed();
// The next code from the buffer, waiting for a key when the buffer is empty.
char ReadKey();

}  // namespace platform
