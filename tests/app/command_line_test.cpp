// The command line: what each argument list asks for, which answer wins, the exit codes and
// which stream each text goes to.
#include "app/command_line.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// Tests the command line in two stages. parse puts a program name in front of the arguments and
// gives the parser's result, whose action, error and values the first tests compare. answer passes
// such a result on to answerCommandLine with two string streams in place of standard output and
// standard error, so the later tests can check the exit code and where each text went. shown adds
// the arguments to failure messages, which tells the rows of a table apart.
CommandLine parse(std::vector<const char*> arguments) {
    arguments.insert(arguments.begin(), "quarantor");
    // The list has no null pointer at its end, as main's argv has, so the parser must stop at the
    // count.
    return parseCommandLine(static_cast<int>(arguments.size()), arguments.data());
}

// The arguments as a failure message shows them.
std::string shown(const std::vector<const char*>& arguments) {
    // The quotes make an empty argument visible: a list holding one empty string reads
    // "(arguments: '')", an empty list "(arguments:)".
    std::string text = "(arguments:";
    for (const char* argument : arguments) {
        text += std::string(" '") + argument + "'";
    }
    return text + ")";
}

// The rows fix which answer wins: a usage error beats everything, even --help; help beats version
// in either order; and both beat a timedemo or a replay.
TEST(CommandLineTest, ArgumentListsAndWhatTheyAskFor) {
    struct Case {
        std::vector<const char*> arguments;
        CommandLineAction action;
        std::string error;
    };
    // An option that needs a value takes the next argument, whatever it looks like: "--replay
    // --verify" complains about the file '--verify', and "--seed -1" about the number. Rules
    // between options don't depend on their order, so --verify may stand before --replay. Where a
    // row breaks a rule and also asks for help, the broken rule is what gets reported.
    const Case cases[] = {
        {{}, CommandLineAction::play, ""},
        {{"--help"}, CommandLineAction::printHelp, ""},
        {{"-h"}, CommandLineAction::printHelp, ""},
        {{"--version"}, CommandLineAction::printVersion, ""},
        {{"--version", "--help"}, CommandLineAction::printHelp, ""},
        {{"--help", "--version"}, CommandLineAction::printHelp, ""},
        {{"--fast"}, CommandLineAction::usageError, "unknown option '--fast'"},
        {{"-x"}, CommandLineAction::usageError, "unknown option '-x'"},
        {{"--help", "--fast"}, CommandLineAction::usageError, "unknown option '--fast'"},
        {{"--HELP"}, CommandLineAction::usageError, "unknown option '--HELP'"},
        {{"--help=yes"}, CommandLineAction::usageError, "unknown option '--help=yes'"},
        {{"level1"}, CommandLineAction::usageError, "unexpected argument 'level1'"},
        {{"-"}, CommandLineAction::usageError, "unexpected argument '-'"},
        {{""}, CommandLineAction::usageError, "unexpected argument ''"},
        {{"--timedemo"}, CommandLineAction::timedemo, ""},
        {{"--timedemo", "--help"}, CommandLineAction::printHelp, ""},
        {{"--version", "--timedemo"}, CommandLineAction::printVersion, ""},
        {{"--timedemo", "extra"}, CommandLineAction::usageError, "unexpected argument 'extra'"},
        {{"--timedemo-shot", "1:a.png"},
         CommandLineAction::usageError,
         "options '--timedemo-shot' and '--timedemo-frames' need '--timedemo'"},
        {{"--timedemo-frames", "10", "--help"},
         CommandLineAction::usageError,
         "options '--timedemo-shot' and '--timedemo-frames' need '--timedemo'"},
        {{"--timedemo", "--timedemo-shot"},
         CommandLineAction::usageError,
         "option '--timedemo-shot' needs a value"},
        {{"--timedemo", "--timedemo-frames", "0"},
         CommandLineAction::usageError,
         "option '--timedemo-frames' takes a number of frames from 1, not '0'"},
        {{"--timedemo", "--timedemo-shot", "300"},
         CommandLineAction::usageError,
         "option '--timedemo-shot' takes N:FILE or last:FILE, N a frame from 1, not '300'"},
        {{"--seed", "42"}, CommandLineAction::play, ""},
        {{"--seed", "7", "--timedemo"}, CommandLineAction::timedemo, ""},
        {{"--seed"}, CommandLineAction::usageError, "option '--seed' needs a value"},
        {{"--seed", "-1"},
         CommandLineAction::usageError,
         "option '--seed' takes a whole number from 0 to 4294967295, not '-1'"},
        {{"--replay", "a.qrp"}, CommandLineAction::watchReplay, ""},
        {{"--replay", "a.qrp", "--verify"}, CommandLineAction::verifyReplay, ""},
        {{"--verify", "--replay", "a.qrp"}, CommandLineAction::verifyReplay, ""},
        {{"--replay", "a.qrp", "--help"}, CommandLineAction::printHelp, ""},
        {{"--version", "--replay", "a.qrp", "--verify"}, CommandLineAction::printVersion, ""},
        {{"--replay"}, CommandLineAction::usageError, "option '--replay' needs a value"},
        {{"--replay", "--verify", "a.qrp"},
         CommandLineAction::usageError,
         "option '--replay' takes a file, not '--verify'"},
        {{"--replay", ""}, CommandLineAction::usageError, "option '--replay' takes a file, not ''"},
        {{"--replay", "a.qrp", "b.qrp"},
         CommandLineAction::usageError,
         "unexpected argument 'b.qrp'"},
        {{"--verify"}, CommandLineAction::usageError, "option '--verify' needs '--replay'"},
        {{"--verify", "--help"},
         CommandLineAction::usageError,
         "option '--verify' needs '--replay'"},
        {{"--verify", "--timedemo"},
         CommandLineAction::usageError,
         "option '--verify' needs '--replay'"},
        {{"--timedemo", "--replay", "a.qrp"},
         CommandLineAction::usageError,
         "options '--replay' and '--timedemo' do not go together"},
        {{"--replay", "a.qrp", "--timedemo-frames", "10"},
         CommandLineAction::usageError,
         "options '--timedemo-shot' and '--timedemo-frames' need '--timedemo'"},
        {{"--seed", "1", "--replay", "a.qrp", "--verify", "--help"},
         CommandLineAction::usageError,
         "option '--seed' does not go with '--replay': a recorded game keeps its own seed"},
    };
    for (const Case& c : cases) {
        const CommandLine result = parse(c.arguments);
        EXPECT_EQ(result.action, c.action) << shown(c.arguments);
        // Compared in the rows without an error too, so a valid list must leave the text empty.
        EXPECT_EQ(result.error, c.error) << shown(c.arguments);
    }
}

