#pragma once
// The parental block lists: behind the PIN, a side bar with one check box per live channel or per
// VOD category, each tap stored at once in the user's blocked channels or categories, which the
// parental checks read before a channel plays or a category opens.

#include <memory>
#include <optional>
#include <vector>

#include "data/SharedRecord.h"
#include "data/providers/ChannelListKeeper.h"
#include "features/ControllerBase.h"
#include "features/favorites/CategoryPagesConsumer.h"
#include "features/favorites/FavoritesEvents.h"
#include "helpers/Id.h"
#include "widgets/SideBarWrapper.h"

namespace ostrel {

class ChannelListProvider;

class BlockListController : public ControllerBase,
                            public ChannelListKeeper,
                            public PcBlockChannelsEvent::Handler,
                            public PcChannelCheckEvent::Handler,
                            public PcChannelUncheckEvent::Handler,
                            public PcBlockCategoriesEvent::Handler,
                            public PcCategoryCheckEvent::Handler,
                            public PcCategoryUncheckEvent::Handler {
public:
  static constexpr std::string_view kClassName = "BlockListController";

  BlockListController();

  void initialize() override;
  void destroyAssets() override;

  // The services of every services reply: the VOD ones are those whose categories can be blocked.
  void setServices(const std::vector<SharedRecord>& services);
  [[nodiscard]] const std::vector<Id>& vodServices() const { return vodServices_; }

  bool onBlockChannels(const BlockListArgs& args) override;
  bool onChannelCheck(const CheckedIdArgs& args) override;
  bool onChannelUncheck(const CheckedIdArgs& args) override;
  bool onBlockCategories(const BlockListArgs& args) override;
  bool onCategoryCheck(const CheckedIdArgs& args) override;
  bool onCategoryUncheck(const CheckedIdArgs& args) override;

  void channelStopped() override;

  [[nodiscard]] const SideBarWrapperPtr& sideBar() const { return sideBar_; }
  // The menu's back: closes the list while it is the overlay in front; false when it is not.
  bool closeSideBarInFront() { return SideBarWrapper::closeInFront(sideBar_); }

private:
  enum class List { Channels, Categories };

  // Asks for the PIN, then runs `open`.
  void afterPin(std::function<void()> open);
  void openSideBar(const Record& metadata);
  void openChannels(const Record& metadata);
  void openCategories(const Record& metadata);
  void prepareChannels();
  void prepareCategoryItems(const ProviderReply& page);
  [[nodiscard]] static WidgetPtr checkBox(const Record& item, List list);
  static void store(List list, const Id& id, bool blocked);
  [[nodiscard]] ChannelListProvider* channelProvider();
  void closeSideBar();

  SideBarWrapperPtr sideBar_;
  bool channelsWanted_ = false;
  bool listening_ = false;
  std::vector<Id> vodServices_;
  std::vector<std::shared_ptr<CategoryPagesConsumer>> consumers_;
};

}  // namespace ostrel
