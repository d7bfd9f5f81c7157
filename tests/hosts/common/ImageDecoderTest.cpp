/*
 * Tests the synchronous SDL decoder and the thread pool that runs a decoder in the background.
 * Pictures are made on the spot by `makeImage`, or forged as bare headers to claim sizes no
 * decoder should allocate. The pool's results are compared with the synchronous decoder's for the
 * same bytes. Its flow is `decodeLater`, decoding on a worker, then `deliver` on the test's
 * thread, where the callbacks run. A gated decoder holds a worker in mid-decode to test
 * destruction with work pending.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <thread>

#include "hosts/common/SdlImageDecoder.h"
#include "hosts/common/ThreadedImageDecoder.h"

namespace ostrel::host {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Saves a 4 x 2 picture, left half `left`, right half `right` (straight RGBA), through SDL_image.
Bytes makeImage(bool jpeg, std::array<std::uint8_t, 4> left, std::array<std::uint8_t, 4> right) {
  // RGBA32 means the bytes lie in the order R, G, B, A on any byte order of machine, so the colour
  // arrays can be copied in directly.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 4, 2, 32, SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 4; ++x) {
      // Rows are stepped by `pitch`, since SDL may pad them beyond width times four.
      auto* p = static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
      const auto& c = x < 2 ? left : right;
      std::copy(c.begin(), c.end(), p);
    }
  }
  // A name of this process's own: tests run side by side, and in more than one build at once.
  const auto file = std::filesystem::temp_directory_path() /
                    ("ostrel-decode-" + std::to_string(::getpid()) + (jpeg ? ".jpg" : ".png"));
  const int saved = jpeg ? IMG_SaveJPG(surface, file.c_str(), 100) : IMG_SavePNG(surface, file.c_str());
  SDL_FreeSurface(surface);
  EXPECT_EQ(saved, 0) << SDL_GetError();
  std::ifstream in(file, std::ios::binary);
  Bytes bytes{std::istreambuf_iterator<char>(in), {}};
  std::filesystem::remove(file);
  return bytes;
}

TEST(SdlImageDecoder, PngComesOutPremultiplied) {
  const auto image = SdlImageDecoder().decode(makeImage(false, {255, 0, 0, 128}, {10, 200, 30, 255}));
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width, 4);
  EXPECT_EQ(image->height, 2);
  ASSERT_EQ(image->pixels.size(), 4u * 2 * 4);
  // Red 255 at alpha 128 becomes 255 * 128 / 255 = 128. The last pixel of the row, at byte 12, is
  // opaque and so comes out unchanged.
  EXPECT_EQ(Bytes(image->pixels.begin(), image->pixels.begin() + 4), (Bytes{128, 0, 0, 128}));
  EXPECT_EQ(Bytes(image->pixels.begin() + 12, image->pixels.begin() + 16), (Bytes{10, 200, 30, 255}));
}

TEST(SdlImageDecoder, JpegIsOpaque) {
  const auto image = SdlImageDecoder().decode(makeImage(true, {40, 90, 200, 255}, {40, 90, 200, 255}));
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width, 4);
  // JPEG is lossy even at quality 100, hence the tolerance; one flat colour keeps the error small.
  EXPECT_NEAR(image->pixels[0], 40, 6);
  EXPECT_NEAR(image->pixels[1], 90, 6);
  EXPECT_NEAR(image->pixels[2], 200, 6);
  EXPECT_EQ(image->pixels[3], 255);
}

// A PNG signature and header chunk claiming the size; no pixel data follows.
Bytes pngHeader(std::uint32_t width, std::uint32_t height) {
  Bytes bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  for (const auto value : {width, height}) {
    // PNG stores numbers with the high byte first: 100000 goes in as 0, 1, 0x86, 0xA0.
    for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<std::uint8_t>(value >> shift));
  }
  // The first five bytes complete the 13-byte header chunk after the two sizes; the last four fill
  // the place of its checksum.
  bytes.insert(bytes.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0});
  return bytes;
}

TEST(SdlImageDecoder, RefusesWhatIsNoImageOrAbsurdlyLarge) {
  const Bytes good = makeImage(false, {1, 2, 3, 255}, {1, 2, 3, 255});
  const Bytes jpegBomb = {0xFF, 0xD8, 0xFF, 0xC0, 0, 17, 8, 0xFF, 0xFF, 0xFF, 0xFF, 3, 1, 0x22, 0, 2, 0x11, 1};
  const struct {
    const char* name;
    Bytes bytes;
  } cases[] = {
      {"empty", {}},
      {"text", {'<', 'h', 't', 'm', 'l', '>'}},
      {"png 100000 x 100000", pngHeader(100000, 100000)},
      {"png wider than the limit", pngHeader(ImageDecoder::kMaxSide + 1, 1)},
      {"png of zero height", pngHeader(16, 0)},
      {"jpeg 65535 x 65535", jpegBomb},
      {"png cut short", Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2))},
  };
  for (const auto& c : cases) EXPECT_FALSE(SdlImageDecoder().decode(c.bytes)) << c.name;

  // The size is read from the header alone, so a huge claim can be turned down before any pixels
  // are allocated.
  const auto claimed = SdlImageDecoder::peekSize(pngHeader(100000, 100000));
  ASSERT_TRUE(claimed);
  EXPECT_EQ(claimed->width, 100000);
  const auto jpegClaimed = SdlImageDecoder::peekSize(jpegBomb);
  ASSERT_TRUE(jpegClaimed);
  EXPECT_EQ(jpegClaimed->height, 65535);
}

constexpr double kPatienceSeconds = 30;  // only a broken decoder takes this long

std::shared_ptr<const std::string> fileOf(const Bytes& bytes) {
  return std::make_shared<const std::string>(bytes.begin(), bytes.end());
}

// Results come back only through `deliver`, on the thread that calls it, each as the synchronous
// decoder gives it; a callback may hand the next picture over.
TEST(ThreadedImageDecoder, DeliversWhatTheSynchronousDecoderGives) {
  const std::vector<Bytes> files = {makeImage(false, {255, 0, 0, 128}, {10, 200, 30, 255}),
                                    makeImage(true, {40, 90, 200, 255}, {40, 90, 200, 255}),
                                    {'<', 'h', 't', 'm', 'l', '>'}};
  std::atomic<int> wakes = 0;
  ThreadedImageDecoder pool(2, [&wakes] { ++wakes; });
  // The extra slot is for the picture handed over from inside the first callback. Sizing the
  // vector up front lets callbacks write to their slots without growing it.
  std::vector<std::optional<Image>> results(files.size() + 1);
  std::vector<std::thread::id> threads;
  for (std::size_t i = 0; i < files.size(); ++i) {
    pool.decodeLater(fileOf(files[i]), [&, i](std::optional<Image> image) {
      results[i] = std::move(image);
      threads.push_back(std::this_thread::get_id());
      // This runs during `deliver`. The inner callback does not record its thread, so `threads`
      // ends up with one entry per original file.
      if (i == 0) pool.decodeLater(fileOf(files[0]), [&](std::optional<Image> again) { results.back() = again; });
    });
  }
  ASSERT_TRUE(pool.waitUntilDecoded(kPatienceSeconds));
  EXPECT_TRUE(threads.empty()) << "nothing is called back before the loop delivers";
  // Decoded pictures stay outstanding until delivered, and the text that fails to decode counts,
  // and wakes the loop, like the others.
  EXPECT_EQ(pool.outstanding(), files.size());
  EXPECT_EQ(wakes, static_cast<int>(files.size()));

  // The picture queued by the first callback is not part of this round; it needs the second
  // `deliver` below.
  EXPECT_EQ(pool.deliver(), static_cast<int>(files.size()));
  EXPECT_EQ(threads, std::vector<std::thread::id>(files.size(), std::this_thread::get_id()));
  ASSERT_TRUE(pool.waitForResult(kPatienceSeconds));
  EXPECT_EQ(pool.deliver(), 1);
  EXPECT_EQ(pool.outstanding(), 0u);
  for (std::size_t i = 0; i < results.size(); ++i) {
    SCOPED_TRACE(i);
    // The extra last result came from the first file again.
    const auto expected = SdlImageDecoder().decode(i < files.size() ? files[i] : files[0]);
    ASSERT_EQ(results[i].has_value(), expected.has_value());
    if (!expected) continue;
    EXPECT_EQ(results[i]->width, expected->width);
    EXPECT_EQ(results[i]->height, expected->height);
    EXPECT_EQ(results[i]->pixels, expected->pixels);
  }
  EXPECT_FALSE(results[2]) << "the text is no picture";
}

// Blocks each decode until the test opens it.
class GatedDecoder final : public ImageDecoder {
public:
  [[nodiscard]] std::optional<Image> decode(std::span<const std::uint8_t>) const override {
    std::unique_lock lock(mutex_);
    ++started_;
    changed_.notify_all();
    // Waiting releases the mutex, so `waitForStart` and `open` can get in while a decode is
    // blocked.
    changed_.wait(lock, [this] { return open_; });
    return Image{1, 1, Bytes(4, 0)};
  }
  bool waitForStart(double seconds) const {
    std::unique_lock lock(mutex_);
    // `started_` only grows, so a decode that began before this call is seen at once.
    return changed_.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return started_ > 0; });
  }
  void open() {
    const std::lock_guard lock(mutex_);
    // The gate stays open, so decodes that start later pass straight through.
    open_ = true;
    changed_.notify_all();
  }

private:
  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  mutable int started_ = 0;
  bool open_ = false;
};

// Going away with one picture being decoded, more queued and results undelivered: the threads are
// joined, no callback runs, and every callback with what it holds is let go.
TEST(ThreadedImageDecoder, GoesAwayWithWorkQueued) {
  // The gate cannot be copied, so the pool works with this very object; declared first, it
  // outlives the pool.
  GatedDecoder gate;
  auto pool = std::make_unique<ThreadedImageDecoder>(gate, 1);
  // Each queued callback holds a share of this, so the use count shows whether any callback
  // survives the pool.
  const auto held = std::make_shared<int>(0);
  bool called = false;
  for (int i = 0; i < 4; ++i) {
    pool->decodeLater(fileOf({1}), [held, &called](std::optional<Image>) { called = true; });
  }
  // Makes sure the only worker is inside a decode, with the other three pictures waiting behind
  // it.
  ASSERT_TRUE(gate.waitForStart(kPatienceSeconds));
  EXPECT_EQ(pool->outstanding(), 4u);
  // Must come before the reset: destruction joins the worker, which would otherwise wait at the
  // closed gate forever.
  gate.open();
  pool.reset();
  EXPECT_FALSE(called);
  EXPECT_EQ(held.use_count(), 1);
}

}  // namespace
}  // namespace ostrel::host
