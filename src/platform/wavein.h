// Sound capture from the system's default recording device, one buffer at a time:
// 44100 Hz, mono, 16-bit little-endian, a buffer of 100 ms (8820 bytes).
//
// The model is a single queued buffer that the device fills on its own and the
// program polls: Open queues the buffer and starts recording; Done tells whether the
// buffer is full; Take copies the recorded bytes out; Requeue hands the buffer back.
// While a full buffer waits, nothing further is recorded (what the device records
// meanwhile is dropped). Everything runs on the calling (user-interface) thread:
// Done reads what the device has ready without blocking.
#pragma once

#include <QByteArray>
#include <functional>
#include <memory>

namespace rt {

class WaveInCapture {
public:
    static constexpr int SamplesPerSecond = 44100;
    static constexpr int Channels = 1;
    static constexpr int BitsPerSample = 16;
    static constexpr int BlockAlign = Channels * BitsPerSample / 8;        // 2
    static constexpr int BytesPerSecond = SamplesPerSecond * BlockAlign;   // 88200
    static constexpr int BufferBytes = BytesPerSecond / 10 * Channels -
                                       (BytesPerSecond / 10 * Channels) % BlockAlign;                   // 8820

    virtual ~WaveInCapture() = default;
    // Opens the device, queues the empty buffer and starts recording. False when the
    // device cannot be opened or set up (then nothing is open).
    virtual bool Open() = 0;
    // True when the queued buffer is full.
    virtual bool Done() = 0;
    // The recorded bytes of the full buffer (empty when it is not full).
    virtual QByteArray Take() = 0;
    // Empties the buffer and queues it again; false when the device refuses it.
    virtual bool Requeue() = 0;
    // Stops recording and closes the device; nothing when it is not open.
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
};

// A capture on the default recording device (ALSA "default").
std::unique_ptr<WaveInCapture> CreateDefaultWaveIn();

// The capture the program makes; tests hand in their own (an empty function
// restores the device capture).
using WaveInFactory = std::function<std::unique_ptr<WaveInCapture>()>;
void SetWaveInFactory(WaveInFactory factory);
std::unique_ptr<WaveInCapture> CreateWaveIn();

} // namespace rt
