/*
 * Passes log lines to SDL and, except on Android, swaps in a writer that prints the game's own
 * lines to stdout or stderr. Write makes sure the writer is installed, cleans and prefixes the
 * text, then gives it to SDL, which calls ConsoleWriter back.
 */
#include "platform/core/LogOutput.h"

#include <SDL_log.h>

#include <cstdio>
#include <string>

#include "platform/core/RichTextTags.h"

namespace engine::log_output {

namespace {
// SDL's own writer and its data, saved by Install so that other categories can still be forwarded.
SDL_LogOutputFunction sdlWriter = nullptr;
void* sdlWriterData = nullptr;

void ConsoleWriter(void*, int category, SDL_LogPriority priority, const char* message) {
    if (category != SDL_LOG_CATEGORY_APPLICATION) {
        if (sdlWriter) sdlWriter(sdlWriterData, category, priority, message);
        return;
    }
    FILE* out = priority <= SDL_LOG_PRIORITY_INFO ? stdout : stderr;
    std::fprintf(out, "%s\n", message);
    std::fflush(out);
}

SDL_LogPriority PriorityOf(LogType type) {
    switch (type) {
        case LogType::Log: return SDL_LOG_PRIORITY_INFO;
        case LogType::Warning: return SDL_LOG_PRIORITY_WARN;
        case LogType::Error:
        case LogType::Assert:
        case LogType::Exception: return SDL_LOG_PRIORITY_ERROR;
    }
    return SDL_LOG_PRIORITY_INFO;
}
}  // namespace

void Install() {
#ifndef __ANDROID__
    // The static initializer runs once. The old writer must be fetched before the new one is set,
    // or ConsoleWriter would forward to itself.
    static const bool installed = [] {
        SDL_LogGetOutputFunction(&sdlWriter, &sdlWriterData);
        SDL_LogSetOutputFunction(ConsoleWriter, nullptr);
        return true;
    }();
    (void)installed;
#endif
}

void Write(LogType type, std::string_view message) {
    Install();
    std::string line = StripRichTextTags(message);
    if (type != LogType::Log) line = "[" + std::string(LogTypeName(type)) + "] " + line;
    // The "%s" format keeps percent signs in a message from being read as placeholders.
    SDL_LogMessage(SDL_LOG_CATEGORY_APPLICATION, PriorityOf(type), "%s", line.c_str());
}

}  // namespace engine::log_output
