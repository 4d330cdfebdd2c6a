#pragma once

namespace pc {

// The video BIOS behind interrupt 10h (palette, DAC, text mode, VESA functions) and the VESA window function reached by a far call.
class VideoBios {
 public:
};

}  // namespace pc
