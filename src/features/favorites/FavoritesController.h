#pragma once
// The user's favourite channel lists, at most twenty, kept in the user's settings and shown as the
// favourites column of the main menu: adding a list, its options side bar (remove, rename, choose
// its channels), filling a list's node with a TV-Guide entry and its channels, the channel view of
// that guide, and the tip shown once when an empty list is opened.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/UserSettings.h"
#include "data/providers/ChannelListKeeper.h"
#include "features/ControllerBase.h"
#include "features/favorites/FavoritesEvents.h"
#include "features/favorites/FavoritesMenu.h"
#include "features/favorites/ListNameRules.h"
#include "widgets/SideBarWrapper.h"
#include "widgets/containers/ButtonsSet.h"

namespace ostrel {

class ChannelListProvider;

class FavoritesController : public ControllerBase,
                            public ChannelListKeeper,
                            public FavoritesListAddEvent::Handler,
                            public FavoritesListRenameEvent::Handler,
                            public FavoritesListRemoveEvent::Handler,
                            public FavoritesAddRemoveEvent::Handler,
                            public FavoritesChannelCheckEvent::Handler,
                            public FavoritesChannelUncheckEvent::Handler {
public:
  static constexpr std::string_view kClassName = "FavoritesController";
  static constexpr std::size_t kMaxListCount = 20;
  static constexpr std::string_view kGuideType = "system::favorites::epg";
  static constexpr std::string_view kGuideName = "TV-Guide";
  static constexpr std::string_view kButtonVariant = "SideBarButton";
  static constexpr std::string_view kCheckBoxVariant = "Favorites";
  static constexpr std::string_view kRenamePopUp = "FavoritesRename";

  explicit FavoritesController(FavoritesMenu menu = {});

  void initialize() override;
  void destroyAssets() override;

  // A long press on a list: remove, rename, change channels.
  void showOptions(const TreeNodePtr& list, const CarouselBasePtr& carousel);
  // Fills the list's node from the channel list, then runs `done`.
  void fillDataSource(const TreeNodePtr& list, std::function<void()> done);
  // A tap on a list entry: ignored while the options show, filled first when the node does not
  // hold the stored channels, the tip for an empty list; `pushSublevel` opens the list.
  void openList(const TreeNodePtr& list, const std::function<void()>& pushSublevel);
  void displayTooltip();
  // The channel ids of the list's node, in its order, for the list's own guide.
  [[nodiscard]] static std::vector<Id> getChannelView(const TreeNodePtr& list);

  bool addList(const FavoritesListArgs& args) override;
  bool onListRename(const FavoritesListArgs& args) override;
  bool onListRemove(const FavoritesListArgs& args) override;
  bool onAddRemove(const FavoritesListArgs& args) override;
  bool onFavoritesChannelCheck(const CheckedIdArgs& args) override;
  bool onFavoritesChannelUncheck(const CheckedIdArgs& args) override;

  void channelStopped() override;

  [[nodiscard]] const SideBarWrapperPtr& sideBar() const { return sideBar_; }
  [[nodiscard]] bool optionsShowing() const { return sideBar_ && sideBar_->visible(); }
  // The menu's back: closes the options while they are the overlay in front; false when they are not.
  bool closeOptionsInFront() { return SideBarWrapper::closeInFront(sideBar_); }

private:
  [[nodiscard]] static FavoritesListEntry* storedEntry(const TreeNodePtr& list);
  [[nodiscard]] static TreeNodePtr guideNode(const TreeNodePtr& list);
  [[nodiscard]] static bool isGuide(const TreeNodePtr& node);
  [[nodiscard]] static std::vector<std::string> getListNames(const TreeNodePtr& column);
  void renameList(const FavoritesListArgs& args);
  void addDataSourceChild(const TreeNodePtr& list, const Id& channelId);
  static void removeDataSourceChild(const TreeNodePtr& list, const Id& channelId);
  void buildChannelBoxes(const TreeNodePtr& list);
  // Asks the channel list for its channels; the pending action runs when they have been handed over.
  void addChannels();
  void closeOptions();
  [[nodiscard]] ChannelListProvider* channelProvider() const;

  FavoritesMenu menu_;
  ListNameRules names_;
  SideBarWrapperPtr sideBar_;
  std::weak_ptr<ButtonsSet> channelSet_;
  TreeNodePtr channelSetList_;
  std::function<void()> channelStoppedCallback_;
};

}  // namespace ostrel
