/*
 * Queues key codes, oldest first, with every access behind one lock.
 */
#include "pc/keyboard.h"

namespace pc {

bool Keyboard::PushCodes(std::initializer_list<std::uint8_t> codes) {
  const std::lock_guard guard(lock_);
  // Tested for the whole group before anything is added: two codes with room for one are both
  // refused.
  if (codes_.size() + codes.size() > kCapacity) return false;
  codes_.insert(codes_.end(), codes);
  return true;
}

void Keyboard::PowerOn() {
  const std::lock_guard guard(lock_);
  codes_.clear();
}

bool Keyboard::Empty() const {
  const std::lock_guard guard(lock_);
  return codes_.empty();
}

std::optional<std::uint8_t> Keyboard::Pop() {
  const std::lock_guard guard(lock_);
  if (codes_.empty()) return std::nullopt;
  const std::uint8_t code = codes_.front();
  codes_.pop_front();
  return code;
}

}  // namespace pc
