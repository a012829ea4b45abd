/*
 * Tests NotificationCenter: observers of a name run in the order they registered and receive the
 * posted object; an observer may remove itself or another while being called; removing an unknown
 * token does nothing; an observer added during a post waits for the next post.
 */
#include "services/NotificationCenter.h"

#include <gtest/gtest.h>

namespace n5
{

TEST (NotificationCenter, DeliversByNameInRegistrationOrderWithTheObject)
{
    NotificationCenter centre;
    std::vector<std::string> calls;
    // The prefix identifies the observer; `value_or` shows "-" when a post carries no object.
    centre.addObserver ("door", [&] (auto& object) { calls.push_back ("a:" + object.value_or ("-")); });
    centre.addObserver ("manual", [&] (auto&) { calls.push_back ("manual"); });
    centre.addObserver ("door", [&] (auto& object) { calls.push_back ("b:" + object.value_or ("-")); });

    centre.post ("door", "N-5");
    // A post without an object reaches the same observers with an empty object.
    centre.post ("door");

    EXPECT_EQ (calls, (std::vector<std::string> { "a:N-5", "b:N-5", "a:-", "b:-" }));
}

TEST (NotificationCenter, AnObserverMayRemoveItselfOrAnotherWhileBeingCalled)
{
    NotificationCenter centre;
    std::vector<int> calls;
    // The lambdas capture the tokens by reference, so they see the values assigned after
    // `addObserver` returns.
    NotificationCenter::Token self = 0, later = 0;

    self = centre.addObserver ("n", [&] (auto&) { calls.push_back (1); centre.removeObserver (self); centre.removeObserver (later); });
    later = centre.addObserver ("n", [&] (auto&) { calls.push_back (2); });
    centre.addObserver ("n", [&] (auto&) { calls.push_back (3); });

    centre.post ("n");
    centre.post ("n");

    // The second observer was removed before its turn; the first ran once.
    EXPECT_EQ (calls, (std::vector<int> { 1, 3, 3 }));
}

TEST (NotificationCenter, RemovingUnknownTokensIsHarmlessAndObserversAddedDuringDeliveryWaitForTheNextPost)
{
    NotificationCenter centre;
    int added = 0;
    centre.removeObserver (12345);
    // The inner observer is registered while the first post is still delivering.
    centre.addObserver ("n", [&] (auto&) { centre.addObserver ("n", [&] (auto&) { ++added; }); });

    centre.post ("n");
    EXPECT_EQ (added, 0);
    centre.post ("n");
    EXPECT_EQ (added, 1);
}

} // namespace n5
