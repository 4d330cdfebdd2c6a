// A run restarted (its machine put back to power-on) answers as a freshly made one.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "hosts/headless/headless_machine.h"
#include "pc/machine.h"
#include "platform/files.h"
#include "platform/halt.h"
#include "platform/interrupts.h"
#include "platform/run.h"

namespace {

// A global of a program, kept by the run as the program's own are.
struct ProgramGlobal {
  int value;
};

// Everything of a run a program can find out, read through its devices, the runtime and its
// globals.
struct Observed {
  pc::VideoMode mode;
  std::vector<pc::DacColor> dac;
  std::vector<std::uint8_t> palette;
  std::size_t nonzero_memory_bytes;
  std::uint16_t mouse_status[4];  // function 3: buttons, x, y; and presses of left
  bool pointer_shown;
  bool keyboard_empty;
  std::size_t live_records;
  std::uint32_t random_draw;
  std::size_t open_files;
  std::size_t file_operations;
  bool log_enabled;
  std::size_t log_entries;
  bool vesa;
  std::uint16_t granularity;
  bool graph_active;
  std::uint8_t graph_color;
  int program_global;

  // Compares the fields one by one, arrays included, so a field added here counts in the tests
  // without further code, provided Observe fills it.
  bool operator==(const Observed&) const = default;
};

Observed Observe(platform::Run& run) {
  pc::Machine& machine = run.machine();
  Observed seen{};
  seen.mode = machine.vga().mode();
  for (int i = 0; i < pc::Vga::kDacEntries; ++i) {
    seen.dac.push_back(machine.vga().Dac(static_cast<std::uint8_t>(i)));
  }
  for (int i = 0; i < pc::Vga::kPaletteRegisters; ++i) {
    seen.palette.push_back(machine.vga().PaletteRegister(static_cast<std::uint8_t>(i)));
  }
  for (std::uint32_t address = 0; address < pc::Vga::kMemoryBytes; ++address) {
    if (machine.vga().MemoryByte(address) != 0) ++seen.nonzero_memory_bytes;
  }
  seen.pointer_shown = machine.mouse().ReadPointer().shown;
  {
    platform::Registers position{};
    position.ax = 3;
    machine.mouse().Call(position);
    platform::Registers presses{};
    presses.ax = 5;
    machine.mouse().Call(presses);
    seen.mouse_status[0] = position.bx;
    seen.mouse_status[1] = position.cx;
    seen.mouse_status[2] = position.dx;
    seen.mouse_status[3] = presses.bx;
  }
  seen.keyboard_empty = machine.keyboard().Empty();
  seen.live_records = run.heap().LiveRecords();
  seen.random_draw = run.random().Next();
  seen.open_files = machine.files().OpenFiles();
  seen.file_operations = machine.files().operations();
  seen.log_enabled = machine.log().enabled();
  seen.log_entries = machine.log().Entries().size();
  seen.vesa = machine.video_bios().vesa_present();
  seen.granularity = machine.video_bios().window_granularity_kib();
  seen.graph_active = run.graph().active;
  seen.graph_color = run.graph().color;
  seen.program_global = run.globals().Get<ProgramGlobal>().value;
  return seen;
}

// Uses every device of the machine so that it no longer looks fresh.
void UseEveryDevice(platform::Run& run) {
  pc::Machine& machine = run.machine();
  machine.vga().SetMode(pc::VideoMode::kPacked640x480);
  machine.vga().SetDac(7, {1, 2, 3});
  machine.vga().SetPaletteRegister(3, 40);
  machine.vga().SetWindowStart(0x70000);
  machine.vga().WriteWindow(0x100, 9);
  machine.vga().WriteDacIndex(20);
  machine.vga().WriteDacData(5);
  machine.video_bios().SetVesaPresent(false);
  machine.video_bios().SetWindowGranularityKib(4);
  run.graph().active = true;
  run.graph().color = 3;
  machine.mouse().MoveTo(10, 20);
  machine.mouse().SetButton(pc::MouseButton::kLeft, true);
  machine.keyboard().Push('k');
  run.heap().SetLimit(5);
  run.heap().Allocate(16);
  run.heap().Allocate(4096);
  run.random().Seed(99);
  machine.files().ServeFromMemory("kept.bmp", {1, 2});
  int handle = -1;
  ASSERT_EQ(machine.files().Open("kept.bmp", handle), 0);
  machine.log().Enable();
  machine.log().Record("used");
  run.globals().Get<ProgramGlobal>().value = 42;
}

// Looking draws a random number and asks the mouse driver: each look is at a machine of its own.
Observed FreshMachine() {
  hosts::headless::HeadlessMachine fresh;
  return Observe(fresh.run());
}

TEST(PowerOnTest, AUsedMachineAnswersAsAFreshOne) {
  hosts::headless::HeadlessMachine used;
  UseEveryDevice(used.run());
  ASSERT_NE(Observe(used.run()), FreshMachine());
  // Looking asked for the presses, which the driver then forgets: press again.
  used.machine().mouse().SetButton(pc::MouseButton::kLeft, false);
  used.machine().mouse().SetButton(pc::MouseButton::kLeft, true);
  used.Restart();
  EXPECT_EQ(Observe(used.run()), FreshMachine());
}

TEST(PowerOnTest, TheDacWritesStartAtEntryZeroAgain) {
  hosts::headless::HeadlessMachine used;
  used.machine().vga().WriteDacIndex(20);
  used.machine().vga().WriteDacData(5);
  used.Restart();
  // Were the old position kept, 33 would go to the green of entry 20 instead of the red of entry
  // 0.
  used.machine().vga().WriteDacData(33);
  EXPECT_EQ(used.machine().vga().Dac(0).red, 33);
}

TEST(PowerOnTest, TheHeapTakesRecordsUpToItsLimitAgainAndNoFurther) {
  hosts::headless::HeadlessMachine pc;
  pc.run().heap().SetLimit(2);
  ASSERT_NE(pc.run().heap().Allocate(16), nullptr);
  ASSERT_NE(pc.run().heap().Allocate(16), nullptr);
  pc.Restart();
  // No limit after power-on: more records than before.
  for (int i = 0; i < 100; ++i) ASSERT_NE(pc.run().heap().Allocate(16), nullptr);
  EXPECT_EQ(pc.run().heap().LiveRecords(), 100u);
}

TEST(PowerOnTest, TheHostStartsAfreshTooButTheFilesStay) {
  hosts::headless::HeadlessMachine pc;
  pc.machine().files().ServeFromMemory("kept.bmp", {7});
  // Gives the host a script entry and a finished run with exit code 3, so there is something for
  // the restart to wipe out.
  pc.host().At(50, hosts::headless::Wait{});
  pc.Run([] { platform::Halt(3); });
  pc.Restart();
  EXPECT_EQ(pc.host().now_ms(), 0u);
  const hosts::headless::RunResult result = pc.Run([] {
    platform::InputFile file;
    std::uint8_t byte = 0;
    // The exit code carries the answer out of the run: 1 for a failed open or read, otherwise the
    // file's own byte. The expected 7 thus differs from both the failure code and the first run's
    // 3.
    if (file.Open("kept.bmp") != 0 || file.ReadExact(&byte, 1) != 0) platform::Halt(1);
    platform::Halt(byte);
  });
  EXPECT_EQ(result.exit_code, 7);
  EXPECT_FALSE(result.script_ended);
}

}  // namespace
