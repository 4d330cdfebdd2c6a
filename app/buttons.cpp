/*
 * Defines two button ids that start at 0, outside 1 to 4.
 */
#include "app/buttons.h"

namespace app {

std::uint8_t HoverButton = 0;
std::uint8_t PrevHoverButton = 0;

}  // namespace app
