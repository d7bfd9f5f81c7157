#pragma once
// Owns the main menu: opens it on the content tree's root, answers the back key and long presses on
// its lists, and remembers the radio station last started from it.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/AppEvents.h"
#include "features/ControllerBase.h"
#include "features/menu/XmbWindow.h"
#include "features/vod/RadioEvents.h"
#include "helpers/Lifetime.h"

namespace ostrel {

// A radio station started from the menu: its picture and its name.
struct RadioOptions {
  std::optional<std::string> cover;
  std::optional<std::string> name;
};

class XmbController : public ControllerBase,
                      public BackEvent::Handler,
                      public LongClickEvent::Handler,
                      public RadioPlayStartEvent::Handler {
public:
  static constexpr std::string_view kClassName = "XmbController";

  // Shows the menu on `root`, whose first ten services are asked for at once.
  void index(const TreeNodePtr& root);
  bool onBack(const SenderArgs& args) override;
  // What the menu does first on every back key, also one that a pop-up or side bar took.
  void onBackTaken();
  bool onLongClick(const LongClickArgs& args) override;

  // Category views open over the menu.
  void pushCategoryView(const TreeNodePtr& node);
  bool popCategoryView();

  void setRadioItems(const RadioOptions& options) { currentRadioOptions_ = options; }
  [[nodiscard]] const std::optional<RadioOptions>& getRadioOptions() const { return currentRadioOptions_; }
  void setRadioInfo(const RadioOptions& options);
  // A station of the menu starts: it plays through the parental gate and shows on the view shown.
  bool onRadioPlayStart(const RadioPlayStartArgs& args) override;

  // Takes the first entry of the last column's current list away when it is of `type`: from the
  // node, and from the list when the list already shows it. False when nothing went.
  bool removeLeadingEntry(std::string_view type);

  void destroyAssets() override;

  [[nodiscard]] const XmbWindowPtr& window() const { return window_; }

private:
  static bool closesSideBarInFront();
  void showWindow(const WindowPtr& window);

  XmbWindowPtr window_;
  std::optional<RadioOptions> currentRadioOptions_;
  bool listening_ = false;
  Lifetime lifetime_;
};

}  // namespace ostrel
