#pragma once

namespace pc {

// The BIOS keyboard buffer; extended keys are stored as two codes, 0 then the scan code.
class Keyboard {
 public:
};

}  // namespace pc
