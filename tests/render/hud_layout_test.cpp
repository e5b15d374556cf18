// The HUD's lines for an 800 x 600 window in each game state, checked as data: text, pen
// position, scale and colour of every renderText call, in drawing order.
#include "render/hud_layout.hpp"

#include "components/item_components.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>

namespace {

// Passes hand-built players, game states and frames to the layout functions and compares the lines
// they return, so neither a GL context nor a font file is needed. The tests start from a common
// 800 x 600 frame and a state at a given wave, change the fields that matter, and then compare
// whole lines or look one up by the start of its text. Where measured widths count, the frame is
// given an invented font with simple boxes; otherwise it has no glyphs and a centred line simply
// starts at the centre.
const glm::vec3 white{1.0f, 1.0f, 1.0f};
const glm::vec3 red{1.0f, 0.0f, 0.0f};
const glm::vec3 green{0.0f, 1.0f, 0.0f};

// The lines whose words the app chooses (the controls and the pause help, at the player's keys).
constexpr const char* controlsLine = "WASD move  Space jump";

// The scale 0.4 is what hudTextScale gives for 800 x 600. A test that changes the size has to set
// a matching scale itself, because nothing here recomputes it.
HudFrame frame800x600(bool playing) {
    HudFrame frame;
    frame.controls = controlsLine;
    frame.pauseHelp = "Press P to resume";
    frame.playing = playing;
    frame.width = 800.0f;
    frame.height = 600.0f;
    frame.baseScale = 0.4f;
    return frame;
}

GameState stateAtWave(int wave) {
    GameState state;
    state.wave = wave;
    return state;
}

// Compares by index, so the drawing order is checked too. The size is asserted first, which keeps
// actual[i] in range; that failure leaves only this helper, not the calling test. Positions get a
// tolerance of 0.01 because expected values are written rounded, such as 363.636.
void expectLines(const std::vector<HudLine>& actual, const std::vector<HudLine>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("line " + std::to_string(i) + " \"" + expected[i].text + "\"");
        EXPECT_EQ(actual[i].text, expected[i].text);
        EXPECT_NEAR(actual[i].x, expected[i].x, 0.01f);
        EXPECT_NEAR(actual[i].y, expected[i].y, 0.01f);
        EXPECT_FLOAT_EQ(actual[i].scale, expected[i].scale);
        EXPECT_EQ(actual[i].colour, expected[i].colour);
    }
}

// Returns the whole text of the first match, or nullopt when no line starts with the prefix, so a
// test can compare a hidden line and a shown one in the same way.
std::optional<std::string> lineStartingWith(const std::vector<HudLine>& lines,
                                            const std::string& prefix) {
    const auto found = std::find_if(lines.begin(), lines.end(), [&](const HudLine& line) {
        return line.text.rfind(prefix, 0) == 0;
    });
    return found == lines.end() ? std::nullopt : std::optional(found->text);
}

} // namespace

// Covers the full set of lines in one comparison. The number left is 40 - 14 = 26, the shield time
// 12.5 is cut to 12, and the shield and mask lines appear because their times are above zero.
TEST(HudLayoutTest, InGameHudWithEveryLine) {
    Player player; // hp 100, one grenade, no boosts
    player.shieldTime = 12.5f;
    player.maskTime = 3.0f;
    GameState state = stateAtWave(2);
    state.kills = 14;
    state.nextWaveKills = 40;

    expectLines(layoutHud(player, state, frame800x600(true)),
                {
                    {"OBs  1", 10.0f, 66.0f, 0.4f, white},
                    {"hp  100", 10.0f, 36.0f, 0.4f, green},
                    {"kills  14", 10.0f, 6.0f, 0.4f, white},
                    {"wave  2", 363.636f, 570.0f, 0.4f, white},
                    {"left  26", 363.636f, 546.0f, 0.4f, white},
                    {"+", 400.0f, 300.0f, 0.4f, white}, // no glyph box: the pen is the centre
                    {"Shield sec: 12 s", 10.0f, 570.0f, 0.4f, white},
                    {"Mask sec: 3 s", 10.0f, 546.0f, 0.4f, white},
                    {"Pfeiser                 0", 641.6f, 36.0f, 0.4f, white},
                    {"Austro Zeneca    0", 640.0f, 6.0f, 0.4f, white},
                });
}

