// The HUD pass of a frame on a hidden GL context: it draws, and never ends a game.
#include "components/display_switches.hpp"
#include "components/game_flow.hpp"
#include "components/game_state.hpp"
#include "components/player_components.hpp"
#include "ecs/ecs.hpp"
#include "render/built_shader.hpp"
#include "render/hud_step.hpp"
#include "render/renderer.hpp"
#include "render/shader.hpp"
#include "render/text_renderer.hpp"
#include "support/gl_context.hpp"

#include <cstddef>
#include <memory>

class HudDrawTest : public GlTest {
  protected:
    void SetUpWithGl() override {
        // No font needed: the game ends the same whether or not any glyph shows.
        hudShader_ =
            builtShader("Resources/shader/hudVertex.shader", "Resources/shader/hudFragment.shader");
        text_ = std::make_unique<TextRenderer>(&hudShader_, viewport);
        const ecs::entity game = registry_.create();
        registry_.emplace<GameState>(game).wave = 1;
        registry_.emplace<Player>(game);
    }
    void TearDown() override {
        text_.reset();
        hudShader_ = Shader(); // the program goes while the context exists
    }

    static constexpr Viewport viewport{800.0f, 600.0f};
    Shader hudShader_;
    std::unique_ptr<TextRenderer> text_;
    ecs::registry registry_;
};

// The game ends by its own rule (gameplay/game_end), in every frame and whatever is drawn; the
// HUD only shows the result, so drawing it, or hiding it, changes nothing of the game at any hp:
// not the player, not the game's state, no entity.
TEST_F(HudDrawTest, DrawingTheHudNeverEndsAGame) {
    struct Case {
        const char* name;
        float hp;
        bool hudShown;
        bool withTextRenderer;
    };
    const Case cases[] = {
        {"hp 0", 0.0f, true, true},
        {"hp below 0", -4.0f, true, true},
        {"hp 0.5", 0.5f, true, true},
        {"hidden HUD", 0.0f, false, true},
        {"no text renderer", 0.0f, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        registry_.get<Player>(*registry_.view<Player>().begin()).hp = c.hp;
        GameFlow flow{.playing = true};
        DisplaySwitches display;
        display.showHud = c.hudShown;
        Renderer renderer;
        renderer.viewport = viewport;
        renderer.textRenderer = c.withTextRenderer ? text_.get() : nullptr;

        // The flow is the HUD's to read only; what it could still change is the game itself.
        const Player player = registry_.get<Player>(*registry_.view<Player>().begin());
        const GameState state = registry_.get<GameState>(*registry_.view<GameState>().begin());
        const std::size_t entities = registry_.alive();
        drawHudStep(renderer, registry_, flow, display);
        const Player playerAfter = registry_.get<Player>(*registry_.view<Player>().begin());
        const GameState stateAfter = registry_.get<GameState>(*registry_.view<GameState>().begin());
        EXPECT_EQ(playerAfter.hp, player.hp);
        EXPECT_EQ(stateAfter.wave, state.wave);
        EXPECT_EQ(stateAfter.kills, state.kills);
        EXPECT_EQ(stateAfter.enemiesToSpawn, state.enemiesToSpawn);
        EXPECT_EQ(stateAfter.spawnTimer, state.spawnTimer);
        EXPECT_EQ(registry_.alive(), entities);
    }
}
