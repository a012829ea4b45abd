/*
 * Checks that results posted through ResultReceiver::posting from another thread reach the
 * handlers only when pending messages are delivered. It also checks that they are dropped if,
 * before delivery, the run ended, the receiver was destroyed or its handlers were cleared.
 * Arrivals are counted in an object that the handler lambdas share.
 */
#include "audio/ResultReceiver.h"

#include "tests/support/MessagePump.h"

#include <gtest/gtest.h>

#include <thread>

namespace n5
{

namespace
{
// Counts what reaches the handlers; outlives the receiver so a late delivery would show.
struct Arrivals
{
    int pitches = 0, keys = 0, tempos = 0;

    int total() const { return pitches + keys + tempos; }
};

// Each handler captures the shared_ptr, so Arrivals stays alive for as long as any copy of the
// handlers does.
std::shared_ptr<ResultReceiver> receiverCounting (const std::shared_ptr<Arrivals>& arrivals)
{
    auto receiver = std::make_shared<ResultReceiver>();
    receiver->handlers = { [arrivals] (std::optional<double>, float) { ++arrivals->pitches; },
                           [arrivals] (const KeyCandidate&, bool) { ++arrivals->keys; },
                           [arrivals] (double, double) { ++arrivals->tempos; } };
    return receiver;
}

// One result of each kind, from another thread, as the engines report.
void postOneOfEach (const AnalysisCallbacks& posting)
{
    // The thread is joined before the function returns, so all three posts are queued before the
    // test checks anything; this also keeps the by-reference capture of posting valid.
    std::thread analysis ([&posting] {
        posting.pitch (440.0, 0.5f);
        posting.key (KeyCandidate { 9, true, 0.8 }, true);
        posting.tempo (120.0, 0.7);
    });
    analysis.join();
}
} // namespace

TEST (ResultReceiver, ResultsArriveOnTheMessageThreadOnly)
{
    const auto arrivals = std::make_shared<Arrivals>();
    const auto receiver = receiverCounting (arrivals);

    postOneOfEach (ResultReceiver::posting (receiver));
    // Posting only queues messages, so nothing has arrived before delivery.
    EXPECT_EQ (arrivals->total(), 0);

    testkit::deliverPendingMessages();
    EXPECT_EQ (arrivals->pitches, 1);
    EXPECT_EQ (arrivals->keys, 1);
    EXPECT_EQ (arrivals->tempos, 1);
}

TEST (ResultReceiver, ResultsOfARunThatEndedAreDropped)
{
    const auto arrivals = std::make_shared<Arrivals>();
    const auto receiver = receiverCounting (arrivals);
    const auto posting = ResultReceiver::posting (receiver);

    postOneOfEach (posting);
    // Only the second batch arrives, so each count ends at one rather than two.
    receiver->endRun(); // already on their way: dropped
    postOneOfEach (posting);

    testkit::deliverPendingMessages();
    EXPECT_EQ (arrivals->pitches, 1);
    EXPECT_EQ (arrivals->keys, 1);
    EXPECT_EQ (arrivals->tempos, 1);
}

TEST (ResultReceiver, AResultForAReceiverThatIsGoneIsDropped)
{
    const auto arrivals = std::make_shared<Arrivals>();
    auto receiver = receiverCounting (arrivals);
    const auto posting = ResultReceiver::posting (receiver);

    postOneOfEach (posting); // on their way when the receiver goes
    // A total of zero requires that posting does not keep the receiver alive, and that a delivery
    // for a destroyed receiver does nothing.
    receiver.reset();
    postOneOfEach (posting); // posted after it went

    testkit::deliverPendingMessages();
    EXPECT_EQ (arrivals->total(), 0);
}

TEST (ResultReceiver, ClearedHandlersTakeNothing)
{
    const auto arrivals = std::make_shared<Arrivals>();
    const auto receiver = receiverCounting (arrivals);

    postOneOfEach (ResultReceiver::posting (receiver));
    // The handlers are replaced after posting but before delivery, so delivery uses whatever
    // handlers exist when it runs.
    receiver->handlers = {}; // an editor that closed

    testkit::deliverPendingMessages();
    EXPECT_EQ (arrivals->total(), 0);
}

} // namespace n5