TEST(HudLayoutTest, EnemiesLeftCountsWhatTheWaveStillNeeds) {
    struct Case {
        int kills, nextWaveKills, left;
    };
    // The difference stops at zero: 7 of 10 leaves 3, while 12 of 10 gives 0 and not -2.
    for (const Case& c : {Case{0, 10, 10}, Case{7, 10, 3}, Case{10, 10, 0}, Case{12, 10, 0}}) {
        GameState state = stateAtWave(1);
        state.kills = c.kills;
        state.nextWaveKills = c.nextWaveKills;
        EXPECT_EQ(enemiesLeft(state), c.left) << c.kills << " of " << c.nextWaveKills;
    }
}

// 800 x 600 at text scale 0.4: the markers, at scale 0.8, have their centres 24 px inside the
// edges. Without a font the pen is the centre.
TEST(HudLayoutTest, EachOfTheLastEnemiesGetsAnArrowAtTheEdgeItLiesTowards) {
    struct Case {
        glm::vec2 direction;
        const char* arrow;
        float x, y;
    };
    // From the centre a marker may go 376 px sideways and 276 px up or down, and the direction is
    // stretched until it meets the nearer limit. For {0.6, 0.8} the height limits it: 276 / 0.8 =
    // 345, and 0.6 * 345 = 207 gives x = 607. For {-0.8, -0.6} the factor is 276 / 0.6 = 460, so x
    // = 400 - 368 = 32 and the arrow points down.
    const Case cases[] = {
        {{1, 0}, ">", 776, 300}, {{-1, 0}, "<", 24, 300},       {{0, 1}, "^", 400, 576},
        {{0, -1}, "v", 400, 24}, {{0.6f, 0.8f}, "^", 607, 576}, {{-0.8f, -0.6f}, "v", 32, 24},
    };
    HudFrame frame = frame800x600(true);
    for (const Case& c : cases) {
        frame.enemyDirections.push_back(c.direction);
    }
    const std::vector<HudLine> lines = layoutHud(Player{}, stateAtWave(1), frame);
    // Guards the iterator arithmetic below, which would step before the first line if there were
    // fewer lines than markers.
    ASSERT_GE(lines.size(), std::size(cases));
    std::vector<HudLine> expected;
    for (const Case& c : cases) {
        expected.push_back({c.arrow, c.x, c.y, 0.8f, red});
    }
    // The markers are the last lines of the layout, in the order of the directions, so only that
    // tail is compared.
    expectLines({lines.end() - static_cast<std::ptrdiff_t>(std::size(cases)), lines.end()},
                expected);
}

TEST(HudLayoutTest, CrossHairGlyphBoxSitsOnTheWindowCentre) {
    struct Case {
        const char* name;
        float width, height, scale;
    };
    // A "+" of 28 x 28 px whose top is 30 px above the baseline, 3 px right of the pen.
    const Character plus{1, {28, 28}, {3, 30}, 34 << 6};
    const std::map<char, Character> font{{'+', plus}};
    // The box centre lies 3 + 14 = 17 px right of the pen and 30 - 14 = 16 px above it. At scale
    // 0.4 that is 6.8 and 6.4 px, so in the first case the pen has to stand at 393.2, 293.6 to
    // centre the box. The last case keeps the scale but changes the shape of the window.
    for (const Case& c : {Case{"800 x 600", 800, 600, 0.4f}, Case{"1280 x 720", 1280, 720, 0.64f},
                          Case{"resized to 1000 x 300", 1000, 300, 0.4f}}) {
        SCOPED_TRACE(c.name);
        HudFrame frame = frame800x600(true);
        frame.width = c.width;
        frame.height = c.height;
        frame.baseScale = c.scale;
        frame.glyphs = &font;
        const std::vector<HudLine> lines = layoutHud(Player{}, GameState{}, frame);
        const auto crossHair = std::find_if(lines.begin(), lines.end(),
                                            [](const HudLine& line) { return line.text == "+"; });
        // Asserted, because the iterator is dereferenced next.
        ASSERT_NE(crossHair, lines.end());
        const GlyphQuad quad = glyphQuad(plus, crossHair->x, crossHair->y, crossHair->scale);
        // Vertices 1 and 5 are the bottom-left and top-right corners.
        EXPECT_NEAR(0.5f * (quad[4] + quad[20]), c.width / 2.0f, 1e-3f);
        EXPECT_NEAR(0.5f * (quad[5] + quad[21]), c.height / 2.0f, 1e-3f);
    }
}

