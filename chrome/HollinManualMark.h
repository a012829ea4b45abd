#pragma once

#include "chrome/HollinWelcome.h"

#include <functional>
#include <memory>

namespace n5
{

/** The mark on the product's wordmark: opens the field manual when the welcome asks for it, and
    remembers that the manual has been opened at least once.

    Every open-manual notification, whatever its object, calls `open` 0.3 s later; each
    notification makes its own call. A call still due when the mark is destroyed is dropped, so
    `open` may hold whatever owns the mark. Keep the mark as long as the wordmark it marks.
    [message thread]
*/
class HollinManualMark
{
public:
    /** The setting that remembers the manual was opened (true for good once set). */
    static constexpr const char* foundKey = "hollin.manual.found.v1";

    /** How long after an open-manual notification the manual opens, in milliseconds. */
    static constexpr int openDelayMs = 300;

    /** `opened`: whether the manual is showing now. `open`: shows the manual; may be empty,
        then the mark never opens anything. Uses the deliverable's settings store, the
        process's notification centre and the message thread's delay. */
    HollinManualMark (bool opened, std::function<void()> open);

    HollinManualMark (bool opened, std::function<void()> open, KeyValueStore& settings, NotificationCenter& centre, Later later);

    ~HollinManualMark();

    /** Whether the manual is showing now; each change to true stores the found flag. The value
        the mark was made with is not a change. */
    void setOpened (bool isOpen);

private:
    struct Target;

    bool opened;
    std::shared_ptr<Target> target;
    KeyValueStore& settings;
    NotificationCenter& centre;
    NotificationCenter::Token token;

    JUCE_DECLARE_NON_COPYABLE (HollinManualMark)
};

/** Puts the manual mark on the root view's wordmark; see HollinManualMark. */
std::unique_ptr<HollinManualMark> hollinManualMark (bool opened, std::function<void()> open);

} // namespace n5
