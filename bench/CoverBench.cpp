// Browsing covers: a strip that shows a dozen at a time moves over 2,000 different covers and back
// over the last 200, through the client's texture cache. The decoded pixels in memory must stay
// bounded, and no cover may be fetched twice.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/OperatorHttp.h"
#include "demo/Operator.h"
#include "engine/Texture.h"
#include "helpers/Lifetime.h"
#include "hosts/common/PackageFolder.h"
#include "hosts/common/SdlImageDecoder.h"
#include "ui/ResourceMgr.h"

namespace ostrel::bench {
namespace {

// The operator, the HTTP side and the cover addresses must agree on this base; a request outside
// it gets an empty response.
constexpr const char* kPublicBase = "http://operator.bench";
constexpr int kCovers = 2000;
constexpr int kBackOver = 200;
constexpr std::size_t kInView = 12;
constexpr double kMegabyte = 1024.0 * 1024.0;

// The demo's posters under 2,000 different addresses.
std::vector<std::string> coverAddresses() {
  std::vector<std::string> posters;
  for (const auto& file : std::filesystem::directory_iterator(OSTREL_BINARY_DIR "/demo-media/img/posters")) {
    posters.push_back(file.path().filename().string());
  }
  // Directory order is unspecified; sorting gives every run the same sequence of covers.
  std::sort(posters.begin(), posters.end());
  std::vector<std::string> out;
  // Without posters the list stays empty, which avoids a modulo by zero and lets the caller skip
  // the benchmark.
  for (int i = 0; i < kCovers && !posters.empty(); ++i) {
    // With 30 posters, cover 31 is poster 1 with `?cover=31`. The cache sees a new address, while
    // OperatorHttp drops the query and serves the same file.
    out.push_back(std::string(kPublicBase) + "/media/img/posters/" + posters[std::size_t(i) % posters.size()] +
                  "?cover=" + std::to_string(i));
  }
  return out;
}

void BM_BrowseCovers(benchmark::State& state) {
  demo::OperatorOptions options;
  options.dataDir = OSTREL_DEMO_DATA_DIR;
  options.publicBase = kPublicBase;
  demo::Operator target(options);
  OperatorHttp http(target, kPublicBase, OSTREL_BINARY_DIR "/demo-media");
  host::SdlImageDecoder decoder;
  host::PackageFolder package(OSTREL_PACKAGE_DIR);
  const auto covers = coverAddresses();
  if (covers.size() != std::size_t(kCovers)) {
    state.SkipWithError("no posters in the demo media");
    return;
  }

  double peak = 0;
  double after = 0;
  double fetches = 0;
  double repeated = 0;
  double kept = 0;
  for (auto _ : state) {
    ResourceMgr resources(http, decoder, package, [] { return std::string(kPublicBase) + "/json/api"; });
    Lifetime owner;
    // Live bytes are counted across all textures, so those that exist before the strip is filled
    // are subtracted from every figure.
    const auto baseline = static_cast<double>(Texture::liveBytes());
    std::deque<std::pair<std::string, TexturePtr>> shown;
    double spent = 0;
    const auto show = [&](const std::string& url) {
      const auto start = std::chrono::steady_clock::now();
      // The entry is added before the request, so that it is there to fill even if the callback
      // runs at once.
      shown.emplace_back(url, nullptr);
      resources.getRemoteResource(url, std::nullopt, owner, [&shown, url](const TexturePtr& texture) {
        // Looked up by address because entries move out while a fetch runs. A cover that has left
        // finds no match; on the way back one address can stand twice, and both entries are
        // filled.
        for (auto& entry : shown) {
          if (entry.first == url) entry.second = texture;
        }
      });
      // The thirteenth cover pushes out the oldest, whose link is given back to the cache before
      // its texture is dropped here.
      if (shown.size() > kInView) {
        resources.unlinkResource(shown.front().first);
        shown.pop_front();
      }
      spent += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      // Answering reads files and runs the operator, so it falls between the two timed spans.
      http.answer();
      const auto delivering = std::chrono::steady_clock::now();
      http.deliver();
      spent += std::chrono::duration<double>(std::chrono::steady_clock::now() - delivering).count();
      peak = std::max(peak, static_cast<double>(Texture::liveBytes()) - baseline);
    };
    for (const auto& url : covers) show(url);
    // Goes from cover 1999 down to 1800, starting with the dozen still in view. A cover fetched
    // anew here would show up in `fetched_twice`.
    for (int i = kCovers - 1; i >= kCovers - kBackOver; --i) show(covers[std::size_t(i)]);
    // Taken while the last dozen covers are still held, so it includes the pixels in view.
    after = static_cast<double>(Texture::liveBytes()) - baseline;
    fetches = static_cast<double>(resources.fetchesStarted());
    repeated = static_cast<double>(http.repeatedFetches());
    kept = static_cast<double>(resources.encodedBytes());
    state.SetIterationTime(spent);
    // Every entry made one request and gets one unlink, while the manager is still alive.
    for (const auto& entry : shown) resources.unlinkResource(entry.first);
  }
  state.counters["decoded_peak_MB"] = peak / kMegabyte;
  state.counters["decoded_end_MB"] = after / kMegabyte;
  state.counters["files_kept_MB"] = kept / kMegabyte;
  state.counters["fetches"] = fetches;
  state.counters["fetched_twice"] = repeated;
}
// One iteration only: the HTTP side outlives the loop, so a second pass over the same addresses
// would count each as repeated.
BENCHMARK(BM_BrowseCovers)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ostrel::bench
