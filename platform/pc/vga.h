#pragma once

namespace pc {

// The VGA adapter: text mode 3, 640x480 with 16 colours and VESA mode 101h; palette registers, DAC, video memory and the readout of what the user sees.
class Vga {
 public:
};

}  // namespace pc
