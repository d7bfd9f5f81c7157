#pragma once
// What the push channel's websocket reports, on the main thread.

#include <string>

namespace ostrel::host {

class WebsocketListener {
public:
  virtual ~WebsocketListener() = default;

  virtual void opened() = 0;
  virtual void received(const std::string& text) = 0;
  // The channel is closed, with the peer's close code, or 1006 when it broke off or never opened.
  virtual void closed(int code) = 0;
  // The channel could not be opened or broke off; closed() follows.
  virtual void failed() = 0;
};

}  // namespace ostrel::host
