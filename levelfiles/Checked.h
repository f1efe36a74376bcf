// Run-time checks shared by every module: the error types and the index guards.
#pragma once

#include <cstddef>
#include <exception>

namespace rk {

// A failed range or index check. Carries a fixed message so that raising it
// allocates nothing beyond the exception object itself.
class CheckError : public std::exception {
public:
    explicit CheckError(const char* what) noexcept : What(what) {}
    const char* what() const noexcept override { return What; }

private:
    const char* What; // static text naming the check that failed
};

// A system input/output error while reading or closing a file.
class IoError : public std::exception {
public:
    explicit IoError(const char* what) noexcept : What(what) {}
    const char* what() const noexcept override { return What; }

private:
    const char* What; // static text naming the operation that failed
};

// Throws CheckError(what) unless lo <= v <= hi.
inline void CheckRange(long v, long lo, long hi, const char* what) {
    if (v < lo || v > hi) throw CheckError(what);
}

} // namespace rk
