/*
 * Checks that key presses reach the program as a stream of one-byte codes, in the order they came.
 * Most tests script keys on a headless host at given milliseconds, then hand Run a lambda that
 * plays the program and reads through platform::KeyPressed and platform::ReadKey. The last two
 * drive pc::KeyboardBuffer directly, to reach its capacity limit and its use from two threads.
 */
#include "platform/keyboard.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "hosts/headless/headless_machine.h"
#include "pc/keyboard_buffer.h"

namespace {

using hosts::headless::HeadlessMachine;
using hosts::headless::Key;

// Every code the program reads while keys are waiting.
std::string ReadWaitingCodes() {
  // Asking KeyPressed before each ReadKey keeps this from waiting, so keys scripted for a later
  // time are not collected.
  std::string codes;
  while (platform::KeyPressed()) codes.push_back(platform::ReadKey());
  return codes;
}

TEST(KeyboardTest, NoKeyIsWaitingAtStart) {
  HeadlessMachine machine;
  bool pressed = true;
  machine.Run([&] { pressed = platform::KeyPressed(); });
  EXPECT_FALSE(pressed);
}

TEST(KeyboardTest, OrdinaryKeysArriveOneCodeEachInOrder) {
  HeadlessMachine machine;
  machine.host().At(0, Key{'a'});
  machine.host().At(0, Key{'\r'});
  std::string codes;
  machine.Run([&] { codes = ReadWaitingCodes(); });
  EXPECT_EQ(codes, std::string("a\r"));
}

TEST(KeyboardTest, ExtendedKeyArrivesAsZeroThenItsScanCode) {
  constexpr std::uint8_t kUpArrow = 0x48;
  constexpr std::uint8_t kF1 = 0x3B;
  HeadlessMachine machine;
  machine.host().At(0, Key{kUpArrow, true});
  machine.host().At(0, Key{'x'});
  machine.host().At(0, Key{kF1, true});
  std::string codes;
  machine.Run([&] { codes = ReadWaitingCodes(); });
  // Built from a list of characters because a string made from a literal would end at the first
  // zero code.
  EXPECT_EQ(codes, (std::string{'\0', '\x48', 'x', '\0', '\x3B'}));
}

TEST(KeyboardTest, SecondCodeOfAnExtendedKeyStaysWaitingAfterTheFirstIsRead) {
  HeadlessMachine machine;
  machine.host().At(0, Key{0x50, true});
  // Starts nonzero so that the zero expected below must have come from ReadKey.
  char first = 1;
  bool still_waiting = false;
  machine.Run([&] {
    first = platform::ReadKey();
    still_waiting = platform::KeyPressed();
  });
  EXPECT_EQ(first, '\0');
  EXPECT_TRUE(still_waiting);
}

TEST(KeyboardTest, ReadKeyWaitsForTheNextScriptedKey) {
  HeadlessMachine machine;
  machine.host().At(2500, Key{'q'});
  char key = 0;
  machine.Run([&] { key = platform::ReadKey(); });
  EXPECT_EQ(key, 'q');
  EXPECT_EQ(machine.host().now_ms(), 2500u);
}

TEST(KeyboardTest, FullBufferLosesWholeKeys) {
  pc::KeyboardBuffer keyboard;
  // Runs kCapacity - 1 times: a capacity of 4 would give i = 0, 1, 2 and leave one code of room.
  for (std::size_t i = 0; i + 1 < pc::KeyboardBuffer::kCapacity; ++i) {
    EXPECT_TRUE(keyboard.Push('k'));
  }
  // One code of room left: an extended key needs two, so none of it goes in.
  EXPECT_FALSE(keyboard.PushExtended(0x48));
  EXPECT_TRUE(keyboard.Push('z'));
  EXPECT_FALSE(keyboard.Push('y'));
  std::string codes;
  while (const auto code = keyboard.Pop()) codes.push_back(static_cast<char>(*code));
  EXPECT_EQ(codes, std::string(pc::KeyboardBuffer::kCapacity - 1, 'k') + "z");
}

TEST(KeyboardTest, KeysPushedFromAnotherThreadArriveInOrder) {
  pc::KeyboardBuffer keyboard;
  constexpr int kKeys = 500;
  std::jthread host([&] {
    for (int i = 0; i < kKeys; ++i) {
      while (!keyboard.Push(static_cast<std::uint8_t>(i % 256))) std::this_thread::yield();
    }
  });
  std::vector<std::uint8_t> codes;
  // Popping has to go on while the host pushes, since a full buffer keeps the host retrying;
  // joining first would hang if the buffer holds fewer than 500 codes.
  while (codes.size() < kKeys) {
    if (const auto code = keyboard.Pop()) codes.push_back(*code);
  }
  host.join();
  for (int i = 0; i < kKeys; ++i) ASSERT_EQ(codes[static_cast<std::size_t>(i)], i % 256) << i;
}

}  // namespace