// The first shot stands before --timedemo, so the need for that option can be judged only once all
// arguments are read. Repeating --timedemo-shot adds to the list, while the second
// --timedemo-frames replaces 50 with 1800.
TEST(CommandLineTest, TimedemoKeepsEveryShotInOrderAndTheLastFrameLimit) {
    const CommandLine result =
        parse({"--timedemo-shot", "300:a.png", "--timedemo", "--timedemo-frames", "50",
               "--timedemo-shot", "last:b.png", "--timedemo-frames", "1800"});
    ASSERT_EQ(result.action, CommandLineAction::timedemo) << result.error;
    // ASSERT ends the test here on a wrong count, as the lines below index both shots.
    ASSERT_EQ(result.timedemo.shots.size(), 2u);
    EXPECT_EQ(result.timedemo.shots[0].frame, 300);
    EXPECT_EQ(result.timedemo.shots[0].file, "a.png");
    // "last" has no number at parsing time, so the shot carries this marker instead.
    EXPECT_EQ(result.timedemo.shots[1].frame, FrameShot::lastFrame);
    EXPECT_EQ(result.timedemo.shots[1].file, "b.png");
    EXPECT_EQ(result.timedemo.frameLimit, 1800);
}

TEST(CommandLineTest, ReplayKeepsTheLastFileGivenAndOnlyForAReplay) {
    EXPECT_EQ(parse({"--replay", "a.qrp"}).replayFile, "a.qrp");
    EXPECT_EQ(parse({"--verify", "--replay", "games/b c.qrp"}).replayFile, "games/b c.qrp");
    EXPECT_EQ(parse({"--replay", "a.qrp", "--replay", "b.qrp"}).replayFile, "b.qrp");
    // A leading "./" is the way to name a file that begins with a dash, since a value such as
    // '--verify' is refused.
    EXPECT_EQ(parse({"--replay", "./-a.qrp"}).replayFile, "./-a.qrp");
    // When help wins over the replay, the file is dropped from the result.
    EXPECT_EQ(parse({"--replay", "a.qrp", "--help"}).replayFile, "");
    // A replay leaves the seed unset, because the recorded game brings its own.
    EXPECT_EQ(parse({"--replay", "a.qrp", "--verify"}).seed, std::nullopt);
}

