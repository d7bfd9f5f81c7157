#pragma once
// The player library, opened at the first play rather than linked: linking it would cost every start
// of the program tens of megabytes for a player that may never run. Its headers give the types only;
// each function is looked up once. The library stays open for the rest of the process, since
// unloading a media library with threads and codecs of its own is not safe.

#include <mpv/client.h>
#include <mpv/render.h>

#include <string>

namespace ostrel::host {

struct MpvLibrary {
  static constexpr const char* kFileName = "libmpv.so.2";

  // The library, opened on the first call; null when it cannot be opened, with the reason in `error`.
  static const MpvLibrary* load(std::string& error);

  decltype(&mpv_create) create = nullptr;
  decltype(&mpv_initialize) initialize = nullptr;
  decltype(&mpv_terminate_destroy) terminateDestroy = nullptr;
  decltype(&mpv_set_option_string) setOptionString = nullptr;
  decltype(&mpv_command) command = nullptr;
  decltype(&mpv_observe_property) observeProperty = nullptr;
  decltype(&mpv_wait_event) waitEvent = nullptr;
  decltype(&mpv_set_wakeup_callback) setWakeupCallback = nullptr;
  decltype(&mpv_error_string) errorString = nullptr;
  decltype(&mpv_render_context_create) renderCreate = nullptr;
  decltype(&mpv_render_context_set_update_callback) renderSetUpdateCallback = nullptr;
  decltype(&mpv_render_context_update) renderUpdate = nullptr;
  decltype(&mpv_render_context_render) render = nullptr;
  decltype(&mpv_render_context_free) renderFree = nullptr;
};

}  // namespace ostrel::host
