#include "image/victory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "image/image_state.h"
#include "image/vesa.h"
#include "platform/files.h"
#include "platform/interrupts.h"
#include "platform/keyboard.h"
#include "tests/image/image_machine.h"

namespace image_test {
namespace {

using hosts::headless::Key;
using pc::DacColor;
using pc::VideoMode;

constexpr std::uint8_t kKeyCode = 'x';

std::uint8_t VictoryPixel(int x, int y) { return static_cast<std::uint8_t>(1 + (x + 2 * y) % 255); }

BmpBuilder VictoryPicture(std::int32_t width, std::int32_t height, std::uint8_t first_cycled) {
  BmpBuilder file;
  file.bits_per_pixel = 8;
  file.width = width;
  file.height = height;
  file.important_colours = first_cycled;
  file.palette = TestPalette(256);
  file.Paint(VictoryPixel);
  return file;
}

// What the user sees at one wait of the colour cycling, and the visible part of video memory
// behind it (the text mode set at the end clears it).
struct Frame {
  VideoMode mode;
  std::vector<DacColor> dac;
  pc::RgbImage screen;
  std::vector<std::uint8_t> memory;

  std::uint8_t Pixel(int x, int y) const { return memory[static_cast<std::size_t>(y * 640 + x)]; }
};

class VictoryTest : public ImageMachine {
 protected:
  VictoryTest() {
    host_.on_delay = [this](pc::Machine&) {
      std::vector<std::uint8_t> memory(640 * 480);
      for (std::uint32_t address = 0; address < memory.size(); ++address)
        memory[address] = vga().MemoryByte(address);
      frames_.push_back({vga().mode(), DacEntries(), vga().Render(), std::move(memory)});
    };
  }

  // Shows the victory screen for `file` at (x, y), the key pressed `key_at_ms` after the start.
  int Show(const std::vector<std::uint8_t>& file, std::int16_t x, std::int16_t y,
           std::optional<std::uint64_t> key_at_ms = 0) {
    WriteFile("menang.bmp", file);
    if (key_at_ms) headless_.At(*key_at_ms, Key{kKeyCode});
    return Run([&] {
      EnterGraphicsMode();
      image::ShowVictoryScreen("menang.bmp", x, y);
    });
  }

  static void ExpectNothingDrawn(const Frame& frame) {
    EXPECT_EQ(frame.memory, std::vector<std::uint8_t>(640 * 480));
  }

