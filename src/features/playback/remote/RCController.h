#pragma once
// Makes this device the remote control of one of the subscriber's set-top boxes. It keeps the
// chosen box (in the user's settings), offers the chooser when there are several, sends the box its
// commands, mirrors the box's playback in the remote-control bar from the push channel that the
// host opens at its request, and hands playbacks between the box and this device. Playback and the
// catalogue ask it whether a box could take a playback over.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/providers/DevicesInterface.h"
#include "engine/Seconds.h"
#include "engine/Timer.h"
#include "features/ControllerBase.h"
#include "features/FeatureEvents.h"
#include "features/playback/RemotePlayback.h"
#include "features/playback/remote/RCBar.h"
#include "helpers/Id.h"
#include "helpers/Lifetime.h"
#include "helpers/Record.h"
#include "platform/HttpClient.h"
#include "widgets/SideBarWrapper.h"

namespace ostrel {

class RCController : public ControllerBase,
                     public DevicesInterface,
                     public RemotePlayback,
                     public RemoteChooseDeviceEvent::Handler,
                     public RemotePlayEvent::Handler,
                     public RemotePauseEvent::Handler,
                     public RemoteStopEvent::Handler,
                     public RemoteForwardEvent::Handler,
                     public RemoteRewindEvent::Handler,
                     public RemoteFollowEvent::Handler,
                     public RemoteVolumeEvent::Handler,
                     public RemoteStartPlaybackEvent::Handler {
public:
  static constexpr std::string_view kClassName = "RCController";
  static constexpr std::string_view kChooserLayout = "RCSideBarWrapper";
  static constexpr std::string_view kChooserEntryType = "remote::devices";
  static constexpr Seconds kReconnectTime{4.0};

  enum class ChannelState { Open, Closed };

  // What the main menu does for the remote control: take the chooser entry away.
  using RemoveChooserEntry = std::function<void()>;

  explicit RCController(RemoveChooserEntry removeChooserEntry = {})
      : removeChooserEntry_(std::move(removeChooserEntry)) {}
  ~RCController() override;

  void initialize() override;
  void destroyAssets() override;

  // Once the main menu has its services: the choice, the device list, the events, the push channel.
  void setup();
  // The first service of each services list: products are named through it.
  void setService(const SharedRecord& service);
  // Opens the box chooser; `callback` runs after a choice in it.
  void chooseDevice(std::function<void()> callback = {});

  void devicesChanged(const std::vector<Device>& devices) override;
  [[nodiscard]] bool isRemotePlaybackAvailable() const override { return active_; }
  void resetState() override;

  // The host's push channel.
  void onWebsocketOpen();
  void onWebsocketMessage(std::string_view text);
  void onWebsocketClose();

  bool onChooseDevice(const RemoteChooseDeviceArgs& args) override;
  bool onRemotePlay(const NoArgs&) override { return command("play"); }
  bool onRemotePause(const NoArgs&) override { return command("pause"); }
  bool onRemoteStop(const NoArgs&) override { return command("stop"); }
  bool onRemoteForward(const NoArgs&) override { return command("fwd"); }
  bool onRemoteRewind(const NoArgs&) override { return command("rwd"); }
  bool onRemoteFollow(const NoArgs&) override;
  bool onRemoteVolume(const RemoteVolumeArgs& args) override {
    return command(args.value == 1 ? "vol_up" : "vol_down");
  }
  bool onRemoteStartPlayback(const RemoteStartPlaybackArgs& args) override;

  [[nodiscard]] const RCBarPtr& remoteBar() const { return remoteBar_; }
  [[nodiscard]] const std::optional<std::string>& remoteDevice() const { return remoteDevice_; }
  [[nodiscard]] ChannelState channelState() const { return wsState_; }
  [[nodiscard]] bool reconnecting() const { return reconnectTimer_ != nullptr; }
  [[nodiscard]] bool chooserOpen() const { return sideBar_ != nullptr; }

private:
  void loadChoice();
  void saveChoice(const std::string& deviceId);
  void activateListener();
  void connect();
  void receivePushServer(const HttpResponse& reply);
  void queryState();
  void receiveState(const HttpResponse& reply);
  // A bar command for the chosen box; nothing without one. Never consumes the event.
  bool command(std::string_view word);
  void fillChooser(const std::vector<Device>& boxes);
  void chosen(const ButtonPtr& button, const Device& box);
  void applyBoxes(const std::vector<Device>& boxes);

  void handleSetState(const Record& message);
  void handleRemoteCommand(const Record& message);
  void showBar(const Id& productId);
  void setBarProduct(const std::string& name);
  void hideBar();

  RemoveChooserEntry removeChooserEntry_;
  RCBarPtr remoteBar_;
  ChannelState wsState_ = ChannelState::Closed;
  std::optional<std::string> remoteDevice_;
  std::optional<std::string> pushserverUrl_;
  bool active_ = false;
  SideBarWrapperPtr sideBar_;
  std::function<void()> chooserCallback_;
  std::optional<Id> anyService_;
  TimerPtr reconnectTimer_;
  Lifetime lifetime_;
};

}  // namespace ostrel
