// The size a game started in full screen takes, from what the player chose and what the monitor
// offers.
#include "app/display_mode.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

TEST(FullscreenSize, TheChosenSizeWhereTheMonitorOffersIt) {
    // The current mode is also in this list, so falling back to it gives a size the monitor
    // offers.
    const std::vector<WindowSize> offered{{800, 600}, {1280, 1024}, {1920, 1080}};
    const WindowSize current{1920, 1080};
    struct Case {
        const char* what;
        std::optional<WindowSize> chosen;
        WindowSize expected;
    };
    // Width and height must match within one offered mode. In the last case 1280 comes from
    // 1280x1024 and 1080 from 1920x1080, yet no entry is 1280x1080, so the current mode is used.
    const Case cases[] = {
        {"a size chosen on the Display page survives a restart",
         WindowSize{1280, 1024},
         {1280, 1024}},
        {"nothing chosen: the monitor's current mode", std::nullopt, {1920, 1080}},
        {"a size the monitor does not offer (another monitor)",
         WindowSize{2560, 1440},
         {1920, 1080}},
        {"an edge that matches alone is not a mode", WindowSize{1280, 1080}, {1920, 1080}},
    };
    for (const Case& c : cases) {
        const WindowSize size = fullscreenSize(c.chosen, offered, current);
        EXPECT_EQ(size.width, c.expected.width) << c.what;
        EXPECT_EQ(size.height, c.expected.height) << c.what;
    }
    // With an empty list no choice can match, so even 800x600, accepted as an offer above, gives
    // way to the current mode.
    const WindowSize none = fullscreenSize(WindowSize{800, 600}, {}, current);
    EXPECT_EQ(none.width, 1920) << "a monitor that lists no modes";
}

} // namespace
