#pragma once
// Rendered sound recipes kept in the data folder ("cache/sounds", see CacheFile), so a later start reads the
// samples instead of synthesising them again. A file is named after the recipe and holds the key
// it was made for (a hash of the recipe's text, the synthesiser's revision and the game's
// version) and a checksum of its samples: a file that is missing, short, damaged or made for
// another key is ignored and written anew, silently. Writes go to a temporary file renamed into
// place, so a crash never leaves half a file under the real name.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace engine {

class SoundCache {
public:
    // The key of a recipe given as text (the asset's JSON).
    static std::uint64_t KeyOf(const std::string& recipeText);
    // The cached clip for `name` made for `key`, or null.
    static std::shared_ptr<AudioClip> Read(const std::string& name, std::uint64_t key);
    // The samples alone (false when the file is not sound for `key`).
    static bool ReadSamples(const std::string& name, std::uint64_t key, int& frequency, std::vector<float>& samples);
    // What a file for `key` says it holds, without reading the samples (nor checking them: the
    // read at first use does).
    static bool Peek(const std::string& name, std::uint64_t key, int& frequency, size_t& samples);
    // Stores the clip; false when the folder cannot be written (the game goes on without it).
    static bool Write(const std::string& name, std::uint64_t key, const AudioClip& clip);
    // Where the clip for `name` lives.
    static std::string PathOf(const std::string& name);
};

}  // namespace engine
