#pragma once
// The whole client as a host sees it: made on a Host, fed with time, touches, keys and host calls,
// and asked for frames. Constructing it starts from nothing; destroying it leaves nothing behind.

#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/DrawList.h"
#include "platform/Host.h"
#include "platform/Touch.h"

namespace ostrel {

struct ClientStats {
  std::size_t widgets = 0;
  std::size_t timers = 0;
  std::size_t animations = 0;
  std::size_t requests = 0;
  std::size_t textureBytes = 0;
  std::size_t framesDrawn = 0;
  std::size_t drawCalls = 0;
};

class Client {
public:
  explicit Client(Host& host);
  ~Client();
  Client(const Client&) = delete;
  Client& operator=(const Client&) = delete;

  // Moves the client's time to `seconds` (monotonic, from any origin) and runs what falls due:
  // timers, animations, frame tasks.
  void advanceTo(double seconds);
  // True when something on screen changed since the last frame.
  [[nodiscard]] bool needsFrame() const;
  // When the next timer or animation wants the client, in the same time as advanceTo; nothing
  // when only input can change the screen.
  [[nodiscard]] std::optional<double> nextWakeup() const;
  // Builds the frame; counts as drawn.
  const DrawList& frame();

  void touch(const TouchEvent& event);
  // The back key; true when something consumed it.
  bool back();

  // The soft keyboard reporting what the user did.
  void keyboardText(std::string_view text);
  void keyboardDelete();
  void keyboardDone();
  void keyboardClosed();

  // A host entry point by name, with its arguments, as the Android host calls them. False when the
  // name is none of them.
  bool callEntryPoint(std::string_view name, const nlohmann::json& arguments);

  [[nodiscard]] ClientStats stats() const;

private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace ostrel
