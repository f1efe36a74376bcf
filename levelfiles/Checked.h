// Run-time checks shared by every module: the error types and the index guards.
#pragma once

#include <cstddef>
#include <exception>

namespace rk {

// An error that carries a fixed message, so that raising it allocates nothing
// beyond the exception object itself.
class FixedMessageError : public std::exception {
public:
    explicit FixedMessageError(const char* what) noexcept : What(what) {}
    const char* what() const noexcept override { return What; }

private:
    const char* What; // static text naming what failed
};

// A failed run-time check: an index or value out of its range, or records
// that break their own rules. Always a fault of the program or of records
// changed behind its back, never of a file it was given.
class CheckError : public FixedMessageError {
public:
    using FixedMessageError::FixedMessageError;
};

// The system failed to read or close a file that opened: a fault of the
// machine or the file system, which the program reports and survives.
class IoError : public FixedMessageError {
public:
    using FixedMessageError::FixedMessageError;
};

// Throws CheckError(what) unless lo <= v <= hi.
inline void CheckRange(long v, long lo, long hi, const char* what) {
    if (v < lo || v > hi) throw CheckError(what);
}

} // namespace rk
