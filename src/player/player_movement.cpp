// Walking is velocity-driven: the body gets the wanted horizontal velocity every frame and keeps
// its own vertical one, so gravity and jumps stay physical while turning and stopping are instant.
#include "player/player_movement.hpp"

#include "components/game_state.hpp"
#include "components/physics_components.hpp"
#include "components/player_components.hpp"
#include "input/key_codes.hpp"

#include <btBulletDynamicsCommon.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat3x3.hpp>
#include <glm/vec3.hpp>

#include <cmath>

namespace {

// Bullet's triangle ray flag that ignores triangles seen from behind.
constexpr unsigned filterBackfaces = 1;

// Forward runs along the horizontal part of the view direction, positive strafe to its left.
glm::vec3 toWorld(float yaw, const glm::vec3& local) {
    const glm::mat3 heading(
        glm::rotate(glm::mat4(1.0f), (yaw - 90.0f) * radiansPerDegree, {0.0f, 1.0f, 0.0f}));
    return local * heading; // component j is the dot product of column j with local
}

bool standsOnSomething(const btRigidBody& body, const btCollisionWorld& world) {
    btTransform current;
    body.getMotionState()->getWorldTransform(current);
    const btVector3 from = current.getOrigin();
    const btVector3 to = from - btVector3(0.0f, groundProbeLength, 0.0f);
    btCollisionWorld::ClosestRayResultCallback ray(from, to);
    ray.m_flags = filterBackfaces;
    world.rayTest(from, to, ray);
    return ray.hasHit();
}

// Velocities set on a sleeping body are ignored, and an idle body falls asleep after 2 s, in
// flight as much as on the ground: the player's body must stay awake in both modes.
void keepAwake(btRigidBody& body) {
    body.setActivationState(DISABLE_DEACTIVATION);
}

void fly(btRigidBody& body, float yaw, const MovementInput& movement) {
    const glm::vec3 velocity = toWorld(yaw, {movement.strafe, movement.vertical, movement.forward});
    body.setLinearVelocity({velocity.x, velocity.y, velocity.z});
    body.setGravity({0.0f, 0.0f, 0.0f});
}

void walk(btRigidBody& body, const btCollisionWorld& world, float yaw,
          const MovementInput& movement, bool jump) {
    body.setGravity({0.0f, playerGravity, 0.0f});
    body.setAngularFactor({0.0f, 1.0f, 0.0f});

    const bool onGround = standsOnSomething(body, world);
    const glm::vec3 horizontal = toWorld(yaw, {movement.strafe, 0.0f, movement.forward});
    body.setLinearVelocity({horizontal.x, body.getLinearVelocity().y(), horizontal.z});

    if (onGround && body.getLinearVelocity().y() <= maxJumpStartRise && jump) {
        body.applyCentralImpulse({0.0f, jumpImpulse, 0.0f});
    }
}

// The same motion turns the view by the same angle in a short frame and in a long one; a turn
// scaled by the frame time would make aiming depend on the frame rate.
void look(Camera& camera, glm::vec2 mouseMotion) {
    camera.pitch -= mouseMotion.y * lookDegreesPerUnit;
    camera.yaw += mouseMotion.x * lookDegreesPerUnit;
    if (camera.pitch > maxPitch) {
        camera.pitch = maxPitch;
    } else if (camera.pitch < -maxPitch) {
        camera.pitch = -maxPitch;
    }
}

MovementInput movementInput(ActionReader& actions, bool spectatorMode) {
    MovementInput movement;
    movement.strafe = actions.amount(Action::left) - actions.amount(Action::right);
    movement.forward = actions.amount(Action::forward) - actions.amount(Action::back);
    if (actions.held(Action::jump)) {
        movement.vertical += 1.0f;
    }

    const ControlSettings& controls = actions.controls();
    ControlMemory& memory = actions.memory();
    float speed = walkSpeed;
    if (heldOrToggled(actions, Action::run, controls.toggleRun, memory.running)) {
        speed = spectatorMode ? flySprintSpeed : runSpeed;
    }
    if (heldOrToggled(actions, Action::walkSlowly, controls.toggleWalkSlowly,
                      memory.walkingSlowly)) {
        if (spectatorMode) {
            movement.vertical += spectatorDescent;
        }
        speed = static_cast<float>(speed * slowFactor);
    }
    movement.strafe *= speed;
    movement.forward *= speed;
    movement.vertical *= speed;
    return movement;
}

} // namespace

