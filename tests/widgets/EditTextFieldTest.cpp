#include "widgets/EditTextField.h"

#include <gtest/gtest.h>

#include "widgets/AppWidgetFixture.h"

namespace ostrel::test {
namespace {

constexpr Color kHint = Color::straight(0.5f, 0.5f, 0.5f, 1);
constexpr Color kText = Color::straight(0.9f, 0.9f, 0.9f, 1);

class EditTextFieldTest : public AppWidgetFixture {
protected:
  explicit EditTextFieldTest(std::string_view osBrand = "Android") : AppWidgetFixture(osBrand) {}

  // A field of 200 x 40 at the screen's top left; the fake font's glyphs are 10 pixels wide.
  EditTextFieldPtr field(nlohmann::json options = {}) {
    options["width"] = 200;
    options["height"] = 40;
    options["hintText"] = "Name";
    options["activeColor"] = {{"r", 0.5}, {"g", 0.5}, {"b", 0.5}, {"a", 1}};
    options["focusedColor"] = {{"r", 0.9}, {"g", 0.9}, {"b", 0.9}, {"a", 1}};
    auto made = make<EditTextField>(options);
    made->attachTo(*window);
    return made;
  }
  static std::string shown(const EditTextField& f) { return f.textBox()->text(); }
  static Color color(const EditTextField& f) { return f.textBox()->rootProp()->color(); }
};

TEST_F(EditTextFieldTest, KeepsWhatTheLimitAndTheSpacesAllowWithoutSplittingACharacter) {
  struct Case {
    const char* typed;
    bool password;
    int limit;  // bytes; 0 for none
    const char* kept;
    const char* keyboardTold;  // empty: the keyboard is not told
  };
  const Case cases[] = {
      {"a  b   c", false, 0, "a b c", ""},
      {"a  b", true, 0, "a  b", ""},                        // a password is kept as typed
      {"12345", true, 4, "1234", "1234"},                   // cut to the limit, and the keyboard keeps no more
      {"1234", true, 4, "1234", "1234"},                    // at the limit: whole, and the keyboard is told
      {"12\xC3\xA9", true, 4, "12\xC3\xA9", "12\xC3\xA9"},  // the two bytes of "é" make four
      {"123\xC3\xA9", true, 4, "123", "123"},               // "é" would pass the limit: it goes whole
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    keyboard.calls.clear();
    nlohmann::json options = {{"isPassword", c.password}};
    if (c.limit > 0) options["maxCharacterCount"] = c.limit;
    auto f = field(options);
    f->setText(c.typed);
    EXPECT_EQ(f->getText(), c.kept);
    const std::vector<std::string> told =
        *c.keyboardTold ? std::vector<std::string>{std::string("set:") + c.keyboardTold} : std::vector<std::string>{};
    EXPECT_EQ(keyboard.calls, told);
    f->destroy();
  }
}

TEST_F(EditTextFieldTest, APasswordShowsOneMarkACharacterAndALongTextItsTail) {
  auto pin = field({{"isPassword", true}});
  pin->setText(
      "\xC3\xA4"
      "b1",
      true);
  EXPECT_EQ(shown(*pin), "***|");
  EXPECT_EQ(pin->getText(),
            "\xC3\xA4"
            "b1");

  // 190 pixels of box hold 17 glyphs under 0.9 of the width; the crop starts on a whole character.
  auto name = field();
  std::string longText;
  for (int i = 0; i < 30; ++i) longText += "\xC3\xA9";
  name->setText(longText);
  EXPECT_EQ(name->getText(), longText);
  EXPECT_EQ(shown(*name), longText.substr(26));
  EXPECT_EQ(name->translatedTextStart(), 27u);
}

TEST_F(EditTextFieldTest, FocusTypingAndATouchElsewhere) {
  auto f = field();
  EXPECT_EQ(shown(*f), "Name");
  EXPECT_EQ(color(*f), kHint);

  tap(10, 10);
  EXPECT_TRUE(f->isFocused());
  EXPECT_EQ(AppController::focusedTextField(), f);
  EXPECT_EQ(keyboard.calls, (std::vector<std::string>{"show:", "set:"})) << "Android's keyboard is told the text";
  EXPECT_EQ(shown(*f), "|");
  EXPECT_EQ(color(*f), kText);

  // Android reports the keyboard's whole text; a delete takes one whole character.
  AppController::keyboard().keyboardText("ab\xC3\xA9");
  EXPECT_EQ(shown(*f), "ab\xC3\xA9|");
  AppController::keyboard().keyboardDelete();
  EXPECT_EQ(f->getText(), "ab");
  int done = 0;
  f->setDoneAction([&] { ++done; });
  AppController::keyboard().keyboardDone();
  EXPECT_EQ(done, 1);

  tap(10, 10);
  EXPECT_TRUE(f->isFocused()) << "a tap on the focused field changes nothing";

  tap(600, 600);
  EXPECT_FALSE(f->isFocused());
  EXPECT_FALSE(AppController::focusedTextField());
  EXPECT_FALSE(AppController::keyboardVisible());
  EXPECT_EQ(shown(*f), "ab");
  EXPECT_EQ(color(*f), kText);
  AppController::keyboard().keyboardText("lost");
  EXPECT_EQ(f->getText(), "ab") << "the keyboard no longer reaches it";

  f->setText("");
  f->looseFocus();
  EXPECT_EQ(shown(*f), "Name");
  EXPECT_EQ(color(*f), kHint);
}

// What the menu's search entry asks of its field: a say over a tap, and its text hidden or shown.
TEST_F(EditTextFieldTest, AGateDeclinesTheTapAndTheTextHidesWithoutItsFrame) {
  auto f = field();
  bool open = false;
  f->setFocusGate([&] { return open; });
  EXPECT_EQ(f->handleTouch({TouchKind::Tap, 10, 10, 1}), TouchAnswer::Decline) << "the list below scrolls instead";
  EXPECT_FALSE(f->isFocused());
  EXPECT_TRUE(keyboard.calls.empty());
  open = true;
  EXPECT_EQ(f->handleTouch({TouchKind::Tap, 10, 10, 1}), TouchAnswer::Take);
  EXPECT_TRUE(f->isFocused());

  f->setTextVisible(false);
  f->setText("night", true);
  f->updateDimensions();
  EXPECT_FALSE(f->textBox()->rootProp()->visible()) << "typing and a new layout keep it hidden";
  EXPECT_TRUE(f->rootProp()->visible());
  f->setTextVisible(true);
  EXPECT_TRUE(f->textBox()->rootProp()->visible());
}

TEST_F(EditTextFieldTest, FocusMovingToAnotherFieldLeavesTheFirstQuietly) {
  auto first = field();
  auto second = field({{"offsetY", 100}});
  first->handleGainFocus();
  second->handleGainFocus();
  EXPECT_FALSE(first->isFocused());
  EXPECT_EQ(AppController::focusedTextField(), second);
  AppController::keyboard().keyboardText("x");
  EXPECT_EQ(second->getText(), "x");
  EXPECT_EQ(first->getText(), "");
}

class IosEditTextFieldTest : public EditTextFieldTest {
protected:
  IosEditTextFieldTest() : EditTextFieldTest("iOS") {}
};

TEST_F(IosEditTextFieldTest, TheKeyboardReportsEachPress) {
  auto f = field();
  f->setText("ab");
  f->handleGainFocus();
  EXPECT_EQ(keyboard.calls, (std::vector<std::string>{"show:ab"})) << "iOS starts from the field's text";
  AppController::keyboard().keyboardText("\xC3\xA9");
  EXPECT_EQ(f->getText(), "ab\xC3\xA9");
  AppController::keyboard().keyboardDelete();
  AppController::keyboard().keyboardDelete();
  EXPECT_EQ(f->getText(), "a");
}

}  // namespace
}  // namespace ostrel::test
