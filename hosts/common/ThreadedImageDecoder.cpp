/*
 * Decodes pictures on pool threads and hands the results back on the owner's thread. A job moves
 * from `queue_` to a pool thread, which decodes it with the mutex released, then to `results_`,
 * where `deliver` picks it up and runs its callback. One mutex guards both queues, `decoding_` and
 * `stopping_`.
 */
#include "hosts/common/ThreadedImageDecoder.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace ostrel::host {

ThreadedImageDecoder::ThreadedImageDecoder(const ImageDecoder& inner, int threads, std::function<void()> wake)
    : inner_(inner), wake_(std::move(wake)) {
  // At least one thread is started, even for a count of 0 or less, or queued jobs would never
  // finish. `threads_` is declared last, so what `work` uses is already constructed.
  for (int i = 0; i < std::max(threads, 1); ++i) threads_.emplace_back([this] { work(); });
}

// `sdl_` is only bound to a reference at this point; the other constructor builds it before it
// starts a thread.
ThreadedImageDecoder::ThreadedImageDecoder(int threads, std::function<void()> wake)
    : ThreadedImageDecoder(sdl_, threads, std::move(wake)) {}

ThreadedImageDecoder::~ThreadedImageDecoder() {
  {
    const std::lock_guard lock(mutex_);
    // Set under the lock, so that a thread which has just tested its wait condition cannot miss
    // the notification.
    stopping_ = true;
  }
  queued_.notify_all();
  for (auto& thread : threads_) thread.join();
}

std::optional<Image> ThreadedImageDecoder::decode(std::span<const std::uint8_t> bytes) const {
  return inner_.decode(bytes);
}

void ThreadedImageDecoder::decodeLater(std::shared_ptr<const std::string> bytes, Decoded done) {
  {
    const std::lock_guard lock(mutex_);
    queue_.push_back(std::make_unique<Job>(Job{std::move(bytes), std::move(done), std::nullopt}));
  }
  queued_.notify_one();
}

int ThreadedImageDecoder::deliver() {
  std::deque<std::unique_ptr<Job>> ready;
  {
    const std::lock_guard lock(mutex_);
    ready.swap(results_);
  }
  // Unlocked: a callback may hand over the next picture.
  for (auto& job : ready) job->done(std::move(job->image));
  return static_cast<int>(ready.size());
}

bool ThreadedImageDecoder::waitForResult(double seconds) {
  std::unique_lock lock(mutex_);
  return finished_.wait_for(lock, std::chrono::duration<double>(std::max(seconds, 0.0)),
                            [this] { return !results_.empty(); });
}

bool ThreadedImageDecoder::waitUntilDecoded(double seconds) {
  std::unique_lock lock(mutex_);
  // An empty queue is not enough: a job being decoded is in neither queue and shows only in
  // `decoding_`.
  return finished_.wait_for(lock, std::chrono::duration<double>(std::max(seconds, 0.0)),
                            [this] { return queue_.empty() && decoding_ == 0; });
}

std::size_t ThreadedImageDecoder::outstanding() const {
  const std::lock_guard lock(mutex_);
  return queue_.size() + decoding_ + results_.size();
}

void ThreadedImageDecoder::work() {
  std::unique_lock lock(mutex_);
  while (true) {
    queued_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (stopping_) return;
    auto job = std::move(queue_.front());
    queue_.pop_front();
    // Counted under the same lock as the removal from the queue, so `outstanding` does not lose
    // sight of the job.
    ++decoding_;
    lock.unlock();
    const auto& bytes = *job->bytes;
    job->image = inner_.decode({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
    lock.lock();
    --decoding_;
    if (stopping_) {
      // The owner is tearing down on its own thread; the job goes with the queue there.
      queue_.push_back(std::move(job));
      return;
    }
    results_.push_back(std::move(job));
    // Under the lock, so that whoever sees the result has seen its wake-up too.
    if (wake_) wake_();
    finished_.notify_all();
  }
}

}  // namespace ostrel::host
