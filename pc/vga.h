#pragma once

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "pc/rgb_image.h"

namespace pc {

// The display modes the adapter offers, by their BIOS mode numbers.
enum class VideoMode : std::uint16_t {
  kText80x25 = 0x03,       // colour text; nothing of it is shown but a black screen
  kPlanar640x480 = 0x12,   // 16 colours: pixel -> palette register -> DAC entry
  kPacked640x480 = 0x101,  // VESA, 256 colours: pixel -> DAC entry
};

// What a mode set does with video memory: clears it, or keeps it when the caller asks (bit 7 of
// a BIOS mode number, bit 15 of a VESA one).
enum class VideoMemory { kClear, kKeep };

// One DAC entry: three 6-bit intensities.
struct DacColor {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;

  friend bool operator==(const DacColor&, const DacColor&) = default;
};

// The VGA adapter: text mode 3, 640x480 with 16 colours and VESA mode 101h; palette registers,
// DAC, video memory seen through a 64 KiB window, and the readout of what the user sees.
//
// Pixels of both graphics modes are kept one byte each, row after row, from the start of video
// memory; the 16-colour mode shows the low 4 bits of each.
//
// Everything Render reads is held in relaxed atomics, so a host may read the display from its own
// thread while the guest draws; a frame read mid-drawing is torn, as on the monitor, but no data
// race. All other calls come from the guest's thread.
class Vga {
 public:
  static constexpr int kWidth = 640;
  static constexpr int kHeight = 480;
  static constexpr std::size_t kMemoryBytes = 512 * 1024;
  static constexpr std::size_t kWindowBytes = 64 * 1024;
  static constexpr int kPaletteRegisters = 16;
  static constexpr int kDacEntries = 256;

  // Starts as DOS leaves it: text mode 3 with the standard palette.
  Vga();
  Vga(const Vga&) = delete;
  Vga& operator=(const Vga&) = delete;

  // Enters `mode`: video memory cleared unless `memory` keeps it, the window at the start of video
  // memory. The text and 16-colour modes load the standard 16-colour palette; mode 101h keeps the
  // DAC as it is.
  void SetMode(VideoMode mode, VideoMemory memory = VideoMemory::kClear);
  VideoMode mode() const { return mode_.load(std::memory_order_relaxed); }
  // Back to how the machine starts: text mode 3 with the standard palette, the DAC's write
  // index at entry 0.
  void PowerOn();

  // Palette registers hold 6-bit DAC indices; the register number keeps its low 4 bits.
  void SetPaletteRegister(std::uint8_t index, std::uint8_t dac_index);
  std::uint8_t PaletteRegister(std::uint8_t index) const;

  // Components keep their low 6 bits.
  void SetDac(std::uint8_t index, DacColor color);
  DacColor Dac(std::uint8_t index) const;

  // Port 3C8h: the DAC entry the next data writes go to.
  void WriteDacIndex(std::uint8_t index);
  // Port 3C9h: red, green, blue of the entry in turn; after blue the index moves to the next
  // entry (255 wraps to 0).
  void WriteDacData(std::uint8_t value);

  // A pixel of the graphics modes by screen position; the caller keeps to the screen.
  void SetPixel(int x, int y, std::uint8_t value);
  std::uint8_t Pixel(int x, int y) const;

  // The 64 KiB window at segment A000h shows video memory from `byte_offset` on.
  void SetWindowStart(std::uint32_t byte_offset) { ports_.window_start = byte_offset; }
  std::uint32_t window_start() const { return ports_.window_start; }
  // A write through the window; past the end of video memory it is dropped.
  void WriteWindow(std::uint16_t offset, std::uint8_t value);
  // A read through the window; past the end of video memory it gives 0.
  std::uint8_t ReadWindow(std::uint16_t offset) const;
  // A byte of video memory by linear address (0 past the end).
  std::uint8_t MemoryByte(std::uint32_t address) const;

  // What the monitor shows in the current mode, each 6-bit DAC component scaled to 8 bits.
  RgbImage Render() const;

  // The same in two parts, for a host that keeps the pixels while only the colours change (the
  // DAC cycling of the 256-colour mode): the stored value of every display pixel, and the colour
  // each value shows in the current mode (all black in text mode).
  using Shades = std::array<std::array<std::uint8_t, 3>, kDacEntries>;
  Shades ShadeTable() const;
  void ReadPixels(std::span<std::uint8_t, std::size_t{kWidth} * kHeight> values) const;
  // Moves on with every write to video memory and every mode switch: while it stays the same,
  // pixels read before are still the display's.
  std::uint32_t pixel_generation() const {
    return pixel_generation_.load(std::memory_order_acquire);
  }

 private:
  void LoadStandardPalette();
  // Release order: a host that sees the new generation sees the writes made before it.
  void NotePixelsChanged() {
    pixel_generation_.store(pixel_generation_.load(std::memory_order_relaxed) + 1,
                            std::memory_order_release);
  }
  std::uint8_t Load(std::size_t address) const {
    return memory_[address].load(std::memory_order_relaxed);
  }
  void Store(std::size_t address, std::uint8_t value) {
    memory_[address].store(value, std::memory_order_relaxed);
    written_begin_ = std::min(written_begin_, address);
    written_end_ = std::max(written_end_, address + 1);
    NotePixelsChanged();
  }

  std::atomic<VideoMode> mode_{VideoMode::kText80x25};
  std::vector<std::atomic<std::uint8_t>> memory_;
  std::atomic<std::uint32_t> pixel_generation_{0};
  std::array<std::atomic<std::uint8_t>, kPaletteRegisters> palette_{};
  std::array<std::atomic<std::uint8_t>, 3 * kDacEntries> dac_{};
  // The addresses written since video memory was last cleared lie in [begin, end): a mode set
  // clears only those, which costs little when a picture or two were drawn.
  std::size_t written_begin_ = kMemoryBytes;
  std::size_t written_end_ = 0;
  // The registers set through the ports and the window, in one record that power-on replaces
  // whole; video memory, palette and DAC are the mode set's to reset.
  struct PortState {
    std::uint32_t window_start = 0;
    std::uint8_t dac_write_index = 0;
    int dac_write_component = 0;
  };
  PortState ports_;
};

}  // namespace pc
