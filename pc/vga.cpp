/*
 * Keeps the adapter's video memory, palette and DAC and turns them into the picture on the
 * monitor. Pixel and window writes go through Store, which widens the written range and moves the
 * pixel generation on; a clearing mode set zeroes that range and empties it. For a frame, the
 * current mode decides how each of the 256 pixel values finds its DAC entry, and the resulting
 * table is then applied to every display byte.
 */
#include "pc/vga.h"

namespace pc {
namespace {

constexpr std::uint8_t kSixBits = 0x3F;
constexpr std::uint8_t kFourBits = 0x0F;

// The 16 colours of the standard palette, as indices into the 64-colour map below: the low
// three bits of an index are the strong blue, green and red, the next three the weak ones.
// Colour 6 is brown (strong red, weak green) rather than dark yellow.
constexpr std::array<std::uint8_t, Vga::kPaletteRegisters> kStandardPalette = {
    0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};

// Together they make 63, the largest 6-bit intensity, so the possible sums 0, 21, 42 and 63 are
// evenly spaced.
constexpr std::uint8_t kStrong = 42;
constexpr std::uint8_t kWeak = 21;

// Map index 20 has bits 2 and 4 set: strong red and weak green, which gives 42, 21, 0, the brown
// of the standard palette.
std::uint8_t Intensity(unsigned map_index, unsigned strong_bit) {
  const unsigned strong = (map_index >> strong_bit) & 1u;
  const unsigned weak = (map_index >> (strong_bit + 3)) & 1u;
  return static_cast<std::uint8_t>(strong * kStrong + weak * kWeak);
}

// Entry i of the 64-colour map the standard palette indexes.
DacColor MappedColor(unsigned map_index) {
  return {Intensity(map_index, 2), Intensity(map_index, 1), Intensity(map_index, 0)};
}

// A 6-bit component as the monitor shows it in 8 bits: 63 becomes 255.
std::uint8_t ToEightBits(std::uint8_t six_bits) {
  // The top two bits are repeated at the bottom, so the scale reaches both ends: 42 becomes 168 +
  // 2 = 170, while a plain shift would stop at 252 for 63.
  return static_cast<std::uint8_t>(six_bits << 2 | six_bits >> 4);
}

}  // namespace

Vga::Vga() : memory_(kMemoryBytes) { LoadStandardPalette(); }

void Vga::PowerOn() {
  SetMode(VideoMode::kText80x25, VideoMemory::kClear);
  // The mode set resets just the window start; this also clears the DAC write index and a
  // half-written colour.
  ports_ = {};
}

void Vga::SetMode(VideoMode mode, VideoMemory memory) {
  if (memory == VideoMemory::kClear) {
    for (std::size_t address = written_begin_; address < written_end_; ++address) {
      memory_[address].store(0, std::memory_order_relaxed);
    }
    // An empty range has its begin at the maximum and its end at 0, so the next Store sets both by
    // min and max. When memory is kept the range stays too, or a later clear would miss the old
    // pixels.
    written_begin_ = kMemoryBytes;
    written_end_ = 0;
  }
  ports_.window_start = 0;
  if (mode != VideoMode::kPacked640x480) LoadStandardPalette();
  mode_.store(mode, std::memory_order_relaxed);
  // Comes after the mode and memory stores, so that a host which sees the new generation sees them
  // as well.
  NotePixelsChanged();
}

void Vga::LoadStandardPalette() {
  for (int i = 0; i < kPaletteRegisters; ++i) {
    SetPaletteRegister(static_cast<std::uint8_t>(i), kStandardPalette[static_cast<std::size_t>(i)]);
  }
  // Entries past the 64-colour map repeat it.
  for (int i = 0; i < kDacEntries; ++i) {
    SetDac(static_cast<std::uint8_t>(i), MappedColor(static_cast<unsigned>(i) % 64u));
  }
}

void Vga::SetPaletteRegister(std::uint8_t index, std::uint8_t dac_index) {
  palette_[index & kFourBits].store(dac_index & kSixBits, std::memory_order_relaxed);
}

std::uint8_t Vga::PaletteRegister(std::uint8_t index) const {
  return palette_[index & kFourBits].load(std::memory_order_relaxed);
}

// The pixel generation does not move here, so a host that keeps pixels must still fetch the shade
// table again to notice new colours.
void Vga::SetDac(std::uint8_t index, DacColor color) {
  const std::size_t at = 3u * index;
  dac_[at].store(color.red & kSixBits, std::memory_order_relaxed);
  dac_[at + 1].store(color.green & kSixBits, std::memory_order_relaxed);
  dac_[at + 2].store(color.blue & kSixBits, std::memory_order_relaxed);
}

DacColor Vga::Dac(std::uint8_t index) const {
  const std::size_t at = 3u * index;
  return {dac_[at].load(std::memory_order_relaxed), dac_[at + 1].load(std::memory_order_relaxed),
          dac_[at + 2].load(std::memory_order_relaxed)};
}

void Vga::WriteDacIndex(std::uint8_t index) {
  ports_.dac_write_index = index;
  // A colour left unfinished is dropped: the next data byte is red again.
  ports_.dac_write_component = 0;
}

void Vga::WriteDacData(std::uint8_t value) {
  const std::size_t at =
      3u * ports_.dac_write_index + static_cast<std::size_t>(ports_.dac_write_component);
  dac_[at].store(value & kSixBits, std::memory_order_relaxed);
  if (++ports_.dac_write_component == 3) {
    ports_.dac_write_component = 0;
    ++ports_.dac_write_index;
  }
}

void Vga::SetPixel(int x, int y, std::uint8_t value) {
  Store(static_cast<std::size_t>(y * kWidth + x), value);
}

std::uint8_t Vga::Pixel(int x, int y) const {
  return Load(static_cast<std::size_t>(y * kWidth + x));
}

void Vga::WriteWindow(std::uint16_t offset, std::uint8_t value) {
  // The sum is wider than 16 bits, so it does not wrap within the window: start 523264 plus offset
  // 2000 is 525264, past the 524288 bytes of memory.
  const std::size_t address = std::size_t{ports_.window_start} + offset;
  if (address < kMemoryBytes) Store(address, value);
}

std::uint8_t Vga::ReadWindow(std::uint16_t offset) const {
  const std::size_t address = std::size_t{ports_.window_start} + offset;
  return address < kMemoryBytes ? Load(address) : 0;
}

std::uint8_t Vga::MemoryByte(std::uint32_t address) const {
  return address < kMemoryBytes ? Load(address) : 0;
}

Vga::Shades Vga::ShadeTable() const {
  Shades shades{};
  // Read once, so the whole table is for one mode even if the guest switches meanwhile.
  const VideoMode shown = mode();
  if (shown == VideoMode::kText80x25) return shades;
  for (int value = 0; value < kDacEntries; ++value) {
    const auto pixel = static_cast<std::uint8_t>(value);
    // In the 16-colour mode with the standard palette, value 16h keeps its low 4 bits, picks
    // register 6, then DAC entry 20, and shows as 170, 85, 0.
    const DacColor color = Dac(shown == VideoMode::kPacked640x480 ? pixel : PaletteRegister(pixel));
    shades[static_cast<std::size_t>(value)] = {ToEightBits(color.red), ToEightBits(color.green),
                                               ToEightBits(color.blue)};
  }
  return shades;
}

// A host that caches the result should read pixel_generation first; a write during the copy then
// shows up later as a newer generation.
void Vga::ReadPixels(std::span<std::uint8_t, std::size_t{kWidth} * kHeight> values) const {
  for (std::size_t address = 0; address < values.size(); ++address) values[address] = Load(address);
}

RgbImage Vga::Render() const {
  RgbImage image;
  if (mode() == VideoMode::kText80x25) return image;
  // What each stored pixel value shows, looked up once per frame.
  const Shades shades = ShadeTable();
  std::uint8_t* out = image.rgb.data();
  // The display starts at address 0 wherever the window stands.
  for (std::size_t address = 0; address < std::size_t{kWidth} * kHeight; ++address) {
    const auto& rgb = shades[Load(address)];
    *out++ = rgb[0];
    *out++ = rgb[1];
    *out++ = rgb[2];
  }
  return image;
}

}  // namespace pc
