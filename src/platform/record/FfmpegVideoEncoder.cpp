/*
 * Encodes RGBA frames to H.264 and mono float samples to AAC, and interleaves both into an MP4
 * through FFmpeg. Open sets up the muxer, the encoders and the file header; AddFrame and AddAudio
 * convert their input and pass it through Encode; Close drains the encoders, writes the trailer
 * and frees everything. A non-null format context means a recording is open. The first failure
 * while writing sets a flag that makes further input return false until the recording is closed
 * and a new one opened.
 */
#include "platform/record/VideoEncoderBackend.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cstring>

namespace engine {
namespace {
std::string AvError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {0};
    av_strerror(code, text, sizeof(text));
    return text;
}

// Owns the raw FFmpeg pointers but has no destructor, so Release has to run before an instance is
// dropped or overwritten.
struct Encoder {
    VideoEncoderSettings settings;
    AVFormatContext* format = nullptr;
    AVCodecContext* video = nullptr;
    AVCodecContext* audio = nullptr;
    AVStream* videoStream = nullptr;
    AVStream* audioStream = nullptr;
    SwsContext* scale = nullptr;
    AVFrame* yuv = nullptr;
    AVFrame* sound = nullptr;
    AVPacket* packet = nullptr;
    std::vector<float> pendingSamples;
    std::int64_t frames = 0, samplesWritten = 0;
    bool headerWritten = false, failed = false;
    std::string error;

    // Returns false so that callers can write "return Fail(...)" or "ok || Fail(...)". Code 0
    // means FFmpeg gave no error code, and only the text is kept.
    bool Fail(const std::string& what, int code) {
        error = what + (code ? ": " + AvError(code) : std::string());
        failed = true;
        return false;
    }

    // Sends a frame (null flushes) and writes every packet the encoder hands back.
    bool Encode(AVCodecContext* ctx, AVStream* stream, AVFrame* frame) {
        int r = avcodec_send_frame(ctx, frame);
        if (r < 0) return Fail("encoding failed", r);
        // One frame in may give no packet or several, because the encoder can hold frames back to
        // reorder them.
        for (;;) {
            r = avcodec_receive_packet(ctx, packet);
            // EAGAIN means the encoder wants more input; EOF means it is fully drained after a
            // flush. Neither is a failure.
            if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) return true;
            if (r < 0) return Fail("encoding failed", r);
            // Writing the header may change the stream's time base. Timestamp 30 in units of 1/30
            // s becomes 15360 if the stream counts in 1/15360 s; both mean one second.
            av_packet_rescale_ts(packet, ctx->time_base, stream->time_base);
            packet->stream_index = stream->index;
            // Takes over the packet's data and leaves the packet blank, so it can be reused
            // without an unref.
            r = av_interleaved_write_frame(format, packet);
            if (r < 0) return Fail("writing the video failed", r);
        }
    }

    bool OpenVideo() {
        // The preset and crf set below are libx264 options, so that encoder is tried first. Their
        // results are not checked, so another H.264 encoder may ignore them and still open.
        const AVCodec* codec = avcodec_find_encoder_by_name("libx264");
        if (!codec) codec = avcodec_find_encoder(AV_CODEC_ID_H264);
        if (!codec) return Fail("no H.264 encoder in this FFmpeg", 0);
        videoStream = avformat_new_stream(format, nullptr);
        video = avcodec_alloc_context3(codec);
        if (!videoStream || !video) return Fail("out of memory", 0);
        video->width = settings.width;
        video->height = settings.height;
        video->time_base = AVRational{1, settings.fps};
        video->framerate = AVRational{settings.fps, 1};
        video->pix_fmt = AV_PIX_FMT_YUV420P;
        // At most two seconds between keyframes, 60 frames at 30 fps, which bounds how far a
        // player must decode after a seek.
        video->gop_size = settings.fps * 2;
        // MP4 keeps the codec's parameter sets in the file header, not in the stream; the flag has
        // to be set before the encoder opens.
        if (format->oformat->flags & AVFMT_GLOBALHEADER) video->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        av_opt_set(video->priv_data, "preset", "veryfast", 0);
        av_opt_set_int(video->priv_data, "crf", settings.crf, 0);
        int r = avcodec_open2(video, codec, nullptr);
        if (r < 0) return Fail("cannot open the H.264 encoder", r);
        // Copied only after opening, since opening is what fills in the encoder's extra data.
        avcodec_parameters_from_context(videoStream->codecpar, video);
        videoStream->time_base = video->time_base;
        videoStream->avg_frame_rate = video->framerate;
        yuv = av_frame_alloc();
        yuv->format = video->pix_fmt;
        yuv->width = settings.width;
        yuv->height = settings.height;
        if (av_frame_get_buffer(yuv, 0) < 0) return Fail("out of memory", 0);
        // Source and target have the same size, so only the pixel format changes.
        scale = sws_getContext(settings.width, settings.height, AV_PIX_FMT_RGBA, settings.width, settings.height,
                               AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr);
        return scale != nullptr || Fail("cannot convert RGBA to YUV", 0);
    }

