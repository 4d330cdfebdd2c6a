/*
 * Holds the picture readers' shared record; resetting assigns in place, so references into it stay
 * bound.
 */
#include "image/image_state.h"

namespace image {

ImageState State{};

void ResetImageState() { State = {}; }

}  // namespace image
