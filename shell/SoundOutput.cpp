// The desktop's sound output: Qt Multimedia's audio sink in push mode, fed a
// tick at a time from the timer.
#include "SoundOutput.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QFile>
#include <QMediaDevices>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rk {

namespace {

constexpr qsizetype TickBytes = TickFrames * SoundChannels * 2;

// Drops the toolkit's messages while the output is opened: a machine without
// a sound server is a normal place to play, not a fault to report.
void Quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

// Keeps the toolkit quiet while it lives.
class QuietScope {
public:
    QuietScope() : Previous(qInstallMessageHandler(Quiet)) {}
    ~QuietScope() { qInstallMessageHandler(Previous); }
    QuietScope(const QuietScope&) = delete;
    QuietScope& operator=(const QuietScope&) = delete;

private:
    QtMessageHandler Previous;
};

} // namespace

bool ReadSoundSetting(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return true;
    struct stat info {};
    char text[32] = {};
    ssize_t n = 0;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        do {
            n = ::read(fd, text, sizeof text - 1);
        } while (n < 0 && errno == EINTR);
    }
    ::close(fd);
    if (n <= 0) return true;
    return QByteArray(text, static_cast<qsizetype>(n)).trimmed() != "sound off";
}

bool WriteSoundSetting(const std::string& path, bool on) {
    const char* text = on ? "sound on\n" : "sound off\n";
    std::string error;
    return WriteFileAtomically(path, std::vector<std::uint8_t>(text, text + std::strlen(text)),
                               error);
}

SoundOutput::SoundOutput() = default;

SoundOutput::~SoundOutput() {
    if (Sink) Sink->stop();
}

void SoundOutput::Open() {
    const QuietScope quiet;
    Tried = true;
    Failed = true;
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) return;
    QAudioFormat format;
    format.setSampleRate(SoundRate);
    format.setChannelCount(SoundChannels);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(format)) return;
    Sink = std::make_unique<QAudioSink>(device, format);
    // Room for three ticks: one playing, one queued, one to spare for a
    // late timer.
    Sink->setBufferSize(3 * TickBytes);
    Device = Sink->start();
    if (Device == nullptr || Sink->error() != QAudio::NoError) {
        Sink.reset();
        Device = nullptr;
        return;
    }
    Failed = false;
}

void SoundOutput::Play(const TickSamples& samples) {
    if (!Tried) Open();
    if (Failed) return;
    if (Sink->error() == QAudio::FatalError || Sink->error() == QAudio::OpenError) {
        // The server went away: silence from now on, without a word.
        Sink.reset();
        Device = nullptr;
        Failed = true;
        return;
    }
    // A step runs at the end of a tick whose frame still shows the world
    // before it, and its sound is rendered on that tick; the frame that shows
    // it comes a tick later. So about one tick waiting in the sink puts each
    // sound beside its frame (bench/shell/sound_latency.sh measures it).
    // Only a playing sink says truly how much waits in it; an idle one (not
    // started yet, or run dry while the timer was off) is always fed, or it
    // would never start again.
    if (Sink->state() == QAudio::ActiveState && Sink->bufferSize() - Sink->bytesFree() > TickBytes)
        return;
    Device->write(reinterpret_cast<const char*>(samples.data()), TickBytes);
}

} // namespace rk