// Not playing at wave 0 selects the start screen; the same frame with a later wave gives the death
// screen.
TEST(HudLayoutTest, StartScreenWhileNoWaveHasBegun) {
    expectLines(layoutHud(Player{}, stateAtWave(0), frame800x600(false)),
                {
                    {"Press Enter to play", 224.0f, 300.0f, 0.8f, white},
                    {"Quarantor", 160.0f, 480.0f, 0.8f, white},
                    // Without glyphs to measure, a centred line starts at the centre.
                    {controlsLine, 400.0f, 150.0f, 0.4f, white},
                });
}

// No best result is set here, so the summary ends after the kills. The heading's scale is three
// times the base, 3 * 0.4 = 1.2, and the prompt's is twice the base.
TEST(HudLayoutTest, DeathScreenAfterAWave) {
    Player dead;
    dead.hp = 0.0f;
    expectLines(layoutHud(dead, stateAtWave(3), frame800x600(false)),
                {
                    {"YOU DIED", 296.0f, 360.0f, 1.2f, red},
                    {"Press Enter to restart", 200.0f, 240.0f, 0.8f, white},
                    {"Normal: wave 3   kills 0", 400.0f, 168.0f, 0.4f, white},
                });
}

TEST(HudLayoutTest, DeathScreenShowsTheGameAndTheBestResult) {
    GameState state = stateAtWave(4);
    state.kills = 57;
    state.difficulty = Difficulty::hard;
    HudFrame frame = frame800x600(false);
    // A best result in the frame is appended to the summary line instead of adding a fourth line.
    frame.best = GameResult{6, 101};
    const std::vector<HudLine> lines = layoutHud(Player{}, state, frame);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2].text, "Hard: wave 4   kills 57   best: wave 6, 101 kills");
}

// A 20 px wide, 40 px tall box for every glyph, 30 px of it above the baseline, 2 px right of
// the pen: centres can be checked from pen positions.
const std::map<char, Character> boxFont = [] {
    std::map<char, Character> glyphs;
    // Covers printable ASCII, 32 to 126. The advance is held in 1/64 px, hence the shift by 6.
    for (int code = 32; code < 127; ++code) {
        glyphs[static_cast<char>(code)] = Character{1, {20, 40}, {2, 30}, 24 << 6};
    }
    return glyphs;
}();

glm::vec2 boxCentre(const HudLine& line) {
    return {line.x + (2.0f + 10.0f) * line.scale, line.y + (30.0f - 20.0f) * line.scale};
}

