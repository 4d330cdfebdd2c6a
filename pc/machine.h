#pragma once

#include "pc/device_log.h"
#include "pc/file_system.h"
#include "pc/host.h"
#include "pc/keyboard_buffer.h"
#include "pc/mouse_driver.h"
#include "pc/vga.h"
#include "pc/video_bios.h"

namespace pc {

// The emulated PC a program runs on: its devices, its BIOS and driver state, and the host that
// shows it and feeds it input. The machine wires each device to the others it reaches (the log,
// the keyboard, the host); none of them looks for the machine anywhere else.
class Machine {
 public:
  explicit Machine(Host& host) : host_(host) {}
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  Host& host() { return host_; }
  Vga& vga() { return vga_; }
  VideoBios& video_bios() { return video_bios_; }
  MouseDriver& mouse() { return mouse_; }
  KeyboardBuffer& keyboard() { return keyboard_; }
  FileSystem& files() { return files_; }
  DeviceLog& log() { return log_; }

  // Puts every device back to its state at power-on, as a fresh machine has it; the files of
  // its disk stay (see FileSystem::PowerOn).
  void PowerOn();

 private:
  Host& host_;
  // Declared before the devices wired to them.
  DeviceLog log_;
  KeyboardBuffer keyboard_;
  Vga vga_;
  VideoBios video_bios_{vga_, log_};
  MouseDriver mouse_{*this, host_, keyboard_, log_};
  FileSystem files_;
};

}  // namespace pc
