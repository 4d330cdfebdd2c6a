#pragma once

namespace pc {

// The state of the graphics kernel's VGA driver: whether the mode was entered, current colour and fill, the mode to return to.
class GraphState {
 public:
};

}  // namespace pc
