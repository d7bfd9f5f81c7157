#pragma once
// The engine instance of one client: its layers, fonts, timers, animations and frame tasks, and the
// frame that it builds from them. The host advances it with its own monotonic time, asks whether a
// frame is needed and when it next wants to wake, and draws the DrawList it builds.
//
// The static faces (Timer::every, Animation::location, FrameTask::start) reach the engine that the
// client made current with Engine::setCurrent; there is no other process-wide state.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/Animation.h"
#include "engine/DrawList.h"
#include "engine/Font.h"
#include "engine/FrameTask.h"
#include "engine/Layer.h"
#include "engine/Seconds.h"
#include "engine/Timer.h"
#include "helpers/Lifetime.h"
#include "platform/FontRasterizer.h"

namespace ostrel {

class Engine {
public:
  struct Stats {
    std::size_t timers = 0;      // running
    std::size_t animations = 0;  // running
    std::size_t tasks = 0;       // running
    std::size_t layers = 0;
    // Of the last frame built:
    std::size_t drawn = 0;    // visuals that produced geometry
    std::size_t culled = 0;   // visuals skipped: off the screen, hidden or transparent
    std::size_t batches = 0;  // draw calls
  };

  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine the static faces use; the client sets it to itself and back to null when it goes.
  [[nodiscard]] static Engine* current();
  static void setCurrent(Engine* engine);

  // The screen in pixels, origin top-left, y down. What lies outside it is not drawn.
  void setViewport(float width, float height);
  [[nodiscard]] Rect viewport() const { return viewport_; }

  // Fonts: every size is opened from one font file through the host's rasteriser, once.
  void setFontSource(const FontRasterizer* rasterizer, std::vector<std::uint8_t> fontFile);
  // The shared font of that pixel size, or null without a font source or when the file is no font.
  [[nodiscard]] FontPtr font(float pixelSize);

  // The ordered list of layers, bottom first. `addLayer` puts a normal layer just below the first
  // overlay and an overlay layer last; a layer already listed stays where it is.
  void addLayer(const LayerPtr& layer);
  void insertLayer(std::size_t position, const LayerPtr& layer);  // 0 is the bottom
  void removeLayer(const Layer& layer);
  [[nodiscard]] const std::vector<LayerPtr>& layers() const { return layers_; }

  // Time: seconds on the host's monotonic clock. Runs the timers that are due, steps the animations
  // and then the frame tasks. Time never goes back: an earlier value counts as now.
  void advanceTo(double seconds);
  [[nodiscard]] double now() const { return now_; }
  // Whether something visible changed since the last frame.
  [[nodiscard]] bool frameNeeded() const;
  // For a change the engine cannot see, such as pixels edited in place.
  void requestFrame() { frameRequested_ = true; }
  // When the engine next wants advanceTo: now while animating or running tasks, else the next timer.
  [[nodiscard]] std::optional<double> nextWakeup() const;
  // Builds the frame into `out` (cleared first) and counts it as drawn.
  void buildFrame(DrawList& out);

  // The engine-level faces of Timer, Animation and FrameTask.
  TimerPtr after(Seconds delay, const Lifetime& owner, std::function<void()> action);
  TimerPtr every(Seconds period, const Lifetime& owner, std::function<void()> action);
  FrameTaskPtr startTask(const Lifetime& owner, std::function<Step()> step);

  [[nodiscard]] Stats stats() const;

private:
  friend class Timer;
  friend class Animation;
  friend class FrameTask;
  void schedule(const TimerPtr& timer);
  void unschedule(Timer& timer);
  void track(const AnimationPtr& animation);
  void runTimers();
  void stepAnimations();
  void runTasks();

  Rect viewport_;
  double now_ = 0;
  bool layersChanged_ = true;
  bool frameRequested_ = false;

  const FontRasterizer* rasterizer_ = nullptr;
  std::vector<std::uint8_t> fontFile_;
  std::map<float, FontPtr> fonts_;

  std::vector<LayerPtr> layers_;
  std::vector<TimerPtr> timers_;
  std::uint64_t timerOrder_ = 0;
  std::vector<AnimationPtr> animations_;
  std::vector<FrameTaskPtr> tasks_;
  Stats lastFrame_;
};

}  // namespace ostrel