    bool OpenAudio() {
        const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_AAC);
        if (!codec) return Fail("no AAC encoder in this FFmpeg", 0);
        audioStream = avformat_new_stream(format, nullptr);
        audio = avcodec_alloc_context3(codec);
        if (!audioStream || !audio) return Fail("out of memory", 0);
        // Planar float: with one channel, plane 0 holds all the samples and they can be copied in
        // as they come.
        audio->sample_fmt = AV_SAMPLE_FMT_FLTP;
        audio->sample_rate = settings.audioSampleRate;
        av_channel_layout_default(&audio->ch_layout, 1);
        audio->bit_rate = 128000;
        audio->time_base = AVRational{1, settings.audioSampleRate};
        if (format->oformat->flags & AVFMT_GLOBALHEADER) audio->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        int r = avcodec_open2(audio, codec, nullptr);
        if (r < 0) return Fail("cannot open the AAC encoder", r);
        avcodec_parameters_from_context(audioStream->codecpar, audio);
        audioStream->time_base = audio->time_base;
        sound = av_frame_alloc();
        sound->format = audio->sample_fmt;
        // The encoder sets its frame size when it opens; 0 would mean that it takes any size, and
        // then 1024 is used.
        sound->nb_samples = audio->frame_size > 0 ? audio->frame_size : 1024;
        sound->sample_rate = audio->sample_rate;
        av_channel_layout_copy(&sound->ch_layout, &audio->ch_layout);
        return av_frame_get_buffer(sound, 0) >= 0 || Fail("out of memory", 0);
    }

    // Cuts the pending samples into frames of the encoder's fixed size. With 1024 per frame and
    // 2500 pending, two frames go out and 452 samples wait; a flush sends those too, filled up
    // with silence.
    bool WriteAudioFrames(bool flush) {
        const size_t n = static_cast<size_t>(sound->nb_samples);
        while (pendingSamples.size() >= n || (flush && !pendingSamples.empty())) {
            // The encoder may still hold a reference to the last frame's buffer, so this gets a
            // fresh one when it is shared.
            if (av_frame_make_writable(sound) < 0) return Fail("out of memory", 0);
            const size_t take = std::min(n, pendingSamples.size());
            float* out = reinterpret_cast<float*>(sound->data[0]);
            std::copy_n(pendingSamples.begin(), take, out);
            std::fill(out + take, out + n, 0.f);
            pendingSamples.erase(pendingSamples.begin(), pendingSamples.begin() + static_cast<std::ptrdiff_t>(take));
            // Counted in samples, which matches the time base of one over the sample rate.
            sound->pts = samplesWritten;
            samplesWritten += static_cast<std::int64_t>(n);
            if (!Encode(audio, audioStream, sound)) return false;
        }
        return true;
    }

    // Frees whatever was set up, so it also serves an Open that failed halfway. The frame count
    // and error text stay readable afterwards.
    void Release() {
        if (video) avcodec_free_context(&video);
        if (audio) avcodec_free_context(&audio);
        if (yuv) av_frame_free(&yuv);
        if (sound) av_frame_free(&sound);
        if (packet) av_packet_free(&packet);
        if (scale) sws_freeContext(scale);
        scale = nullptr;
        if (format) {
            // Freeing the format context does not close the file, so that comes first.
            if (format->pb) avio_closep(&format->pb);
            avformat_free_context(format);
            format = nullptr;
        }
    }
};

