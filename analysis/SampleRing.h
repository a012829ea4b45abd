#pragma once

#include <vector>

namespace n5
{

/** The newest `size` values of a stream, zeros before the stream has filled it. Owned and used
    by one thread (the capture side); pushing never allocates. */
class SampleRing
{
public:
    explicit SampleRing (int size);

    int size() const noexcept { return static_cast<int> (values.size()); }

    /** Appends values; a push of at least size() values keeps only its last size(). */
    void push (const float* samples, int count) noexcept;

    /** Calls `piece (const float* values, int count, int offset)` for the window's one or two
        stored stretches, oldest first; `offset` is where the stretch starts in time order. */
    template <typename Piece>
    void forEachPiece (Piece&& piece) const
    {
        const int n = size();
        piece (values.data() + next, n - next, 0);
        if (next > 0)
            piece (values.data(), next, n - next);
    }

private:
    std::vector<float> values;
    int next = 0; // where the next value goes: also the oldest value's position
};

} // namespace n5
