/*
 * Checks how four kinds of widget container place, show, hide, release and destroy the widgets
 * they hold. The tests build a container from JSON, attach it to the fixture's window and then add
 * items, so that positions, drawing and input can be read from a live tree. Visibility is judged
 * by searching the window's render table and touch handling by searching the container's input
 * context, because a widget can be in one and not the other, as a fading column is. Fades progress
 * through the fixture's advance calls, so the amount advanced between two switches is part of what
 * a test states.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "widgets/WidgetFixture.h"
#include "widgets/containers/ButtonsSet.h"
#include "widgets/containers/ColumnContainer.h"
#include "widgets/containers/ItemContainer.h"
#include "widgets/containers/LeveledContainer.h"

namespace ostrel {
namespace {

using json = nlohmann::json;

class ContainersTest : public test::WidgetFixture {
protected:
  WidgetPtr item(double w = 100, double h = 50) { return make<Widget>(json{{"width", w}, {"height", h}}); }
  // Whether the window's drawing holds the widget's root visual.
  bool drawn(const Widget& widget) const { return holds(window->getRenderCtx()->getRenderTable(), widget.rootProp()); }
  // Searches depth first: an entry is either a prop, compared by pointer identity, or a nested
  // table, which is searched in turn. A widget's visual is therefore found however deeply its
  // containers nest it.
  static bool holds(const RenderTable& table, const PropPtr& prop) {
    return std::any_of(table.entries.begin(), table.entries.end(), [&](const RenderEntry& entry) {
      if (const auto* own = std::get_if<PropPtr>(&entry)) return *own == prop;
      return holds(*std::get<RenderTablePtr>(entry), prop);
    });
  }
  // Looks only at the container's direct sub-contexts, so a widget nested deeper does not count.
  // The cast is there because the input context is fetched through a non-const widget.
  bool takesInput(const Widget& container, const WidgetPtr& child) const {
    const auto kids = const_cast<Widget&>(container).getInputCtx().getSubCtxs();
    return std::find(kids.begin(), kids.end(), child) != kids.end();
  }
};

TEST_F(ContainersTest, ItemsAreSpacedEvenlyAndCentredUnlessTheColumnOverflows) {
  struct Case {
    std::string direction;
    double areaWidth, areaHeight;
    int count;
    std::vector<double> expected;  // along the axis
  };
  // Items are 50 long with a gap of 10, so three take 3*50 + 2*10 = 170. In a height of 300 the
  // first starts at (300 - 170) / 2 = 65, and the next ones follow 60 apart. Eight take 470, more
  // than 300, so the column starts at 0 instead of at a negative offset. A row has no such limit:
  // in a width of 100 it starts at (100 - 170) / 2 = -35.
  const Case cases[] = {
      {"vertical", 200, 300, 3, {65, 125, 185}},
      {"vertical", 200, 300, 8, {0, 60, 120, 180, 240, 300, 360, 420}},
      {"horizontal", 100, 300, 3, {-35, 25, 85}},
  };
  for (const auto& c : cases) {
    auto set = make<ButtonsSet>(json{{"width", c.areaWidth}, {"height", c.areaHeight}});
    set->attachTo(*window);
    set->setDirection(c.direction);
    for (int i = 0; i < c.count; ++i) set->addItem(item(50, 50));
    set->autoPosition();
    std::vector<double> got;
    for (const auto& it : set->items()) got.push_back(c.direction == "horizontal" ? *it->offsetX : *it->offsetY);
    EXPECT_EQ(got, c.expected) << c.direction << " " << c.count;
    set->updateDimensions();
    EXPECT_EQ(c.direction == "horizontal" ? *set->items()[0]->offsetX : *set->items()[0]->offsetY, c.expected[0])
        << "a later layout pass keeps the places";
  }
}

TEST_F(ContainersTest, AButtonsSetScrollsItsItemsWithItsTransformAndLetsThemGoUndestroyed) {
  auto set = make<ButtonsSet>(json{{"width", 300}, {"height", 400}, {"offsetX", 500}});
  set->attachTo(*window);
  EXPECT_EQ(set->gap(), ButtonsSet::kDefaultGap);
  set->setDirection("vertical");
  const auto a = item(280, 56);
  set->addItem(a);
  set->autoPosition();
  EXPECT_EQ(set->itemDim(), 56);
  const auto before = a->rootProp()->worldLocation();
  // Moving the transform must shift the item on screen by the same 30 while the item's own offset
  // stays as it was placed.
  set->transform()->setLocation({0, -30});
  EXPECT_EQ(a->rootProp()->worldLocation(), (Vec2{before.x, before.y - 30}));
  EXPECT_TRUE(takesInput(*set, a));
  set->removeItems();
  EXPECT_TRUE(set->items().empty());
  // Removal only detaches: the item loses its parent and its input but stays alive for whoever
  // else holds it.
  EXPECT_FALSE(a->destroyed());
  EXPECT_EQ(a->parent(), nullptr);
  EXPECT_FALSE(takesInput(*set, a));
}

TEST_F(ContainersTest, AnItemContainerShowsExactlyOneItem) {
  auto box = make<ItemContainer>(json{{"width", 400}, {"height", 400}});
  box->attachTo(*window);
  const auto a = item(), b = item(), c = item();
  box->addItem(a);
  box->addItem(b);
  box->addItem(a);
  ASSERT_EQ(box->items().size(), 2u) << "a held item is not added twice";
  // The first item added becomes the active one, and adding b leaves it so.
  EXPECT_EQ(box->getActiveItem(), a);
  EXPECT_TRUE(drawn(*a));
  EXPECT_FALSE(drawn(*b));

  // Indices count from 1, so 2 is b. The explicit size_t picks the index overload over the one
  // that takes a widget.
  EXPECT_TRUE(box->setActiveItem(std::size_t{2}));
  EXPECT_EQ(box->getActiveItem(), b);
  EXPECT_TRUE(drawn(*b) && !drawn(*a));
  EXPECT_TRUE(takesInput(*box, b));
  EXPECT_FALSE(takesInput(*box, a));
  EXPECT_TRUE(box->setActiveItem(a));
  EXPECT_TRUE(drawn(*a) && !drawn(*b));
  // An index past the end and a widget that is not held are both refused, and the shown item
  // stays.
  EXPECT_FALSE(box->setActiveItem(std::size_t{3}));
  EXPECT_FALSE(box->setActiveItem(c));
  EXPECT_EQ(box->getActiveItem(), a);

  // The container fades in past full colour; what it holds shows at full colour.
  EXPECT_EQ(box->rootProp()->color().a, 0);
  advance(0.2);
  EXPECT_EQ(box->rootProp()->color().a, 100);
  EXPECT_EQ(a->rootProp()->worldColor().a, 1);

  EXPECT_TRUE(box->removeItem(a));
  EXPECT_EQ(box->items().size(), 1u);
  EXPECT_EQ(box->getActiveItem(), b);
  EXPECT_TRUE(drawn(*b));
  EXPECT_FALSE(box->removeItem(c));
}

TEST_F(ContainersTest, RemovingFromAnItemContainerShowsTheNextThenThePreviousThenNothing) {
  auto box = make<ItemContainer>(json{{"width", 400}, {"height", 400}});
  box->attachTo(*window);
  const auto a = item(), b = item(), c = item();
  for (const auto& it : {a, b, c}) box->addItem(it);
  box->setActiveItem(std::size_t{2});
  // Removing b, the shown item, moves c into place 2, so the index stays the same while the item
  // changes.
  EXPECT_TRUE(box->removeItem(std::size_t{2}));
  EXPECT_EQ(box->getActiveItem(), c);
  EXPECT_EQ(box->activeIndex(), 2u);
  EXPECT_TRUE(drawn(*c));
  EXPECT_TRUE(box->removeItem(std::size_t{1}));
  EXPECT_EQ(box->activeIndex(), 1u) << "the index follows the shown item";
  EXPECT_TRUE(box->removeItem(c));
  // With nothing left the active item is null and the index is 0, which no item can have since
  // places start at 1.
  EXPECT_EQ(box->getActiveItem(), nullptr);
  EXPECT_EQ(box->activeIndex(), 0u);

  // Its state passes on to the shown item.
  box->addItem(a);
  box->setState(INACTIVE_STATE);
  EXPECT_EQ(a->state(), INACTIVE_STATE);
  box->setState(ACTIVE_STATE);
  EXPECT_EQ(a->state(), ACTIVE_STATE);
}

TEST_F(ContainersTest, ALeveledContainerShowsItsTopLevelAndDestroysWhatItPops) {
  auto stack = make<LeveledContainer>(json{{"width", 400}, {"height", 400}, {"levelOffsetX", 7}});
  stack->attachTo(*window);
  // The level offset ends up in the container's transform, not in the offsets of the levels.
  EXPECT_EQ(stack->transform()->location().x, 7);
  const auto a = item(120), b = item(150);
  EXPECT_FALSE(stack->pushLevel(nullptr));
  EXPECT_TRUE(stack->pushLevel(a));
  EXPECT_EQ(stack->getCurrentLevel(), a);
  stack->pushLevel(b);
  EXPECT_EQ(stack->levels().size(), 2u);
  // The width reported is that of the top level, 150 here, not the 120 of the one below.
  EXPECT_EQ(stack->levelWidth(), 150);
  EXPECT_TRUE(drawn(*b) && !drawn(*a));
  stack->popLevel();
  EXPECT_EQ(stack->levels().size(), 1u);
  EXPECT_EQ(stack->getCurrentLevel(), a);
  EXPECT_TRUE(drawn(*a));
  EXPECT_TRUE(b->destroyed());
  stack->popLevel();
  // The pop before this one emptied the stack; popping again must do nothing.
  stack->popLevel();
  EXPECT_TRUE(stack->levels().empty());

  // An owner's transition replaces the default one.
  std::vector<std::string> calls;
  // The replacement has to attach the next level itself. The previous level is null when the stack
  // was empty, which is why the push below records "first".
  stack->nextLevelTransformFn = [&](LeveledContainer& self, const WidgetPtr& prev, const WidgetPtr& next) {
    calls.push_back(prev ? "next after a level" : "first");
    next->attachTo(self, 0, 0);
  };
  const auto c = item();
  stack->pushLevel(c);
  EXPECT_EQ(calls, std::vector<std::string>{"first"});
  stack->destroy();
  EXPECT_TRUE(c->destroyed());
}

TEST_F(ContainersTest, AColumnContainerCrossFadesItsColumnsAndAQuickSwitchBackKeepsTheColumn) {
  auto row = make<ColumnContainer>(json{{"width", 1000}, {"height", 400}, {"collumnWidth", "30%"}});
  row->attachTo(*window);
  // 30% of the width of 1000 gives 300, so the columns start at 0, 300 and 600.
  ASSERT_EQ(row->collumnWidth(), 300);
  const auto a = item(), b = item(), c = item();
  for (const auto& it : {a, b, c}) row->addItem(it);
  EXPECT_EQ(b->rootProp()->location().x, 300);
  EXPECT_EQ(c->rootProp()->location().x, 600);
  EXPECT_EQ(row->getActiveItem(), a);
  // Being active does not yet mean being attached: the first column has no parent until
  // setActiveItem is called for it.
  EXPECT_EQ(a->parent(), nullptr) << "shown by the first switch to it";
  advance(0.6);
  EXPECT_EQ(a->rootProp()->color().a, 1) << "the first column ends fully shown";
  EXPECT_EQ(b->rootProp()->color().a, 0);

  row->setActiveItem(1);
  EXPECT_EQ(a->parent(), row);
  EXPECT_TRUE(drawn(*a));
  EXPECT_EQ(row->effectOf(*a), nullptr) << "attached without a fade";

  row->setActiveItem(3);
  EXPECT_EQ(row->getActiveItem(), c);
  EXPECT_EQ(c->offsetX, 600);
  EXPECT_FALSE(takesInput(*row, a)) << "a fading column takes no touches";
  EXPECT_TRUE(drawn(*a));
  // Just past the end of the fade. Only then is the old column detached; until that point it is
  // still drawn.
  advance(0.31);
  EXPECT_EQ(a->parent(), nullptr);
  EXPECT_FALSE(drawn(*a));
  EXPECT_EQ(c->rootProp()->color().a, 1);

  row->setActiveItem(1);
  advance(0.1);
  row->setActiveItem(3);
  advance(0.05);
  // Only 0.05 of the fade-out has run, so the first column is still attached. The end of that fade
  // must not detach it now that it is active again, and the long advance below goes well past that
  // moment to prove it.
  row->setActiveItem(1);  // back before the fade-out of the first column ended
  advance(1);
  EXPECT_EQ(a->parent(), row);
  EXPECT_TRUE(drawn(*a));
  EXPECT_EQ(a->rootProp()->color().a, 1);
  EXPECT_FALSE(drawn(*c)) << "too faint to fade: it stops being drawn at once";

  // There are only three columns, so the call leaves the active one unchanged.
  row->setActiveItem(9);
  EXPECT_EQ(row->getActiveItem(), a);
  row->destroy();
  // The row owns all its columns: b was never switched to, yet it is destroyed along with the
  // others.
  EXPECT_TRUE(a->destroyed() && b->destroyed() && c->destroyed());
}

// A column that comes again takes the old one's place: the row keeps one column a place, and the
// new active one is shown at once.
TEST_F(ContainersTest, AReplacedColumnTakesTheOldOnesPlace) {
  auto row = make<ColumnContainer>(json{{"width", 1000}, {"height", 400}, {"collumnWidth", 250}});
  row->attachTo(*window);
  const auto a = item(), b = item();
  row->addItem(a);
  row->addItem(b);
  row->setActiveItem(2);
  advance(1);
  const auto newA = item(), newB = item();
  row->replaceItem(1, newA);
  row->replaceItem(2, newB);
  // The row holds two columns, so place 3 has nothing to replace and nothing is appended.
  row->replaceItem(3, item());
  EXPECT_EQ(row->items(), (std::vector<WidgetPtr>{newA, newB}));
  EXPECT_TRUE(a->destroyed() && b->destroyed());
  EXPECT_EQ(row->getActiveItem(), newB);
  EXPECT_EQ(newB->parent(), row);
  EXPECT_TRUE(drawn(*newB));
  // The column replaced at an inactive place gets its position at once but stays detached until it
  // is switched to.
  EXPECT_EQ(newA->parent(), nullptr);
  EXPECT_EQ(newA->rootProp()->location().x, 0);
  row->setActiveItem(1);
  advance(1);
  EXPECT_TRUE(drawn(*newA));
  EXPECT_FALSE(drawn(*newB));
}

TEST_F(ContainersTest, ColumnsScrollWithTheContainersTransform) {
  auto row = make<ColumnContainer>(json{
      {"width", 1000}, {"height", 400}, {"collumnWidth", 250}, {"transformOffsetX", "10%"}, {"transformOffsetY", 20}});
  row->attachTo(*window);
  const auto a = item(), b = item();
  row->addItem(a);
  row->addItem(b);
  row->setActiveItem(2);
  // The second column sits at 250 in the row. The transform adds 10% of 1000, so x is 250 + 100 =
  // 350, and y is the 20 given.
  EXPECT_EQ(b->rootProp()->worldLocation(), (Vec2{350, 20}));
  // The new location replaces the configured offset instead of adding to it: 250 - 150 = 100.
  row->transform()->setLocation({-150, 20});
  EXPECT_EQ(b->rootProp()->worldLocation(), (Vec2{100, 20}));
}

}  // namespace
}  // namespace ostrel