// The encoder behind engine::VideoEncoder, made by the factory below when the recorder's
// module is loaded.
class FfmpegVideoEncoder final : public VideoEncoderBackend {
public:
    ~FfmpegVideoEncoder() override {
        // Closing, not just releasing, so a recording still open gets its trailer.
        if (isOpen()) Close();
    }
    bool Open(const std::string& path, const VideoEncoderSettings& settings, std::string& error) override;
    bool AddFrame(const std::uint8_t* rgba) override;
    bool AddAudio(const float* samples, size_t count) override;
    bool Close() override;
    bool isOpen() const override { return impl_->format != nullptr; }
    std::int64_t framesWritten() const override { return impl_->frames; }
    const std::string& lastError() const override { return impl_->error; }

private:
    using Impl = Encoder;
    std::unique_ptr<Impl> impl_ = std::make_unique<Impl>();
};

bool FfmpegVideoEncoder::Open(const std::string& path, const VideoEncoderSettings& settings, std::string& error) {
    Impl& m = *impl_;
    if (m.format) {
        error = "already recording";
        return false;
    }
    // Starts from zero counters and no error; nothing leaks, because a null format means the last
    // recording was released.
    m = Impl{};
    av_log_set_level(AV_LOG_ERROR);  // the encoders' statistics are not the game's log
    m.settings = settings;
    // 4:2:0 chroma has half the width and height: 540 x 960 gives 270 x 480.
    if (settings.width <= 0 || settings.height <= 0 || settings.width % 2 || settings.height % 2 || settings.fps <= 0) {
        error = "the video size must be even and the frame rate positive";
        return false;
    }
    bool ok = avformat_alloc_output_context2(&m.format, nullptr, "mp4", path.c_str()) >= 0 && m.format;
    if (!ok) m.Fail("cannot make an MP4 file", 0);
    // Each step runs only if the ones before it worked, so the first error is the one reported.
    // Streams have to exist before the header is written.
    ok = ok && m.OpenVideo() && (settings.audioSampleRate <= 0 || m.OpenAudio());
    if (ok) {
        // The file is opened after the encoders, so a failed encoder setup does not touch a file
        // already at that path.
        int r = avio_open(&m.format->pb, path.c_str(), AVIO_FLAG_WRITE);
        ok = r >= 0 || m.Fail("cannot write " + path, r);
    }
    if (ok) {
        int r = avformat_write_header(m.format, nullptr);
        ok = r >= 0 || m.Fail("cannot write the file header", r);
        m.headerWritten = ok;
    }
    m.packet = av_packet_alloc();
    if (!ok) {
        error = m.error;
        m.Release();
        return false;
    }
    return true;
}

bool FfmpegVideoEncoder::AddFrame(const std::uint8_t* rgba) {
    Impl& m = *impl_;
    if (!m.format || m.failed) return false;
    if (av_frame_make_writable(m.yuv) < 0) return m.Fail("out of memory", 0);
    const std::uint8_t* src[1] = {rgba};
    const int stride[1] = {m.settings.width * 4};
    sws_scale(m.scale, src, stride, 0, m.settings.height, m.yuv->data, m.yuv->linesize);
    // The frame index is the timestamp in units of 1/fps: frame 45 at 30 fps shows at 1.5 s.
    m.yuv->pts = m.frames++;
    return m.Encode(m.video, m.videoStream, m.yuv);
}

bool FfmpegVideoEncoder::AddAudio(const float* samples, size_t count) {
    Impl& m = *impl_;
    if (!m.format || m.failed) return false;
    // Sound without a sound track is dropped and counts as success.
    if (!m.audio) return true;
    m.pendingSamples.insert(m.pendingSamples.end(), samples, samples + count);
    return m.WriteAudioFrames(false);
}

bool FfmpegVideoEncoder::Close() {
    Impl& m = *impl_;
    if (!m.format) return false;
    bool ok = !m.failed;
    // A null frame makes the encoder give up the frames it still holds; without it the end of the
    // video would be missing.
    if (ok) ok = m.Encode(m.video, m.videoStream, nullptr);
    if (ok && m.audio) ok = m.WriteAudioFrames(true) && m.Encode(m.audio, m.audioStream, nullptr);
    // The trailer is written even after an encoding failure, but only on top of a header.
    if (m.headerWritten) {
        int r = av_write_trailer(m.format);
        if (r < 0) ok = m.Fail("cannot finish the file", r);
    }
    m.Release();
    return ok;
}

}  // namespace
}  // namespace engine

// C linkage keeps the name unmangled; it has to match the string the loader passes to dlsym.
extern "C" engine::VideoEncoderBackend* MegastompMakeVideoEncoder() { return new engine::FfmpegVideoEncoder(); }
