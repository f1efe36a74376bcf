// WAV files of 16-bit PCM: written by the sound tool and rokkadu-sim, read by the game.
#include "Sound.h"

#include "FileAccess.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rk {

namespace {

// Low byte first, as RIFF wants: 0x1234 becomes 34 12.
void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xff));
    out.push_back(static_cast<std::uint8_t>(v >> 8 & 0xff));
}

// The low 16 bits go first, so the whole value is little-endian.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    Put16(out, v & 0xffff);
    Put16(out, v >> 16);
}

std::uint32_t Get16(const std::uint8_t* p) {
    // The caller must make sure two bytes are readable at `p`.
    return static_cast<std::uint32_t>(p[0] | p[1] << 8);
}

std::uint32_t Get32(const std::uint8_t* p) {
    return Get16(p) | Get16(p + 2) << 16;
}

// It returns false so that callers can write `return Fail(...)` in one line.
bool Fail(std::string& error, const char* text) {
    error = text;
    return false;
}

// Reads at most `limit` bytes of the regular file `name`; opening never waits.
bool ReadRegularFile(const std::string& name, std::size_t limit, std::vector<std::uint8_t>& out,
                     std::string& error) {
    // O_NONBLOCK keeps the open of a FIFO or device from blocking; the regular-file check below
    // then rejects such a file.
    const int file = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (file < 0) return Fail(error, "cannot open the file");
    struct stat info {};
    // The check runs on the descriptor that was opened, so it judges the very file that will be
    // read.
    bool ok = ::fstat(file, &info) == 0 && S_ISREG(info.st_mode);
    if (!ok) error = "not a regular file";
    // The buffer is cleared even when the file is rejected, so a reused buffer never keeps the
    // previous file's bytes.
    out.clear();
    std::uint8_t block[16384];
    while (ok) {
        const ssize_t n = ::read(file, block, sizeof block);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ok = Fail(error, "read error");
            break;
        }
        if (n == 0) break;
        // The check comes before appending: a file of exactly `limit` bytes is accepted, and one
        // byte more is refused.
        if (out.size() + static_cast<std::size_t>(n) > limit) {
            ok = Fail(error, "the file is too large for a sound");
            break;
        }
        out.insert(out.end(), block, block + n);
    }
    ::close(file);
    return ok;
}

} // namespace

std::vector<std::uint8_t> EncodeWave(const std::int16_t* samples, std::size_t count, int channels,
                                     int rate) {
    // `count` is the number of samples over all channels, not frames, so the data bytes are count
    // × 2.
    const auto dataBytes = static_cast<std::uint32_t>(count * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size excludes its own 8-byte header: 4 bytes of WAVE, 24 of the format chunk and 8
    // of the data header make 36, plus the data.
    Put32(out, 36 + dataBytes);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    Put32(out, 16);
    Put16(out, 1); // PCM
    Put16(out, static_cast<std::uint32_t>(channels));
    Put32(out, static_cast<std::uint32_t>(rate));
    // For 48000 Hz stereo this gives a byte rate of 192000 and a block align of 4.
    Put32(out, static_cast<std::uint32_t>(rate * channels * 2));
    Put16(out, static_cast<std::uint32_t>(channels * 2));
    Put16(out, 16);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    Put32(out, dataBytes);
    for (std::size_t i = 0; i < count; ++i)
        Put16(out, static_cast<std::uint16_t>(samples[i]));
    return out;
}

bool DecodeWave(const std::uint8_t* bytes, std::size_t size, std::vector<std::int16_t>& out,
                std::string& error) {
    if (size < 12 || std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0)
        return Fail(error, "not a WAV file");
    bool haveFormat = false;
    std::size_t at = 12;
    // Chunks in any order; only the format and the data matter.
    while (at + 8 <= size) {
        const std::uint32_t length = Get32(bytes + at + 4);
        const std::uint8_t* body = bytes + at + 8;
        // The bound is written as size - at - 8 so that adding a large length to `at` cannot
        // overflow; the loop guarantees at + 8 <= size.
        if (length > size - at - 8) return Fail(error, "a chunk runs past the end of the file");
        if (std::memcmp(bytes + at, "fmt ", 4) == 0) {
            if (length < 16) return Fail(error, "the format chunk is too short");
            // Only the format tag, the channels, the rate and the bits at offset 14 are checked;
            // the byte rate and block align are not read.
            if (Get16(body) != 1 || Get16(body + 2) != 1 || Get32(body + 4) != SoundRate ||
                Get16(body + 14) != 16)
                return Fail(error, "not mono 16-bit PCM at 48000 Hz");
            haveFormat = true;
        } else if (std::memcmp(bytes + at, "data", 4) == 0) {
            if (!haveFormat) return Fail(error, "the data come before the format");
            // An odd trailing byte is dropped: a length of 5 gives 2 samples.
            out.resize(length / 2);
            for (std::size_t i = 0; i < out.size(); ++i)
                out[i] = static_cast<std::int16_t>(Get16(body + 2 * i));
            // Decoding returns at the first data chunk, so any chunks after it are never looked
            // at.
            return true;
        }
        // Chunks are padded to an even length, so a 7-byte chunk moves `at` by 16.
        at += 8 + static_cast<std::size_t>(length) + (length & 1);
    }
    // This is reached when no data chunk is found, or when fewer than 8 bytes remain for a chunk
    // header.
    return Fail(error, "no sound data in the file");
}

bool LoadSoundBank(const std::string& dir, SoundBank& bank, std::string& error) {
    // One buffer serves every file; ReadRegularFile clears it each time.
    std::vector<std::uint8_t> bytes;
    for (int s = 0; s < SoundCount; ++s) {
        // An empty `dir` leaves the bare file name, which is resolved against the working
        // directory.
        const std::string name =
            (dir.empty() ? std::string() : dir + "/") + SoundFileName(static_cast<SoundId>(s));
        std::string why;
        // A single `why` carries the failure from either reading or decoding; the loop stops at
        // the first failure and leaves the earlier effects loaded.
        if (!ReadRegularFile(name, MaxWaveBytes, bytes, why) ||
            !DecodeWave(bytes.data(), bytes.size(), bank.Samples[static_cast<std::size_t>(s)],
                        why)) {
            error = name + ": " + why;
            return false;
        }
    }
    return true;
}

bool WriteFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes,
                         std::string& error) {
    // The game's one whole-or-nothing writer, which keeps the old file's mode.
    const FileStatus status = rk::WriteFileAtomically(
        path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    // `error` is only written on failure; on success it keeps whatever it held before.
    if (!status) error = DescribeFileStatus(path, status);
    return static_cast<bool>(status);
}

} // namespace rk
