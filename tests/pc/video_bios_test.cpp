/*
 * Checks the video BIOS as a guest program meets it: registers go in through interrupt 10h,
 * answers come back in registers or in a 256-byte block, and the effect is read from the adapter's
 * memory or its picture. The fixture owns a headless machine and makes its run current, which is
 * how the free functions of the platform find it. Tests of banked memory enter mode 101h, move the
 * 64 KiB window by a far call and then write through segment A000h. Tests of fatal errors start a
 * program of their own on a separate machine and look at its exit code and error text.
 */
#include "pc/video_bios.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "hosts/headless/headless_machine.h"
#include "pc/machine.h"
#include "platform/graph.h"
#include "platform/interrupts.h"
#include "platform/run.h"
#include "tests/pc/shown_colors.h"

namespace pc {
namespace {

using hosts::headless::HeadlessMachine;
using platform::Intr;
using platform::Registers;
using video_test::Rgb;
using video_test::RgbAt;

// AX after a VESA call that worked: AL = 4Fh says the function is supported, AH = 0 that it
// succeeded. A call nobody answers returns AX as it went in, such as 4F00h, so comparing the whole
// word tells the two apart.
constexpr std::uint16_t kVesaOk = 0x004F;
constexpr std::uint16_t kVesaMode = 0x0101;

// Words are stored low byte first: 80h, 02h reads as 0280h, which is 640. The index may be at most
// 254, as the byte after it is read too.
std::uint16_t WordAt(const std::array<std::uint8_t, 256>& block, std::size_t at) {
  return static_cast<std::uint16_t>(block[at] | block[at + 1] << 8);
}

// A real-mode far pointer as a block holds it: offset, then segment.
struct FarPointer {
  std::uint16_t segment;
  std::uint16_t offset;
};

// The struct names the segment first but the block stores the offset first, so the word at `at +
// 2` comes before the word at `at`.
FarPointer FarPointerAt(const std::array<std::uint8_t, 256>& block, std::size_t at) {
  return {WordAt(block, at + 2), WordAt(block, at)};
}

// The offset of the high byte is cut to 16 bits, so a word at FFFFh takes its high byte from
// offset 0 of the same segment, as real-mode addressing does.
std::uint16_t ReadWord(FarPointer at) {
  return static_cast<std::uint16_t>(
      platform::ReadMemory(at.segment, at.offset) |
      platform::ReadMemory(at.segment, static_cast<std::uint16_t>(at.offset + 1)) << 8);
}

// Reads through a far pointer the way a caller walks a list: word after word up to FFFFh, or an
// ASCIIZ string up to its 0. `limit` ends a walk that finds no end.
std::vector<std::uint16_t> ReadModeList(FarPointer at, std::size_t limit = 256) {
  std::vector<std::uint16_t> modes;
  // The limit is tested before the read, so nothing is read beyond it. The closing FFFFh is not
  // part of the result, and the pointer is a copy, so the caller can walk the same list again.
  for (std::uint16_t word; modes.size() < limit && (word = ReadWord(at)) != 0xFFFF;
       at.offset = static_cast<std::uint16_t>(at.offset + 2)) {
    modes.push_back(word);
  }
  return modes;
}

std::string ReadString(FarPointer at, std::size_t limit = 256) {
  std::string text;
  // A result of exactly `limit` characters means that no 0 was found among them; the OEM string
  // test relies on this.
  for (std::uint8_t c;
       text.size() < limit && (c = platform::ReadMemory(at.segment, at.offset)) != 0; ++at.offset) {
    text.push_back(static_cast<char>(c));
  }
  return text;
}

class VideoBiosTest : public ::testing::Test {
 protected:
  // ES keeps its default here, which the BIOS takes as no buffer. Functions that fill a block need
  // CallWithBuffer.
  Registers Call(std::uint16_t ax, std::uint16_t bx = 0, std::uint16_t cx = 0,
                 std::uint16_t dx = 0) {
    Registers registers;
    registers.ax = ax;
    registers.bx = bx;
    registers.cx = cx;
    registers.dx = dx;
    Intr(0x10, registers);
    return registers;
  }
  Registers CallWithBuffer(std::uint16_t ax, std::uint16_t cx,
                           std::array<std::uint8_t, 256>& block) {
    Registers registers;
    registers.ax = ax;
    registers.cx = cx;
    // ES carries a host pointer to the block rather than a segment number, and the BIOS fills the
    // block in place.
    registers.es = block.data();
    Intr(0x10, registers);
    return registers;
  }
  // ASSERT needs a function that returns void, and when it fails it leaves this helper, not the
  // test that called it.
  void EnterVesaMode() { ASSERT_EQ(Call(0x4F02, kVesaMode).ax, kVesaOk); }
  // Positions window A through the window function the mode information names.
  void PositionWindow(std::uint16_t position) {
    // The function's address is asked for on each move, so every move also makes a 4F01h call,
    // which the device log test sees.
    std::array<std::uint8_t, 256> info{};
    ASSERT_EQ(CallWithBuffer(0x4F01, kVesaMode, info).ax, kVesaOk);
    Registers registers;
    // BH = 0 sets the position and BL = 0 means window A. DX counts in units of the granularity: 3
    // at 4 KiB is byte 12288.
    registers.bx = 0x0000;
    registers.dx = position;
    platform::FarCall(WordAt(info, 0x0E), WordAt(info, 0x0C), registers);
    ASSERT_EQ(registers.ax, kVesaOk);
  }
  Rgb Shown(int x, int y) { return RgbAt(machine().vga().Render(), x, y); }

