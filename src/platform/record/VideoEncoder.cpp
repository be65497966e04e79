/*
 * Passes recording calls on to a backend that lives in a shared module loaded at first need.
 * Factory searches for the module once per process and remembers the outcome. The first Open that
 * finds it creates the backend, which then serves later recordings too; before that, the other
 * calls return false, 0 or the loader's error.
 */
#include "platform/record/VideoEncoder.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/record/VideoEncoderBackend.h"

namespace engine {

namespace {

using MakeEncoder = VideoEncoderBackend* (*)();

// Beside the executable (the build), then where an install puts it, then where this build made it.
std::vector<std::string> ModulePaths() {
    std::vector<std::string> paths;
    std::error_code ec;
    // For /opt/game/bin/app this gives the module in /opt/game/bin, then in
    // /opt/game/lib/megastomp. If the link cannot be read, only the build's own path is tried.
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        paths.push_back((exe.parent_path() / MEGASTOMP_VIDEO_MODULE_NAME).string());
        paths.push_back((exe.parent_path().parent_path() / "lib" / "megastomp" / MEGASTOMP_VIDEO_MODULE_NAME).string());
    }
    paths.push_back(MEGASTOMP_VIDEO_MODULE_BUILT);
    return paths;
}

// Loaded once, on first use, and kept for the life of the process.
MakeEncoder Factory(std::string& why) {
    static MakeEncoder make = nullptr;
    static std::string failure;
    static bool tried = false;
    if (!tried) {
        // Set before the search, so a failure is remembered as well and a module added later is
        // not noticed until a restart.
        tried = true;
        for (const std::string& path : ModulePaths()) {
            // RTLD_NOW resolves the functions at load, so a missing one shows here and not in the
            // middle of a recording; RTLD_LOCAL keeps the module's symbols from other libraries.
            if (void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {
                make = reinterpret_cast<MakeEncoder>(dlsym(module, "MegastompMakeVideoEncoder"));
                if (make) break;
                failure = path + " has no encoder";
            } else {
                const char* reason = dlerror();
                std::error_code ec;
                // A module that is there but does not load says why; a missing one is only tried.
                if (std::filesystem::exists(path, ec) && reason) failure = reason;
            }
        }
        if (!make && failure.empty()) failure = "the recorder's module was not found";
    }
    why = failure;
    return make;
}

}  // namespace

struct VideoEncoder::Impl {
    std::unique_ptr<VideoEncoderBackend> backend;
    std::string error;
};

VideoEncoder::VideoEncoder() : impl_(std::make_unique<Impl>()) {}
VideoEncoder::~VideoEncoder() = default;

// Asking is enough to load the module, and FFmpeg with it, if nothing has done so yet.
bool VideoEncoder::available() {
    std::string why;
    return Factory(why) != nullptr;
}

bool VideoEncoder::Open(const std::string& path, const VideoEncoderSettings& settings, std::string& error) {
    if (!impl_->backend) {
        MakeEncoder make = Factory(impl_->error);
        if (!make) {
            error = "no video recorder: " + impl_->error;
            return false;
        }
        // Kept after Close and after a failed Open, so lastError can still answer from it.
        impl_->backend.reset(make());
    }
    return impl_->backend->Open(path, settings, error);
}

bool VideoEncoder::AddFrame(const std::uint8_t* rgba) { return impl_->backend && impl_->backend->AddFrame(rgba); }
bool VideoEncoder::AddAudio(const float* samples, size_t count) {
    return impl_->backend && impl_->backend->AddAudio(samples, count);
}
bool VideoEncoder::Close() { return impl_->backend && impl_->backend->Close(); }
bool VideoEncoder::isOpen() const { return impl_->backend && impl_->backend->isOpen(); }
std::int64_t VideoEncoder::framesWritten() const { return impl_->backend ? impl_->backend->framesWritten() : 0; }
const std::string& VideoEncoder::lastError() const {
    return impl_->backend ? impl_->backend->lastError() : impl_->error;
}

}  // namespace engine
