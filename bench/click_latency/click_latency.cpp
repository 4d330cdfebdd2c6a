// Clicks the left button where the X pointer is and times how long the window takes to show the
// click's effect: from the moment the press leaves for the X server to the moment a rectangle
// of the window's pixels, read back from the server, first differs from what it held before.
//
// Usage: click_latency <window id> <x> <y> <width> <height>
//   (the rectangle in window coordinates). Prints the milliseconds, or fails after 2 s.

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kGiveUpAfter = std::chrono::seconds(2);
// Between two reads of the pixels: short beside a frame, long enough not to crowd the server.
constexpr auto kReadInterval = std::chrono::microseconds(250);

struct Rectangle {
  int x;
  int y;
  unsigned width;
  unsigned height;
};

// The rectangle's pixels as the server holds them, or none when the window cannot be read.
std::vector<char> Pixels(Display* display, Window window, const Rectangle& area) {
  XImage* image =
      XGetImage(display, window, area.x, area.y, area.width, area.height, AllPlanes, ZPixmap);
  if (image == nullptr) return {};
  const auto size =
      static_cast<std::size_t>(image->bytes_per_line) * static_cast<std::size_t>(image->height);
  std::vector<char> pixels(image->data, image->data + size);
  XDestroyImage(image);
  return pixels;
}

void Press(Display* display, bool down) {
  XTestFakeButtonEvent(display, Button1, down ? True : False, CurrentTime);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) {
    std::fprintf(stderr, "usage: click_latency <window id> <x> <y> <width> <height>\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "click_latency: no X display\n");
    return 2;
  }
  const auto window = static_cast<Window>(std::strtoul(argv[1], nullptr, 0));
  const Rectangle area{std::atoi(argv[2]), std::atoi(argv[3]),
                       static_cast<unsigned>(std::atoi(argv[4])),
                       static_cast<unsigned>(std::atoi(argv[5]))};
  const std::vector<char> before = Pixels(display, window, area);
  if (before.empty()) {
    std::fprintf(stderr, "click_latency: cannot read the window's pixels\n");
    return 1;
  }
  // Timed from just before the press leaves for the server, which takes it in and passes it
  // on to the window before XSync returns: the figure is never less than the time it measures.
  Press(display, true);
  const Clock::time_point pressed = Clock::now();
  XSync(display, False);
  Press(display, false);
  XFlush(display);
  while (Clock::now() - pressed < kGiveUpAfter) {
    const std::vector<char> now = Pixels(display, window, area);
    if (now.empty()) break;
    if (now != before) {
      const std::chrono::duration<double, std::milli> latency = Clock::now() - pressed;
      std::printf("%.2f\n", latency.count());
      XCloseDisplay(display);
      return 0;
    }
    std::this_thread::sleep_for(kReadInterval);
  }
  std::fprintf(stderr, "click_latency: the pixels did not change\n");
  XCloseDisplay(display);
  return 1;
}