TEST(CommandLineTest, SeedIsAWholeNumberThatFitsTheEngine) {
    struct Case {
        const char* text;
        // Empty means that the text must be refused.
        std::optional<std::uint32_t> seed;
    };
    // 4294967295 is the largest 32-bit value; one more must be refused, not wrapped round to 0.
    // The other refusals show that the whole text has to be decimal digits: no sign, space,
    // fraction, hexadecimal prefix or trailing letters.
    const Case cases[] = {
        {"0", 0u},          {"42", 42u},   {"4294967295", 4294967295u},
        {"4294967296", {}}, {"-1", {}},    {"+1", {}},
        {"", {}},           {"12abc", {}}, {" 1", {}},
        {"1.5", {}},        {"0x10", {}},
    };
    for (const Case& c : cases) {
        const CommandLine result = parse({"--seed", c.text});
        EXPECT_EQ(result.seed, c.seed) << "'" << c.text << "'";
        // The expected action follows from the row: a seed means a normal game, no seed a usage
        // error.
        EXPECT_EQ(result.action, c.seed ? CommandLineAction::play : CommandLineAction::usageError)
            << "'" << c.text << "'";
    }
    EXPECT_EQ(parse({"--timedemo", "--seed", "9"}).seed, 9u);
    EXPECT_EQ(parse({}).seed, std::nullopt) << "without --seed the clock chooses";
}

// An empty exitCode means that the program goes on to its game instead of ending.
struct Answer {
    std::optional<int> exitCode;
    std::string out;
    std::string err;
};

Answer answer(std::vector<const char*> arguments) {
    std::ostringstream out;
    std::ostringstream err;
    // Each call gets fresh streams, so no text from an earlier answer can slip into a comparison.
    const std::optional<int> code = answerCommandLine(parse(std::move(arguments)), out, err);
    return {code, out.str(), err.str()};
}

TEST(CommandLineTest, WhatStartsAGamePrintsNothing) {
    const std::vector<std::vector<const char*>> argumentLists = {
        {}, {"--timedemo"}, {"--replay", "a.qrp"}, {"--replay", "a.qrp", "--verify"}};
    // The first list is empty: a start without arguments must be just as silent as the others. So
    // must a verification, at this stage.
    for (const std::vector<const char*>& arguments : argumentLists) {
        const Answer a = answer(arguments);
        EXPECT_EQ(a.exitCode, std::nullopt) << shown(arguments);
        EXPECT_EQ(a.out, "") << shown(arguments);
        EXPECT_EQ(a.err, "") << shown(arguments);
    }
}

TEST(CommandLineTest, HelpGoesToStandardOutputWithUsageOptionsAndKeys) {
    const Answer a = answer({"--help"});
    EXPECT_EQ(a.exitCode, 0);
    EXPECT_EQ(a.err, "");
    // The help has to contain the usage text whole, so the two can't drift apart.
    EXPECT_NE(a.out.find(usageText()), std::string::npos);
    // The two spaces after "--replay FILE" matter: without them the "--replay FILE --verify" line
    // would satisfy that search as well, and a missing entry for plain --replay would go
    // unnoticed.
    for (const char* needed :
         {"--version", "--timedemo", "--timedemo-shot N:FILE", "--timedemo-frames N", "--seed N",
          "--replay FILE  ", "--replay FILE --verify\n", "Keys:", "Enter", "W A S D",
          "left mouse button", "middle mouse button", "F1", "F6", "Escape", "QUARANTOR_DATA",
          "XDG_DATA_HOME", "XDG_CONFIG_HOME/quarantor/settings.ini"}) {
        EXPECT_NE(a.out.find(needed), std::string::npos) << needed;
    }
}

TEST(CommandLineTest, VersionIsOneLineOnStandardOutput) {
    const Answer a = answer({"--version"});
    EXPECT_EQ(a.exitCode, 0);
    EXPECT_EQ(a.out, versionText());
    // Searching backwards from position 0 can match only at the start, so this tests the prefix.
    EXPECT_EQ(a.out.rfind("quarantor ", 0), 0u);
    // The first line break must also be the last character, which makes it exactly one finished
    // line. An empty text would pass too, as npos equals size() - 1 there, but the prefix check
    // above rules that out.
    EXPECT_EQ(a.out.find('\n'), a.out.size() - 1);
    EXPECT_EQ(a.err, "");
}

TEST(CommandLineTest, UsageErrorNamesTheArgumentAndGoesToStandardError) {
    const Answer a = answer({"--fullscreen"});
    EXPECT_EQ(a.exitCode, 2);
    EXPECT_EQ(a.out, "");
    // answerCommandLine adds the program's name, the line break and the usage text; the error in
    // the parsed result is the bare sentence, as the table of argument lists shows.
    EXPECT_EQ(a.err, "quarantor: unknown option '--fullscreen'\n" + usageText());
}

} // namespace
