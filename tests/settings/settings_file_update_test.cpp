// Changed settings written into the text of the player's file: every case is a file before, the
// changes, and the file after to the byte; whatever the case, the file after reads back with the
// changes made and every other key as it was.
#include "settings/settings_file_update.hpp"

#include "settings/ini_values.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <ostream>

namespace {

// Runs a table of edits through updatedSettingsText and compares each result with the expected
// text byte for byte. The result is then parsed again: a changed key must read back with its new
// value or be gone, and a key no change names must keep the value it had before. The second check
// works from the parsed values alone, so it holds a new row to the same rules even where its
// expected text was written wrongly. A new case needs only a new row, with a name that stays
// unique once its punctuation is replaced for the test name.
struct UpdateCase {
    const char* name;
    std::string before;
    std::vector<SettingsChange> changes;
    std::string after;
};

// Names the case in test output.
void PrintTo(const UpdateCase& c, std::ostream* os) {
    *os << c.name;
}

// The overload of std::equal with both ends compares lengths too, so "WIDTH" and "WIDTHS" differ
// and nothing is read past the shorter name. The casts are needed because std::tolower is
// undefined for the negative values a plain char can hold.
bool sameName(const std::string& a, const std::string& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

// Must stay above the table: dynamic initialisation within a source file runs in order of
// definition, and a row of the table concatenates this string.
const std::string byteOrderMark = "\xEF\xBB\xBF";

// A change without a value removes the key, and removing one the file lacks, such as TEXT_SCALE,
// alters nothing. Changes sharing a section are gathered under one heading: controls, audio,
// controls gives [controls] with both its keys, then [audio]. A line break inside a value stands
// for a repeated key, so "I\nUP" becomes two FORWARD lines, which the reader has to join again for
// the read-back to match.
const UpdateCase cases[] = {
    {"a file with nothing in it gets a section after the other",
     "",
     {{"controls", "SENSITIVITY", "2"}, {"audio", "VOLUME", "0.5"}, {"controls", "RUN", "toggle"}},
     "[controls]\nSENSITIVITY = 2\nRUN = toggle\n\n[audio]\nVOLUME = 0.5\n"},
    {"comments, blank lines and unknown keys stay, and only the value changes",
     "; mine\n\n[window]\nREFRESH_RATE = 144\nBRIGHTNESS = 0.8 ; darker rooms\n\n# end\n",
     {{"window", "BRIGHTNESS", "0.6"}},
     "; mine\n\n[window]\nREFRESH_RATE = 144\nBRIGHTNESS = 0.6 ; darker rooms\n\n# end\n"},
    {"lines ending in CR LF keep it, and new lines end so too",
     "[window]\r\nWIDTH = 1024\r\nHEIGHT=768\r\n",
     {{"window", "HEIGHT", "600"}, {"window", "MODE", "fullscreen"}, {"audio", "VOLUME", "0.5"}},
     "[window]\r\nWIDTH = 1024\r\nHEIGHT=600\r\nMODE = fullscreen\r\n\r\n[audio]\r\nVOLUME = "
     "0.5\r\n"},
    {"names match in any case and keep the file's spelling",
     "[Window]\nwidth: 1024\n",
     {{"window", "WIDTH", "800"}},
     "[Window]\nwidth: 800\n"},
    {"a key given several times gives way to one line where it first stood",
     "[audio]\nVOLUME = 0.5\nMUSIC_VOLUME = 1\nvolume = 0.2\n",
     {{"audio", "VOLUME", "0.7"}},
     "[audio]\nVOLUME = 0.7\nMUSIC_VOLUME = 1\n"},
    {"indented lines continue a value and go with it, an indented comment stays",
     "[bindings]\nFORWARD = W\n  ; arrows too?\n  UP\nJUMP = SPACE\n",
     {{"bindings", "FORWARD", "I"}},
     "[bindings]\nFORWARD = I\n  ; arrows too?\nJUMP = SPACE\n"},
    {"a new key goes after the last key of its section and the lines that continue it",
     "[controls]\nSENSITIVITY = 2\nNOTES = first\n  second\n; sound\n[audio]\nVOLUME = 1\n",
     {{"controls", "RAW_MOUSE", "false"}},
     "[controls]\nSENSITIVITY = 2\nNOTES = first\n  second\nRAW_MOUSE = false\n; sound\n[audio]\n"
     "VOLUME = 1\n"},
    {"a section given twice gets a new key after its last key",
     "[window]\nWIDTH = 800\n[audio]\nVOLUME = 1\n[window]\nHEIGHT = 600\n\n",
     {{"window", "MODE", "borderless"}},
     "[window]\nWIDTH = 800\n[audio]\nVOLUME = 1\n[window]\nHEIGHT = 600\nMODE = borderless\n\n"},
    {"a section without keys gets a new key under its heading",
     "[audio]\n; nothing yet\n",
     {{"audio", "VOLUME", "0.5"}},
     "[audio]\nVOLUME = 0.5\n; nothing yet\n"},
    {"a last line without a line break gets one only when something follows it",
     "; mine\n[window]\nWIDTH = 800",
     {{"window", "WIDTH", "1024"}},
     "; mine\n[window]\nWIDTH = 1024"},
    {"a new section follows a last line without a line break on a line of its own",
     "[window]\nWIDTH = 800",
     {{"gameplay", "DIFFICULTY", "hard"}},
     "[window]\nWIDTH = 800\n\n[gameplay]\nDIFFICULTY = hard\n"},
    {"a file ending in a blank line gets no second one before a new section",
     "[window]\nWIDTH = 800\n\n",
     {{"audio", "VOLUME", "0.5"}},
     "[window]\nWIDTH = 800\n\n[audio]\nVOLUME = 0.5\n"},
    {"a key without a value goes with the lines that continue it",
     "[window]\nVSYNC = true\n  false\nWIDTH = 800\n",
     {{"window", "VSYNC", std::nullopt}, {"window", "TEXT_SCALE", std::nullopt}},
     "[window]\nWIDTH = 800\n"},
    {"an empty value before an inline comment leaves the comment a comment",
     "[audio]\nVOLUME = ; set me\n",
     {{"audio", "VOLUME", "0.5"}},
     "[audio]\nVOLUME = 0.5 ; set me\n"},
    {"a semicolon without a blank before it is part of the value",
     "[audio]\nVOLUME = 1;loud\n",
     {{"audio", "VOLUME", "0.5"}},
     "[audio]\nVOLUME = 0.5\n"},
    {"a byte-order mark stays before a key outside any section",
     byteOrderMark + "top = 1\n[window]\nWIDTH = 800\n",
     {{"", "TOP", "2"}, {"window", "WIDTH", "1024"}},
     byteOrderMark + "top = 2\n[window]\nWIDTH = 1024\n"},
    {"a value of several lines is written as the key given several times",
     "[bindings]\nFORWARD = W\n",
     {{"bindings", "FORWARD", "I\nUP"}, {"bindings", "BACK", "K\nDOWN"}},
     "[bindings]\nFORWARD = I\nFORWARD = UP\nBACK = K\nBACK = DOWN\n"},
};

class SettingsFileUpdateTest : public ::testing::TestWithParam<UpdateCase> {};

TEST_P(SettingsFileUpdateTest, ChangesTheKeysAndNothingElse) {
    const UpdateCase& c = GetParam();
    // The byte comparison does not stop the test, so a mismatch in layout still shows whether the
    // values survived.
    const std::string after = updatedSettingsText(c.before, c.changes);
    EXPECT_EQ(after, c.after);

    const IniFile before = parseIniText(c.before);
    const IniFile read = parseIniText(after);
    // Stops here on a parse error, since look-ups in a partly read file would only add misleading
    // failures.
    ASSERT_EQ(read.status, IniFileStatus::read) << "line " << read.errorLine;
    for (const SettingsChange& change : c.changes) {
        SCOPED_TRACE(change.section + "/" + change.key);
        const std::string* value = read.values.find(change.section, change.key);
        // Presence has to agree with the change in both directions: a removed key that is still
        // found fails just as a written key that is missing does.
        EXPECT_EQ(value != nullptr, change.value.has_value());
        // The check above is not fatal, so both pointers to a value are tested again before they
        // are followed.
        if (value != nullptr && change.value) {
            EXPECT_EQ(*value, *change.value);
        }
    }
    for (const IniEntry& entry : before.values.entries()) {
        const bool changed =
            std::any_of(c.changes.begin(), c.changes.end(), [&](const SettingsChange& change) {
                // The file's spelling may differ from the change's. With "width: 1024" changed
                // through WIDTH to 800, an exact comparison would take width for an untouched key
                // and wrongly expect 1024.
                return sameName(change.section, entry.section) && sameName(change.key, entry.key);
            });
        if (!changed) {
            SCOPED_TRACE(entry.section + "/" + entry.key);
            const std::string* value = read.values.find(entry.section, entry.key);
            // Fatal because the next line follows the pointer.
            ASSERT_NE(value, nullptr);
            EXPECT_EQ(*value, entry.value);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, SettingsFileUpdateTest, ::testing::ValuesIn(cases), [](const auto& test) {
        std::string name = test.param.name;
        // GoogleTest takes only letters, digits and underscores in these names, so spaces and
        // commas have to go.
        std::replace_if(
            name.begin(), name.end(),
            [](char ch) { return std::isalnum(static_cast<unsigned char>(ch)) == 0; }, '_');
        return name;
    });

} // namespace
