/*
 * Checks how SDL key presses and text input become the key codes the PC program reads, and which
 * presses the window keeps for itself. KeyPress builds the SDL event, and the tables and toggle
 * tests pass it to the mapping functions. Together the cases hold the groups apart: a press that
 * toggles fullscreen or scaling gives the program no key.
 */
#include "hosts/sdl/private/key_map.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

namespace hosts::sdl {

// Found by the test framework next to PcKey, for readable failures.
void PrintTo(const PcKey& key, std::ostream* out) {
  *out << (key.extended ? "extended " : "ASCII ") << static_cast<int>(key.code);
}

namespace {

// Fields not set here stay zero, the scancode among them, so the tests cover mapping by symbol and
// modifiers only.
SDL_KeyboardEvent KeyPress(SDL_Keycode symbol, Uint16 modifiers = KMOD_NONE) {
  SDL_KeyboardEvent key{};
  key.type = SDL_KEYDOWN;
  key.state = SDL_PRESSED;
  key.keysym.sym = symbol;
  key.keysym.mod = modifiers;
  return key;
}

struct KeyCase {
  SDL_Keycode symbol;
  Uint16 modifiers;
  // Empty when the press must give the program no key.
  std::optional<PcKey> expected;
};

// Must stay in the namespace of KeyCase, where the test framework finds it by argument lookup.
void PrintTo(const KeyCase& key, std::ostream* out) {
  *out << SDL_GetKeyName(key.symbol) << " with modifiers " << key.modifiers;
}

class KeyPressToPcTest : public testing::TestWithParam<KeyCase> {};

TEST_P(KeyPressToPcTest, GivesTheBiosCodes) {
  const KeyCase& key = GetParam();
  EXPECT_EQ(KeyPressToPc(KeyPress(key.symbol, key.modifiers)), key.expected);
}

// The flag is part of the key: 0x48 is the letter H as ASCII but the up arrow as an extended code.
constexpr PcKey Ascii(std::uint8_t code) { return PcKey{code, false}; }
constexpr PcKey Extended(std::uint8_t scan_code) { return PcKey{scan_code, true}; }

// Ctrl with a letter gives its place in the alphabet, so C is 3 and Z is 26. F1 to F10 run from
// 0x3B to 0x44 without a gap, but F12 is 0x86 and can't be had by counting on.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyPressToPcTest,
    testing::Values(
        KeyCase{SDLK_RETURN, KMOD_NONE, Ascii(13)}, KeyCase{SDLK_KP_ENTER, KMOD_NONE, Ascii(13)},
        KeyCase{SDLK_ESCAPE, KMOD_NONE, Ascii(27)}, KeyCase{SDLK_BACKSPACE, KMOD_NONE, Ascii(8)},
        KeyCase{SDLK_TAB, KMOD_NONE, Ascii(9)}, KeyCase{SDLK_c, KMOD_LCTRL, Ascii(3)},
        KeyCase{SDLK_z, KMOD_RCTRL, Ascii(26)}, KeyCase{SDLK_UP, KMOD_NONE, Extended(0x48)},
        KeyCase{SDLK_DOWN, KMOD_NONE, Extended(0x50)},
        KeyCase{SDLK_LEFT, KMOD_NONE, Extended(0x4B)},
        KeyCase{SDLK_RIGHT, KMOD_NONE, Extended(0x4D)},
        KeyCase{SDLK_HOME, KMOD_NONE, Extended(0x47)}, KeyCase{SDLK_END, KMOD_NONE, Extended(0x4F)},
        KeyCase{SDLK_PAGEUP, KMOD_NONE, Extended(0x49)},
        KeyCase{SDLK_PAGEDOWN, KMOD_NONE, Extended(0x51)},
        KeyCase{SDLK_INSERT, KMOD_NONE, Extended(0x52)},
        KeyCase{SDLK_DELETE, KMOD_NONE, Extended(0x53)},
        KeyCase{SDLK_F1, KMOD_NONE, Extended(0x3B)}, KeyCase{SDLK_F10, KMOD_NONE, Extended(0x44)},
        KeyCase{SDLK_F12, KMOD_NONE, Extended(0x86)},
        // Letters and digits arrive as text, not here; the window's own keys never do.
        KeyCase{SDLK_a, KMOD_NONE, std::nullopt}, KeyCase{SDLK_a, KMOD_LSHIFT, std::nullopt},
        KeyCase{SDLK_F11, KMOD_NONE, std::nullopt}, KeyCase{SDLK_F11, KMOD_RSHIFT, std::nullopt},
        KeyCase{SDLK_RETURN, KMOD_LALT, std::nullopt},
        KeyCase{SDLK_LSHIFT, KMOD_LSHIFT, std::nullopt}));

// Modifiers decide here: Enter alone belongs to the program as code 13, and F11 with Shift is the
// scaling toggle, so neither may count.
TEST(FullscreenToggleTest, IsF11OrAltEnterAndNothingElse) {
  EXPECT_TRUE(IsFullscreenToggle(KeyPress(SDLK_F11)));
  EXPECT_TRUE(IsFullscreenToggle(KeyPress(SDLK_RETURN, KMOD_LALT)));
  EXPECT_TRUE(IsFullscreenToggle(KeyPress(SDLK_KP_ENTER, KMOD_RALT)));
  EXPECT_FALSE(IsFullscreenToggle(KeyPress(SDLK_RETURN)));
  EXPECT_FALSE(IsFullscreenToggle(KeyPress(SDLK_F10)));
  EXPECT_FALSE(IsFullscreenToggle(KeyPress(SDLK_a, KMOD_LALT)));
  EXPECT_FALSE(IsFullscreenToggle(KeyPress(SDLK_F11, KMOD_LSHIFT)));
}

TEST(ScalingToggleTest, IsShiftF11AndNothingElse) {
  EXPECT_TRUE(IsScalingToggle(KeyPress(SDLK_F11, KMOD_LSHIFT)));
  EXPECT_TRUE(IsScalingToggle(KeyPress(SDLK_F11, KMOD_RSHIFT)));
  EXPECT_FALSE(IsScalingToggle(KeyPress(SDLK_F11)));
  EXPECT_FALSE(IsScalingToggle(KeyPress(SDLK_F10, KMOD_LSHIFT)));
  EXPECT_FALSE(IsScalingToggle(KeyPress(SDLK_RETURN, KMOD_LALT)));
}

// Space and tilde are the two ends of the accepted range, 0x20 to 0x7E; 0x7F lies just past it.
// Longer text is refused whole, not cut to its first character.
TEST(TextToPcTest, TakesOnePrintableAsciiCharacter) {
  EXPECT_EQ(TextToPc("a"), Ascii('a'));
  EXPECT_EQ(TextToPc("A"), Ascii('A'));
  EXPECT_EQ(TextToPc(" "), Ascii(' '));
  EXPECT_EQ(TextToPc("~"), Ascii('~'));
  EXPECT_EQ(TextToPc("\x7F"), std::nullopt);
  EXPECT_EQ(TextToPc("\xC3\xA9"), std::nullopt);  // beyond ASCII
  EXPECT_EQ(TextToPc("ab"), std::nullopt);
  EXPECT_EQ(TextToPc(""), std::nullopt);
}

}  // namespace
}  // namespace hosts::sdl
