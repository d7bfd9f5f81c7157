/*
 * Drives one client's timers, animations and frame tasks from a clock that moves only in
 * advanceTo, and turns the layers into a DrawList. Each advance runs due timers, then animations,
 * then tasks, and each pass walks a copy because callbacks may change the original list. Changes
 * to the layer list or viewport set a flag that frameNeeded reads and buildFrame clears. A
 * DrawList may point to replaced glyph atlases that the next build lets go.
 */
#include "engine/Engine.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/FrameBuilder.h"

namespace ostrel {
namespace {

Engine* currentEngine = nullptr;

// Rasterised when a font is made, so that most text draws without touching the atlas.
constexpr std::string_view kCommonCharacters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 .,:;!?()&/-";

template <class T, class Pred>
void eraseIf(std::vector<T>& list, Pred pred) {
  list.erase(std::remove_if(list.begin(), list.end(), pred), list.end());
}

}  // namespace

Engine::Engine() = default;

Engine::~Engine() {
  if (currentEngine == this) currentEngine = nullptr;
  for (auto& timer : timers_) {
    timer->scheduled_ = false;
    timer->engine_ = nullptr;
  }
  for (auto& animation : animations_) animation->running_ = false;
  for (auto& task : tasks_) task->running_ = false;
}

Engine* Engine::current() { return currentEngine; }

void Engine::setCurrent(Engine* engine) { currentEngine = engine; }

void Engine::setViewport(float width, float height) {
  viewport_ = {0, 0, width, height};
  layersChanged_ = true;
}

void Engine::setFontSource(const FontRasterizer* rasterizer, std::vector<std::uint8_t> fontFile) {
  rasterizer_ = rasterizer;
  fontFile_ = std::move(fontFile);
  // Drops sizes opened from the old file, and failed ones too, so both are opened afresh; whoever
  // holds an old font keeps it alive.
  fonts_.clear();
}

FontPtr Engine::font(float pixelSize) {
  if (auto found = fonts_.find(pixelSize); found != fonts_.end()) return found->second;
  FontPtr font;
  if (rasterizer_ && pixelSize > 0) {
    if (auto face = rasterizer_->open(fontFile_, pixelSize)) font = std::make_shared<Font>(std::move(face), pixelSize);
  }
  if (font) font->preload(kCommonCharacters);
  // A failure is stored as null as well, so the same size isn't tried again until the font source
  // changes.
  fonts_.emplace(pixelSize, font);
  return font;
}

void Engine::addLayer(const LayerPtr& layer) {
  if (!layer || std::find(layers_.begin(), layers_.end(), layer) != layers_.end()) return;
  auto at = layers_.end();
  if (!layer->overlay())
    at = std::find_if(layers_.begin(), layers_.end(), [](const LayerPtr& l) { return l->overlay(); });
  layers_.insert(at, layer);
  layersChanged_ = true;
}

void Engine::insertLayer(std::size_t position, const LayerPtr& layer) {
  if (!layer || std::find(layers_.begin(), layers_.end(), layer) != layers_.end()) return;
  layers_.insert(layers_.begin() + std::ptrdiff_t(std::min(position, layers_.size())), layer);
  layersChanged_ = true;
}

void Engine::removeLayer(const Layer& layer) {
  const auto found = std::find_if(layers_.begin(), layers_.end(), [&](const LayerPtr& l) { return l.get() == &layer; });
  if (found == layers_.end()) return;
  layers_.erase(found);
  layersChanged_ = true;
}

void Engine::advanceTo(double seconds) {
  now_ = std::max(now_, seconds);
  runTimers();
  stepAnimations();
  runTasks();
}

bool Engine::frameNeeded() const {
  return layersChanged_ || frameRequested_ ||
         std::any_of(layers_.begin(), layers_.end(), [](const LayerPtr& l) { return l->changed(); });
}

std::optional<double> Engine::nextWakeup() const {
  const bool busy = std::any_of(animations_.begin(), animations_.end(),
                                [](const AnimationPtr& a) { return a->running() && a->owner_.alive(); }) ||
                    std::any_of(tasks_.begin(), tasks_.end(),
                                [](const FrameTaskPtr& t) { return t->running() && t->owner_.alive(); });
  if (busy) return now_;
  std::optional<double> next;
  for (const auto& timer : timers_) {
    if (timer->running() && (!next || timer->deadline_ < *next)) next = timer->deadline_;
  }
  return next;
}

void Engine::buildFrame(DrawList& out) {
  out.clear();
  // Atlases replaced during the last build are let go before drawing starts, not after: drawing
  // may replace more, and this frame's batches hold raw pointers to those.
  for (auto& [size, font] : fonts_) {
    if (font) font->retired_.clear();
  }
  FrameBuilder builder(out);
  Stats frame;
  // With an empty viewport nothing is skipped for its position.
  const bool cull = !viewport_.empty();
  for (const auto& layer : layers_) {
    for (const auto& entry : layer->sorted()) {
      const Prop& prop = *entry.prop;
      const auto& deck = prop.deck();
      const Color color = prop.worldColor();
      if (!prop.visible() || !deck || color.invisible() || (cull && !prop.worldBounds().intersects(viewport_))) {
        ++frame.culled;
        continue;
      }
      deck->draw(builder, {prop.worldTransform(), color, prop.texture().get()});
      ++frame.drawn;
    }
    layer->changed_ = false;
  }
  frame.batches = out.batches.size();
  lastFrame_ = frame;
  out.released = Texture::takeReleased();
  layersChanged_ = false;
  frameRequested_ = false;
}

TimerPtr Engine::after(Seconds delay, const Lifetime& owner, std::function<void()> action) {
  TimerPtr timer(new Timer(this, delay.count(), false, owner, std::move(action)));
  // The delay counts from the last advance, not from the host's clock at the moment of the call.
  timer->deadline_ = now_ + delay.count();
  schedule(timer);
  return timer;
}

TimerPtr Engine::every(Seconds period, const Lifetime& owner, std::function<void()> action) {
  TimerPtr timer(new Timer(this, period.count(), true, owner, std::move(action)));
  timer->deadline_ = now_ + period.count();
  schedule(timer);
  return timer;
}

FrameTaskPtr Engine::startTask(const Lifetime& owner, std::function<Step()> step) {
  FrameTaskPtr task(new FrameTask(owner, std::move(step)));
  tasks_.push_back(task);
  return task;
}

void Engine::schedule(const TimerPtr& timer) {
  timer->scheduled_ = true;
  // Numbers rise with each call, so timers with equal deadlines run in the order they were
  // scheduled.
  timer->order_ = timerOrder_++;
  timers_.push_back(timer);
}

void Engine::unschedule(Timer& timer) {
  timer.scheduled_ = false;
  eraseIf(timers_, [&](const TimerPtr& t) { return t.get() == &timer; });
}

void Engine::track(const AnimationPtr& animation) { animations_.push_back(animation); }

// Due timers run in the order of their deadlines; what they start runs from the next advance on.
void Engine::runTimers() {
  // Emptying the action releases what it captured even while a client still holds the timer.
  eraseIf(timers_, [](const TimerPtr& t) {
    if (t->owner_.alive()) return false;
    t->scheduled_ = false;
    t->action_ = nullptr;
    return true;
  });
  // Holds its own references, so a timer that is unscheduled by an action isn't destroyed while
  // still to be visited.
  std::vector<TimerPtr> due;
  for (const auto& timer : timers_) {
    if (timer->deadline_ <= now_) due.push_back(timer);
  }
  std::sort(due.begin(), due.end(), [](const TimerPtr& a, const TimerPtr& b) {
    return a->deadline_ != b->deadline_ ? a->deadline_ < b->deadline_ : a->order_ < b->order_;
  });
  for (const auto& timer : due) {
    // An action run earlier in this loop may have stopped this timer, ended its owner or moved its
    // deadline.
    if (!timer->scheduled_ || !timer->owner_.alive() || timer->deadline_ > now_) continue;
    if (timer->looping_ && timer->span_ > 0) {
      // Missed periods collapse into one run and the rhythm is kept: deadline 10, period 2 and now
      // 15 give 2 missed, so the next deadline is 10 + 3 * 2 = 16.
      const double missed = std::floor((now_ - timer->deadline_) / timer->span_);
      timer->deadline_ += (missed + 1) * timer->span_;
    } else if (timer->looping_) {
      // Without a positive period the timer is due again at once, but runs only once per advance
      // because the due list is already fixed.
      timer->deadline_ = now_;
    } else {
      unschedule(*timer);
    }
    // The timer is rescheduled or removed before its action runs, so what the action does to its
    // timer isn't overwritten; the copy survives if the timer's own is replaced meanwhile.
    auto action = timer->action_;
    if (action) action();
  }
}

void Engine::stepAnimations() {
  // A stop listener may start another animation, which would grow the list under the loop; the new
  // one is first stepped at the next advance.
  const auto running = animations_;
  for (const auto& animation : running) {
    if (animation->running()) animation->step(now_);
  }
  eraseIf(animations_, [](const AnimationPtr& a) { return !a->running(); });
}

void Engine::runTasks() {
  const auto running = tasks_;
  for (const auto& task : running) {
    if (!task->running_) continue;
    // The owner is asked first, so a step isn't called once its owner has ended.
    if (!task->owner_.alive() || task->step_() == Step::Done) task->running_ = false;
  }
  eraseIf(tasks_, [](const FrameTaskPtr& t) {
    if (t->running_) return false;
    t->step_ = nullptr;
    return true;
  });
}

Engine::Stats Engine::stats() const {
  Stats out = lastFrame_;
  out.timers =
      std::size_t(std::count_if(timers_.begin(), timers_.end(), [](const TimerPtr& t) { return t->running(); }));
  out.animations = std::size_t(std::count_if(animations_.begin(), animations_.end(),
                                             [](const AnimationPtr& a) { return a->running() && a->owner_.alive(); }));
  out.tasks = std::size_t(std::count_if(tasks_.begin(), tasks_.end(),
                                        [](const FrameTaskPtr& t) { return t->running() && t->owner_.alive(); }));
  out.layers = layers_.size();
  return out;
}

}  // namespace ostrel