  std::vector<Frame> frames_;
};

TEST_F(VictoryTest, PictureTopRowAtYFirstColumnAtXPlusOneLastColumnLeftOut) {
  const BmpBuilder file = VictoryPicture(320, 400, 255);  // 255: the colours stay still

  EXPECT_EQ(Show(file.Encode(), 160, 40), 0);

  ASSERT_EQ(frames_.size(), 1u);
  EXPECT_EQ(frames_[0].mode, VideoMode::kPacked640x480);
  const pc::RgbImage& screen = frames_[0].screen;
  const Rgb background = Shown(file.palette[0]);  // cleared video memory shows entry 0
  for (const int y : {0, 1, 102, 103, 204, 399}) {
    for (int x = 0; x < 319; ++x) {
      ASSERT_EQ(At(screen, 161 + x, 40 + y), Shown(file.palette[VictoryPixel(x, y)]))
          << x << ", " << y;
    }
    EXPECT_EQ(At(screen, 160, 40 + y), background);
    EXPECT_EQ(At(screen, 480, 40 + y), background);
  }
  EXPECT_EQ(At(screen, 200, 39), background);
  EXPECT_EQ(At(screen, 200, 440), background);
  EXPECT_EQ(vga().mode(), VideoMode::kText80x25);
}

TEST_F(VictoryTest, PaletteIsReducedToSixBitsAndKeptWithTheHeader) {
  const BmpBuilder file = VictoryPicture(4, 4, 7);
  std::vector<std::uint8_t> bytes = file.Encode();
  bytes[54 + 3] = 0xAB;  // the reserved byte of entry 0

  EXPECT_EQ(Show(bytes, 0, 0), 0);

  EXPECT_TRUE(std::equal(image::State().VictoryHeader.bytes.begin(),
                         image::State().VictoryHeader.bytes.end(), bytes.begin()));
  for (std::size_t i = 0; i < 256; ++i) {
    const DacColor reduced = Reduced(file.palette[i]);
    EXPECT_EQ(image::State().VictoryPalette[4 * i], reduced.blue);
    EXPECT_EQ(image::State().VictoryPalette[4 * i + 1], reduced.green);
    EXPECT_EQ(image::State().VictoryPalette[4 * i + 2], reduced.red);
    EXPECT_EQ(image::State().VictoryPalette[4 * i + 3], i == 0 ? 0xAB : 0);
  }
}

struct HeaderCase {
  const char* name;
  std::int32_t width;
  std::int32_t height;
  std::uint16_t bits;
  bool drawn;
};

class VictoryHeaderTest : public VictoryTest, public ::testing::WithParamInterface<HeaderCase> {};

// The limits are the screen's own size. A negative size could ask for rows longer than the row
// buffer, so it is refused like the others.
TEST_P(VictoryHeaderTest, ScreenSizedEightBitPicturesPass) {
  const HeaderCase c = GetParam();
  BmpBuilder file = VictoryPicture(c.width > 0 ? c.width : 1, c.height > 0 ? c.height : 1, 0);
  file.width = c.width;
  file.height = c.height;
  file.bits_per_pixel = c.bits;

  EXPECT_EQ(Show(file.Encode(), -1, 0), 0);

  ASSERT_EQ(frames_.size(), 1u);  // the cycling runs either way
  EXPECT_EQ(frames_[0].mode, VideoMode::kPacked640x480);
  EXPECT_EQ(image::State().VictoryHeader.Width(), c.width);
  if (c.drawn) {
    EXPECT_EQ(frames_[0].Pixel(0, 0), VictoryPixel(0, 0));
    EXPECT_EQ(frames_[0].Pixel(638, 479), VictoryPixel(638, 479));
    EXPECT_EQ(frames_[0].Pixel(639, 479), 0);
    EXPECT_EQ(frames_[0].dac[255], Reduced(file.palette[0]));  // one step: entry 0 moved to 255
  } else {
    ExpectNothingDrawn(frames_[0]);
    EXPECT_EQ(image::State().VictoryPalette, image::BmpPalette{});
    EXPECT_EQ(frames_[0].dac, std::vector<DacColor>(256));
  }
}

INSTANTIATE_TEST_SUITE_P(Headers, VictoryHeaderTest,
                         ::testing::Values(HeaderCase{"ScreenSized", 640, 480, 8, true},
                                           HeaderCase{"TooWide", 641, 480, 8, false},
                                           HeaderCase{"TooHigh", 640, 481, 8, false},
                                           HeaderCase{"FourBits", 640, 480, 4, false},
                                           HeaderCase{"TwentyFourBits", 640, 480, 24, false},
                                           HeaderCase{"NegativeWidth", -8, 4, 8, false},
                                           HeaderCase{"NegativeHeight", 8, -4, 8, false}),
                         CaseName());

TEST_F(VictoryTest, SignatureIsNotConsulted) {
  std::vector<std::uint8_t> bytes = VictoryPicture(8, 2, 255).Encode();
  bytes[0] = 'X';
  bytes[1] = 'Y';

  EXPECT_EQ(Show(bytes, 0, 0), 0);

  ASSERT_EQ(frames_.size(), 1u);
  EXPECT_EQ(frames_[0].Pixel(1, 0), VictoryPixel(0, 0));
}

TEST_F(VictoryTest, PictureOfWidthOneDrawsNothing) {
  EXPECT_EQ(Show(VictoryPicture(1, 3, 255).Encode(), 0, 0), 0);
  ASSERT_EQ(frames_.size(), 1u);
  ExpectNothingDrawn(frames_[0]);
}

struct CycleCase {
  std::uint8_t first_cycled;
  int steps;
};

class ColourCycleTest : public VictoryTest, public ::testing::WithParamInterface<CycleCase> {};

// Step k shows in entry e >= s the colour that entry s + (e - s + k) mod (256 - s) had; the
// entries below s keep theirs. A pixel of a cycled entry changes colour on the screen.
TEST_P(ColourCycleTest, EntriesFromTheFirstCycledOneMoveDownOnePlaceEveryStep) {
  const CycleCase c = GetParam();
  BmpBuilder file = VictoryPicture(4, 1, c.first_cycled);
  file.rows = {{0, 200, 201, 0}};  // pixels at (1, 0) and (2, 0) of entries 200 and 201

  // The key comes during the last step's wait, so the cycling ends after `steps` steps.
  EXPECT_EQ(Show(file.Encode(), 0, 0, 100u * static_cast<std::uint64_t>(c.steps) - 50), 0);

  ASSERT_EQ(frames_.size(), static_cast<std::size_t>(c.steps));
  const int s = c.first_cycled;
  for (int k = 1; k <= c.steps; ++k) {
    const Frame& frame = frames_[static_cast<std::size_t>(k - 1)];
    for (int e = 0; e < 256; ++e) {
      const int source = e < s ? e : s + (e - s + k) % (256 - s);
      ASSERT_EQ(frame.dac[static_cast<std::size_t>(e)],
                Reduced(file.palette[static_cast<std::size_t>(source)]))
          << "entry " << e << " at step " << k;
    }
    const int shown_entry = 200 < s ? 200 : s + (200 - s + k) % (256 - s);
    EXPECT_EQ(At(frame.screen, 2, 0), Shown(file.palette[static_cast<std::size_t>(shown_entry)]));
  }
}

INSTANTIATE_TEST_SUITE_P(FirstCycledEntries, ColourCycleTest,
                         ::testing::Values(CycleCase{0, 3}, CycleCase{16, 3}, CycleCase{255, 2},
                                           CycleCase{250, 6}));  // 6 steps: back where it started

TEST_F(VictoryTest, KeyAlreadyWaitingEndsAfterOneStepAndIsRead) {
  machine_.keyboard().Push(kKeyCode);

  EXPECT_EQ(Show(VictoryPicture(8, 8, 0).Encode(), 0, 0, std::nullopt), 0);

  EXPECT_EQ(frames_.size(), 1u);
  EXPECT_EQ(headless_.now_ms(), 100u);
  EXPECT_TRUE(machine_.keyboard().Empty());
  EXPECT_EQ(vga().mode(), VideoMode::kText80x25);
}

// An extended key is two codes: the first ends one victory screen, the second the next one.
TEST_F(VictoryTest, ExtendedKeyEndsTwoVictoryScreensAfterOneStepEach) {
  WriteFile("menang.bmp", VictoryPicture(8, 8, 0).Encode());
  headless_.At(0, Key{0x48, true});

  EXPECT_EQ(Run([] {
              image::ShowVictoryScreen("menang.bmp", 0, 0);
              image::ShowVictoryScreen("menang.bmp", 0, 0);
            }),
            0);

  EXPECT_EQ(frames_.size(), 2u);
  EXPECT_TRUE(machine_.keyboard().Empty());
}

// A refused picture still leaves its header; the cycling then runs on the palette of the last
// picture that was accepted, from the refused header's first cycled entry.
TEST_F(VictoryTest, RefusedPictureCyclesTheEarlierPalette) {
  const BmpBuilder accepted = VictoryPicture(8, 8, 0);
  BmpBuilder refused = VictoryPicture(8, 8, 100);
  refused.bits_per_pixel = 4;
  WriteFile("first.bmp", accepted.Encode());
  WriteFile("second.bmp", refused.Encode());
  headless_.At(0, Key{kKeyCode});
  headless_.At(150, Key{kKeyCode});

  EXPECT_EQ(Run([] {
              image::ShowVictoryScreen("first.bmp", 0, 0);
              image::ShowVictoryScreen("second.bmp", 0, 0);
            }),
            0);

  EXPECT_EQ(image::State().VictoryHeader.BitsPerPixel(), 4);
  ASSERT_EQ(frames_.size(), 2u);
  EXPECT_EQ(frames_[1].dac[99], Reduced(accepted.palette[99]));
  EXPECT_EQ(frames_[1].dac[100], Reduced(accepted.palette[101]));
  EXPECT_EQ(frames_[1].dac[255], Reduced(accepted.palette[100]));
  EXPECT_EQ(frames_[0].Pixel(1, 0), VictoryPixel(0, 0));
  ExpectNothingDrawn(frames_[1]);
}

struct FailureCase {
  const char* name;
  int exit_code;
  std::size_t length;  // bytes of the file kept; 0 for no file at all
};

class VictoryFileFailureTest : public VictoryTest,
                               public ::testing::WithParamInterface<FailureCase> {};

TEST_P(VictoryFileFailureTest, EndsTheProgramWithTheRuntimeErrorReport) {
  const FailureCase c = GetParam();
  const BmpBuilder file = VictoryPicture(8, 8, 0);
  std::vector<std::uint8_t> bytes = file.Encode();
  if (c.length > 0) {
    bytes.resize(c.length);
    WriteFile("menang.bmp", bytes);
  }
  headless_.At(0, Key{kKeyCode});

  EXPECT_EQ(Run([] {
              EnterGraphicsMode();
              image::ShowVictoryScreen("menang.bmp", 0, 0);
            }),
            c.exit_code);

  EXPECT_THAT(
      headless_.error(),
      ::testing::MatchesRegex("Runtime error " + std::string(c.exit_code == 2 ? "002" : "100") +
                              " at [0-9A-F]{4}:[0-9A-F]{4}\\.\r\n"));
  EXPECT_EQ(vga().mode(), VideoMode::kPacked640x480);
  EXPECT_TRUE(frames_.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Files, VictoryFileFailureTest,
    ::testing::Values(FailureCase{"Missing", platform::kFileNotFound, 0},
                      FailureCase{"EndsInHeader", platform::kDiskReadError, 53},
                      FailureCase{"EndsInPalette", platform::kDiskReadError, 54 + 1023},
                      FailureCase{"EndsInLastRow", platform::kDiskReadError, 1078 + 8 * 8 - 1}),
    CaseName());

// The report's place tells the failing reads apart: the header's and a row's.
TEST_F(VictoryTest, ReadsOfHeaderAndRowReportDifferentPlaces) {
  std::vector<std::uint8_t> bytes = VictoryPicture(8, 8, 0).Encode();
  bytes.pop_back();
  WriteFile("short_row.bmp", bytes);
  bytes.resize(53);
  WriteFile("short_header.bmp", bytes);

  EXPECT_EQ(Run([] { image::ShowVictoryScreen("short_header.bmp", 0, 0); }), 100);
  EXPECT_EQ(Run([] { image::ShowVictoryScreen("short_row.bmp", 0, 0); }), 100);

  const std::string& reports = headless_.error();
  const std::size_t first_end = reports.find("\r\n");
  ASSERT_NE(first_end, std::string::npos);
  const std::string header_report = reports.substr(0, first_end);
  const std::string row_report = reports.substr(first_end + 2, reports.size() - first_end - 4);
  EXPECT_THAT(header_report, ::testing::StartsWith("Runtime error 100 at "));
  EXPECT_THAT(row_report, ::testing::StartsWith("Runtime error 100 at "));
  EXPECT_NE(header_report, row_report);
}

struct GranularityCase {
  std::uint16_t kib;
  std::uint16_t shift;
};

class GranularityTest : public VictoryTest,
                        public ::testing::WithParamInterface<GranularityCase> {};

// A full-screen picture, drawn bottom row first and each row left to right, crosses bank
// boundaries inside rows 409, 307, 204 and 102: the window moves whenever the bank of the next
// pixel differs from the last one, to that bank's position in granularity units, and every row
// lands where it belongs.
TEST_P(GranularityTest, BanksAreShownAtPositionsInGranularityUnits) {
  const std::uint16_t shift = GetParam().shift;
  machine_.video_bios().SetWindowGranularityKib(GetParam().kib);
  machine_.log().Enable();
  const BmpBuilder file = VictoryPicture(640, 480, 255);

  EXPECT_EQ(Show(file.Encode(), -1, 0), 0);

  EXPECT_EQ(image::State().VesaBankShift, shift);
  const auto move_to = [shift](unsigned bank) {
    char entry[16];
    std::snprintf(entry, sizeof entry, "window %04X", bank << shift);
    return std::string(entry);
  };
  std::vector<std::string> expected_moves{move_to(0)};  // the mode switch shows bank 0
  unsigned bank = 0;
  for (int y = 479; y >= 0; --y) {
    for (int x = 0; x < 639; ++x) {
      const unsigned pixel_bank = static_cast<unsigned>(y * 640 + x) >> 16;
      if (pixel_bank != bank) expected_moves.push_back(move_to(bank = pixel_bank));
    }
  }
  std::vector<std::string> window_moves;
  for (const std::string& entry : machine_.log().Entries()) {
    if (entry.starts_with("window ")) window_moves.push_back(entry);
  }
  EXPECT_EQ(window_moves, expected_moves);
  EXPECT_EQ(window_moves.size(), 14u);
  ASSERT_EQ(frames_.size(), 1u);
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 639; ++x)
      ASSERT_EQ(frames_[0].Pixel(x, y), VictoryPixel(x, y)) << x << ", " << y;
  }
}

INSTANTIATE_TEST_SUITE_P(Granularities, GranularityTest,
                         ::testing::Values(GranularityCase{64, 0}, GranularityCase{32, 1},
                                           GranularityCase{16, 2}, GranularityCase{8, 3},
                                           GranularityCase{4, 4}, GranularityCase{2, 5},
                                           GranularityCase{1, 6}));

// The window position the BIOS holds, in granularity units.
std::uint16_t WindowPosition() {
  platform::Registers registers;
  registers.bx = platform::Registers::Word(1, 0);  // read the position of window A
  platform::FarCall(image::State().VesaWindowFunc.segment, image::State().VesaWindowFunc.offset,
                    registers);
  return registers.dx;
}

TEST_F(VictoryTest, FourKilobyteGranularityShowsBankThreeAtPosition48) {
  machine_.video_bios().SetWindowGranularityKib(4);
  std::uint16_t position = 0;

  Run([&] {
    ASSERT_TRUE(image::DetectVesa101());
    image::SetVesaMode101();
    image::PutPixel101(133, 307, 77);  // offset 196613: bank 3, window offset 5
    position = WindowPosition();
  });

  EXPECT_EQ(image::State().VesaCurrentBank, 3);
  EXPECT_EQ(position, 48);
  EXPECT_EQ(vga().MemoryByte(3u * 65536u + 5u), 77);
}

TEST_F(VictoryTest, RowCrossingABankBoundarySwitchesBetweenTwoPixels) {
  std::uint16_t bank_after_first = 99;
  Run([&] {
    ASSERT_TRUE(image::DetectVesa101());
    image::SetVesaMode101();
    image::PutPixel101(255, 102, 11);  // offset 65535, the last byte of bank 0
    bank_after_first = image::State().VesaCurrentBank;
    image::PutPixel101(256, 102, 22);  // offset 65536, the first byte of bank 1
  });

  EXPECT_EQ(bank_after_first, 0);
  EXPECT_EQ(image::State().VesaCurrentBank, 1);
  EXPECT_EQ(vga().MemoryByte(65535), 11);
  EXPECT_EQ(vga().MemoryByte(65536), 22);
}

// The window is positioned only when the bank changes: moved elsewhere behind the viewer's back,
// it stays there for pixels of the bank the viewer believes is shown.
TEST_F(VictoryTest, WindowMovesOnlyWhenTheBankChanges) {
  Run([] {
    ASSERT_TRUE(image::DetectVesa101());
    image::SetVesaMode101();
    platform::Registers registers;
    registers.dx = 2;  // window A at bank 2
    platform::FarCall(image::State().VesaWindowFunc.segment, image::State().VesaWindowFunc.offset,
                      registers);
    image::PutPixel101(0, 0, 33);    // bank 0 as far as the viewer knows: no window call
    image::PutPixel101(0, 103, 44);  // offset 65920, bank 1: the window moves
  });

  EXPECT_EQ(vga().MemoryByte(2u * 65536u), 33);
  EXPECT_EQ(vga().MemoryByte(0), 0);
  EXPECT_EQ(vga().MemoryByte(65920), 44);
}

// What the viewer asks of the machine, in order: detection, the mode switch, the picture, the
// colour table at each step, the key, text mode.
TEST_F(VictoryTest, TalksToTheMachineInTheViewersOrder) {
  WriteFile("menang.bmp", VictoryPicture(8, 8, 0).Encode());
  headless_.At(150, Key{kKeyCode});
  machine_.log().Enable();

  EXPECT_EQ(Run([] { image::ShowVictoryScreen("menang.bmp", 0, 0); }), 0);

  EXPECT_THAT(
      machine_.log().Entries(),
      ::testing::ElementsAre("int10 ax=4F00", "int10 ax=4F01", "int10 ax=4F02", "mode 101h",
                             "window 0000", "open menang.bmp", "int10 ax=0003", "mode 03h"));
  EXPECT_EQ(frames_.size(), 2u);
}

struct DetectionCase {
  const char* name;
  bool vesa_present;
  std::uint16_t granularity_kib;
  bool window_function_listed;
  bool detected;
};

constexpr DetectionCase kUsableBios{"Usable", true, 16, true, true};
constexpr DetectionCase kNoVesa{"NoVesa", false, 16, true, false};
constexpr DetectionCase kNoGranularity{"NoGranularity", true, 0, true, false};
constexpr DetectionCase kNoWindowFunction{"NoWindowFunction", true, 16, false, false};

class DetectionTest : public VictoryTest, public ::testing::WithParamInterface<DetectionCase> {
 protected:
  void UseBios(const DetectionCase& c) {
    machine_.video_bios().SetVesaPresent(c.vesa_present);
    machine_.video_bios().SetWindowGranularityKib(c.granularity_kib);
    machine_.video_bios().SetWindowFunctionListed(c.window_function_listed);
  }
};

// A granularity of 0 never doubles to a bank, and without a window function no bank but the first
// could be shown: neither mode is of use, and the window state stays as it was.
TEST_P(DetectionTest, NeedsVesaAUsableGranularityAndAWindowFunction) {
  const DetectionCase c = GetParam();
  UseBios(c);
  image::State().VesaBankShift = 9;
  bool detected = !c.detected;

  Run([&] { detected = image::DetectVesa101(); });

  EXPECT_EQ(detected, c.detected);
  if (c.detected) {
    EXPECT_EQ(image::State().VesaBankShift, 2);
    EXPECT_TRUE(pc::VideoBios::IsWindowFunction(image::State().VesaWindowFunc.segment,
                                                image::State().VesaWindowFunc.offset));
  } else {
    EXPECT_EQ(image::State().VesaBankShift, 9);
    EXPECT_EQ(image::State().VesaWindowFunc.segment, 0);
    EXPECT_EQ(image::State().VesaWindowFunc.offset, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Bioses, DetectionTest,
                         ::testing::Values(kUsableBios, kNoVesa, kNoGranularity, kNoWindowFunction),
                         CaseName());

class UnusableBiosTest : public DetectionTest {};

// Without a usable mode 101h the victory screen goes on as without VESA: the picture is never
// looked for (there is none here at all) and the screen turns black until the key.
TEST_P(UnusableBiosTest, VictoryScreenReadsNoFileAndTurnsBlack) {
  UseBios(GetParam());
  machine_.log().Enable();
  headless_.At(0, Key{kKeyCode});

  EXPECT_EQ(Run([] {
              EnterGraphicsMode();
              image::ShowVictoryScreen("menang.bmp", 160, 40);
            }),
            0);

  ASSERT_EQ(frames_.size(), 1u);
  EXPECT_EQ(frames_[0].mode, VideoMode::kPlanar640x480);
  EXPECT_EQ(frames_[0].screen.rgb, pc::RgbImage{}.rgb);
  EXPECT_THAT(machine_.log().Entries(),
              ::testing::Not(::testing::Contains(::testing::HasSubstr("open"))));
  EXPECT_EQ(vga().mode(), VideoMode::kText80x25);
}

// What one program's victory screen leaves behind is gone when the next program is loaded: its
// victory screen, without VESA, rotates the zero palette of a fresh program and stays black.
TEST_P(UnusableBiosTest, AfterAFreshLoadTurnsBlackWhateverTheProgramBeforeShowed) {
  WriteFile("menang.bmp", VictoryPicture(8, 8, 0).Encode());
  headless_.At(0, Key{kKeyCode});
  const auto show = [] {
    EnterGraphicsMode();
    image::ShowVictoryScreen("menang.bmp", 160, 40);
  };
  EXPECT_EQ(Run(show), 0);
  ASSERT_EQ(frames_.size(), 1u);
  ASSERT_NE(frames_[0].screen.rgb, pc::RgbImage{}.rgb);

  run_.globals() = {};  // the next program loaded: its globals start at zero
  UseBios(GetParam());
  headless_.At(headless_.now_ms(), Key{kKeyCode});
  EXPECT_EQ(Run(show), 0);

  ASSERT_EQ(frames_.size(), 2u);
  EXPECT_EQ(frames_[1].screen.rgb, pc::RgbImage{}.rgb);
}

INSTANTIATE_TEST_SUITE_P(Bioses, UnusableBiosTest,
                         ::testing::Values(kNoVesa, kNoGranularity, kNoWindowFunction), CaseName());

TEST_F(VictoryTest, DacLoadWritesAllEntriesInOrder) {
  image::DacTable table{};
  for (std::size_t i = 0; i < table.size(); ++i) table[i] = static_cast<std::uint8_t>(i * 7 % 64);

  Run([&] { image::LoadDacPalette(table); });

  for (std::size_t i = 0; i < 256; ++i) {
    EXPECT_EQ(vga().Dac(static_cast<std::uint8_t>(i)),
              (DacColor{table[3 * i], table[3 * i + 1], table[3 * i + 2]}));
  }
}

}  // namespace
}  // namespace image_test
