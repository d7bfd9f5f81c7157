#pragma once
// What the catalogue screen asks of the parental control, the playback, the remote control and the
// side bar. The client plugs them in when it starts; one that is not plugged in lets everything
// through, knows no position, no set-top box and no side bar.

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "helpers/Id.h"
#include "helpers/Record.h"
#include "ui/Window.h"

namespace ostrel {

// The product side bar as the catalogue uses it: it fills its buttons, closes it, and asks whether
// it still shows. It tells its owner once when it closes, whichever way.
class ProductSideBar {
public:
  virtual ~ProductSideBar() = default;
  virtual void setButtonsList(const std::vector<WidgetPtr>& buttons) = 0;
  // False when it was closed already.
  virtual bool close() = 0;
  [[nodiscard]] virtual bool visible() const = 0;
};
using ProductSideBarPtr = std::shared_ptr<ProductSideBar>;

struct VodServices {
  // Whether playing the product needs the PIN first.
  std::function<bool(const Record& product)> productBlocked;
  // Whether opening the category needs the PIN first.
  std::function<bool(const Record& category)> categoryBlocked;
  // Forgets the item opened last with the PIN, so that it asks again.
  std::function<void()> resetLastUnlocked;
  // Where the host last reported the product's playback in this run, in milliseconds.
  std::function<std::optional<double>(const Id& productId)> productPlayed;
  // Whether a set-top box of the subscriber could take the playback over.
  std::function<bool()> remotePlaybackAvailable;
  // The remote-control bar while it shows.
  std::function<WindowPtr()> remoteBar;
  // Shows a side bar of layout variant `variant` holding `metadata` in its details; `onClosed` runs
  // once when it closes. Null when it cannot be shown.
  std::function<ProductSideBarPtr(std::string_view variant, const Record& metadata, std::function<void()> onClosed)>
      openSideBar;
};

}  // namespace ostrel
