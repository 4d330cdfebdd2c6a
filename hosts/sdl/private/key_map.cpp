/*
 * Turns SDL key events and typed text into the codes the program reads, keeping no state between
 * calls. A press goes through KeyPressToPc, which tries its cases in a fixed order, and characters
 * come through TextToPc. A plain letter's press yields nothing in the first, so it is not entered
 * twice.
 */
#include "hosts/sdl/private/key_map.h"

#include <array>
#include <cstring>
#include <utility>

namespace hosts::sdl {
namespace {

// Keys the BIOS reports as two codes, with their scan codes.
constexpr std::array<std::pair<SDL_Keycode, std::uint8_t>, 21> kExtendedKeys{{
    {SDLK_F1, 0x3B},     {SDLK_F2, 0x3C},     {SDLK_F3, 0x3D},       {SDLK_F4, 0x3E},
    {SDLK_F5, 0x3F},     {SDLK_F6, 0x40},     {SDLK_F7, 0x41},       {SDLK_F8, 0x42},
    {SDLK_F9, 0x43},     {SDLK_F10, 0x44},    {SDLK_F12, 0x86},      {SDLK_HOME, 0x47},
    {SDLK_UP, 0x48},     {SDLK_PAGEUP, 0x49}, {SDLK_LEFT, 0x4B},     {SDLK_RIGHT, 0x4D},
    {SDLK_END, 0x4F},    {SDLK_DOWN, 0x50},   {SDLK_PAGEDOWN, 0x51}, {SDLK_INSERT, 0x52},
    {SDLK_DELETE, 0x53},
}};

// Keys that are one ASCII control code.
constexpr std::array<std::pair<SDL_Keycode, std::uint8_t>, 5> kControlKeys{{
    {SDLK_RETURN, 13},
    {SDLK_KP_ENTER, 13},
    {SDLK_ESCAPE, 27},
    {SDLK_BACKSPACE, 8},
    {SDLK_TAB, 9},
}};

bool AltHeld(const SDL_KeyboardEvent& key) { return (key.keysym.mod & KMOD_ALT) != 0; }
bool CtrlHeld(const SDL_KeyboardEvent& key) { return (key.keysym.mod & KMOD_CTRL) != 0; }
bool ShiftHeld(const SDL_KeyboardEvent& key) { return (key.keysym.mod & KMOD_SHIFT) != 0; }

bool IsEnter(SDL_Keycode symbol) { return symbol == SDLK_RETURN || symbol == SDLK_KP_ENTER; }

}  // namespace

bool IsFullscreenToggle(const SDL_KeyboardEvent& key) {
  // Ruling out Shift keeps the two toggles apart: Shift+F11 must not match here as well.
  return (key.keysym.sym == SDLK_F11 && !ShiftHeld(key)) ||
         (IsEnter(key.keysym.sym) && AltHeld(key));
}

bool IsScalingToggle(const SDL_KeyboardEvent& key) {
  return key.keysym.sym == SDLK_F11 && ShiftHeld(key);
}

std::optional<PcKey> KeyPressToPc(const SDL_KeyboardEvent& key) {
  const SDL_Keycode symbol = key.keysym.sym;
  // This goes before the tables: Alt+Enter would otherwise match SDLK_RETURN below and reach the
  // program as code 13.
  if (IsFullscreenToggle(key) || IsScalingToggle(key)) return std::nullopt;
  for (const auto& [keycode, scan_code] : kExtendedKeys) {
    if (symbol == keycode) return PcKey{scan_code, /*extended=*/true};
  }
  for (const auto& [keycode, code] : kControlKeys) {
    if (symbol == keycode) return PcKey{code};
  }
  // Ctrl+letter types no text; the BIOS gives it as control codes 1..26.
  if (CtrlHeld(key) && symbol >= SDLK_a && symbol <= SDLK_z) {
    // SDL's letter keycodes are the lowercase ASCII values, so Ctrl+C gives 99 - 97 + 1 = 3.
    return PcKey{static_cast<std::uint8_t>(symbol - SDLK_a + 1)};
  }
  return std::nullopt;
}

// The length is counted in bytes: an é, two bytes in UTF-8, gives nothing, as do empty text and
// several characters at once. `utf8` must not be null.
std::optional<PcKey> TextToPc(const char* utf8) {
  // Characters beyond ASCII have no code in the program's character set.
  if (std::strlen(utf8) != 1) return std::nullopt;
  const auto character = static_cast<unsigned char>(utf8[0]);
  if (character < 0x20 || character > 0x7E) return std::nullopt;
  return PcKey{character};
}

}  // namespace hosts::sdl
