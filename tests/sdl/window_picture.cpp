// What the window tests see of a window, or of a picture file, without a screenshot tool: the
// window's pixels as the X server holds them, each channel taken out of the pixel by the
// visual's mask and widened to 8 bits by repeating its top bits (screenshot tools round 16-bit
// levels their own way), then cut, scaled and compared.
//
// Usage: window_picture <window id | file.png> [operation]... <query>
// Operations, in turn: crop WxH+X+Y; scale WxH (area averaged); black WxH+X+Y.
// Queries: pixels X,Y... (RRGGBB each, in one line); save FILE.png; content-box (the smallest
// rectangle that holds all that is not black, "W H X Y"); differing FILE.png (how many pixels
// differ); mean-difference FILE.png (0 to 1, over every channel).
// Or: window_picture <file.png> icon, which prints the file's width, height and pixels with
// their opacity (AARRGGBB), one a line, as an X window's icon property holds them.
// Exit code 0, 1 when the window or a file cannot be read or written, 2 on a usage error.

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/sdl/rgb_picture.h"

namespace {

using window_test::RgbPicture;

[[noreturn]] void Fail(int code, const std::string& what) {
  std::fprintf(stderr, "window_picture: %s\n", what.c_str());
  std::exit(code);
}

// A window gone, or not shown, is an X error: fail at once rather than as Xlib's default does.
int OnXError(Display* display, XErrorEvent* error) {
  char text[128];
  XGetErrorText(display, error->error_code, text, sizeof text);
  Fail(1, std::string("X error: ") + text);
}

std::uint8_t Channel(unsigned long pixel, unsigned long mask) {
  const int bits = std::popcount(mask);
  // No such channel (an indexed visual): nothing to widen.
  if (bits == 0) return 0;
  const unsigned long level = (pixel & mask) >> std::countr_zero(mask);
  // Repeated until 8 bits are full, then the ones past the 8th dropped.
  unsigned long widened = 0;
  for (int filled = 0; filled < 8; filled += bits) widened = widened << bits | level;
  const int total = (8 + bits - 1) / bits * bits;
  return static_cast<std::uint8_t>(widened >> (total - 8));
}

RgbPicture ReadWindow(Window window) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) Fail(1, "no X display");
  XSetErrorHandler(OnXError);
  XWindowAttributes attributes{};
  XGetWindowAttributes(display, window, &attributes);
  // The server has pixels only for the part of the window on the screen; the rest stays black.
  int x_on_root = 0;
  int y_on_root = 0;
  Window child = 0;
  XTranslateCoordinates(display, window, attributes.root, 0, 0, &x_on_root, &y_on_root, &child);
  const int width = std::min(attributes.width, WidthOfScreen(attributes.screen) - x_on_root);
  const int height = std::min(attributes.height, HeightOfScreen(attributes.screen) - y_on_root);
  RgbPicture picture(attributes.width, attributes.height);
  if (width <= 0 || height <= 0 || x_on_root < 0 || y_on_root < 0) {
    Fail(1, "the window's top left corner is off the screen");
  }
  XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(width),
                            static_cast<unsigned>(height), AllPlanes, ZPixmap);
  if (image == nullptr) Fail(1, "the window's pixels cannot be read");
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const unsigned long pixel = XGetPixel(image, x, y);
      std::uint8_t* rgb = picture.Pixel(x, y);
      rgb[0] = Channel(pixel, image->red_mask);
      rgb[1] = Channel(pixel, image->green_mask);
      rgb[2] = Channel(pixel, image->blue_mask);
    }
  }
  XDestroyImage(image);
  XCloseDisplay(display);
  return picture;
}

RgbPicture ReadFile(const std::string& path) {
  std::optional<RgbPicture> picture = window_test::ReadPng(path);
  if (!picture) Fail(1, "cannot read " + path);
  return std::move(*picture);
}

// A window id (decimal, or hexadecimal after 0x) or else a PNG file.
RgbPicture ReadSource(const std::string& source) {
  char* end = nullptr;
  const unsigned long id = std::strtoul(source.c_str(), &end, 0);
  if (!source.empty() && *end == '\0') return ReadWindow(static_cast<Window>(id));
  return ReadFile(source);
}