TEST(HudLayoutTest, AHitIsMarkedOnTheDiagonalsAndAKillMoreStrongly) {
    HudFrame frame = frame800x600(true);
    frame.glyphs = &boxFont;
    // With no marker time set, no stroke is drawn. No other line of the running game starts with a
    // slash, so the prefix is enough to tell.
    EXPECT_FALSE(lineStartingWith(layoutHud(Player{}, stateAtWave(1), frame), "/"));

    struct Case {
        bool kill;
        float scale;
        float reach;
        glm::vec3 colour;
    };
    // A kill enlarges the strokes from the base 0.4 to 0.6, moves their centres from 10.4 to 13.2
    // px away on each axis, and turns them red.
    for (const Case& c : {Case{false, 0.4f, 10.4f, white}, Case{true, 0.6f, 13.2f, red}}) {
        frame.feedback.hitMarkerTime = 0.1f;
        frame.feedback.killMarker = c.kill;
        const std::vector<HudLine> marks = hitMarkerLines(frame);
        ASSERT_EQ(marks.size(), 4u);
        // Clockwise from the top left, which is the order in which the strokes must be returned.
        const glm::vec2 corners[] = {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}};
        for (std::size_t i = 0; i < 4; ++i) {
            // The product is positive where both signs agree, at the top right and bottom left.
            // Those corners get the slash and the other two the backslash, so the strokes lie
            // along the diagonals.
            EXPECT_EQ(marks[i].text, corners[i].x * corners[i].y > 0 ? "/" : "\\");
            const glm::vec2 centre = boxCentre(marks[i]);
            EXPECT_NEAR(centre.x, 400.0f + c.reach * corners[i].x, 0.01f) << i;
            EXPECT_NEAR(centre.y, 300.0f + c.reach * corners[i].y, 0.01f) << i;
            EXPECT_FLOAT_EQ(marks[i].scale, c.scale);
            EXPECT_EQ(marks[i].colour, c.colour);
        }
        EXPECT_TRUE(lineStartingWith(layoutHud(Player{}, stateAtWave(1), frame), "/"));
    }

    // The marker time is still 0.1 from the loop, so only this switch can hide the strokes. It is
    // turned on again below so that the pause is tested alone.
    frame.hitMarker = false; // the player turned the marker off
    EXPECT_FALSE(lineStartingWith(layoutHud(Player{}, stateAtWave(1), frame), "/"));
    frame.hitMarker = true;
    frame.paused = true;
    EXPECT_FALSE(lineStartingWith(layoutHud(Player{}, stateAtWave(1), frame), "/"));
}

TEST(HudLayoutTest, ANewWaveAndAPickUpAreAnnouncedWhileTheirTimeLasts) {
    HudFrame frame = frame800x600(true);
    frame.feedback.bannerWave = 3;
    frame.feedback.pickupType = ItemType::fireRate;
    // The wave and item type are set but their times are not, which shows that the remaining time
    // decides whether an announcement appears.
    EXPECT_FALSE(lineStartingWith(layoutHud(Player{}, stateAtWave(3), frame), "Wave 3"));
    EXPECT_FALSE(lineStartingWith(layoutHud(Player{}, stateAtWave(3), frame), "Austro Zeneca:"));

    frame.feedback.bannerTime = 1.0f;
    frame.feedback.pickupTime = 1.0f;
    const std::vector<HudLine> lines = layoutHud(Player{}, stateAtWave(3), frame);
    const auto banner = std::find_if(lines.begin(), lines.end(),
                                     [](const HudLine& line) { return line.text == "Wave 3"; });
    ASSERT_NE(banner, lines.end());
    EXPECT_FLOAT_EQ(banner->scale, 1.2f) << "large: three times the HUD's text";
    EXPECT_NEAR(banner->y, 372.0f, 0.01f) << "above the cross-hair";
    EXPECT_EQ(lineStartingWith(lines, "Austro Zeneca:"), "Austro Zeneca: faster shots");
    EXPECT_EQ(itemName(ItemType::shield), std::string("Laptop shield"));
    EXPECT_EQ(itemName(ItemType::food), std::string("Leberkas semmel"));
}

TEST(HudLayoutTest, DeathScreenOfAGameThatFlewSaysItIsNoRecord) {
    GameState state = stateAtWave(4);
    state.kills = 57;
    state.flew = true;
    const std::vector<HudLine> lines = layoutHud(Player{}, state, frame800x600(false));
    // A game that flew has one line more than the usual three of the death screen.
    ASSERT_EQ(lines.size(), 4u);
    // Only the added line is compared. Its x is the window centre because the frame has no glyphs
    // to measure.
    expectLines({lines.end() - 1, lines.end()},
                {{"No record: fly mode was used", 400.0f, 132.0f, 0.4f, white}});
}

