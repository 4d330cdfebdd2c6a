#include "hosts/sdl/private/wayland_seat.h"

#include <wayland-client.h>

#include <cstdint>
#include <cstring>

namespace hosts::sdl {
namespace {

void NoteGlobal(void* data, wl_registry* /*registry*/, std::uint32_t /*name*/,
                const char* interface, std::uint32_t /*version*/) {
  if (std::strcmp(interface, wl_seat_interface.name) == 0) *static_cast<bool*>(data) = true;
}

void IgnoreGlobalRemoved(void* /*data*/, wl_registry* /*registry*/, std::uint32_t /*name*/) {}

constexpr wl_registry_listener kRegistryListener{NoteGlobal, IgnoreGlobalRemoved};

}  // namespace

bool WaylandSeatOrNoCompositor(const char* display_name) {
  wl_display* display = wl_display_connect(display_name);
  if (display == nullptr) return true;
  bool has_seat = false;
  wl_registry* registry = wl_display_get_registry(display);
  wl_registry_add_listener(registry, &kRegistryListener, &has_seat);
  // One round trip: the compositor announces every global it has before it answers.
  const bool answered = wl_display_roundtrip(display) >= 0;
  wl_registry_destroy(registry);
  wl_display_disconnect(display);
  return has_seat || !answered;
}

}  // namespace hosts::sdl
