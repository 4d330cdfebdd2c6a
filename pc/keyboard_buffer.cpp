/*
 * Queues key codes and counts changes under one lock, so the mouse driver can compare counts to
 * see whether keys came or went between press queries.
 */
#include "pc/keyboard_buffer.h"

namespace pc {

bool KeyboardBuffer::PushCodes(std::initializer_list<std::uint8_t> codes) {
  const std::lock_guard guard(lock_);
  if (codes_.size() + codes.size() > kCapacity) return false;
  codes_.insert(codes_.end(), codes);
  // Counts calls, not codes: an extended key adds 1 when typed, then 2 when read.
  ++changes_;
  return true;
}

void KeyboardBuffer::PowerOn() {
  const std::lock_guard guard(lock_);
  codes_.clear();
  changes_ = 0;
}

bool KeyboardBuffer::Empty() const {
  const std::lock_guard guard(lock_);
  return codes_.empty();
}

std::uint64_t KeyboardBuffer::Changes() const {
  const std::lock_guard guard(lock_);
  return changes_;
}

std::optional<std::uint8_t> KeyboardBuffer::Pop() {
  const std::lock_guard guard(lock_);
  if (codes_.empty()) return std::nullopt;
  const std::uint8_t code = codes_.front();
  codes_.pop_front();
  ++changes_;
  return code;
}

}  // namespace pc
