// Signals and sinks: free functions with and without a payload, member functions, and listeners
// that change the listener list while the signal is being published.
#include "ecs/sigh.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Signal = ecs::sigh<void(int)>;
using Sink = ecs::sink<Signal>;

// Listener that logs what it receives in call order. The two member functions append differently,
// so the log shows which of them ran.
struct Recorder {
    std::vector<int> seen;
    void record(int value) { seen.push_back(value); }
    void recordTwice(int value) { seen.insert(seen.end(), {value, value}); }
};

// The connected recorder arrives as the first argument, ahead of the published int. Adding 100
// tells its entries apart from those of record().
void addTo(Recorder& recorder, int value) {
    recorder.seen.push_back(value + 100);
}

TEST(Sigh, CallsMemberFunctionsAndFreeFunctionsWithPayload) {
    Signal signal;
    Recorder recorder;
    Sink sink{signal};
    sink.connect<&Recorder::record>(recorder);
    sink.connect<&addTo>(recorder);

    signal.publish(7);

    // The last connected listener runs first.
    EXPECT_EQ(recorder.seen, (std::vector<int>{107, 7}));
}

TEST(Sigh, DisconnectingAnInstanceDropsAllOfItsListenersOnly) {
    Signal signal;
    Recorder first;
    Recorder second;
    Sink sink{signal};
    sink.connect<&Recorder::record>(first);
    // Connected through a pointer, while the line above passes a reference. Dropping both with
    // disconnect(first) needs the two forms to name the same instance.
    sink.connect<&Recorder::recordTwice>(&first);
    sink.connect<&Recorder::record>(second);

    sink.disconnect(first);
    signal.publish(1);

    EXPECT_TRUE(first.seen.empty());
    EXPECT_EQ(second.seen, (std::vector<int>{1}));
    EXPECT_EQ(signal.size(), 1u);
}

struct SelfRemover {
    Signal* signal;
    int calls = 0;
    void once(int) {
        ++calls;
        // A temporary sink is enough, since the listeners belong to the signal. The removal
        // happens while publish() is still walking them.
        Sink{*signal}.disconnect<&SelfRemover::once>(*this);
    }
};

TEST(Sigh, ListenerThatDisconnectsItselfDoesNotStopTheOthers) {
    Signal signal;
    Recorder before;
    Recorder after;
    SelfRemover remover{&signal};
    Sink sink{signal};
    sink.connect<&Recorder::record>(before);
    sink.connect<&SelfRemover::once>(remover);
    // Listeners run last to first, so this one runs ahead of the remover and "before" runs after
    // it. "before" is therefore the one a removal in mid-walk could skip.
    sink.connect<&Recorder::record>(after);

    signal.publish(1);
    signal.publish(2);

    EXPECT_EQ(remover.calls, 1);
    EXPECT_EQ(before.seen, (std::vector<int>{1, 2}));
    EXPECT_EQ(after.seen, (std::vector<int>{1, 2}));
}

} // namespace