window_test::Region RegionArgument(const char* text) {
  const std::optional<window_test::Region> region = window_test::ParseRegion(text);
  if (!region) Fail(2, std::string("not a region WxH+X+Y: ") + text);
  return *region;
}

// The picture of file `path`, which must have the size of `picture`, to compare with it.
RgbPicture SameSizedFile(const RgbPicture& picture, const std::string& path) {
  RgbPicture other = ReadFile(path);
  if (other.width() != picture.width() || other.height() != picture.height()) {
    Fail(1, path + " is " + std::to_string(other.width()) + "x" + std::to_string(other.height()) +
                ", the picture " + std::to_string(picture.width()) + "x" +
                std::to_string(picture.height()));
  }
  return other;
}

void PrintPixels(const RgbPicture& picture, char** points, int count) {
  for (int i = 0; i < count; ++i) {
    int x = 0;
    int y = 0;
    char end = 0;
    if (std::sscanf(points[i], "%d,%d%c", &x, &y, &end) != 2) {
      Fail(2, std::string("not a point X,Y: ") + points[i]);
    }
    if (x < 0 || y < 0 || x >= picture.width() || y >= picture.height()) {
      Fail(1, std::string("no pixel at ") + points[i]);
    }
    const std::uint8_t* rgb = picture.Pixel(x, y);
    std::printf("%s%02X%02X%02X", i > 0 ? " " : "", rgb[0], rgb[1], rgb[2]);
  }
  std::printf("\n");
}

void PrintIcon(const std::string& path) {
  const std::optional<std::vector<std::uint32_t>> icon = window_test::ReadPngAsIcon(path);
  if (!icon) Fail(1, "cannot read " + path);
  std::printf("%u\n%u\n", (*icon)[0], (*icon)[1]);
  for (std::size_t i = 2; i < icon->size(); ++i) std::printf("%08X\n", (*icon)[i]);
}

// Runs the query at argv[at], the last word or words of the command line.
void Query(const RgbPicture& picture, int argc, char** argv, int at) {
  const std::string_view query = argv[at];
  const bool one_argument = at + 2 == argc;
  if (query == "pixels" && at + 1 < argc) {
    PrintPixels(picture, argv + at + 1, argc - at - 1);
  } else if (query == "save" && one_argument) {
    if (!window_test::WritePng(picture, argv[at + 1])) {
      Fail(1, std::string("cannot write ") + argv[at + 1]);
    }
  } else if (query == "content-box" && at + 1 == argc) {
    const std::optional<window_test::Region> box = window_test::ContentBox(picture);
    if (!box) Fail(1, "the picture is all black");
    std::printf("%d %d %d %d\n", box->width, box->height, box->x, box->y);
  } else if (query == "differing" && one_argument) {
    std::printf("%zu\n",
                window_test::DifferingPixels(picture, SameSizedFile(picture, argv[at + 1])));
  } else if (query == "mean-difference" && one_argument) {
    std::printf("%.6f\n",
                window_test::MeanDifference(picture, SameSizedFile(picture, argv[at + 1])));
  } else {
    Fail(2, "no such query, or not its arguments: " + std::string(query));
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    Fail(2, "usage: window_picture <window id | file.png> [operation]... <query>");
  }
  if (argc == 3 && std::string_view(argv[2]) == "icon") {
    PrintIcon(argv[1]);
    return 0;
  }
  RgbPicture picture = ReadSource(argv[1]);
  int at = 2;
  for (; at + 1 < argc; at += 2) {
    const std::string_view operation = argv[at];
    if (operation == "crop") {
      const window_test::Region region = RegionArgument(argv[at + 1]);
      if (!picture.Contains(region)) Fail(1, std::string("the picture holds no ") + argv[at + 1]);
      picture = picture.Crop(region);
    } else if (operation == "scale") {
      int width = 0;
      int height = 0;
      char end = 0;
      if (std::sscanf(argv[at + 1], "%dx%d%c", &width, &height, &end) != 2 || width <= 0 ||
          height <= 0) {
        Fail(2, std::string("not a size WxH: ") + argv[at + 1]);
      }
      picture = picture.AreaAverage(width, height);
    } else if (operation == "black") {
      picture.Blacken(RegionArgument(argv[at + 1]));
    } else {
      break;
    }
  }
  Query(picture, argc, argv, at);
  return 0;
}
