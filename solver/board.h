#pragma once

#include <array>
#include <cstdint>

namespace solver {

// Nine cells 1..9 in row-major order (cell = 3 * (row - 1) + column), each holding a tile value
// 0..8 with 0 the blank. Cells are 1-based as the player counts them; `cells[cell - 1]`.
struct Board {
  std::array<std::uint8_t, 9> cells;

  std::uint8_t& operator[](std::uint8_t cell) { return cells[cell - 1u]; }
  std::uint8_t operator[](std::uint8_t cell) const { return cells[cell - 1u]; }
  bool operator==(const Board&) const = default;
};

inline constexpr Board kOrderedBoard{{1, 2, 3, 4, 5, 6, 7, 8, 0}};

// The direction in which the blank travels.
using BlankMove = std::uint8_t;
inline constexpr BlankMove kNoMove = 0;
inline constexpr BlankMove kUp = 1;     // cell - 3
inline constexpr BlankMove kRight = 2;  // cell + 1
inline constexpr BlankMove kDown = 3;   // cell + 3
inline constexpr BlankMove kLeft = 4;   // cell - 1

// Exchanges the values of cells a and b.
void SwapCells(Board& board, std::uint8_t a, std::uint8_t b);

}  // namespace solver
