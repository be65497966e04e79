// A level as the player hears it: the game plays in a window (offscreen) on OpenAL Soft's wave
// writer, and the recording is checked like a mix engineer would: nothing clips and the loudest
// moment stays about 3 dB under full scale; the music plays in both channels from the title
// screen on; effects stand out of it in both channels, some panned to one side.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/core/Assets.h"
#include "support/TempDir.h"

namespace {

struct Recording {
    int rate = 0;
    std::vector<float> left, right;
    std::string error;
};

std::uint32_t U32(const std::string& b, size_t at) {
    std::uint32_t v;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}
std::uint16_t U16(const std::string& b, size_t at) {
    std::uint16_t v;
    std::memcpy(&v, b.data() + at, 2);
    return v;
}

// A stereo WAV of 32-bit floats or 16-bit integers (plain or extensible header).
Recording ReadWav(const std::string& bytes) {
    Recording r;
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) {
        r.error = "not a WAV file";
        return r;
    }
    int channels = 0, bits = 0;
    bool isFloat = false;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id = bytes.substr(at, 4);
        const std::uint32_t size = U32(bytes, at + 4);
        const size_t body = at + 8;
        if (id == "fmt " && body + 16 <= bytes.size()) {
            std::uint16_t tag = U16(bytes, body);
            channels = U16(bytes, body + 2);
            r.rate = static_cast<int>(U32(bytes, body + 4));
            bits = U16(bytes, body + 14);
            if (tag == 0xFFFE && body + 26 <= bytes.size()) tag = U16(bytes, body + 24);  // extensible: the subformat
            isFloat = tag == 3;
        } else if (id == "data") {
            if (channels != 2 || !((isFloat && bits == 32) || (!isFloat && bits == 16))) {
                r.error = "expected stereo float32 or int16, got " + std::to_string(channels) + " channels of " +
                          std::to_string(bits) + " bits";
                return r;
            }
            const size_t end = std::min(bytes.size(), body + size);
            const size_t frameBytes = static_cast<size_t>(bits / 8) * 2;
            for (size_t p = body; p + frameBytes <= end; p += frameBytes)
                for (int c = 0; c < 2; ++c) {
                    float v;
                    if (isFloat) {
                        std::memcpy(&v, bytes.data() + p + 4 * c, 4);
                    } else {
                        std::int16_t s;
                        std::memcpy(&s, bytes.data() + p + 2 * c, 2);
                        v = static_cast<float>(s) / 32768.f;
                    }
                    (c == 0 ? r.left : r.right).push_back(v);
                }
            return r;
        }
        at = body + size + (size & 1);
    }
    r.error = "no data chunk";
    return r;
}

double Rms(const std::vector<float>& s, size_t from, size_t count) {
    double sum = 0;
    for (size_t i = from; i < from + count && i < s.size(); ++i) sum += double(s[i]) * s[i];
    return std::sqrt(sum / static_cast<double>(std::max<size_t>(count, 1)));
}

}  // namespace

TEST(RecordedSound, ALevelMixesMusicAndEffectsInBothChannelsWithoutClipping) {
    testing_support::TempDir dir;
    const std::string wav = dir.File("level.wav"), conf = dir.File("alsoft.conf");
    ASSERT_TRUE(engine::FileSystem::WriteText(
        conf, "[general]\ndrivers=wave\nsample-type=float32\n[wave]\nfile=" + wav + "\n"));
    // 28 s of the first level in a small offscreen window (no ads: they pause the game and its
    // sound): the title screen, then the run with its smashes (fewer on a loaded machine, which
    // boots slower).
    const std::string cmd = "env -u MEGASTOMP_HEADLESS ALSOFT_CONF='" + conf +
                            "' SDL_VIDEODRIVER=offscreen MEGASTOMP_DATA_DIR='" + dir.path() +
                            "' timeout -s INT 28 '" MEGASTOMP_BINARY
                            "' --autoplay --size 270x480 --seed 1 --video instant --ads none --quiet >/dev/null 2>&1";
    std::system(cmd.c_str());
    std::string bytes;
    ASSERT_TRUE(engine::FileSystem::ReadText(wav, bytes)) << "no recording: the game opened no OpenAL device";
    Recording rec = ReadWav(bytes);
    ASSERT_TRUE(rec.error.empty()) << rec.error;
    ASSERT_GT(rec.rate, 0);
    const size_t n = std::min(rec.left.size(), rec.right.size());
    ASSERT_GT(n, static_cast<size_t>(rec.rate) * 12) << "recorded " << n << " frames";

    float peak = 0;
    size_t clipped = 0, first = n;
    for (size_t i = 0; i < n; ++i) {
        const float m = std::max(std::fabs(rec.left[i]), std::fabs(rec.right[i]));
        peak = std::max(peak, m);
        clipped += m >= 0.999f ? 1 : 0;
        if (first == n && m > 0.002f) first = i;
    }
    EXPECT_EQ(clipped, 0u);
    EXPECT_LT(peak, 0.75f) << "about 3 dB of headroom";
    ASSERT_LT(first, n) << "the recording is silent";

    // The music starts with the title screen and never stops: every half second after it has
    // sound in both channels.
    const size_t half = static_cast<size_t>(rec.rate) / 2;
    int windows = 0, quiet = 0;
    for (size_t at = first + half; at + half < n; at += half, ++windows)
        quiet += Rms(rec.left, at, half) < 0.01 || Rms(rec.right, at, half) < 0.01 ? 1 : 0;
    EXPECT_GT(windows, 10);
    EXPECT_EQ(quiet, 0) << "of " << windows << " half seconds";

    // Effects stand out of the music: short windows well over the channel's usual level, in both
    // channels; some of them are louder on one side (a smash off to the left or right).
    const size_t shortWindow = static_cast<size_t>(rec.rate) / 20;
    std::vector<double> l, r;
    for (size_t at = first; at + shortWindow < n; at += shortWindow) {
        l.push_back(Rms(rec.left, at, shortWindow));
        r.push_back(Rms(rec.right, at, shortWindow));
    }
    auto median = [](std::vector<double> v) {
        std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
        return v[v.size() / 2];
    };
    const double ml = median(l), mr = median(r);
    int loudLeft = 0, loudRight = 0, oneSided = 0;
    for (size_t i = 0; i < l.size(); ++i) {
        loudLeft += l[i] > 2.0 * ml ? 1 : 0;
        loudRight += r[i] > 2.0 * mr ? 1 : 0;
        const double hi = std::max(l[i], r[i]), lo = std::max(std::min(l[i], r[i]), 1e-6);
        oneSided += hi > 0.05 && hi / lo > 1.41 ? 1 : 0;  // 3 dB apart
    }
    EXPECT_GE(loudLeft, 3);
    EXPECT_GE(loudRight, 3);
    EXPECT_GE(oneSided, 3) << "no sound panned to one side";
}
