#include "analysis/RealFFT.h"

#include <fftw3.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <utility>

namespace n5
{
namespace
{
struct Plans
{
    fftwf_plan forward = nullptr;
    fftwf_plan inverse = nullptr;
};

// Plans live as long as the process; the new-array execute calls let every RealFFT of a
// size share them with its own (equally aligned) buffers.
Plans plansFor (int n)
{
    // FFTW has one planner per process, and in a plug-in's host other code may plan with it at any
    // moment. Once this is called, FFTW takes a lock of its own around every user's planning; it
    // changes nothing else.
    static const bool plannerShared = [] {
        fftwf_make_planner_thread_safe();
        return true;
    }();
    (void) plannerShared;

    // Guards the table; FFTW's lock guards the planner.
    static std::mutex plannerLock;
    static auto& plans = *new std::map<int, Plans>; // never destroyed: RealFFTs may outlive statics

    const std::scoped_lock lock (plannerLock);
    auto& p = plans[n];

    if (p.forward == nullptr)
    {
        auto* t = fftwf_alloc_real (static_cast<std::size_t> (n));
        auto* s = fftwf_alloc_complex (static_cast<std::size_t> (n / 2 + 1));

        // FFTW_ESTIMATE never touches the arrays and picks the same algorithm every run,
        // so results do not vary between runs.
        p.forward = fftwf_plan_dft_r2c_1d (n, t, s, FFTW_ESTIMATE);
        p.inverse = fftwf_plan_dft_c2r_1d (n, s, t, FFTW_ESTIMATE);

        fftwf_free (t);
        fftwf_free (s);

        if (p.forward == nullptr || p.inverse == nullptr)
        {
            std::fprintf (stderr, "FFT set-up failed for n=%d\n", n);
            std::abort();
        }
    }

    return p;
}
} // namespace

RealFFT::RealFFT (int size)
    : n (size)
{
    if (n < 2)
    {
        std::fprintf (stderr, "FFT set-up failed for n=%d\n", n);
        std::abort();
    }

    const auto plans = plansFor (n);
    forwardPlan = plans.forward;
    inversePlan = plans.inverse;

    timeBuffer = fftwf_alloc_real (static_cast<std::size_t> (n));
    spectrumBuffer = reinterpret_cast<std::complex<float>*> (fftwf_alloc_complex (static_cast<std::size_t> (n / 2 + 1)));

    for (int i = 0; i < n; ++i)
        timeBuffer[i] = 0.0f;
    for (int k = 0; k <= n / 2; ++k)
        spectrumBuffer[k] = {};
}

RealFFT::~RealFFT()
{
    fftwf_free (timeBuffer);
    fftwf_free (spectrumBuffer);
}

void RealFFT::forward() noexcept
{
    fftwf_execute_dft_r2c (static_cast<fftwf_plan> (forwardPlan), timeBuffer, reinterpret_cast<fftwf_complex*> (spectrumBuffer));
}

void RealFFT::inverse() noexcept
{
    fftwf_execute_dft_c2r (static_cast<fftwf_plan> (inversePlan), reinterpret_cast<fftwf_complex*> (spectrumBuffer), timeBuffer);
}

} // namespace n5
