#include "data/providers/ChannelListKeeper.h"

#include <gtest/gtest.h>

namespace ostrel {
namespace {

class Keeper : public ChannelListKeeper {
public:
  using ChannelListKeeper::ChannelListKeeper;
  void channelStopped() override {}
};

std::vector<std::string> names(const ChannelListKeeper& keeper) {
  std::vector<std::string> out;
  for (const auto& c : keeper.channels()) out.push_back((*c)["name"].get<std::string>());
  return out;
}

TEST(ChannelListKeeperTest, AddsReplacesAndLosesAsItsKindSays) {
  const auto all = makeRecord({{"id", 0}, {"name", "(all)"}});
  const auto one = makeRecord({{"id", 1}, {"name", "One"}});
  const auto two = makeRecord({{"id", 2}, {"name", "Two"}});
  for (const auto onLost : {ChannelListKeeper::OnLost::Remove, ChannelListKeeper::OnLost::Keep}) {
    Keeper keeper(onLost, {all});
    keeper.channelAdded(one);
    keeper.channelAdded(two);
    keeper.channelAdded(nullptr);
    keeper.channelModified(makeRecord({{"id", 1}, {"name", "One HD"}}));
    keeper.channelLost(two);
    keeper.channelLost(all);  // reported lost on every comparison, since no reply holds it
    if (onLost == ChannelListKeeper::OnLost::Remove) {
      EXPECT_EQ(names(keeper), (std::vector<std::string>{"(all)", "One HD"}));
    } else {
      EXPECT_EQ(names(keeper), (std::vector<std::string>{"(all)", "One HD", "Two"}));
    }
    keeper.resetChannels();
    EXPECT_EQ(names(keeper), (std::vector<std::string>{"(all)"}));
  }
}

}  // namespace
}  // namespace ostrel
