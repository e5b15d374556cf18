// The timedemo's command-line options: what is read, what is refused and why.
#include "app/timedemo_options.hpp"

#include <gtest/gtest.h>

namespace {

struct Parsed {
    OptionResult result = OptionResult::taken;
    TimedemoOptions options;
    std::string error;
    std::size_t stoppedAt = 0;
};

// Reads the words the way main does, stopping at the first word that is not taken.
Parsed parse(const std::vector<std::string>& args) {
    Parsed parsed;
    for (std::size_t i = 0; i < args.size(); ++i) {
        parsed.result = readTimedemoOption(args, i, parsed.options, parsed.error);
        parsed.stoppedAt = i;
        if (parsed.result != OptionResult::taken) {
            break;
        }
    }
    return parsed;
}

} // namespace

TEST(TimedemoOptions, NoWordsMeansThePlainGame) {
    const Parsed parsed = parse({});
    EXPECT_FALSE(parsed.options.enabled);
    EXPECT_TRUE(parsed.options.shots.empty());
    std::string error;
    EXPECT_TRUE(checkTimedemoOptions(parsed.options, error));
}

TEST(TimedemoOptions, ReadsEveryShotInOrderAndTheFrameLimit) {
    const Parsed parsed = parse({"--timedemo-shot", "300:a.png", "--timedemo", "--timedemo-shot",
                                 "last:dir/b:c.png", "--timedemo-frames", "1800"});
    ASSERT_EQ(parsed.result, OptionResult::taken);
    EXPECT_TRUE(parsed.options.enabled);
    ASSERT_EQ(parsed.options.shots.size(), 2u);
    EXPECT_EQ(parsed.options.shots[0].frame, 300);
    EXPECT_EQ(parsed.options.shots[0].file, "a.png");
    EXPECT_EQ(parsed.options.shots[1].frame, FrameShot::lastFrame);
    EXPECT_EQ(parsed.options.shots[1].file, "dir/b:c.png"); // only the first colon separates
    EXPECT_EQ(parsed.options.frameLimit, 1800);
}

TEST(TimedemoOptions, RefusesMalformedValues) {
    const std::vector<std::vector<std::string>> cases = {
        {"--timedemo-shot"},          {"--timedemo-shot", "300"},
        {"--timedemo-shot", "0:a"},   {"--timedemo-shot", "-5:a"},
        {"--timedemo-shot", "x:a"},   {"--timedemo-shot", "30x:a"},
        {"--timedemo-shot", "300:"},  {"--timedemo-shot", ":a.png"},
        {"--timedemo-frames"},        {"--timedemo-frames", "0"},
        {"--timedemo-frames", "1e3"}, {"--timedemo-frames", "99999999999"},
    };
    for (const auto& args : cases) {
        const Parsed parsed = parse(args);
        EXPECT_EQ(parsed.result, OptionResult::malformed) << args.back();
        EXPECT_NE(parsed.error.find(args.front()), std::string::npos) << parsed.error;
    }
}

TEST(TimedemoOptions, LeavesOtherWordsToTheRestOfTheCommandLine) {
    const Parsed parsed = parse({"--timedemo", "--help"});
    EXPECT_EQ(parsed.result, OptionResult::notTimedemo);
    EXPECT_EQ(parsed.stoppedAt, 1u);
}

TEST(TimedemoOptions, ShotsAndFrameLimitNeedTheTimedemo) {
    for (const auto& args : std::vector<std::vector<std::string>>{{"--timedemo-shot", "1:a.png"},
                                                                  {"--timedemo-frames", "10"}}) {
        const Parsed parsed = parse(args);
        ASSERT_EQ(parsed.result, OptionResult::taken);
        std::string error;
        EXPECT_FALSE(checkTimedemoOptions(parsed.options, error));
        EXPECT_NE(error.find("--timedemo"), std::string::npos);
    }
}
