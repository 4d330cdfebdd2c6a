#pragma once

namespace pc {

// The mouse driver behind interrupt 33h: pointer visibility counter, position, button status and press counts; input arrives from the host.
class MouseDriver {
 public:
};

}  // namespace pc
