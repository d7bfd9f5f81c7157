#pragma once
// Pictures decoded on a small pool of threads, so that the client's thread only hands files over and
// takes the pixels back. The loop learns that results wait through `wake`, and runs their callbacks on
// its own thread with `deliver`, between frames. Package images, which the client needs at once, are
// still decoded on the calling thread.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "hosts/common/SdlImageDecoder.h"
#include "platform/ImageDecoder.h"

namespace ostrel::host {

class ThreadedImageDecoder final : public ImageDecoder {
public:
  // `inner` decodes on the pool's threads and must be safe to use from several at once; it outlives this
  // decoder. `wake` is called from a pool thread each time a result is ready, and must not call this decoder.
  ThreadedImageDecoder(const ImageDecoder& inner, int threads, std::function<void()> wake = {});
  // On SDL_image.
  explicit ThreadedImageDecoder(int threads, std::function<void()> wake = {});
  // Joins the threads once the decodes under way are done; what is still queued or undelivered is
  // dropped without its callback.
  ~ThreadedImageDecoder() override;
  ThreadedImageDecoder(const ThreadedImageDecoder&) = delete;
  ThreadedImageDecoder& operator=(const ThreadedImageDecoder&) = delete;

  [[nodiscard]] std::optional<Image> decode(std::span<const std::uint8_t> bytes) const override;
  void decodeLater(std::shared_ptr<const std::string> bytes, Decoded done) override;

  // Runs the callbacks of the finished decodes on the calling thread; how many ran.
  int deliver();
  // Sleeps until a finished decode waits for `deliver`, or `seconds` pass; whether one waits.
  bool waitForResult(double seconds);
  // Sleeps until every decode given so far has finished, or `seconds` pass; whether they all have.
  bool waitUntilDecoded(double seconds);
  // Decodes given and not yet delivered.
  [[nodiscard]] std::size_t outstanding() const;

private:
  struct Job {
    std::shared_ptr<const std::string> bytes;
    Decoded done;
    std::optional<Image> image;
  };

  void work();

  SdlImageDecoder sdl_;
  const ImageDecoder& inner_;
  std::function<void()> wake_;
  mutable std::mutex mutex_;
  std::condition_variable queued_;    // pool threads wait for work
  std::condition_variable finished_;  // `waitForResult` waits for results
  // Jobs are only ever destroyed on the thread that owns the decoder: their callbacks hold the
  // client's objects.
  std::deque<std::unique_ptr<Job>> queue_;
  std::deque<std::unique_ptr<Job>> results_;
  std::size_t decoding_ = 0;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace ostrel::host
