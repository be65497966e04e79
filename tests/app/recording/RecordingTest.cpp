// The filming command line of the real binary: a recording is a playable MP4 of the right
// length, size and frame rate with a sound track, and --debug refuses what it cannot set.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <sys/wait.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include "../ShellRun.h"
#include "support/TempDir.h"

namespace {

using Result = app_testing::ShellResult;

// The recording draws through the GL driver, whose software rasteriser keeps allocations for the
// life of the process from a module it has unloaded by exit, so a sanitizer build cannot name
// them to suppress: the leak check is off for this child only (every other test keeps it).
std::string LeakCheck() {
#if defined(__SANITIZE_ADDRESS__)
    const char* asan = std::getenv("ASAN_OPTIONS");
    return "ASAN_OPTIONS='" + std::string(asan ? asan : "") + ":detect_leaks=0' ";
#else
    return "";
#endif
}

Result RunGame(const std::string& args, const std::string& dataDir) {
    std::string cmd = LeakCheck() + "MEGASTOMP_DATA_DIR='" + dataDir +
                      "' SDL_AUDIODRIVER=dummy '" MEGASTOMP_BINARY "' " + args + " 2>&1";
    return app_testing::RunShell(cmd);
}

struct Probe {
    bool opened = false;
    double seconds = 0;
    int width = 0, height = 0, videoFrames = 0;
    double fps = 0;
    std::string videoCodec, audioCodec;
    int distinctGreys = 0;  // variety of the luma in the middle decoded frame (not a blank picture)
};

// What ffprobe would say, read with libavformat, plus one decoded frame.
Probe ProbeFile(const std::string& path) {
    Probe p;
    AVFormatContext* f = nullptr;
    if (avformat_open_input(&f, path.c_str(), nullptr, nullptr) < 0) return p;
    p.opened = avformat_find_stream_info(f, nullptr) >= 0;
    p.seconds = f->duration > 0 ? static_cast<double>(f->duration) / AV_TIME_BASE : 0;
    int video = -1;
    for (unsigned i = 0; i < f->nb_streams; ++i) {
        AVStream* s = f->streams[i];
        if (s->codecpar->codec_type == AVMEDIA_TYPE_VIDEO) {
            video = static_cast<int>(i);
            p.width = s->codecpar->width;
            p.height = s->codecpar->height;
            p.fps = av_q2d(s->avg_frame_rate);
            p.videoFrames = static_cast<int>(s->nb_frames);
            p.videoCodec = avcodec_get_name(s->codecpar->codec_id);
        } else if (s->codecpar->codec_type == AVMEDIA_TYPE_AUDIO) {
            p.audioCodec = avcodec_get_name(s->codecpar->codec_id);
        }
    }
    if (video >= 0) {
        const AVCodec* codec = avcodec_find_decoder(f->streams[video]->codecpar->codec_id);
        AVCodecContext* ctx = avcodec_alloc_context3(codec);
        avcodec_parameters_to_context(ctx, f->streams[video]->codecpar);
        AVPacket* packet = av_packet_alloc();
        AVFrame* frame = av_frame_alloc();
        int decoded = 0;
        if (codec && avcodec_open2(ctx, codec, nullptr) >= 0) {
            while (decoded < p.videoFrames / 2 && av_read_frame(f, packet) >= 0) {
                if (packet->stream_index == video && avcodec_send_packet(ctx, packet) >= 0)
                    while (decoded < p.videoFrames / 2 && avcodec_receive_frame(ctx, frame) >= 0) ++decoded;
                av_packet_unref(packet);
            }
            if (decoded < p.videoFrames / 2 && avcodec_send_packet(ctx, nullptr) >= 0)
                while (decoded < p.videoFrames / 2 && avcodec_receive_frame(ctx, frame) >= 0) ++decoded;
            if (decoded > 0) {
                bool seen[256] = {false};
                for (int y = 0; y < frame->height; y += 8)
                    for (int x = 0; x < frame->width; x += 8) seen[frame->data[0][y * frame->linesize[0] + x]] = true;
                for (bool s : seen) p.distinctGreys += s ? 1 : 0;
            }
        }
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&ctx);
    }
    avformat_close_input(&f);
    return p;
}

TEST(Recording, WritesAPlayableVideoOfTheRightLengthSizeAndFrameRate) {
    testing_support::TempDir data;
    const std::string clip = data.File("clip.mp4");
    // 45 frames at 30 per second: a second and a half of the title screen and a tap into the run.
    Result r = RunGame("--headless --frames 45 --tap-at 0.5 --fps 30 --record '" + clip + "'", data.path());
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("recording " + clip + ": 1.0 s"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("recorded " + clip + ": 45 frames, 1.50 s at 30 fps"), std::string::npos) << r.out;
    Probe p = ProbeFile(clip);
    ASSERT_TRUE(p.opened);
    EXPECT_EQ(p.videoCodec, "h264");
    EXPECT_EQ(p.width, 540);
    EXPECT_EQ(p.height, 960);
    EXPECT_DOUBLE_EQ(p.fps, 30.0);
    EXPECT_EQ(p.videoFrames, 45);
    EXPECT_NEAR(p.seconds, 1.5, 0.05);
    EXPECT_EQ(p.audioCodec, "aac");
    EXPECT_GT(p.distinctGreys, 20) << "the frames look blank";
}

TEST(Recording, ARecordingNeedsAnMp4NameAndASensibleFrameRate) {
    testing_support::TempDir data;
    for (const char* bad : {"--record clip.avi", "--record", "--record a.mp4 --fps 0", "--record a.mp4 --fps many"}) {
        Result r = RunGame(std::string("--headless ") + bad, data.path());
        EXPECT_NE(r.code, 0) << bad;
        EXPECT_NE(r.out.find("megastomp:"), std::string::npos) << bad << "\n" << r.out;
    }
}

TEST(DebugCommandLine, AppliesOptionsByNameAndRefusesWhatItCannotSet) {
    testing_support::TempDir data;
    Result ok =
        RunGame("--headless --frames 30 --debug Gems=-50 --debug ChangePlayerSkin=true --debug-action TopViewCamera",
                data.path());
    EXPECT_EQ(ok.code, 0) << ok.out;
    struct Case {
        const char* args;
        const char* says;
    } cases[] = {
        {"--debug NoSuchOption=1", "no debug option named 'NoSuchOption'"},
        {"--debug PlayerSkin=three", "expects a whole number"},
        {"--debug PlayerSkinName=Rex", "read-only"},
        {"--debug-action Jump", "no debug action named 'Jump'"},
        {"--debug PlayerSkin", "expected KEY=VALUE"},
    };
    for (const Case& c : cases) {
        Result r = RunGame(std::string("--headless --frames 30 ") + c.args, data.path());
        EXPECT_NE(r.code, 0) << c.args;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << c.args << "\n" << r.out;
    }
}

}  // namespace
