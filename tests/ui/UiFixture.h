/*
 * Gives each widget test an engine with a set viewport and an input manager, both current before
 * the test body runs, and builds widgets from JSON options.
 */
#pragma once
// An engine of a given screen, current for the test, as widgets expect one.

#include <gtest/gtest.h>

#include <deque>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "helpers/Record.h"
#include "ui/Widget.h"
#include "ui/Window.h"
#include "ui/input/InputMgr.h"

namespace ostrel::test {

class UiFixture : public ::testing::Test {
protected:
  explicit UiFixture(float width = 1280, float height = 720) {
    engine.setViewport(width, height);
    Engine::setCurrent(&engine);
    InputMgr::setCurrent(&input);
  }
  ~UiFixture() override {
    InputMgr::setCurrent(nullptr);
    Engine::setCurrent(nullptr);
  }

  template <class T = Widget>
  std::shared_ptr<T> make(const nlohmann::json& options) {
    // The options stay stored as long as the fixture, and a deque does not move its elements on
    // push_back, so references to earlier ones hold.
    options_.push_back(options);
    return Widget::create<T>(Record(options_.back()));
  }

  Engine engine;
  InputMgr input;

private:
  std::deque<nlohmann::json> options_;
};

}  // namespace ostrel::test
