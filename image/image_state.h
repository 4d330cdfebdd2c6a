#pragma once

namespace image {

// Puts the picture readers' globals (ImageStatus, the victory picture's header, palette and
// colour table, the VESA window) back to what they hold when the program is loaded: zero.
void ResetImageState();

}  // namespace image
