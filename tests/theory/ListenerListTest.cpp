/*
 * Tests that the listener list tells each listener once, in the order first added, even while
 * listeners are added or removed during a call.
 */
#include "theory/ListenerList.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace n5
{

namespace
{
// hear appends the name to the shared string, recording who was told and in what order; whenTold
// lets a listener change the list mid-call.
struct Listener
{
    std::string name;
    std::string* told = nullptr;
    std::function<void()> whenTold {};

    void hear()
    {
        *told += name;
        if (whenTold)
            whenTold();
    }
};
} // namespace

TEST (ListenerList, EachListenerOnceInTheOrderTheyCame)
{
    std::string told;
    Listener a { "a", &told }, b { "b", &told };
    ListenerList<Listener> list;

    list.add (&b);
    list.add (&a);
    list.add (&b);
    list.add (nullptr);
    list.call ([] (Listener& l) { l.hear(); });

    // The second add of b and the null add are dropped, so b keeps its first place and the list
    // holds two.
    EXPECT_EQ (told, "ba");
    EXPECT_EQ (list.size(), 2u);
}

// Those removed before their turn are not told; those added hear from the next change on.
TEST (ListenerList, ListenersChangedWhileTellingOnes)
{
    std::string told;
    Listener a { "a", &told }, b { "b", &told }, c { "c", &told }, d { "d", &told };
    ListenerList<Listener> list;
    a.whenTold = [&] {
        list.remove (&b);
        list.add (&d);
    };
    c.whenTold = [&] { list.remove (&c); };

    for (auto* l : { &a, &b, &c })
        list.add (l);

    list.call ([] (Listener& l) { l.hear(); });
    EXPECT_EQ (told, "ac");

    told.clear();
    list.call ([] (Listener& l) { l.hear(); });
    EXPECT_EQ (told, "ad");

    list.remove (&b); // unknown now: ignored
    EXPECT_EQ (list.size(), 2u);
}

} // namespace n5
