#pragma once
// The push channel's websocket client: ws:// and wss:// (certificates checked against the system's
// store, and the host name against the certificate). It runs on a thread of its own, so connecting
// and reading never hold a frame; what happens waits in a queue, a wake-up tells the main loop,
// and deliver() hands it to a listener there. One connection at a time: connecting again replaces
// the old one, and nothing more is heard of a connection that was replaced or closed from here.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "hosts/desktop/WebsocketListener.h"

namespace ostrel::host {

class WebsocketClient {
public:
  static constexpr int kAbnormalClosure = 1006;  // the close code of a channel that broke off

  // `wake` is called from the client's thread whenever deliver() has something to hand over.
  explicit WebsocketClient(std::function<void()> wake);
  ~WebsocketClient();
  WebsocketClient(const WebsocketClient&) = delete;
  WebsocketClient& operator=(const WebsocketClient&) = delete;

  // An address that is not ws:// or wss:// fails at once (failed, then closed).
  void connect(std::string_view url);
  // Sends a text message once the channel is open; dropped when there is none.
  void send(std::string text);
  void close();

  // Main thread: reports what happened since the last call, in order.
  void deliver(WebsocketListener& listener);

private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace ostrel::host
