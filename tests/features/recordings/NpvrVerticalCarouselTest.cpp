/*
 * Reloads one node with changing numbers of entries and checks that the carousel bound to it keeps
 * its widgets and its selection. Each reload empties the node before filling it, so the carousel
 * has to carry both across a moment without children.
 */
#include "features/recordings/NpvrVerticalCarousel.h"

#include <gtest/gtest.h>

#include "widgets/carousels/CarouselFixture.h"

namespace ostrel {
namespace {

class NpvrVerticalCarouselTest : public test::CarouselFixture {
protected:
  // The recordings column's node, filled the way each reload of the recordings fills it.
  void reload(int entries) {
    ProviderReply reply;
    reply.totalResults = entries;
    for (int i = 1; i <= entries; ++i)
      reply.children.push_back(makeRecord(nlohmann::json{
          {"type", "npvr::folder"}, {"id", i}, {"name", "Folder " + std::to_string(i)}, {"subText", "0 recordings"}}));
    // The old children must go first, as every reload brings the whole list from index 0.
    column->destroyChildren();
    column->onData(reply, 0, entries);
  }

  std::shared_ptr<NpvrVerticalCarousel> list() {
    auto made = carousel<NpvrVerticalCarousel>({{"width", 400}, {"height", 800}, {"nextElementOffset", 100}});
    made->setDataSource(column);
    return made;
  }

  TreeNodePtr column = TreeNode::create(nullptr, nlohmann::json{{"type", "service"}, {"service_type", "NPVR"}});
};

TEST_F(NpvrVerticalCarouselTest, AReloadKeepsTheEntriesAndTheSelectionAndNeverShowsMoreThanTheNode) {
  const auto menu = list();
  reload(7);
  ASSERT_EQ(menu->itemsCount(), 7);
  // Moves without animation, so the selection is settled before the reload.
  menu->moveToItem(5, CarouselBase::Motion::Immediate);
  const auto first = menu->itemAt(1);

  reload(4);
  EXPECT_EQ(menu->itemsCount(), 4);
  EXPECT_EQ(menu->selectedItemIndex, 4) << "the selection moves to the last entry left";
  EXPECT_EQ(menu->itemAt(1), first) << "entries keep their widgets";
  // Items count from 1 and children from 0, so item 1 shows children[0]. The widget is the old
  // one, but its node is new.
  EXPECT_EQ(menu->itemAt(1)->dataSource, column->children[0]) << "and show the reloaded nodes";

  reload(9);
  EXPECT_EQ(menu->itemsCount(), 9);
  // Growing again leaves the selection at 4; it does not return to the 5 it had before the list
  // shrank.
  EXPECT_EQ(menu->selectedItemIndex, 4);
  EXPECT_EQ(menu->itemAt(9)->dataSource, column->children[8]);
}

}  // namespace
}  // namespace ostrel
