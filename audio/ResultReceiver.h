#pragma once

#include "analysis/AnalysisCallbacks.h"

#include <atomic>
#include <cstdint>
#include <memory>

namespace n5
{

/** Where analysis results land on the message thread: the handlers of whoever shows them (the
    application's audio manager, or a plug-in editor's). Results travel from the analysis threads
    as messages that hold the receiver weakly and carry the run they were posted in, so a result
    is dropped when its receiver has gone or its run has ended by the time it arrives.
*/
class ResultReceiver
{
public:
    /** Called with each result that arrives in time. Set and cleared here. [message thread] */
    AnalysisCallbacks handlers;

    /** Results posted until now, also those already on their way, are dropped. [any thread] */
    void endRun() noexcept { run.fetch_add (1); }

    /** Callbacks for the engines that post each result to the message thread, to `receiver`'s
        handlers. [message thread] */
    static AnalysisCallbacks posting (const std::shared_ptr<ResultReceiver>& receiver);

private:
    template <typename Deliver>
    static void post (const std::weak_ptr<ResultReceiver>& weak, Deliver deliver);

    std::atomic<std::uint64_t> run { 0 };
};

} // namespace n5
