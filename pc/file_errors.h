#pragma once

#include <cstdint>

namespace pc {

// The error numbers the machine's file services answer with, as DOS and the runtime number
// them; 0 is success.
inline constexpr std::uint16_t kFileNotFound = 2;
inline constexpr std::uint16_t kPathNotFound = 3;
inline constexpr std::uint16_t kTooManyOpenFiles = 4;
inline constexpr std::uint16_t kAccessDenied = 5;
inline constexpr std::uint16_t kInvalidHandle = 6;
inline constexpr std::uint16_t kDiskReadError = 100;
inline constexpr std::uint16_t kFileNotOpen = 103;

}  // namespace pc
