// Thin bodies until the real ones land.
#include "hosts/common/CurlHttpClient.h"
#include "hosts/common/FreeTypeRasterizer.h"
#include "hosts/common/OffscreenCanvas.h"
#include "hosts/common/PackageFolder.h"
#include "hosts/common/SdlImageDecoder.h"
#include "hosts/common/SdlRenderer.h"
#include "hosts/common/SettingsFile.h"

namespace ostrel::host {

// Completes the type declared in the header. The containers of unique_ptr<Transfer> need it
// complete wherever their elements can be destroyed, so it has to stand above the constructor and
// destructor.
struct CurlHttpClient::Transfer {};
CurlHttpClient::CurlHttpClient(CurlHttpOptions options) : options_(std::move(options)) {}
CurlHttpClient::~CurlHttpClient() = default;
void CurlHttpClient::get(HttpRequest, Callback done) { done({}); }
int CurlHttpClient::poll() { return 0; }
void CurlHttpClient::wait(double) {}
std::size_t CurlHttpClient::inFlight() const { return 0; }
std::string CurlHttpClient::redact(std::string_view text) { return std::string(text); }

}  // namespace ostrel::host
