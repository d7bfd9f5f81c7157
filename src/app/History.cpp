/*
 * Moves an index through the list of visited windows, stepping back only after the window stack
 * has made the change.
 */
#include "app/History.h"

#include <utility>

namespace ostrel {

void History::push(WindowContext context) {
  // Of three entries with the second current, two are kept and the third goes; before the first
  // push, none are kept.
  const std::size_t keep = current_ ? *current_ + 1 : 0;
  while (entries_.size() > keep) {
    if (const auto& window = entries_.back().window) windows_.removeWindow(window);
    entries_.pop_back();
  }
  entries_.push_back(std::move(context));
  current_ = entries_.size() - 1;
}

bool History::back() {
  if (!current_ || *current_ == 0) return false;
  if (!windows_.changeWindow(entries_[*current_ - 1])) return false;
  --*current_;
  return true;
}

const WindowContext* History::currentContext() const { return current_ ? &entries_[*current_] : nullptr; }

void History::clear() {
  entries_.clear();
  current_.reset();
}

}  // namespace ostrel