// A font whose every glyph is 20 px wide, reaching 30 px above the baseline and 10 below, with
// an advance of 24 px.
std::map<char, Character> evenFont() {
    std::map<char, Character> glyphs;
    // Printable ASCII only, so text measured with this font must stay within codes 32 to 126.
    for (int code = 32; code < 127; ++code) {
        glyphs[static_cast<char>(code)] = Character{1, {20, 40}, {2, 30}, 24 << 6};
    }
    return glyphs;
}

TEST(HudLayoutTest, NewerLinesAreCentredByTheirMeasuredWidth) {
    const std::map<char, Character> glyphs = evenFont();
    HudFrame frame = frame800x600(false);
    frame.glyphs = &glyphs;
    const std::vector<HudLine> start = layoutHud(Player{}, stateAtWave(0), frame);
    ASSERT_EQ(start.size(), 3u);
    // With one advance for all glyphs the width is 24 * 0.4 = 9.6 px per character. The 21
    // characters of the controls line take 201.6 px, so the line starts at 400 - 100.8 = 299.2.
    const float controlsWidth = 24.0f * 0.4f * static_cast<float>(std::string(controlsLine).size());
    EXPECT_NEAR(start[2].x, 400.0f - 0.5f * controlsWidth, 0.01f);
    EXPECT_NEAR(start[0].x, 224.0f, 0.01f) << "the older lines keep their fixed places";

    GameState state = stateAtWave(2);
    state.kills = 9;
    frame.best = GameResult{2, 9};
    const std::vector<HudLine> death = layoutHud(Player{}, state, frame);
    ASSERT_EQ(death.size(), 3u);
    // The width comes from the length of the returned text, so the check holds whatever the
    // summary says.
    EXPECT_NEAR(death[2].x, 400.0f - 0.5f * 24.0f * 0.4f * static_cast<float>(death[2].text.size()),
                0.01f);
}

TEST(HudLayoutTest, PausedGameShowsPausedInTheMiddleInsteadOfTheCrossHair) {
    const std::map<char, Character> glyphs = evenFont();
    HudFrame frame = frame800x600(true);
    frame.glyphs = &glyphs;
    frame.paused = true;
    const std::vector<HudLine> lines = layoutHud(Player{}, stateAtWave(2), frame);
    // The glyph map contains a plus, so it is the pause that removes the cross-hair and not a gap
    // in the font.
    EXPECT_EQ(lineStartingWith(lines, "+"), std::nullopt);
    EXPECT_EQ(lineStartingWith(lines, "hp"), "hp  100") << "the counters stay";
    const auto paused = std::find_if(lines.begin(), lines.end(),
                                     [](const HudLine& line) { return line.text == "PAUSED"; });
    ASSERT_NE(paused, lines.end());
    EXPECT_FLOAT_EQ(paused->scale, 1.2f);
    // Six glyphs of 24 px advance at scale 1.2, the box from 10 below to 30 above the baseline.
    EXPECT_NEAR(paused->x, 400.0f - 0.5f * 6 * 24 * 1.2f, 0.01f);
    // The middle of the box is 10 px above the baseline, or 12 px at scale 1.2, so the baseline
    // has to be at 288 for the word to sit at 300.
    EXPECT_NEAR(paused->y + 0.5f * (30.0f - 10.0f) * 1.2f, 300.0f, 0.01f);
    EXPECT_EQ(lineStartingWith(lines, "Press P"), "Press P to resume");
    frame.pauseHelp = "Press O to resume, M for the menu";
    // The shorter prefix finds the help line whichever key it names.
    EXPECT_EQ(lineStartingWith(layoutHud(Player{}, stateAtWave(2), frame), "Press"),
              "Press O to resume, M for the menu")
        << "at the player's keys";

    // Only the pause flag changes, so the word has to vanish because of it.
    frame.paused = false;
    EXPECT_EQ(lineStartingWith(layoutHud(Player{}, stateAtWave(2), frame), "PAUSED"), std::nullopt);
}