void updatePlayerInput(bool& spectatorMode, ActionReader& actions, ecs::registry& registry,
                       float dt) {
    MovementInput movement = movementInput(actions, spectatorMode);
    followSpectatorKey(spectatorMode, actions, registry);
    // Read where the jump starts, not before: a sticky press counts once per read.
    const bool jump = actions.held(Action::jump);

    // The cursor is put back to the origin every frame, so its position is the frame's motion.
    Input& input = actions.input();
    const glm::dvec2 cursor = input.cursorPos();
    glm::vec2 mouseMotion = lookMotion({static_cast<float>(cursor.x), static_cast<float>(cursor.y)},
                                       actions.controls());
    const glm::vec2 stick = padLookMotion(actions.pad(), actions.controls().pad, dt);
    if (stick != glm::vec2(0.0f)) { // no pad: the mouse's turn stays exactly as it was
        mouseMotion += stick;
    }
    mouseMotion = actions.notedLook(mouseMotion);

    registry.view<RigidBody, Camera>().each([&](RigidBody& rigidBody, Camera& camera) {
        if (rigidBody.body != nullptr) {
            movePlayer(rigidBody, camera, spectatorMode, movement, jump, mouseMotion);
        }
    });
    input.setCursorPos(0.0, 0.0);
}

void followSpectatorKey(bool& spectatorMode, ActionReader& actions, ecs::registry& registry) {
    // Sticky keys make a press shorter than a frame still count. A press that has ended reads
    // pressed once and released right after, so F5 toggles once per press, when let go.
    Input& input = actions.input();
    input.setStickyKeys(true);
    const bool fixedKey = actions.noted(input.keyPressed(keys::f5) && !input.keyPressed(keys::f5));
    const bool bound = actions.completed(Action::flyMode);
    if (fixedKey || bound) {
        spectatorMode = !spectatorMode;
    }
    registry.view<GameState>().each([spectatorMode](GameState& state) {
        state.spectator = spectatorMode;
        state.flew = state.flew || spectatorMode;
    });
}

bool heldOrToggled(ActionReader& actions, Action action, bool toggles, bool& on) {
    // Both ways read one answer and note one decision, so a recording plays back the same
    // whichever way the player had it.
    if (!toggles) {
        on = false;
        return actions.noted(actions.held(action));
    }
    if (actions.completed(action)) {
        on = !on;
    }
    return actions.noted(on);
}

glm::vec2 padLookMotion(const GamepadState& pad, const PadSettings& settings, float dt) {
    const auto axis = [&](int index) {
        const float value = pad.axes.at(static_cast<std::size_t>(index));
        const float travel = pastDeadZone(std::abs(value), settings.deadZone);
        return value < 0.0f ? -travel : travel;
    };
    const float units = padTurnDegreesPerSecond / lookDegreesPerUnit * settings.lookSpeed * dt;
    const float vertical = settings.invert ? -units : units;
    return {axis(padAxes::rightX) * units, axis(padAxes::rightY) * vertical};
}

glm::vec2 lookMotion(glm::vec2 cursorMotion, const ControlSettings& controls) {
    const float vertical = controls.invertMouse ? -controls.sensitivity : controls.sensitivity;
    return {cursorMotion.x * controls.sensitivity, cursorMotion.y * vertical};
}

void movePlayer(RigidBody& rigidBody, Camera& camera, bool spectatorMode,
                const MovementInput& movement, bool jump, glm::vec2 mouseMotion) {
    btRigidBody& body = *rigidBody.body;
    keepAwake(body);
    if (spectatorMode) {
        fly(body, camera.yaw, movement);
    } else if (rigidBody.world != nullptr) {
        walk(body, *rigidBody.world, camera.yaw, movement, jump);
    }
    look(camera, mouseMotion);
}
