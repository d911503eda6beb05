#include "platform/wavein.h"

#include <alsa/asoundlib.h>

namespace rt {

namespace {

class AlsaWaveIn : public WaveInCapture {
public:
    ~AlsaWaveIn() override { Close(); }

    bool Open() override
    {
        Close();
        if (snd_pcm_open(&pcm_, "default", SND_PCM_STREAM_CAPTURE, SND_PCM_NONBLOCK) < 0) {
            pcm_ = nullptr;
            return false;
        }
        // Half a second of ring buffer: room for one 100 ms buffer with slack.
        if (snd_pcm_set_params(pcm_, SND_PCM_FORMAT_S16_LE, SND_PCM_ACCESS_RW_INTERLEAVED, Channels, SamplesPerSecond,
                               1, 500000) < 0 ||
            !Requeue()) {
            snd_pcm_close(pcm_);
            pcm_ = nullptr;
            return false;
        }
        return true;
    }

    bool Done() override
    {
        if (!pcm_)
            return false;
        const int frames = BufferBytes / BlockAlign;
        while (filled_ < BufferBytes) {
            snd_pcm_sframes_t got = snd_pcm_readi(pcm_, block_.data() + filled_, frames - filled_ / BlockAlign);
            if (got == -EAGAIN || got == 0)
                break;
            if (got < 0) {
                // An overrun or a suspend: start recording again and try later.
                if (snd_pcm_recover(pcm_, static_cast<int>(got), 1) < 0)
                    break;
                snd_pcm_start(pcm_);
                break;
            }
            filled_ += static_cast<int>(got) * BlockAlign;
        }
        return filled_ >= BufferBytes;
    }

    QByteArray Take() override { return filled_ >= BufferBytes ? block_ : QByteArray(); }

    bool Requeue() override
    {
        if (!pcm_)
            return false;
        block_.fill('\0', BufferBytes);
        filled_ = 0;
        // What the device recorded while the buffer waited is not wanted.
        snd_pcm_drop(pcm_);
        if (snd_pcm_prepare(pcm_) < 0)
            return false;
        return snd_pcm_start(pcm_) >= 0;
    }

    void Close() override
    {
        if (!pcm_)
            return;
        snd_pcm_drop(pcm_);
        snd_pcm_close(pcm_);
        pcm_ = nullptr;
        block_.clear();
        filled_ = 0;
    }

    bool IsOpen() const override { return pcm_ != nullptr; }

private:
    snd_pcm_t *pcm_ = nullptr;
    QByteArray block_;
    int filled_ = 0;
};

WaveInFactory &Factory()
{
    static WaveInFactory factory;
    return factory;
}

// ALSA's complaints about a missing device go to stderr by default; a missing
// recording device is normal and stays silent.
void QuietAlsaErrors(const char *, int, const char *, int, const char *, ...) {}

} // namespace

std::unique_ptr<WaveInCapture> CreateDefaultWaveIn()
{
    static const bool quiet = [] {
        snd_lib_error_set_handler(&QuietAlsaErrors);
        return true;
    }();
    (void)quiet;
    return std::make_unique<AlsaWaveIn>();
}

void SetWaveInFactory(WaveInFactory factory)
{
    Factory() = std::move(factory);
}

std::unique_ptr<WaveInCapture> CreateWaveIn()
{
    return Factory() ? Factory()() : CreateDefaultWaveIn();
}

} // namespace rt
