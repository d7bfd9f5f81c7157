/*
 * Checks how a tree of contexts orders its visuals and children, and how the visuals follow the
 * tree into and out of a layer. The table cases replay add and remove steps on one context and
 * compare its table, written as a line of names, with the expected line. The other tests build
 * small trees by hand and look at entries, layers, parents and counts. A context without a layer
 * of its own finds one by going up its parents, which is why attaching comes before several of the
 * checks.
 */
#include "ui/RenderCtx.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Layer.h"
#include "engine/Prop.h"

namespace ostrel {
namespace {

// Names visuals and contexts so that a table reads as a line of words.
class Names {
public:
  // The visual is made on first use, so a step that removes a name nobody added passes a real
  // visual that the context does not hold, not null.
  PropPtr prop(const std::string& name) {
    auto& prop = props_[name];
    if (!prop) prop = Prop::create();
    return prop;
  }
  RenderCtxPtr ctx(const std::string& name) {
    auto& ctx = contexts_[name];
    if (!ctx) ctx = RenderCtx::create();
    return ctx;
  }
  // Turns each entry back into its name by identity, in table order, so a wrong order or a missing
  // entry shows as a different line.
  std::string describe(const RenderCtx& ctx) const {
    std::string out;
    for (const auto& entry : ctx.getRenderTable().entries) {
      if (!out.empty()) out += ' ';
      out += nameOf(entry);
    }
    return out;
  }

private:
  // An entry is either a visual or a child's table, and a child is recognised by the address of
  // the table its context owns. A "?" means that neither map knows the entry.
  std::string nameOf(const RenderEntry& entry) const {
    for (const auto& [name, prop] : props_) {
      if (const auto* p = std::get_if<PropPtr>(&entry); p && *p == prop) return name;
    }
    for (const auto& [name, ctx] : contexts_) {
      if (const auto* t = std::get_if<RenderTablePtr>(&entry); t && t->get() == &ctx->getRenderTable()) return name;
    }
    return "?";
  }
  std::map<std::string, PropPtr> props_;
  std::map<std::string, RenderCtxPtr> contexts_;
};

enum class Op { AddProp, RemoveProp, AddSub, RemoveSub };

struct Step {
  Op op;
  std::string name;
  // Without a value the visual or child is appended. Positions count from 1, so 1 is the front.
  std::optional<int> position = std::nullopt;
};

struct TableCase {
  const char* what;
  std::vector<Step> steps;
  const char* table;
  std::size_t ownCount;
};

void PrintTo(const TableCase& c, std::ostream* out) { *out << c.what; }

class RenderCtxTableTest : public testing::TestWithParam<TableCase> {};

TEST_P(RenderCtxTableTest, KeepsOwnVisualsBeforeChildren) {
  Names names;
  // Filed under "self" so that a step can name the context itself, as the last case does to add it
  // to itself.
  auto root = names.ctx("self");
  for (const auto& step : GetParam().steps) {
    switch (step.op) {
      case Op::AddProp:
        root->addProp(names.prop(step.name), step.position);
        break;
      case Op::RemoveProp:
        root->removeProp(names.prop(step.name));
        break;
      case Op::AddSub:
        root->addSubCtx(names.ctx(step.name), step.position);
        break;
      case Op::RemoveSub:
        root->removeSubCtx(names.ctx(step.name));
        break;
    }
  }
  EXPECT_EQ(names.describe(*root), GetParam().table);
  EXPECT_EQ(root->getLastPropIndex(), GetParam().ownCount);
}

// In the third case the children a and b are added first, yet root goes in front of them. Position
// 10 is past the end of the empty own list, so root is appended there and not after b; -1 counts
// as 1 and puts extra in front, which gives "extra root a b".
INSTANTIATE_TEST_SUITE_P(
    Positions, RenderCtxTableTest,
    testing::Values(
        TableCase{
            "an own position moves the later own visuals up; past the end appends",
            {{Op::AddProp, "first"}, {Op::AddProp, "third"}, {Op::AddProp, "second", 1}, {Op::AddProp, "fourth", 10}},
            "second first third fourth",
            4},
        TableCase{"a child position counts among the children",
                  {{Op::AddProp, "root"}, {Op::AddSub, "left"}, {Op::AddSub, "right"}, {Op::AddSub, "middle", 1}},
                  "root middle left right",
                  1},
        TableCase{"own visuals go before every child, and positions below 1 count as 1",
                  {{Op::AddSub, "a"},
                   {Op::AddSub, "b"},
                   {Op::AddProp, "root"},
                   {Op::RemoveProp, "root"},
                   {Op::AddProp, "root", 10},
                   {Op::AddProp, "extra", -1}},
                  "extra root a b",
                  2},
        TableCase{"a child past the end is appended, even when already held",
                  {{Op::AddSub, "c1"}, {Op::AddSub, "c2"}, {Op::AddSub, "c3"}, {Op::AddSub, "c1", 10}},
                  "c1 c2 c3 c1",
                  0},
        TableCase{"removing each child empties the table; one removal takes every copy",
                  {{Op::AddSub, "a"}, {Op::AddSub, "b"}, {Op::AddSub, "a"}, {Op::RemoveSub, "a"}, {Op::RemoveSub, "b"}},
                  "",
                  0},
        TableCase{"what is not held changes nothing",
                  {{Op::AddProp, "own"}, {Op::AddSub, "a"}, {Op::RemoveProp, "stranger"}, {Op::RemoveSub, "b"}},
                  "own a",
                  1},
        TableCase{"a context never holds itself", {{Op::AddProp, "own"}, {Op::AddSub, "self"}}, "own", 1}));

TEST(RenderCtxTest, NullVisualsAndChildrenAreIgnored) {
  auto ctx = RenderCtx::create();
  ctx->addProp(nullptr);
  ctx->addSubCtx(nullptr);
  ctx->removeProp(nullptr);
  ctx->removeSubCtx(nullptr);
  EXPECT_TRUE(ctx->getRenderTable().entries.empty());
  EXPECT_EQ(ctx->getLastPropIndex(), 0U);
}

TEST(RenderCtxTest, ASubtreeEntersAndLeavesTheWindowsLayerWhole) {
  Names names;
  auto window = names.ctx("window");
  window->addLayer();
  const auto layer = window->getLayer();
  auto row = names.ctx("row");
  auto button = names.ctx("button");
  // Both visuals are listed while no layer is in reach, so attaching row has to carry them in from
  // two levels.
  button->addProp(names.prop("label"));
  row->addProp(names.prop("panel"));
  row->addSubCtx(button);

  window->addSubCtx(row);
  EXPECT_EQ(button->getLayer(), layer);
  EXPECT_TRUE(layer->contains(*names.prop("panel")));
  EXPECT_TRUE(layer->contains(*names.prop("label")));

  // Added to the attached subtree later: seen through the shared table, straight into the layer.
  button->addProp(names.prop("icon"));
  EXPECT_TRUE(layer->contains(*names.prop("icon")));

  window->removeSubCtx(row);
  EXPECT_EQ(layer->size(), 0U);
  EXPECT_EQ(row->parent(), nullptr);
  EXPECT_EQ(button->getLayer(), nullptr);
  for (const char* name : {"panel", "label", "icon"}) EXPECT_FALSE(names.prop(name)->attachedToLayer()) << name;
  EXPECT_EQ(names.describe(*button), "label icon");  // the detached subtree keeps its list

  auto other = names.ctx("other");
  other->addLayer();
  other->addSubCtx(row);
  EXPECT_EQ(other->getLayer()->size(), 3U);
}

TEST(RenderCtxTest, AVisualEntersOneLayerOnly) {
  auto first = RenderCtx::create();
  auto second = RenderCtx::create();
  first->addLayer();
  second->addLayer();
  const auto shared = Prop::create();
  first->addProp(shared);
  // The second context lists the visual too, but a visual already in a layer is not taken into
  // another.
  second->addProp(shared);
  EXPECT_TRUE(first->getLayer()->contains(*shared));
  EXPECT_FALSE(second->getLayer()->contains(*shared));

  // Removal takes it out of the nearest layer even where this context never held it.
  auto stranger = RenderCtx::create();
  first->addSubCtx(stranger);
  stranger->removeProp(shared);
  EXPECT_FALSE(first->getLayer()->contains(*shared));
  EXPECT_FALSE(shared->attachedToLayer());
  // The visual has left the layer, but first still lists it, because the removal was asked of
  // stranger.
  EXPECT_EQ(first->getLastPropIndex(), 1U);
}

TEST(RenderCtxTest, AddLayerLeavesListedVisualsOutUntilTheWindowIsShown) {
  auto window = RenderCtx::create();
  const auto early = Prop::create();
  window->addProp(early);
  window->addLayer();
  EXPECT_FALSE(window->getLayer()->contains(*early));
  EXPECT_FALSE(early->attachedToLayer());
}

TEST(RenderCtxTest, NoContextBecomesItsOwnAncestor) {
  auto top = RenderCtx::create();
  auto middle = RenderCtx::create();
  auto bottom = RenderCtx::create();
  top->addLayer();
  top->addSubCtx(middle);
  middle->addSubCtx(bottom);
  // Here top is already above bottom, so this add must be refused. Accepted, it would close the
  // parents into a ring with no topmost context.
  bottom->addSubCtx(top);
  EXPECT_TRUE(bottom->getRenderTable().entries.empty());
  EXPECT_EQ(top->parent(), nullptr);
  EXPECT_EQ(bottom->getLayer(), top->getLayer());
}

TEST(RenderCtxTest, ParentsAreHeldWeakly) {
  auto child = RenderCtx::create();
  {
    // This variable is the only owner of the window, which is destroyed at the end of the block
    // while child lives on.
    auto window = RenderCtx::create();
    window->addLayer();
    window->addSubCtx(child);
    EXPECT_NE(child->getLayer(), nullptr);
  }
  EXPECT_EQ(child->parent(), nullptr);
  EXPECT_EQ(child->getLayer(), nullptr);
  child->addProp(Prop::create());  // no layer up the chain: listed only
  EXPECT_EQ(child->getLastPropIndex(), 1U);
}

TEST(RenderCtxTest, RemovingFromAFormerParentKeepsTheNewOne) {
  auto before = RenderCtx::create();
  auto after = RenderCtx::create();
  auto child = RenderCtx::create();
  before->addSubCtx(child);
  after->addSubCtx(child);
  // The child's parent is after by now, so a removal from before must not clear it.
  before->removeSubCtx(child);
  EXPECT_EQ(child->parent(), after);
}

}  // namespace
}  // namespace ostrel
