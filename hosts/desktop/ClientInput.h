/*
 * Passes each input call straight on to the client within the same call, keeping no state of its
 * own; only back() returns an answer, the client's.
 */
#pragma once
// Hands the desktop's translated input to the running client.

#include "client/Client.h"
#include "hosts/desktop/InputSink.h"

namespace ostrel::host {

class ClientInput : public InputSink {
public:
  explicit ClientInput(Client& client) : client_(client) {}

  void touch(const TouchEvent& event) override { client_.touch(event); }
  bool back() override { return client_.back(); }
  void keyboardText(std::string_view text) override { client_.keyboardText(text); }
  void keyboardDelete() override { client_.keyboardDelete(); }
  void keyboardDone() override { client_.keyboardDone(); }
  void keyboardClosed() override { client_.keyboardClosed(); }

private:
  // Borrowed, so the client must outlive this object.
  Client& client_;
};

}  // namespace ostrel::host
