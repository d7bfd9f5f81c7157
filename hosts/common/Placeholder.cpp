// Thin bodies until the real ones land.
#include "hosts/common/CurlHttpClient.h"
#include "hosts/common/FreeTypeRasterizer.h"
#include "hosts/common/OffscreenCanvas.h"
#include "hosts/common/PackageFolder.h"
#include "hosts/common/SdlImageDecoder.h"
#include "hosts/common/SdlRenderer.h"
#include "hosts/common/SettingsFile.h"

namespace ostrel::host {

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer) {}
SdlRenderer::~SdlRenderer() = default;
void SdlRenderer::draw(const DrawList&) {}
void SdlRenderer::forgetTextures() {}

struct OffscreenCanvas::Gpu {};
OffscreenCanvas::OffscreenCanvas(int width, int height) : width_(width), height_(height) {}
OffscreenCanvas::~OffscreenCanvas() = default;
std::optional<Image> OffscreenCanvas::render(const DrawList&, Rgba8) { return std::nullopt; }
bool OffscreenCanvas::savePng(const DrawList&, const std::filesystem::path&, Rgba8) { return false; }
SdlRenderer* OffscreenCanvas::renderer() const { return nullptr; }

std::optional<Image> SdlImageDecoder::decode(std::span<const std::uint8_t>) const { return std::nullopt; }
std::optional<ImageSize> SdlImageDecoder::peekSize(std::span<const std::uint8_t>) { return std::nullopt; }

struct FreeTypeRasterizer::Library {};
FreeTypeRasterizer::FreeTypeRasterizer() = default;
FreeTypeRasterizer::~FreeTypeRasterizer() = default;
std::unique_ptr<FontFace> FreeTypeRasterizer::open(std::span<const std::uint8_t>, float) const { return nullptr; }

struct CurlHttpClient::Transfer {};
CurlHttpClient::CurlHttpClient(CurlHttpOptions options) : options_(std::move(options)) {}
CurlHttpClient::~CurlHttpClient() = default;
void CurlHttpClient::get(HttpRequest, Callback done) { done({}); }
int CurlHttpClient::poll() { return 0; }
void CurlHttpClient::wait(double) {}
std::size_t CurlHttpClient::inFlight() const { return 0; }
std::string CurlHttpClient::redact(std::string_view text) { return std::string(text); }

PackageFolder::PackageFolder(const std::filesystem::path& root) : root_(root) {}
bool PackageFolder::exists(std::string_view) const { return false; }
std::optional<std::string> PackageFolder::read(std::string_view) const { return std::nullopt; }
std::optional<std::filesystem::path> PackageFolder::resolve(std::string_view) const { return std::nullopt; }

SettingsFile::SettingsFile(std::filesystem::path file) : file_(std::move(file)) {}
std::filesystem::path SettingsFile::defaultPath() { return {}; }
std::string SettingsFile::read() const { return {}; }
bool SettingsFile::write(std::string_view) { return false; }

}  // namespace ostrel::host
