#include "ui/ResourceMgr.h"

namespace ostrel {
namespace {
ResourceMgr* currentManager = nullptr;
}
ResourceMgr* ResourceMgr::current() { return currentManager; }
void ResourceMgr::setCurrent(ResourceMgr* manager) { currentManager = manager; }
void ResourceMgr::getLocalResource(std::string_view, const Callback& callback) { callback(nullptr); }
void ResourceMgr::unlinkResource(std::string_view) {}
}  // namespace ostrel
