// The view's x and y axes are the screen's, whether the point is in front or behind: behind and
// to the right still means "turn right".
#include "render/enemy_markers.hpp"

#include "camera/camera_math.hpp"
#include "components/all.hpp"
#include "render/hud_layout.hpp"

#include <glm/geometric.hpp>
#include <glm/vec4.hpp>

glm::vec2 screenDirection(const glm::mat4& view, const glm::vec3& point) {
    const glm::vec4 seen = view * glm::vec4(point, 1.0f);
    const glm::vec2 across(seen.x, seen.y);
    if (glm::dot(across, across) > 0.0f) {
        return glm::normalize(across);
    }
    return {0.0f, seen.z <= 0.0f ? 1.0f : -1.0f}; // the view looks along -z
}

std::vector<glm::vec2> enemyDirections(ecs::registry& registry) {
    std::vector<glm::vec2> directions;
    const ecs::entity game = registry.view<GameState>().front();
    if (game == ecs::null) {
        return directions;
    }
    const GameState& state = registry.get<GameState>(game);
    if (state.enemiesToSpawn > 0 || enemiesLeft(state) > markedEnemiesLeft) {
        return directions;
    }
    const ecs::entity eye = registry.view<Camera, Transform>().front();
    if (eye == ecs::null) {
        return directions;
    }
    const Camera& camera = registry.get<Camera>(eye);
    const glm::mat4 view =
        viewMatrix(registry.get<Transform>(eye).position, cameraBasis(camera.yaw, camera.pitch));
    registry.view<Enemy, Transform>().each([&](const Enemy&, const Transform& transform) {
        directions.push_back(screenDirection(view, transform.position));
    });
    return directions;
}
