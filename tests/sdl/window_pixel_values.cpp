// Prints window pixels as the X server holds them, which a screenshot tool may round its own
// way on screens of fewer than 24 bits: each channel taken out of the pixel by the visual's
// mask and widened to 8 bits by repeating its top bits, as RRGGBB.
// Usage: window_pixel_values <window id> x,y...

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <bit>
#include <cstdio>
#include <cstdlib>

namespace {

unsigned long Channel(unsigned long pixel, unsigned long mask) {
  const int bits = std::popcount(mask);
  // No such channel (an indexed visual): nothing to widen.
  if (bits == 0) return 0;
  unsigned long level = (pixel & mask) >> std::countr_zero(mask);
  // Repeated until 8 bits are full, then the ones past the 8th dropped.
  unsigned long widened = 0;
  for (int filled = 0; filled < 8; filled += bits) widened = widened << bits | level;
  const int total = (8 + bits - 1) / bits * bits;
  return widened >> (total - 8);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: window_pixel_values <window id> x,y...\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "window_pixel_values: no X display\n");
    return 2;
  }
  const auto window = static_cast<Window>(std::strtoul(argv[1], nullptr, 0));
  for (int i = 2; i < argc; ++i) {
    int x = 0;
    int y = 0;
    if (std::sscanf(argv[i], "%d,%d", &x, &y) != 2) {
      std::fprintf(stderr, "window_pixel_values: not a point: %s\n", argv[i]);
      return 2;
    }
    XImage* image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr) {
      std::fprintf(stderr, "window_pixel_values: no pixel at %d,%d\n", x, y);
      return 1;
    }
    const unsigned long pixel = XGetPixel(image, 0, 0);
    std::printf("%s%02lX%02lX%02lX", i > 2 ? " " : "", Channel(pixel, image->red_mask),
                Channel(pixel, image->green_mask), Channel(pixel, image->blue_mask));
    XDestroyImage(image);
  }
  std::printf("\n");
  XCloseDisplay(display);
  return 0;
}
