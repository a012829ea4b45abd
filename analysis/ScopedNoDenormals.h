#pragma once

#if defined(__x86_64__) || defined(__i386__)
#include <xmmintrin.h>
#endif

#include <cstdint>

namespace n5
{

/** While it lives, the calling thread treats denormal numbers as zero, in and out: a decaying
    signal or a host's quiet audio would otherwise slow every multiply-add of the capture path
    many times over. The thread's own mode comes back when it goes, so a host's audio thread is
    left as we found it. No effect on processors other than x86 and ARM64. [audio thread] */
class ScopedNoDenormals
{
public:
    ScopedNoDenormals() noexcept
        : saved (read())
    {
        write (saved | flushBits);
    }

    ~ScopedNoDenormals() { write (saved); }

    ScopedNoDenormals (const ScopedNoDenormals&) = delete;
    ScopedNoDenormals& operator= (const ScopedNoDenormals&) = delete;

private:
#if defined(__x86_64__) || defined(__i386__)
    static constexpr std::uintptr_t flushBits = 0x8040; // flush to zero, denormals are zero
    static std::uintptr_t read() noexcept { return _mm_getcsr(); }
    static void write (std::uintptr_t mode) noexcept { _mm_setcsr (static_cast<unsigned> (mode)); }
#elif defined(__aarch64__)
    static constexpr std::uintptr_t flushBits = std::uintptr_t (1) << 24; // FZ
    static std::uintptr_t read() noexcept
    {
        std::uintptr_t mode;
        asm volatile("mrs %0, fpcr"
                     : "=r"(mode));
        return mode;
    }
    static void write (std::uintptr_t mode) noexcept { asm volatile("msr fpcr, %0"
                                                                    :
                                                                    : "r"(mode)); }
#else
    static constexpr std::uintptr_t flushBits = 0;
    static std::uintptr_t read() noexcept { return 0; }
    static void write (std::uintptr_t) noexcept {}
#endif

    const std::uintptr_t saved;
};

} // namespace n5
