/*
 * Opens the shared library once, fills a table of function pointers from it and hands out the
 * address of that one table. A table with any entry lacking counts as a failure, so callers need
 * not test single pointers.
 */
#include "hosts/desktop/MpvLibrary.h"

#include <dlfcn.h>

#include <mutex>

namespace ostrel::host {

namespace {

template <typename Function>
bool resolve(void* handle, const char* name, Function& into, std::string& missing) {
  into = reinterpret_cast<Function>(dlsym(handle, name));
  // Only the first absent name is kept for the error text; the later lookups still run.
  if (!into && missing.empty()) missing = name;
  return into != nullptr;
}

struct Loaded {
  MpvLibrary library;
  bool ok = false;
  std::string error;
};

Loaded open() {
  Loaded loaded;
  // RTLD_NOW makes unresolved dependencies fail here instead of at some later call, and RTLD_LOCAL
  // keeps the library's symbols from serving others.
  void* handle = dlopen(MpvLibrary::kFileName, RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    loaded.error = dlerror();
    return loaded;
  }
  MpvLibrary& l = loaded.library;
  std::string missing;
  resolve(handle, "mpv_create", l.create, missing);
  resolve(handle, "mpv_initialize", l.initialize, missing);
  resolve(handle, "mpv_terminate_destroy", l.terminateDestroy, missing);
  resolve(handle, "mpv_set_option_string", l.setOptionString, missing);
  resolve(handle, "mpv_command", l.command, missing);
  resolve(handle, "mpv_observe_property", l.observeProperty, missing);
  resolve(handle, "mpv_wait_event", l.waitEvent, missing);
  resolve(handle, "mpv_set_wakeup_callback", l.setWakeupCallback, missing);
  resolve(handle, "mpv_error_string", l.errorString, missing);
  resolve(handle, "mpv_render_context_create", l.renderCreate, missing);
  resolve(handle, "mpv_render_context_set_update_callback", l.renderSetUpdateCallback, missing);
  resolve(handle, "mpv_render_context_update", l.renderUpdate, missing);
  resolve(handle, "mpv_render_context_render", l.render, missing);
  resolve(handle, "mpv_render_context_free", l.renderFree, missing);
  if (!missing.empty()) {
    loaded.error = std::string(MpvLibrary::kFileName) + " lacks " + missing;
    return loaded;
  }
  loaded.ok = true;
  return loaded;
}

}  // namespace

const MpvLibrary* MpvLibrary::load(std::string& error) {
  static std::once_flag once;
  static Loaded loaded;
  // A failure is kept as well: later calls give the same error without trying again. Threads that
  // arrive during the first call wait for it.
  std::call_once(once, [] { loaded = open(); });
  if (!loaded.ok) {
    error = loaded.error;
    return nullptr;
  }
  return &loaded.library;
}

}  // namespace ostrel::host
