#include "image/image_state.h"

#include "image/bitmap.h"
#include "image/vesa.h"
#include "image/victory.h"

namespace image {

void ResetImageState() {
  ImageStatus = 0;
  VictoryHeader = {};
  VictoryPalette = {};
  VictoryDacTable = {};
  VesaBankShift = 0;
  VesaCurrentBank = 0;
  VesaWindowFunc = {};
}

}  // namespace image
