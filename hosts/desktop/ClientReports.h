#pragma once
// Hands what the player and the push channel report to the running client, through its host entry
// points. The client is made after the parts that report to it, so it is attached later; until
// then reports are dropped.

#include <nlohmann/json.hpp>

#include "client/Client.h"
#include "hosts/desktop/PlayerListener.h"
#include "hosts/desktop/WebsocketListener.h"

namespace ostrel::host {

class ClientReports final : public PlayerListener, public WebsocketListener {
public:
  void attach(Client* client) { client_ = client; }

  void loadingFinished() override { call("loadingFinished", nlohmann::json::array()); }
  void playbackFailed() override { call("playbackFailed", nlohmann::json::array()); }
  void positionChanged(double milliseconds) override {
    call("setCurrentPosition", nlohmann::json::array({milliseconds}));
  }
  void remotePlaybackRequested(double seconds) override {
    call("startRemotePlayback", nlohmann::json::array({seconds}));
  }

  void opened() override { call("onWebsocketOpen", nlohmann::json::array()); }
  void received(const std::string& text) override { call("onWebsocketMessage", nlohmann::json::array({text})); }
  void closed(int code) override { call("onWebsocketClose", nlohmann::json::array({code})); }
  void failed() override { call("onWebsocketError", nlohmann::json::array()); }

private:
  // An entry point that nothing answers yet is no fault of the host's.
  void call(const char* name, const nlohmann::json& arguments) {
    if (client_) client_->callEntryPoint(name, arguments);
  }

  Client* client_ = nullptr;
};

}  // namespace ostrel::host
