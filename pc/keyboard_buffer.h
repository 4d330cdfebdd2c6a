#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <mutex>
#include <optional>

namespace pc {

// The BIOS keyboard buffer, holding the codes that reads hand out one at a time: one code for an
// ordinary key, two for an extended key (0, then its scan code). It has room for 32 codes; a
// key typed into a full buffer is lost whole.
//
// The host may push from its own thread while the guest reads; the buffer sits behind a lock.
class KeyboardBuffer {
 public:
  static constexpr std::size_t kCapacity = 32;

  KeyboardBuffer() = default;
  KeyboardBuffer(const KeyboardBuffer&) = delete;
  KeyboardBuffer& operator=(const KeyboardBuffer&) = delete;

  // One code; false when the buffer was full.
  bool Push(std::uint8_t code) { return PushCodes({code}); }
  // An extended key (arrows, function keys): 0 then `scan_code`, both or neither.
  bool PushExtended(std::uint8_t scan_code) { return PushCodes({0, scan_code}); }

  bool Empty() const;
  // How often the buffer changed since power-on: a key typed or a code read.
  std::uint64_t Changes() const;
  // Empties the buffer, as at power-on.
  void PowerOn();
  // The next code, or nothing when the buffer is empty.
  std::optional<std::uint8_t> Pop();

 private:
  bool PushCodes(std::initializer_list<std::uint8_t> codes);

  // What power-on empties, in one record replaced whole.
  struct Contents {
    std::deque<std::uint8_t> codes;
    std::uint64_t changes = 0;
  };

  mutable std::mutex lock_;
  Contents contents_;
};

}  // namespace pc
