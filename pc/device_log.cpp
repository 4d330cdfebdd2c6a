/*
 * Appends entries in order while recording is enabled, and otherwise drops them.
 */
#include "pc/device_log.h"

#include <utility>

namespace pc {

void DeviceLog::Record(std::string entry) {
  if (enabled_) entries_.push_back(std::move(entry));
}

}  // namespace pc
