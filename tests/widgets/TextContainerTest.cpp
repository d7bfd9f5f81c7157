/*
 * Builds text boxes from JSON options in a full-screen window and checks what results: width,
 * font, alignment, colour, wrapping and drawing order. The fixture's font has glyphs of one fixed
 * width, so a text's width follows from its number of characters. The text() helper attaches a box
 * before returning it, and the tests read its sizes straight away.
 */
#include "widgets/TextContainer.h"

#include <gtest/gtest.h>

#include "widgets/WidgetFixture.h"

namespace ostrel {
namespace {

using json = nlohmann::json;
using testing::kAdvance;

class TextContainerTest : public test::WidgetFixture {
protected:
  std::shared_ptr<TextContainer> text(json options) {
    auto box = make<TextContainer>(options);
    box->attachTo(*window);
    return box;
  }
};

TEST_F(TextContainerTest, AWideningBoxGrowsInStepsUntilItsTextFitsAndNeverShrinks) {
  // Ten glyphs of 10 px in a box 65 px wide and one line high: 35 px short, four steps of 10.
  auto box = text({{"width", 65}, {"height", 15}, {"text", "abcdefghij"}, {"shouldExpand", true}});
  EXPECT_EQ(box->pixelsExpanded(), 40);
  EXPECT_EQ(box->textBox()->rect().width(), 105);
  EXPECT_FALSE(box->textBox()->overflows());
  box->setText("ab");
  // Even a new layout pass keeps the added 40 pixels, though "ab" needs only 20 of the original
  // 65.
  box->updateDimensions();
  EXPECT_EQ(box->pixelsExpanded(), 40);
  EXPECT_EQ(box->textBox()->rect().width(), 105);

  auto fixed = text({{"width", 65}, {"height", 15}, {"text", "abcdefghij"}});
  EXPECT_EQ(fixed->pixelsExpanded(), 0);
  EXPECT_TRUE(fixed->textBox()->overflows());
}

TEST_F(TextContainerTest, TextThatNoWidthCanHoldWidensTheBoxOnlyToTheScreensWidth) {
  // Three lines are too high for the box, which no widening cures, and 500 glyphs need 5000
  // pixels. Without a limit the first would widen for ever.
  const json absurd[] = {"one\ntwo\nthree", std::string(500, 'w')};
  for (const auto& content : absurd) {
    auto box = text({{"width", 100}, {"height", 15}, {"text", content}, {"shouldExpand", true}});
    EXPECT_LE(box->textBox()->rect().width(), kScreenWidth);
    // Together the two bounds mean the last step that still fits the screen.
    EXPECT_GT(box->textBox()->rect().width(), kScreenWidth - TextContainer::kExpandFactor);
    EXPECT_TRUE(box->textBox()->overflows());
  }
}

TEST_F(TextContainerTest, TextSizeAlignmentColourAndTheCatalogue) {
  auto tall = text({{"width", 300}, {"height", 200}, {"lineHeight", 0.12}, {"textAlignX", "right"}, {"text", "ab"}});
  // lineHeight is a share of the box's height: 0.12 * 200 = 24.
  EXPECT_EQ(tall->textBox()->font()->pixelSize(), 24);
  EXPECT_EQ(tall->textBox()->alignX(), AlignX::Right);
  EXPECT_EQ(tall->textBox()->alignY(), AlignY::Top);
  EXPECT_EQ(text({{"width", 100}, {"height", 30}})->textBox()->font()->pixelSize(), 15);
  EXPECT_EQ(text({{"textAlignY", "right"}})->textBox()->alignY(), AlignY::Bottom) << "layouts write right for bottom";

  auto tinted = text({{"color", {{"r", 1}, {"g", 0}, {"b", 0}, {"a", 0.5}}}});
  // The colour is premultiplied: red 1 times alpha 0.5 gives 0.5.
  EXPECT_EQ(tinted->rootProp()->color(), (Color{0.5f, 0, 0, 0.5f}));
  EXPECT_EQ(text({{"text", "someKey"}, {"gettext", true}})->text(), "someKey") << "a missing key shows as itself";
  EXPECT_EQ(text({{"wrapChar", true}})->textBox()->wrap(), Wrap::Word);
}

TEST_F(TextContainerTest, TheTextIsItsRootVisualDrawnAboveItAndTakesNoTouches) {
  auto box = text({{"width", 100}, {"height", 30}, {"offsetX", 10}, {"text", "hi"}});
  EXPECT_EQ(box->rootProp()->deck(), box->textBox());
  EXPECT_EQ(box->rootProp()->priority(), *box->priority + 1);
  EXPECT_TRUE(box->getInputCtx().getProps().empty());
  // Setting no value keeps the text as it was.
  box->setText(std::nullopt);
  EXPECT_EQ(box->text(), "hi");
  box->setVisible(false);
  EXPECT_FALSE(box->rootProp()->visible());
  box->destroy();
  EXPECT_EQ(box->textBox(), nullptr);
}

}  // namespace
}  // namespace ostrel
