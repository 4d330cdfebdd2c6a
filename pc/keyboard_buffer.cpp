/*
 * Queues key codes for the guest, added at the back by PushCodes and taken from the front by Pop,
 * with lock_ held throughout each call.
 */
#include "pc/keyboard_buffer.h"

namespace pc {

bool KeyboardBuffer::PushCodes(std::initializer_list<std::uint8_t> codes) {
  const std::lock_guard guard(lock_);
  // Tested for the whole key first: with 31 codes waiting, an extended key would make 33, so
  // neither code goes in.
  if (contents_.codes.size() + codes.size() > kCapacity) return false;
  contents_.codes.insert(contents_.codes.end(), codes);
  ++contents_.changes;
  return true;
}

void KeyboardBuffer::PowerOn() {
  const std::lock_guard guard(lock_);
  contents_ = {};
}

bool KeyboardBuffer::Empty() const {
  const std::lock_guard guard(lock_);
  return contents_.codes.empty();
}

std::uint64_t KeyboardBuffer::Changes() const {
  const std::lock_guard guard(lock_);
  return contents_.changes;
}

std::optional<std::uint8_t> KeyboardBuffer::Pop() {
  const std::lock_guard guard(lock_);
  if (contents_.codes.empty()) return std::nullopt;
  const std::uint8_t code = contents_.codes.front();
  contents_.codes.pop_front();
  ++contents_.changes;
  return code;
}

}  // namespace pc
