#pragma once

namespace pc {

// An ordered record of device events (files opened, mouse driver functions called); off unless a test turns it on.
class DeviceLog {
 public:
};

}  // namespace pc
