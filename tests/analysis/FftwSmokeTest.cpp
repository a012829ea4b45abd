#include <fftw3.h>

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

// The analysis library's FFT dependency links and transforms: a cosine lands in its bin.
TEST (Fftw, CosineLandsInItsBin)
{
    constexpr int n = 64;
    std::vector<float> in (n);
    std::vector<fftwf_complex> out (n / 2 + 1);
    auto* plan = fftwf_plan_dft_r2c_1d (n, in.data(), out.data(), FFTW_ESTIMATE);
    ASSERT_NE (plan, nullptr);

    for (int i = 0; i < n; ++i)
        in[(size_t) i] = std::cos (2.0f * 3.14159265f * 5.0f * (float) i / (float) n);

    fftwf_execute (plan);
    fftwf_destroy_plan (plan);

    EXPECT_NEAR (out[5][0], n / 2.0f, 1e-3f);
    EXPECT_NEAR (out[4][0], 0.0f, 1e-3f);
}