  Machine& machine() { return pc_.machine(); }

  // The machine must be declared before the scope: the scope is built from its run and, being
  // destroyed first, ends while the run still exists.
  HeadlessMachine pc_;
  platform::CurrentRunScope scope_{pc_.run()};
};

TEST_F(VideoBiosTest, PaletteRegistersReadBackWhatWasSetAndStartStandard) {
  Call(0x0012);
  // BL names the register and the answer comes in BH, which went in as 0.
  EXPECT_EQ(Registers::High(Call(0x1007, 0x0006).bx), 20);  // brown is colour 20 of the 64
  EXPECT_EQ(Registers::High(Call(0x1007, 0x0008).bx), 56);
  Call(0x1000, Registers::Word(33, 5));
  const Registers read = Call(0x1007, 0x0005);
  EXPECT_EQ(Registers::High(read.bx), 33);
  EXPECT_EQ(Registers::Low(read.bx), 5);
}

TEST_F(VideoBiosTest, DacEntriesReadBackWhatWasSet) {
  // BX is the entry, DH red, CH green and CL blue, so this sets the colour (56, 12, 34).
  Call(0x1010, 200, Registers::Word(12, 34), Registers::Word(56, 0));
  const Registers read = Call(0x1015, 200);
  EXPECT_EQ(Registers::High(read.dx), 56);
  EXPECT_EQ(Registers::High(read.cx), 12);
  EXPECT_EQ(Registers::Low(read.cx), 34);
}

TEST_F(VideoBiosTest, DacBlockLoadsConsecutiveEntriesFromTheCallersTable) {
  std::array<std::uint8_t, 9> table = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  Registers registers;
  registers.ax = 0x1012;
  // BX is the first entry, CX the number of entries and DX the offset of the table from ES. Three
  // entries take nine bytes, red, green and blue for each.
  registers.bx = 254;
  registers.cx = 3;
  registers.dx = 0;
  registers.es = table.data();
  Intr(0x10, registers);
  // Entries 254, 255 and then 0, as the DAC's index wraps.
  const std::array<std::uint16_t, 3> entries = {254, 255, 0};
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const Registers read = Call(0x1015, entries[i]);
    // Entry 0 is the third one loaded, so it must hold 7, 8 and 9.
    EXPECT_EQ(Registers::High(read.dx), table[3 * i]);
    EXPECT_EQ(Registers::High(read.cx), table[3 * i + 1]);
    EXPECT_EQ(Registers::Low(read.cx), table[3 * i + 2]);
  }
}

TEST_F(VideoBiosTest, TheScreenShowsAPaletteChangeAtOnce) {
  Call(0x0012);
  machine().vga().SetPixel(10, 10, 4);
  Call(0x1000, Registers::Word(77, 4));  // a register keeps 6 bits: 77 selects DAC entry 13
  EXPECT_EQ(Registers::High(Call(0x1007, 4).bx), 13);
  Call(0x1010, 13, Registers::Word(0, 63), Registers::Word(32, 0));
  EXPECT_EQ(Shown(10, 10), (Rgb{130, 0, 255}));
  // The pixel and its register stay as they are; only DAC entry 13 changes, to red 63, green 42
  // and blue 21, and the next picture must already show it.
  Call(0x1010, 13, Registers::Word(42, 21), Registers::Word(63, 0));
  EXPECT_EQ(Shown(10, 10), (Rgb{255, 170, 85}));
}

TEST_F(VideoBiosTest, TextModeShowsABlackScreen) {
  Call(0x0012);
  // A white pixel is in place before the switch, so the black read afterwards comes from the mode
  // set.
  machine().vga().SetPixel(0, 0, 15);
  Call(0x0003);
  EXPECT_EQ(machine().vga().mode(), VideoMode::kText80x25);
  EXPECT_EQ(Shown(0, 0), (Rgb{0, 0, 0}));
}

TEST_F(VideoBiosTest, ControllerInformationSaysVesa) {
  std::array<std::uint8_t, 256> info{};
  const Registers result = CallWithBuffer(0x4F00, 0, info);
  EXPECT_EQ(result.ax, kVesaOk);
  EXPECT_EQ(std::string(info.begin(), info.begin() + 4), "VESA");
  EXPECT_GE(WordAt(info, 0x04), 0x0102);                  // version
  // The word counts blocks, so 8 is the least that passes: 8 * 64 KiB = 512 KiB. The 640 * 480 =
  // 307200 bytes of mode 101h fit in that.
  EXPECT_GE(WordAt(info, 0x12) * 64 * 1024, 512 * 1024);  // memory in 64 KiB blocks
}

TEST_F(VideoBiosTest, ControllerInformationPointsAtAnOemStringAndTheListOfModesItSets) {
  std::array<std::uint8_t, 256> info{};
  ASSERT_EQ(CallWithBuffer(0x4F00, 0, info).ax, kVesaOk);
  const FarPointer oem = FarPointerAt(info, 0x06);
  const FarPointer modes = FarPointerAt(info, 0x0E);
  ASSERT_NE(oem.segment, 0);
  ASSERT_NE(modes.segment, 0);

  const std::string oem_text = ReadString(oem);
  // ReadString gives up at 256 characters, so a shorter text proves that the closing 0 was found.
  EXPECT_LT(oem_text.size(), 256u) << "no end to the OEM string";
  EXPECT_FALSE(oem_text.empty());
  EXPECT_TRUE(std::all_of(oem_text.begin(), oem_text.end(), [](char c) {
    return c >= ' ' && c <= '~';
  })) << oem_text;

  const std::vector<std::uint16_t> listed = ReadModeList(modes);
  // The list is compared whole, so a mode added to the BIOS must be added here too.
  EXPECT_EQ(listed, (std::vector<std::uint16_t>{kVesaMode}));
  // Every listed mode has its mode information and can be set.
  for (const std::uint16_t mode : listed) {
    std::array<std::uint8_t, 256> mode_info{};
    ASSERT_EQ(CallWithBuffer(0x4F01, mode, mode_info).ax, kVesaOk) << mode;
    EXPECT_EQ(WordAt(mode_info, 0x00) & 1, 1) << mode;  // supported
    // The mode is really set and then asked for, so the list cannot name a mode that the BIOS
    // refuses.
    ASSERT_EQ(Call(0x4F02, mode).ax, kVesaOk) << mode;
    EXPECT_EQ(Call(0x4F03).bx, mode);
  }

  // The pointers lead into the video BIOS ROM, not into the caller's buffer: refilling the
  // buffer with other information leaves what they point at as it was.
  ASSERT_EQ(CallWithBuffer(0x4F01, kVesaMode, info).ax, kVesaOk);
  EXPECT_EQ(ReadString(oem), oem_text);
  EXPECT_EQ(ReadModeList(modes), listed);
}

// The mode information's bit 2 says whether the BIOS writes text in the mode. This BIOS has no
// text output: the bit is clear, and the teletype function draws nothing.
TEST_F(VideoBiosTest, ModeAttributesSayWhatTheBiosOffers) {
  std::array<std::uint8_t, 256> info{};
  ASSERT_EQ(CallWithBuffer(0x4F01, kVesaMode, info).ax, kVesaOk);
  const std::uint16_t attributes = WordAt(info, 0x00);
  // The mask leaves out bit 2, the text output bit, which is compared with what the teletype call
  // really does further down.
  EXPECT_EQ(attributes & 0b11011, 0b11011);  // supported, extended information, colour, graphics

  EnterVesaMode();
  const Registers teletype = Call(0x0E41, 0x000F);  // 'A' in colour 15
  bool drew = false;
  // Sixteen scan lines of 640 bytes are searched, enough for a character 16 lines high at the top
  // left. The mode set cleared memory, so a byte other than 0 was drawn by the call.
  for (std::uint32_t address = 0; address < 16u * Vga::kWidth; ++address) {
    drew = drew || machine().vga().MemoryByte(address) != 0;
  }
  // The bit and the behaviour are tied together: a BIOS that gains text output has to set the bit
  // as well.
  EXPECT_EQ((attributes & 0b100) != 0, drew);
  EXPECT_EQ(teletype.ax, 0x0E41);
}

TEST_F(VideoBiosTest, ModeInformationGivesGranularityAndAWindowFunctionThatAnswers) {
  for (const std::uint16_t kib : std::array<std::uint16_t, 4>{64, 32, 4, 1}) {
    machine().video_bios().SetWindowGranularityKib(kib);
    std::array<std::uint8_t, 256> info{};
    ASSERT_EQ(CallWithBuffer(0x4F01, kVesaMode, info).ax, kVesaOk);
    EXPECT_EQ(WordAt(info, 0x04), kib);
    EXPECT_EQ(WordAt(info, 0x08), 0xA000);  // window A segment
    EXPECT_EQ(WordAt(info, 0x10), 640);     // bytes a scan line
    EXPECT_EQ(WordAt(info, 0x12), 640);
    EXPECT_EQ(WordAt(info, 0x14), 480);
    EXPECT_EQ(info[0x19], 8);
    // Position 0 is valid at each granularity. The wrapper notices an ASSERT that failed inside
    // the helper, which by itself would not stop this loop.
    EXPECT_NO_FATAL_FAILURE(PositionWindow(0));
  }
}

TEST_F(VideoBiosTest, OtherModesAreRefused) {
  std::array<std::uint8_t, 256> info{};
  EXPECT_NE(CallWithBuffer(0x4F01, 0x0100, info).ax, kVesaOk);
  // 640x400, a standard mode by its VESA call, and mode 101h with a linear frame buffer.
  for (const std::uint16_t bx : std::array<std::uint16_t, 4>{0x0100, 0x8100, 0x0012, 0x4101}) {
    // 8100h is mode 100h with the keep-memory bit, 15, and 4101h is mode 101h with the linear
    // frame buffer bit, 14. A refused call must also leave the adapter in the text mode it started
    // in.
    EXPECT_NE(Call(0x4F02, bx).ax, kVesaOk) << bx;
    EXPECT_EQ(machine().vga().mode(), VideoMode::kText80x25) << bx;
  }
}

TEST_F(VideoBiosTest, WithoutVesaTheVesaFunctionsGoUnanswered) {
  machine().video_bios().SetVesaPresent(false);
  std::array<std::uint8_t, 256> info{};
  // Unanswered means that AX returns as it was passed and the block stays untouched, which is how
  // a program finds out that there is no VESA BIOS.
  EXPECT_EQ(CallWithBuffer(0x4F00, 0, info).ax, 0x4F00);
  EXPECT_EQ(CallWithBuffer(0x4F01, kVesaMode, info).ax, 0x4F01);
  EXPECT_EQ(info, (std::array<std::uint8_t, 256>{}));
  EXPECT_EQ(Call(0x4F02, kVesaMode).ax, 0x4F02);
  EXPECT_EQ(machine().vga().mode(), VideoMode::kText80x25);
}

TEST_F(VideoBiosTest, VesaModeShowsPixelsThroughTheDacDirectlyAndStartsCleared) {
  Call(0x0012);
  machine().vga().SetPixel(3, 0, 9);
  EnterVesaMode();
  EXPECT_EQ(machine().vga().mode(), VideoMode::kPacked640x480);
  EXPECT_EQ(machine().vga().MemoryByte(3), 0);
  Call(0x1010, 200, Registers::Word(0, 63), Registers::Word(21, 0));
  // The mode set put the window at the start of memory, so offset 5 is pixel (5, 0). Value 200 is
  // beyond the 16 palette registers, and entry 200 with red 21 and blue 63 shows as (85, 0, 255).
  platform::WriteMemory(0xA000, 5, 200);
  EXPECT_EQ(Shown(5, 0), (Rgb{85, 0, 255}));
}

// A mode set through function 00h (AX = 00xxh) or VESA function 02h (AX = 4F02h, BX) made in
// mode 101h, and what it leaves: the mode, whether video memory is kept, and what function 0Fh
// then answers in AL.
struct ModeSetCase {
  const char* name;
  std::uint16_t ax;
  std::uint16_t bx;
  VideoMode mode;
  // Also true for a mode set that is refused, since nothing is cleared then.
  bool keeps_memory;
  // Bit 7 is set when the mode was set keeping memory: 03h becomes 83h, and 7Fh becomes FFh.
  std::uint8_t reported_mode;
};

// GoogleTest finds this through the argument's namespace and prints the case's name in a failure
// instead of its raw bytes.
void PrintTo(const ModeSetCase& c, std::ostream* out) { *out << c.name; }

// Joins the fixture's machine and call helpers with GetParam, so that the tests below run once for
// each case.
class ModeSetTest : public VideoBiosTest, public ::testing::WithParamInterface<ModeSetCase> {};

TEST_P(ModeSetTest, TheKeepMemoryBitDecidesWhetherVideoMemoryIsCleared) {
  EnterVesaMode();
  platform::WriteMemory(0xA000, 0x1234, 77);
  const Registers set = Call(GetParam().ax, GetParam().bx);
  EXPECT_EQ(machine().vga().mode(), GetParam().mode);
  // A mode that was accepted moves the window back to the start, where it already was, so the same
  // offset still names the same byte.
  EXPECT_EQ(platform::ReadMemory(0xA000, 0x1234), GetParam().keeps_memory ? 77 : 0);
  // Only the VESA function reports success in AX; for function 00h the mode and the memory are the
  // whole check.
  if (Registers::High(GetParam().ax) == 0x4F) {
    EXPECT_EQ(set.ax, kVesaOk);
  }
}

TEST_P(ModeSetTest, FunctionFhReportsTheModeColumnsAndPage) {
  EnterVesaMode();
  Call(GetParam().ax, GetParam().bx);
  // BH goes in as 12h, so the page 0 read back must come from the BIOS, while the ABh in BL has to
  // survive.
  const Registers state = Call(0x0F00, 0x12AB);
  EXPECT_EQ(Registers::Low(state.ax), GetParam().reported_mode);
  EXPECT_EQ(Registers::High(state.ax), 80);   // columns
  EXPECT_EQ(Registers::High(state.bx), 0);    // the page shown
  EXPECT_EQ(Registers::Low(state.bx), 0xAB);  // BL is not an answer
  const Registers vesa_state = Call(0x4F03);
  EXPECT_EQ(vesa_state.ax, kVesaOk);
  // The values of VideoMode are the BIOS mode numbers, 101h for the packed mode. 4F03h gives the
  // number without the keep-memory bit, even where 0Fh answers FFh.
  EXPECT_EQ(vesa_state.bx, static_cast<std::uint16_t>(GetParam().mode));
}

// The keep-memory bit is bit 7 of AL for function 00h, 03h against 83h, and bit 15 of BX for the
// VESA function, 0101h against 8101h. A refused mode reports 7Fh even with the bit, because the
// earlier mode set is still in force.
INSTANTIATE_TEST_SUITE_P(
    Modes, ModeSetTest,
    ::testing::Values(
        ModeSetCase{"Text", 0x0003, 0, VideoMode::kText80x25, false, 0x03},
        ModeSetCase{"TextKeepingMemory", 0x0083, 0, VideoMode::kText80x25, true, 0x83},
        ModeSetCase{"SixteenColours", 0x0012, 0, VideoMode::kPlanar640x480, false, 0x12},
        ModeSetCase{"SixteenColoursKeepingMemory", 0x0092, 0, VideoMode::kPlanar640x480, true,
                    0x92},
        // Mode 101h has no one-byte number: 0Fh gives 7Fh, 4F03h the real one.
        ModeSetCase{"Vesa", 0x4F02, 0x0101, VideoMode::kPacked640x480, false, 0x7F},
        ModeSetCase{"VesaKeepingMemory", 0x4F02, 0x8101, VideoMode::kPacked640x480, true, 0xFF},
        // A mode the adapter lacks changes nothing, with or without the bit.
        ModeSetCase{"NoSuchModeKeepsTheVesaMode", 0x0013, 0, VideoMode::kPacked640x480, true, 0x7F},
        ModeSetCase{"NoSuchModeWithTheBit", 0x0093, 0, VideoMode::kPacked640x480, true, 0x7F}),
    [](const ::testing::TestParamInfo<ModeSetCase>& param_info) {
      // GoogleTest builds the test's name from this, so case names must be unique and free of
      // spaces and punctuation.
      return std::string(param_info.param.name);
    });

TEST_F(VideoBiosTest, KeepingMemoryStillLoadsTheStandardPalette) {
  Call(0x0012);
  platform::WriteMemory(0xA000, 0, 4);
  // Register 4 is moved to entry 9 first. After the mode set it must be back at 4, while the byte
  // 4 kept in memory shows as standard red.
  Call(0x1000, Registers::Word(9, 4));
  Call(0x0092);
  EXPECT_EQ(Registers::High(Call(0x1007, 4).bx), 4);
  EXPECT_EQ(Shown(0, 0), video_test::kStandardColors[4]);
}

TEST_F(VideoBiosTest, AFreshMachineReportsTextModeThree) {
  // AH = 50h is 80 columns and AL = 03h is the mode.
  EXPECT_EQ(Call(0x0F00).ax, 0x5003);
  EXPECT_EQ(Call(0x4F03).bx, 0x0003);
}

struct BankCase {
  std::uint16_t granularity_kib;
  std::uint16_t bank_1_position;  // window position, in granularity units, of the second 64 KiB
};

class BankTest : public VideoBiosTest, public ::testing::WithParamInterface<BankCase> {};

// Pixel (255, 102) is the last byte of the first 64 KiB (102 * 640 + 255 = 65535) and (256, 102)
// the first byte of the next.
TEST_P(BankTest, WritesAcrossABankBoundaryLandOnConsecutivePixels) {
  // The granularity changes only the unit of window positions; the pixels hit must be the same in
  // each case.
  machine().video_bios().SetWindowGranularityKib(GetParam().granularity_kib);
  EnterVesaMode();
  Call(0x1010, 1, Registers::Word(0, 0), Registers::Word(63, 0));  // red
  Call(0x1010, 2, Registers::Word(0, 63), Registers::Word(0, 0));  // blue
  // The window starts at byte 0 after the mode set, so this is byte 65535. After the move, offset
  // 0 is byte 65536, the very next pixel.
  platform::WriteMemory(0xA000, 0xFFFF, 1);
  PositionWindow(GetParam().bank_1_position);
  platform::WriteMemory(0xA000, 0x0000, 2);
  const pc::RgbImage image = machine().vga().Render();
  EXPECT_EQ(RgbAt(image, 255, 102), (Rgb{255, 0, 0}));
  EXPECT_EQ(RgbAt(image, 256, 102), (Rgb{0, 0, 255}));
  EXPECT_EQ(RgbAt(image, 0, 0), (Rgb{0, 0, 0}));  // the second write did not land in bank 0
  EXPECT_EQ(RgbAt(image, 257, 102), (Rgb{0, 0, 0}));
}

// Granularity times position is 64 KiB in each case, for example 16 * 4.
INSTANTIATE_TEST_SUITE_P(Granularities, BankTest,
                         ::testing::Values(BankCase{64, 1}, BankCase{32, 2}, BankCase{16, 4},
                                           BankCase{4, 16}, BankCase{1, 64}));

TEST_F(VideoBiosTest, WindowPositionsBetweenBanksFollowTheGranularity) {
  machine().video_bios().SetWindowGranularityKib(4);
  EnterVesaMode();
  // The position is no multiple of 64 KiB, so a BIOS that could only switch whole banks would fail
  // here.
  PositionWindow(3);  // 12 KiB in: pixel 12288 = (128, 19)
  platform::WriteMemory(0xA000, 0, 7);
  EXPECT_EQ(machine().vga().MemoryByte(12 * 1024), 7);
  EXPECT_EQ(machine().vga().MemoryByte(0), 0);
}

TEST_F(VideoBiosTest, WindowFunctionReadsThePositionBackAndLeavesEsAndDi) {
  machine().video_bios().SetWindowGranularityKib(4);
  EnterVesaMode();
  std::array<std::uint8_t, 1> buffer{};
  PositionWindow(48);
  Registers registers;
  // BH = 1 asks for the position instead of setting it, and the answer comes in DX, in the same
  // units as it was set: 48 * 4 KiB is byte 196608.
  registers.bx = 0x0100;  // read window A
  registers.di = 0x1234;
  // The buffer only lends a recognisable address, to show that the far call leaves ES alone.
  registers.es = buffer.data();
  platform::FarCall(VideoBios::kWindowFunctionSegment, VideoBios::kWindowFunctionOffset, registers);
  EXPECT_EQ(registers.ax, kVesaOk);
  EXPECT_EQ(registers.dx, 48);
  EXPECT_EQ(registers.di, 0x1234);
  EXPECT_EQ(registers.es, buffer.data());
}

TEST_F(VideoBiosTest, WritesPastTheEndOfVideoMemoryAreDropped) {
  EnterVesaMode();
  // A fresh machine has a granularity of 64 KiB, so the number of whole windows in memory is the
  // first position past its end.
  PositionWindow(static_cast<std::uint16_t>(Vga::kMemoryBytes / Vga::kWindowBytes));
  // The counter is 32 bits wide because a 16-bit one would wrap to 0 before it reached 10000h and
  // never end the loop.
  for (std::uint32_t offset = 0; offset < 0x10000; offset += 0x100) {
    platform::WriteMemory(0xA000, static_cast<std::uint16_t>(offset), 0xEE);
  }
  // The step is the same 100h as for the writes, so a write that wrapped round to the start of
  // memory would hit an address looked at here.
  for (std::uint32_t address = 0; address < Vga::kMemoryBytes; address += 0x100) {
    ASSERT_EQ(machine().vga().MemoryByte(address), 0) << address;
  }
}

TEST_F(VideoBiosTest, ModeSetClearsVideoMemoryAndMapsTheFirstBank) {
  EnterVesaMode();
  PositionWindow(2);
  platform::WriteMemory(0xA000, 10, 99);
  // Setting the mode that is already active is a full mode set: it clears byte 131082 and moves
  // the window back from bank 2, so the next write lands at address 10.
  EnterVesaMode();
  EXPECT_EQ(machine().vga().MemoryByte(2 * 65536 + 10), 0);
  platform::WriteMemory(0xA000, 10, 98);
  EXPECT_EQ(machine().vga().MemoryByte(10), 98);
}

TEST_F(VideoBiosTest, TheDeviceLogRecordsBiosCallsModeChangesAndWindowMoves) {
  Call(0x0012);  // before the log is on: not kept
  machine().log().Enable();
  std::int16_t driver = platform::kVgaDriver;
  std::int16_t mode = platform::kVgaHiMode;
  platform::InitGraph(driver, mode, "");
  Call(0x1010, 3);
  EnterVesaMode();
  PositionWindow(0x0012);
  Call(0x0003);
  platform::CloseGraph();
  // A BIOS call is logged before the mode change it causes. InitGraph logs only its mode, with no
  // int10 line. PositionWindow gives two lines, its 4F01h call and the move itself. The last line
  // comes from CloseGraph, back in the mode that was set before InitGraph.
  EXPECT_EQ(machine().log().Entries(),
            (std::vector<std::string>{"mode 12h", "int10 ax=1010", "int10 ax=4F02", "mode 101h",
                                      "int10 ax=4F01", "window 0012", "int10 ax=0003", "mode 03h",
                                      "mode 12h"}));
}

TEST(FarCallTest, AFarCallToNoCodeEndsTheProgramWithARuntimeError) {
  HeadlessMachine pc;
  const hosts::headless::RunResult result = pc.Run([] {
    Registers registers;
    platform::FarCall(0x1234, 0x5678, registers);
  });
  EXPECT_EQ(result.exit_code, 216);
  // Searching backwards from position 0 can match only at the very start, so this tests the prefix
  // and leaves the address after it open.
  EXPECT_EQ(result.error.rfind("Runtime error 216 at ", 0), 0u) << result.error;
}

// A reach into memory the program does not own.
struct OutsideCase {
  const char* name;
  // A plain function pointer, so the lambdas in the cases cannot capture anything.
  void (*reach)();
};

void PrintTo(const OutsideCase& c, std::ostream* out) { *out << c.name; }

class OutsideMemoryTest : public ::testing::TestWithParam<OutsideCase> {};

TEST_P(OutsideMemoryTest, EndsTheProgramWithARuntimeError) {
  HeadlessMachine pc;
  const hosts::headless::RunResult result = pc.Run(GetParam().reach);
  EXPECT_EQ(result.exit_code, 216);
  EXPECT_EQ(result.error.rfind("Runtime error 216 at ", 0), 0u) << result.error;
}

// These segments and offsets belong to neither the video window nor the readable ROM, so reaching
// them is fatal. An offset inside the A000h window but past the end of video memory is not: it
// reads as 0 and drops writes.
INSTANTIATE_TEST_SUITE_P(
    Reaches, OutsideMemoryTest,
    ::testing::Values(
        OutsideCase{"WriteOutsideTheVideoWindow", [] { platform::WriteMemory(0xB000, 0, 1); }},
        OutsideCase{"WriteToTheRom", [] { platform::WriteMemory(0xC000, 0x0200, 1); }},
        OutsideCase{"ReadOutsideWindowAndRom", [] { platform::ReadMemory(0xB800, 0); }},
        OutsideCase{"ReadPastTheEndOfTheRom", [] { platform::ReadMemory(0xC000, 0x8000); }}),
    [](const ::testing::TestParamInfo<OutsideCase>& param_info) {
      return std::string(param_info.param.name);
    });

TEST_F(VideoBiosTest, TheVideoWindowReadsBackWhatWasWrittenThroughIt) {
  EnterVesaMode();
  PositionWindow(1);
  platform::WriteMemory(0xA000, 0xFFFF, 42);
  EXPECT_EQ(platform::ReadMemory(0xA000, 0xFFFF), 42);
  // Bank 1 starts at 65536, and adding FFFFh gives 131071, the last byte of the second bank.
  EXPECT_EQ(machine().vga().MemoryByte(2 * 65536 - 1), 42);
  PositionWindow(static_cast<std::uint16_t>(Vga::kMemoryBytes / Vga::kWindowBytes));
  EXPECT_EQ(platform::ReadMemory(0xA000, 0), 0);  // past the end of video memory
}

TEST_F(VideoBiosTest, UnknownInterruptsAndFunctionsLeaveTheRegisters) {
  Registers registers;
  registers.ax = 0x0101;
  registers.bx = 2;
  registers.cx = 3;
  registers.dx = 4;
  Intr(0x16, registers);
  // Both interrupts get the same registers in turn, so a change made by either one shows in the
  // checks below.
  Intr(0x10, registers);  // function 01h (cursor shape) is not offered
  EXPECT_EQ(registers.ax, 0x0101);
  EXPECT_EQ(registers.bx, 2);
  EXPECT_EQ(registers.cx, 3);
  EXPECT_EQ(registers.dx, 4);
}

TEST_F(VideoBiosTest, BufferFunctionsWithoutABufferFail) {
  EXPECT_NE(Call(0x4F00).ax, kVesaOk);
  // The mode asked about is a valid one, so the missing buffer is the only reason left for the
  // call to fail.
  EXPECT_NE(Call(0x4F01, 0, kVesaMode).ax, kVesaOk);
}

}  // namespace
}  // namespace pc
