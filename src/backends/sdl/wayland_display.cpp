/*
 * Checks Wayland connections through the client library, looked up at run time rather than linked.
 * WaylandDisplay borrows the connection of an open SDL window and asks the library whether it has
 * failed. WaylandWithoutSeat needs no window: it opens a short connection of its own, lists the
 * display's globals and closes it again.
 */
#include "backends/sdl/wayland_display.h"

#include <SDL_syswm.h>
#include <dlfcn.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace olt {

void WaylandDisplay::Watch(SDL_Window* window) {
  display_ = nullptr;
  getError_ = nullptr;
#if defined(SDL_VIDEO_DRIVER_WAYLAND)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) ||
      info.subsystem != SDL_SYSWM_WAYLAND) {
    return;
  }
  // SDL has loaded the client library already; it is looked up, never loaded a second time.
  void* library = dlopen("libwayland-client.so.0", RTLD_NOW | RTLD_NOLOAD);
  if (library == nullptr) return;
  getError_ = reinterpret_cast<int (*)(void*)>(dlsym(library, "wl_display_get_error"));
  // Set last, and only once the lookup has succeeded: a non-null display_ implies a usable
  // getError_, which Lost relies on.
  if (getError_ != nullptr) display_ = info.info.wl.display;
#else
  (void)window;
#endif
}

bool WaylandDisplay::Lost() const { return display_ != nullptr && getError_(display_) != 0; }

std::string WaylandDisplay::LostText() const {
  const char* name = std::getenv("WAYLAND_DISPLAY");
  // An unset or empty variable is shown as "wayland-0", the name the client library falls back to
  // when the variable is unset.
  return "the connection to the Wayland display '" +
         std::string(name != nullptr && *name != '\0' ? name : "wayland-0") + "' was lost";
}

namespace {

// The few calls of the Wayland client library that list a display's globals, looked up at run
// time: the library is SDL's, loaded only where Wayland is used.
struct WaylandCalls {
  void* (*connect)(const char*);
  void (*disconnect)(void*);
  int (*roundtrip)(void*);
  void* (*marshalFlags)(void*, uint32_t, const void*, uint32_t, uint32_t, ...);
  uint32_t (*version)(void*);
  int (*addListener)(void*, void (**)(void), void*);
  void (*destroy)(void*);
  const void* registryInterface;
};

// Passed to the library as a plain array of function pointers indexed by event number, so the
// order must stay that of wl_registry's events: global, then global_remove.
struct RegistryListener {
  void (*global)(void*, void*, uint32_t, const char*, uint32_t);
  void (*globalRemove)(void*, void*, uint32_t);
};

// Runs during the roundtrip, once for each global announced; data is the caller's seat flag, which
// is only ever set to true.
void NoteGlobal(void* data, void*, uint32_t, const char* interface, uint32_t) {
  if (std::strcmp(interface, "wl_seat") == 0) *static_cast<bool*>(data) = true;
}
void IgnoreRemoval(void*, void*, uint32_t) {}

template <typename T>
bool Find(void* library, const char* name, T& call) {
  call = reinterpret_cast<T>(dlsym(library, name));
  return call != nullptr;
}

}  // namespace

std::optional<std::string> WaylandWithoutSeat() {
  void* library = dlopen("libwayland-client.so.0", RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) return std::nullopt;
  WaylandCalls wl{};
  const bool found = Find(library, "wl_display_connect", wl.connect) &&
                     Find(library, "wl_display_disconnect", wl.disconnect) &&
                     Find(library, "wl_display_roundtrip", wl.roundtrip) &&
                     Find(library, "wl_proxy_marshal_flags", wl.marshalFlags) &&
                     Find(library, "wl_proxy_get_version", wl.version) &&
                     Find(library, "wl_proxy_add_listener", wl.addListener) &&
                     Find(library, "wl_proxy_destroy", wl.destroy) &&
                     (wl.registryInterface = dlsym(library, "wl_registry_interface")) != nullptr;
  std::optional<std::string> reason;
  void* display = found ? wl.connect(nullptr) : nullptr;
  if (display != nullptr) {
    constexpr uint32_t kGetRegistry = 1;  // wl_display.get_registry
    // The trailing null stands for the new object's id, which the library fills in as it creates
    // the registry proxy.
    void* registry = wl.marshalFlags(display, kGetRegistry, wl.registryInterface,
                                     wl.version(display), 0, nullptr);
    bool seat = false;
    // Static because the proxy keeps a pointer to the listener instead of copying it.
    static const RegistryListener kListener{NoteGlobal, IgnoreRemoval};
    // The order matters: the listener must be in place before the roundtrip dispatches the
    // announcements. The server sends the existing globals before it answers the roundtrip, so a
    // seat still unseen then is truly absent. A failure at any step gives no reason, as nothing
    // was learned.
    if (registry != nullptr &&
        wl.addListener(registry,
                       reinterpret_cast<void (**)(void)>(const_cast<RegistryListener*>(&kListener)),
                       &seat) == 0 &&
        wl.roundtrip(display) >= 0 && !seat) {
      const char* name = std::getenv("WAYLAND_DISPLAY");
      reason = "the Wayland display '" +
               std::string(name != nullptr && *name != '\0' ? name : "wayland-0") +
               "' has no seat (no keyboard or pointer) for the window to take keys from";
    }
    // The proxy belongs to the connection, so it goes before the disconnect; the library handle is
    // released last, since both calls live in it.
    if (registry != nullptr) wl.destroy(registry);
    wl.disconnect(display);
  }
  dlclose(library);
  return reason;
}

}  // namespace olt
