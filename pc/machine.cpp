/*
 * Resets the log, keyboard, video, mouse and files in place.
 */
#include "pc/machine.h"

namespace pc {

void Machine::PowerOn() {
  log_ = {};
  keyboard_.PowerOn();
  vga_.PowerOn();
  video_bios_.PowerOn();
  mouse_.PowerOn();
  files_.PowerOn();
}

}  // namespace pc
