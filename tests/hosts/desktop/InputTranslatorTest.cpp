#include "hosts/desktop/InputTranslator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ostrel::host {
namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 800;

// Writes down what reaches the client, and the velocity the host reported when each touch arrived.
class RecordingSink : public InputSink {
public:
  explicit RecordingSink(const VelocityTracker& velocity) : velocity_(velocity) {}

  void touch(const TouchEvent& event) override {
    touches.push_back(event);
    velocities.push_back(velocity_.velocity());
  }
  bool back() override {
    calls.push_back("back");
    return backConsumed;
  }
  void keyboardText(std::string_view text) override { calls.push_back("text " + std::string(text)); }
  void keyboardDelete() override { calls.push_back("delete"); }
  void keyboardDone() override { calls.push_back("done"); }
  void keyboardClosed() override { calls.push_back("closed"); }

  std::vector<TouchEvent> touches;
  std::vector<Velocity> velocities;
  std::vector<std::string> calls;
  bool backConsumed = false;

private:
  const VelocityTracker& velocity_;
};

SDL_Event mouseButton(Uint32 type, int x, int y, Uint32 timeMs, Uint8 clicks = 1, Uint8 button = SDL_BUTTON_LEFT,
                      Uint32 which = 0) {
  SDL_Event event{};
  event.type = type;
  event.button.timestamp = timeMs;
  event.button.button = button;
  event.button.clicks = clicks;
  event.button.which = which;
  event.button.x = x;
  event.button.y = y;
  return event;
}

SDL_Event mouseMotion(int x, int y, Uint32 timeMs, Uint32 which = 0) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.timestamp = timeMs;
  event.motion.which = which;
  event.motion.x = x;
  event.motion.y = y;
  return event;
}

SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, Uint32 timeMs) {
  SDL_Event event{};
  event.type = type;
  event.tfinger.timestamp = timeMs;
  event.tfinger.fingerId = id;
  event.tfinger.x = x;
  event.tfinger.y = y;
  return event;
}

SDL_Event typed(const char* text) {
  SDL_Event event{};
  event.type = SDL_TEXTINPUT;
  SDL_strlcpy(event.text.text, text, sizeof(event.text.text));
  return event;
}

SDL_Event key(SDL_Keycode code, bool repeat = false) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.keysym.sym = code;
  event.key.repeat = repeat ? 1 : 0;
  return event;
}

struct Fixture {
  explicit Fixture(DesktopKeyboard::Reports reports = DesktopKeyboard::Reports::WholeText,
                   WindowSize window = {kWidth, kHeight})
      : keyboard(reports), translator(sink, velocity, keyboard, window) {}
  void feed(const std::vector<SDL_Event>& events) {
    for (const auto& event : events) translator.handle(event);
  }
  VelocityTracker velocity;
  DesktopKeyboard keyboard;
  RecordingSink sink{velocity};
  InputTranslator translator;
};

void expectTouch(const TouchEvent& touch, TouchPhase phase, int index, float x, float y, int taps) {
  EXPECT_EQ(touch.phase, phase);
  EXPECT_EQ(touch.index, index);
  EXPECT_FLOAT_EQ(touch.x, x);
  EXPECT_FLOAT_EQ(touch.y, y);
  EXPECT_EQ(touch.tapCount, taps);
}

TEST(InputTranslator, TheLeftButtonIsFingerZeroAndItsDragVelocityIsReadyAtTheRelease) {
  Fixture f;
  f.feed({mouseMotion(5, 5, 900),  // hovering is no touch
          mouseButton(SDL_MOUSEBUTTONDOWN, 100, 400, 1000), mouseMotion(150, 400, 1050), mouseMotion(200, 400, 1100),
          mouseButton(SDL_MOUSEBUTTONUP, 200, 400, 1100)});
  ASSERT_EQ(f.sink.touches.size(), 4u);
  expectTouch(f.sink.touches[0], TouchPhase::Down, 0, 100, 400, 1);
  expectTouch(f.sink.touches[1], TouchPhase::Move, 0, 150, 400, 1);
  expectTouch(f.sink.touches[3], TouchPhase::Up, 0, 200, 400, 1);
  // 100 px in 100 ms: 10 px per 10 ms, already reported while the release is handled.
  EXPECT_NEAR(f.sink.velocities[3].x, 10, 1e-9);
  f.feed({mouseMotion(300, 300, 1200)});
  EXPECT_EQ(f.sink.touches.size(), 4u);
}

TEST(InputTranslator, ADoubleClickIsTheSecondTapOfASeries) {
  Fixture f;
  f.feed({mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, 0, 1), mouseButton(SDL_MOUSEBUTTONUP, 10, 10, 50, 1),
          mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, 200, 2), mouseButton(SDL_MOUSEBUTTONUP, 10, 10, 250, 2)});
  ASSERT_EQ(f.sink.touches.size(), 4u);
  EXPECT_EQ(f.sink.touches[2].tapCount, 2);
  EXPECT_EQ(f.sink.touches[3].tapCount, 2);
}

TEST(InputTranslator, OtherButtonsAndTheMouseCopiesOfTouchesAreIgnored) {
  Fixture f;
  f.feed({mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, 0, 1, SDL_BUTTON_RIGHT),
          mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, 0, 1, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
          mouseMotion(40, 40, 10, SDL_TOUCH_MOUSEID), mouseButton(SDL_MOUSEBUTTONUP, 40, 40, 20)});
  EXPECT_TRUE(f.sink.touches.empty());
}

