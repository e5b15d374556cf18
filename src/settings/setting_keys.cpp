// The table of keys. A field is named by its path of members in PlayerSettings; its value passes
// through SettingValue as the one alternative its type has (booleans and enumerations as int).
#include "settings/setting_keys.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <type_traits>

namespace {

// Follows a path of member pointers one step per call. For controls, pad, lookSpeed it goes to
// object.controls, then to its pad, and returns a reference to lookSpeed when no step is left. As
// object is deduced, const settings give a const reference and the setter's settings a writable
// one, so one template serves both directions.
template <auto first, auto... rest> constexpr auto& memberAt(auto& object) {
    // The test has to be if constexpr: at the last step the other branch would ask for memberAt
    // with no member at all, which does not compile.
    if constexpr (sizeof...(rest) == 0) {
        return object.*first;
    } else {
        return memberAt<rest...>(object.*first);
    }
}

// A boolean travels as the int 1 or 0, the same alternative that fromValue takes out again for a
// bool field.
SettingValue toValue(bool value) {
    return value ? 1 : 0;
}
SettingValue toValue(int value) {
    return value;
}
// A float keeps its own alternative. fromValue asks for exactly that one, and std::get throws
// std::bad_variant_access when the variant holds another, even an int of the same value.
SettingValue toValue(float value) {
    return value;
}
// The constraint keeps this template to enumerations, which scoped ones need because they do not
// turn into int by themselves. WindowMode::borderless becomes 2.
template <class Enumeration>
requires std::is_enum_v<Enumeration> SettingValue toValue(Enumeration value) {
    return static_cast<int>(value);
}
// An unset optional becomes the empty value, which settingsValues leaves out of the file. The
// overloads for bool and float must stand above this template: for built-in types the call inside
// sees only what was declared before it.
template <class T> SettingValue toValue(const std::optional<T>& value) {
    return value ? toValue(*value) : SettingValue{};
}

// Any number but 0 counts as true. An empty value makes std::get throw here, so only optional
// fields can take one.
void fromValue(const SettingValue& value, bool& field) {
    field = std::get<int>(value) != 0;
}
void fromValue(const SettingValue& value, int& field) {
    field = std::get<int>(value);
}
void fromValue(const SettingValue& value, float& field) {
    field = std::get<float>(value);
}
// The cast checks no range, so the number must already belong to one of the enumeration's values,
// such as 0 to 2 for WindowMode.
template <class Enumeration>
requires std::is_enum_v<Enumeration>
void fromValue(const SettingValue& value, Enumeration& field) {
    field = static_cast<Enumeration>(std::get<int>(value));
}
// The empty value clears the field, which is how a reset brings VSYNC or TEXT_SCALE back to unset.
template <class T> void fromValue(const SettingValue& value, std::optional<T>& field) {
    if (std::holds_alternative<std::monostate>(value)) {
        field.reset();
        return;
    }
    // The overloads write into a plain T, and an empty optional has none to offer, so the value is
    // built outside and then assigned.
    T inner{};
    fromValue(value, inner);
    field = inner;
}

// Makes the getter and setter of one field from its path. The path is a template argument, so the
// lambdas capture nothing and the result can stand in a constexpr table. The getter's and the
// setter's types both follow from the member at the end of the path: an entry whose SettingType
// reads into another alternative than that member's would throw when it is set.
template <auto... path> constexpr SettingField fieldAt() {
    return {[](const PlayerSettings& settings) { return toValue(memberAt<path...>(settings)); },
            [](PlayerSettings& settings, const SettingValue& value) {
                fromValue(value, memberAt<path...>(settings));
            }};
}

// An action's line of [bindings] is laid over the inputs it has, as a binding in the menu is: an
// input bound to another action leaves that one.
template <Action action> constexpr SettingField inputsOf() {
    // The return type is spelled out so that the bindings are turned into a SettingValue inside
    // the lambda, as the other getters do.
    return {[](const PlayerSettings& settings) -> SettingValue {
                return settings.controls.bindings.of(action);
            },
            [](PlayerSettings& settings, const SettingValue& value) {
                const auto& inputs = std::get<ActionBindings>(value);
                // Every slot goes through bindInput instead of a plain assignment, so that the
                // other actions are looked at too. Because loading follows the table's order, an
                // input named under both FORWARD and JUMP ends up with JUMP, the later entry.
                for (std::size_t slot = 0; slot < bindingsPerAction; ++slot) {
                    bindInput(settings.controls.bindings, action, slot, inputs.at(slot));
                }
            }};
}

// FULLSCREEN is the window mode as a boolean: true is full screen, false windowed.
constexpr SettingField fullscreenFlag{
    [](const PlayerSettings& settings) -> SettingValue {
        // Borderless also gives 0 here, so this flag alone cannot carry the mode back and forth;
        // MODE does that.
        return settings.display.mode == WindowMode::fullscreen ? 1 : 0;
    },
    [](PlayerSettings& settings, const SettingValue& value) {
        // The whole mode is overwritten, so a borderless mode set earlier would be lost. This key
        // must therefore be applied before MODE.
        settings.display.mode =
            std::get<int>(value) != 0 ? WindowMode::fullscreen : WindowMode::windowed;
    }};

// In the order of each field's enumeration, false before true.
constexpr std::array<const char*, 2> holdOrToggle{"hold", "toggle"};
// The position is the enumeration's number: windowed 0, fullscreen 1, borderless 2. A new
// WindowMode needs its word at the same place.
constexpr std::array<const char*, 3> modeWords{"windowed", "fullscreen", "borderless"};
// The words come from difficultyWord, so their spelling is kept in one place; the order here still
// has to follow Difficulty.
constexpr std::array<const char*, 3> difficultyWords{difficultyWord(Difficulty::easy),
                                                     difficultyWord(Difficulty::normal),
                                                     difficultyWord(Difficulty::hard)};

// What the entries of [bindings] have in common. RUN and WALK_SLOWLY are names in [controls] as
// well, where they choose hold or toggle, so a key is known only by its section and name together.
// The fallback is the wording for a refused line.
constexpr SettingKey bindingKey(const char* name, SettingField field) {
    return {.section = "bindings",
            .name = name,
            .type = SettingType::inputs,
            .field = field,
            .page = SettingsPage::controls,
            .fallback = "the default"};
}

// The order matters, as loadPlayerSettings applies the entries from first to last. With FULLSCREEN
// = true and MODE = borderless, the first sets full screen and the second then replaces it; if
// MODE is missing or refused, full screen stays, which is what its fallback text says.
// settingsValues lists the keys in this order too. A new setting needs an entry here to be loaded,
// saved or reset. The named members of an entry must follow the order in which SettingKey declares
// them, or it does not compile.
constexpr std::array keys{
    SettingKey{.section = "controls",
               .name = "SENSITIVITY",
               .type = SettingType::real,
               .field = fieldAt<&PlayerSettings::controls, &ControlSettings::sensitivity>(),
               .page = SettingsPage::view,
               .low = minSensitivity,
               .high = maxSensitivity},
    SettingKey{.section = "controls",
               .name = "INVERT_MOUSE",
               .type = SettingType::boolean,
               .field = fieldAt<&PlayerSettings::controls, &ControlSettings::invertMouse>(),
               .page = SettingsPage::view},
    SettingKey{.section = "controls",
               .name = "RAW_MOUSE",
               .type = SettingType::boolean,
               .field = fieldAt<&PlayerSettings::controls, &ControlSettings::rawMouse>(),
               .page = SettingsPage::controls},
    SettingKey{.section = "controls",
               .name = "RUN",
               .type = SettingType::choice,
               .field = fieldAt<&PlayerSettings::controls, &ControlSettings::toggleRun>(),
               .page = SettingsPage::controls,
               .words = holdOrToggle},
    SettingKey{.section = "controls",
               .name = "WALK_SLOWLY",
               .type = SettingType::choice,
               .field = fieldAt<&PlayerSettings::controls, &ControlSettings::toggleWalkSlowly>(),
               .page = SettingsPage::controls,
               .words = holdOrToggle},
    SettingKey{
        .section = "controls",
        .name = "PAD_LOOK_SPEED",
        .type = SettingType::real,
        .field =
            fieldAt<&PlayerSettings::controls, &ControlSettings::pad, &PadSettings::lookSpeed>(),
        .page = SettingsPage::controls,
        .low = minPadLookSpeed,
        .high = maxPadLookSpeed},
    SettingKey{
        .section = "controls",
        .name = "PAD_INVERT",
        .type = SettingType::boolean,
        .field = fieldAt<&PlayerSettings::controls, &ControlSettings::pad, &PadSettings::invert>(),
        .page = SettingsPage::controls},
    SettingKey{
        .section = "controls",
        .name = "PAD_DEAD_ZONE",
        .type = SettingType::real,
        .field =
            fieldAt<&PlayerSettings::controls, &ControlSettings::pad, &PadSettings::deadZone>(),
        .page = SettingsPage::controls,
        .low = 0.0,
        .high = maxDeadZone},
    bindingKey("FORWARD", inputsOf<Action::forward>()),
    bindingKey("BACK", inputsOf<Action::back>()),
    bindingKey("LEFT", inputsOf<Action::left>()),
    bindingKey("RIGHT", inputsOf<Action::right>()),
    bindingKey("RUN", inputsOf<Action::run>()),
    bindingKey("WALK_SLOWLY", inputsOf<Action::walkSlowly>()),
    bindingKey("JUMP", inputsOf<Action::jump>()),
    bindingKey("SHOOT", inputsOf<Action::shoot>()),
    bindingKey("THROW", inputsOf<Action::throwBook>()),
    bindingKey("FLY_MODE", inputsOf<Action::flyMode>()),
    bindingKey("PAUSE", inputsOf<Action::pause>()),
    bindingKey("MENU", inputsOf<Action::menu>()),
    SettingKey{.section = "gameplay",
               .name = "DIFFICULTY",
               .type = SettingType::choice,
               .field = fieldAt<&PlayerSettings::gameplay, &GameplaySettings::difficulty>(),
               .page = SettingsPage::game,
               .applies = SettingApplies::nextGame,
               .words = difficultyWords},
    SettingKey{.section = "gameplay",
               .name = "SCREEN_EFFECTS",
               .type = SettingType::boolean,
               .field = fieldAt<&PlayerSettings::gameplay, &GameplaySettings::screenEffects>(),
               .page = SettingsPage::game},
    SettingKey{.section = "gameplay",
               .name = "HIT_MARKER",
               .type = SettingType::boolean,
               .field = fieldAt<&PlayerSettings::gameplay, &GameplaySettings::hitMarker>(),
               .page = SettingsPage::game},
    SettingKey{.section = "audio",
               .name = "VOLUME",
               .type = SettingType::real,
               .field = fieldAt<&PlayerSettings::volume>(),
               .page = SettingsPage::sound,
               .low = 0.0,
               .high = 1.0},
    SettingKey{.section = "audio",
               .name = "EFFECTS_VOLUME",
               .type = SettingType::real,
               .field = fieldAt<&PlayerSettings::effectsVolume>(),
               .page = SettingsPage::sound,
               .low = 0.0,
               .high = 1.0},
    SettingKey{.section = "audio",
               .name = "MUSIC_VOLUME",
               .type = SettingType::real,
               .field = fieldAt<&PlayerSettings::musicVolume>(),
               .page = SettingsPage::sound,
               .low = 0.0,
               .high = 1.0},
    SettingKey{.section = "window",
               .name = "FIELD_OF_VIEW",
               .type = SettingType::real,
               .field = fieldAt<&PlayerSettings::view, &ViewSettings::fieldOfView>(),
               .page = SettingsPage::view,
               .low = minFieldOfView,
               .high = maxFieldOfView,
               .unit = "degrees"},
    SettingKey{.section = "window",
               .name = "BRIGHTNESS",
               .type = SettingType::real,
               .field = fieldAt<&PlayerSettings::view, &ViewSettings::brightness>(),
               .page = SettingsPage::view,
               .reading = SettingReading::loose},
    SettingKey{.section = "window",
               .name = "FULLSCREEN",
               .type = SettingType::boolean,
               .field = fullscreenFlag,
               .applies = SettingApplies::nextStart,
               .reading = SettingReading::loose},
    SettingKey{.section = "window",
               .name = "MODE",
               .type = SettingType::choice,
               .field = fieldAt<&PlayerSettings::display, &DisplaySettings::mode>(),
               .page = SettingsPage::display,
               .words = modeWords,
               .fallback = "FULLSCREEN"},
    SettingKey{.section = "window",
               .name = "WIDTH",
               .type = SettingType::integer,
               .field = fieldAt<&PlayerSettings::display, &DisplaySettings::width>(),
               .page = SettingsPage::display,
               .reading = SettingReading::loose},
    SettingKey{.section = "window",
               .name = "HEIGHT",
               .type = SettingType::integer,
               .field = fieldAt<&PlayerSettings::display, &DisplaySettings::height>(),
               .page = SettingsPage::display,
               .reading = SettingReading::loose},
    SettingKey{.section = "window",
               .name = "REFRESH_RATE",
               .type = SettingType::real,
               .field = fieldAt<&PlayerSettings::display, &DisplaySettings::refreshRate>(),
               .applies = SettingApplies::nextStart,
               .reading = SettingReading::loose},
    SettingKey{.section = "window",
               .name = "FRAME_CAP",
               .type = SettingType::integer,
               .field = fieldAt<&PlayerSettings::display, &DisplaySettings::frameCap>(),
               .page = SettingsPage::display,
               .numbers = frameCaps},
    SettingKey{.section = "window",
               .name = "VSYNC",
               .type = SettingType::boolean,
               .field = fieldAt<&PlayerSettings::vsync>(),
               .page = SettingsPage::display,
               .fallback = "the driver's default"},
    SettingKey{.section = "window",
               .name = "TEXT_SCALE",
               .type = SettingType::real,
               .field = fieldAt<&PlayerSettings::display, &DisplaySettings::textScale>(),
               .page = SettingsPage::display,
               .low = minTextScale,
               .high = maxTextScale,
               .fallback = "the monitor's scale"},
    SettingKey{.section = "window",
               .name = "RENDER_SCALE",
               .type = SettingType::integer,
               .field = fieldAt<&PlayerSettings::display, &DisplaySettings::renderScale>(),
               .page = SettingsPage::display,
               .low = minRenderScale,
               .high = maxRenderScale,
               .unit = "percent"},
    SettingKey{.section = "window",
               .name = "DYNAMIC_RESOLUTION",
               .type = SettingType::boolean,
               .field = fieldAt<&PlayerSettings::display, &DisplaySettings::dynamicResolution>(),
               .page = SettingsPage::display},
};

// Follows the same rule as the lookup in IniValues, so that a key spelled in another case is found
// both among the file's values and in this table. Lengths have to agree as well.
bool sameName(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

} // namespace

// The span points at the table itself, which lasts as long as the program, so callers may keep it
// or pointers to its entries.
std::span<const SettingKey> settingKeys() {
    return keys;
}

// Both names have to match, since RUN alone would fit an entry of [controls] and one of
// [bindings]. Gives null for a key the table does not know; otherwise the pointer stays valid, as
// the table never changes.
const SettingKey* findSettingKey(std::string_view section, std::string_view name) {
    // The array's iterator is taken as a plain pointer, which is why found can be returned without
    // a conversion.
    const auto* const found = std::find_if(keys.begin(), keys.end(), [&](const SettingKey& key) {
        return sameName(key.section, section) && sameName(key.name, name);
    });
    return found == keys.end() ? nullptr : found;
}

// Puts the keys of one page back to what defaults holds and leaves those of the other pages alone.
// It changes only the settings in memory; a save is up to the caller.
void resetSettingsPage(SettingsPage page, PlayerSettings& settings,
                       const PlayerSettings& defaults) {
    // Without this return, none would match the keys that are on no page and reset settings the
    // menus do not show.
    if (page == SettingsPage::none) {
        return;
    }
    for (const SettingKey& key : keys) {
        if (key.page == page) {
            // The value goes from one getter to the same key's setter, so its type always fits. An
            // unset default passes as the empty value and clears the field, and bindings go
            // through bindInput slot by slot, as they do when a file is loaded.
            key.field.set(settings, key.field.get(defaults));
        }
    }
}