TEST(HudLayoutTest, NumbersAndConditionalLines) {
    struct Case {
        const char* name;
        std::function<void(Player&)> change;
        const char* prefix;
        std::optional<std::string> expected; // nullopt: the line is hidden
    };
    // Numbers are cut towards zero, so 37.9 shows 37 and -3.7 shows -3. A shield or mask line
    // needs a time above zero: 0.4 s is still shown, as 0 s, while exactly 0 hides it. A boost
    // line is hidden only by a negative count; a count of 0 is shown, as in the full HUD above.
    const Case cases[] = {
        {"hp truncated", [](Player& p) { p.hp = 37.9f; }, "hp", "hp  37"},
        {"hp below one", [](Player& p) { p.hp = 0.5f; }, "hp", "hp  0"},
        {"hp negative", [](Player& p) { p.hp = -3.7f; }, "hp", "hp  -3"},
        {"shield under a second", [](Player& p) { p.shieldTime = 0.4f; }, "Shield",
         "Shield sec: 0 s"},
        {"shield run out", [](Player& p) { p.shieldTime = 0.0f; }, "Shield", std::nullopt},
        {"shield negative", [](Player& p) { p.shieldTime = -2.0f; }, "Shield", std::nullopt},
        {"mask", [](Player& p) { p.maskTime = 9.99f; }, "Mask", "Mask sec: 9 s"},
        {"mask run out", [](Player& p) { p.maskTime = 0.0f; }, "Mask", std::nullopt},
        {"no grenades", [](Player& p) { p.grenades = 0; }, "OBs", "OBs  0"},
        {"damage boosts", [](Player& p) { p.damageBoosts = 3; }, "Pfeiser",
         "Pfeiser                 3"},
        {"negative damage boosts", [](Player& p) { p.damageBoosts = -1; }, "Pfeiser", std::nullopt},
        {"rate boosts", [](Player& p) { p.rateBoosts = 12; }, "Austro", "Austro Zeneca    12"},
        {"negative rate boosts", [](Player& p) { p.rateBoosts = -1; }, "Austro", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh player for each case, so one case's change cannot reach the next.
        Player player;
        c.change(player);
        EXPECT_EQ(lineStartingWith(layoutHud(player, stateAtWave(1), frame800x600(true)), c.prefix),
                  c.expected);
    }
}

TEST(HudLayoutTest, FpsAndSpectatorLinesInEveryState) {
    struct Case {
        const char* name;
        bool playing;
        int wave;
    };
    for (const Case& c : {Case{"start screen", false, 0}, Case{"playing", true, 1},
                          Case{"death screen", false, 4}}) {
        SCOPED_TRACE(c.name);
        HudFrame frame = frame800x600(c.playing);
        GameState state = stateAtWave(c.wave);
        // Counted before the two switches are set, so the check below proves that they add exactly
        // two lines and remove none of the screen's own.
        const std::size_t screenLines = layoutHud(Player{}, state, frame).size();

        frame.showFps = true;
        frame.fps = 60.6f; // truncated, like every number
        state.spectator = true;
        const std::vector<HudLine> lines = layoutHud(Player{}, state, frame);
        ASSERT_EQ(lines.size(), screenLines + 2);
        // The two lines come last and stand at the same place on the start screen, in the game and
        // on the death screen, at 0.7 of the base scale: 0.7 * 0.4 = 0.28.
        expectLines({lines.end() - 2, lines.end()},
                    {
                        {"60 fps", 752.0f, 579.0f, 0.28f, white},
                        {"Spectator mode ON", 676.0f, 558.0f, 0.28f, white},
                    });
    }
}