TEST(InputTranslator, FingersGetTheLowestFreeIndexAndWindowPixels) {
  Fixture f;
  f.feed({finger(SDL_FINGERDOWN, 71, 0.5f, 0.25f, 0), finger(SDL_FINGERDOWN, 72, 0.1f, 0.1f, 10),
          finger(SDL_FINGERUP, 71, 0.5f, 0.25f, 20), finger(SDL_FINGERDOWN, 73, 0.75f, 0.5f, 30),
          finger(SDL_FINGERMOTION, 72, 0.2f, 0.1f, 40), finger(SDL_FINGERMOTION, 99, 0.2f, 0.1f, 40)});
  ASSERT_EQ(f.sink.touches.size(), 5u);
  expectTouch(f.sink.touches[0], TouchPhase::Down, 0, 640, 200, 1);
  EXPECT_EQ(f.sink.touches[1].index, 1);
  EXPECT_EQ(f.sink.touches[2].index, 0);
  expectTouch(f.sink.touches[3], TouchPhase::Down, 0, 960, 400, 1);  // the freed index is used again
  expectTouch(f.sink.touches[4], TouchPhase::Move, 1, 256, 80, 1);
}

// A screen given upright opens a landscape window, as the client draws: a finger's fraction of the
// window and the mouse's pixels land where the client drew, out to its far corner.
TEST(InputTranslator, AnUprightScreenIsTouchedInTheLandscapeWindow) {
  Environment upright;
  upright.horizontalResolution = 720;
  upright.verticalResolution = 1280;
  upright.dpi = 320;
  const auto window = windowSizeOf(upright);
  EXPECT_EQ(window.width, 1280);
  EXPECT_EQ(window.height, 720);
  Fixture f(DesktopKeyboard::Reports::WholeText, window);
  f.feed({finger(SDL_FINGERDOWN, 71, 1.0f, 1.0f, 0), finger(SDL_FINGERUP, 71, 0.5f, 0.25f, 20),
          mouseButton(SDL_MOUSEBUTTONDOWN, 1279, 719, 100), mouseButton(SDL_MOUSEBUTTONUP, 1279, 719, 150)});
  ASSERT_EQ(f.sink.touches.size(), 4u);
  expectTouch(f.sink.touches[0], TouchPhase::Down, 0, 1280, 720, 1);
  expectTouch(f.sink.touches[1], TouchPhase::Up, 0, 640, 180, 1);
  expectTouch(f.sink.touches[2], TouchPhase::Down, 0, 1279, 719, 1);
}

TEST(InputTranslator, AQuickSecondTapOfAFingerNearTheFirstCountsTwo) {
  Fixture f;
  f.feed({finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, 0), finger(SDL_FINGERUP, 1, 0.5f, 0.5f, 60),
          finger(SDL_FINGERDOWN, 2, 0.505f, 0.5f, 250), finger(SDL_FINGERUP, 2, 0.505f, 0.5f, 300),
          finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f, 2000),                                               // too late
          finger(SDL_FINGERUP, 3, 0.5f, 0.5f, 2050), finger(SDL_FINGERDOWN, 4, 0.9f, 0.5f, 2200)});  // too far
  std::vector<int> taps;
  for (const auto& touch : f.sink.touches) taps.push_back(touch.tapCount);
  EXPECT_EQ(taps, (std::vector<int>{1, 1, 2, 2, 1, 1, 1}));
}

TEST(InputTranslator, TypingReachesTheClientOnlyWhileItsKeyboardShows) {
  Fixture f;
  f.feed({typed("x"), key(SDLK_BACKSPACE), key(SDLK_RETURN)});
  EXPECT_TRUE(f.sink.calls.empty());
  f.keyboard.show("", "text");
  f.keyboard.hide();
  f.feed({typed("x")});
  EXPECT_TRUE(f.sink.calls.empty());
}

TEST(InputTranslator, AnAndroidKeyboardReportsItsWholeTextAfterEachPress) {
  Fixture f(DesktopKeyboard::reportsOf("Android"));
  f.keyboard.show("", "text");
  f.keyboard.setText("ab");  // the field hands its text to the keyboard
  f.feed({typed("c\xC3\xA9"), key(SDLK_BACKSPACE), key(SDLK_BACKSPACE, true), typed("d"), key(SDLK_RETURN),
          key(SDLK_KP_ENTER), key(SDLK_RETURN, true)});
  EXPECT_EQ(f.sink.calls,
            (std::vector<std::string>{"text abc", "text abc\xC3\xA9", "delete", "delete", "text abd", "done", "done"}));
  f.keyboard.hide();
}

TEST(InputTranslator, AnIosKeyboardReportsTheTypedCharacterAlone) {
  Fixture f(DesktopKeyboard::reportsOf("iOS"));
  f.keyboard.show("ab", "text");
  f.feed({typed("c\xC3\xA9"), key(SDLK_BACKSPACE)});
  EXPECT_EQ(f.sink.calls, (std::vector<std::string>{"text c", "text \xC3\xA9", "delete"}));
  EXPECT_EQ(f.keyboard.text(), "abc");
  f.keyboard.hide();
}

TEST(InputTranslator, EscapeIsTheBackKeyAndAlsoPutsAShownKeyboardAway) {
  Fixture f;
  f.feed({key(SDLK_ESCAPE), key(SDLK_ESCAPE, true)});
  EXPECT_EQ(f.sink.calls, (std::vector<std::string>{"back"}));
  f.sink.calls.clear();
  f.keyboard.show("", "text");
  f.feed({key(SDLK_ESCAPE)});
  EXPECT_EQ(f.sink.calls, (std::vector<std::string>{"back", "closed"}));
  f.keyboard.hide();
}

}  // namespace
}  // namespace ostrel::host
