#pragma once

#include <complex>

namespace n5
{

/** A real FFT of one size in single precision, with its own aligned buffers.

    FFTW plans are made once per size for the whole process and kept. FFTW's planner serves the
    whole process and is not thread-safe by itself: the first RealFFT has FFTW lock it around
    everyone's planning, ours and that of any other code in the process. Transforms need no lock.
    Construct on the message or analysis thread, never on the audio thread. */
class RealFFT
{
public:
    /** A transform of `size` samples (at least 2). A size FFTW cannot plan is a programming
        error: the program stops with "FFT set-up failed for n=" and the size. */
    explicit RealFFT (int size);
    ~RealFFT();

    RealFFT (const RealFFT&) = delete;
    RealFFT& operator= (const RealFFT&) = delete;

    int size() const noexcept { return n; }

    /** size() samples: the input of forward() and the output of inverse(). */
    float* time() noexcept { return timeBuffer; }

    /** size() / 2 + 1 bins, DC first. */
    std::complex<float>* spectrum() noexcept { return spectrumBuffer; }

    /** spectrum()[k] = the sum over j of time()[j] e^(-2 pi i j k / n), unscaled. [analysis thread] */
    void forward() noexcept;

    /** time() = the inverse transform of spectrum(), unscaled (n times the signal); spectrum()
        is overwritten. [analysis thread] */
    void inverse() noexcept;

private:
    int n;
    float* timeBuffer;
    std::complex<float>* spectrumBuffer;
    void* forwardPlan;
    void* inversePlan;
};

} // namespace n5
