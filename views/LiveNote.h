#pragma once

#include <optional>
#include <utility>

namespace n5
{

/** The note an instrument view lights live, and what a change of it repaints: showing or hiding
    a live note fades every mark, so everything; a move between notes changes only the old and
    the new note's places. [message thread]
*/
class LiveNote
{
public:
    /** The MIDI number lit now; none while nothing is heard. */
    std::optional<int> get() const noexcept { return midi; }

    /** Lights another note (or none), calling repaintAll() or repaintNote (midi) for what changed. */
    template <typename RepaintAll, typename RepaintNote>
    void set (std::optional<int> newMidi, RepaintAll&& repaintAll, RepaintNote&& repaintNote)
    {
        if (midi == newMidi)
            return;

        const auto old = std::exchange (midi, newMidi);

        if (old.has_value() != newMidi.has_value())
        {
            repaintAll();
            return;
        }

        repaintNote (*old);
        repaintNote (*newMidi);
    }

private:
    std::optional<int> midi;
};

} // namespace n5
