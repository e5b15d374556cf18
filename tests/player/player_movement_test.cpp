// Player movement and mouse look on a real Bullet world, driven by scripted keys and mouse.
#include "player/player_movement.hpp"

#include "components/game_state.hpp"
#include "components/physics_components.hpp"
#include "components/player_components.hpp"
#include "components/transform.hpp"
#include "input/key_codes.hpp"
#include "input/scripted_input.hpp"
#include "physics/body_entity.hpp"
#include "physics/physics_system.hpp"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <optional>

namespace {

// Feeds scripted keys, mouse motion and pad states to updatePlayerInput and checks the result on
// the player's Bullet body, its Camera and the GameState. A test places the player with start or
// startOnGround, sets the input, then calls readInput for the input alone or frame for input plus
// a physics step. After readInput alone no gravity or contact has acted yet, so velocities can be
// compared exactly. Keys, pad state and view angles carry over from one read to the next, so tests
// that loop over mouse cases reset the angles themselves.
constexpr float frameTime = 1.0f / 60.0f;

// The size is the full edge length and the position is the centre: the platform at y = -1 with
// height 4 has its top at -1 + 2 = 1. The mass of 0 makes the body static.
ecs::entity makeStaticBox(ecs::registry& registry, glm::vec3 position, glm::vec3 size) {
    const ecs::entity box = registry.create();
    registry.emplace<Transform>(box, Transform{position, glm::quat(1, 0, 0, 0), size});
    registry.emplace<RigidBody>(box, RigidBody{{0, 0, 0}, true, 0.0f, 1, -1});
    registry.emplace<BoxCollider>(box, BoxCollider{size});
    return box;
}

// A static triangle-mesh body the test adds to the world itself: two triangles covering a square
// at height y, facing up or (wound the other way) down.
class MeshSurface {
  public:
    // The world is kept by reference and must outlive this object. The vertices are already in
    // world coordinates, because the body gets no motion state and stays at the identity
    // transform.
    MeshSurface(btDiscreteDynamicsWorld& bodies, float y, float halfSize, bool facingUp)
        : world(bodies) {
        std::vector<Vertex> vertices(4);
        vertices[0].position = {-halfSize, y, -halfSize};
        vertices[1].position = {-halfSize, y, halfSize};
        vertices[2].position = {halfSize, y, halfSize};
        vertices[3].position = {halfSize, y, -halfSize};
        // The winding decides the normal: for 0, 1, 2 the edges (0, 0, 2h) and (2h, 0, 2h) have
        // the cross product (0, 4h^2, 0), which points up. Swapping the last two indices of each
        // triangle turns it down.
        const std::vector<unsigned> up{0, 1, 2, 0, 2, 3};
        const std::vector<unsigned> down{0, 2, 1, 0, 3, 2};
        appendMeshTriangles(*triangles, "ground", vertices, facingUp ? up : down);
        shape = std::make_unique<btBvhTriangleMeshShape>(triangles.get(), true, true);
        body = std::make_unique<btRigidBody>(0.0f, nullptr, shape.get());
        // The body belongs to no entity, so its user pointer carries the null entity instead of
        // staying unset.
        body->setUserPointer(entityUserPointer(ecs::null));
        world.addRigidBody(body.get(), 1, -1);
    }
    // Bullet's world keeps a plain pointer to the body, so the body has to leave the world before
    // the members are freed.
    ~MeshSurface() { world.removeRigidBody(body.get()); }

  private:
    btDiscreteDynamicsWorld& world;
    // The order of these three members matters: the body points to the shape and the shape to the
    // triangles, and destruction runs in reverse, so each goes before what it points to.
    std::unique_ptr<btTriangleMesh> triangles = std::make_unique<btTriangleMesh>(true, true);
    std::unique_ptr<btBvhTriangleMeshShape> shape;
    std::unique_ptr<btRigidBody> body;
};

class PlayerMovementTest : public ::testing::Test {
  protected:
    ecs::registry registry;
    CollisionRecord record{&registry, {}};
    ScriptedInput input;
    bool spectatorMode = false;
    ControlSettings controls; // the defaults: sensitivity 1, not inverted
    // readInput makes a new ActionReader for each frame, so anything a reader must remember
    // between frames has to live outside it.
    ControlMemory memory;
    // Created by a member initializer, so the registry must stay declared above.
    ecs::entity gameState = registry.create();
    ecs::entity player = registry.create();
    std::optional<PhysicsSystem> physics;
    // Declared after physics so that it is destroyed first, while the physics system it was added
    // to still exists.
    std::optional<MeshSurface> meshSurface;

    PlayerMovementTest() {
        registry.emplace<GameState>(gameState);
        registry.emplace<Camera>(player);
        registry.emplace<Player>(player);
    }

    // The player as the level makes it: a 2-unit box of 80 kg.
    void start(glm::vec3 playerPosition) {
        // The position is the centre of the box: at y = 0 the 2-unit player reaches down to -1.
        registry.emplace<Transform>(player,
                                    Transform{playerPosition, glm::quat(1, 0, 0, 0), glm::vec3(1)});
        registry.emplace<RigidBody>(player, RigidBody{{0, 0, 0}, true, 80.0f, 2, -1});
        registry.emplace<BoxCollider>(player, BoxCollider{{0.5f, 2.0f, 0.5f}});
        physics.emplace(registry, record);
        // A step of zero length creates the Bullet body without moving it. Until this has run,
        // body() has nothing to return.
        physics->update(registry, 0.0f);
    }

    // The ground slab of the level, top at y = -1, with the player standing on it.
    void startOnGround() {
        // Centre -2 plus half the height of 2 puts the top at -1, exactly where the feet of a
        // player centred at y = 0 are.
        makeStaticBox(registry, {0, -2, 0}, {500, 2, 500});
        start({0, 0, 3});
    }

    // Takes no physics step, so a test sees the velocity just as the input code left it.
    void readInput(float dt = frameTime) {
        ActionReader actions(input, controls, memory);
        updatePlayerInput(spectatorMode, actions, registry, dt);
    }
    // Input comes first, so the velocity it sets is the one this physics step moves the body with.
    void frame(float dt = frameTime) {
        readInput(dt);
        physics->update(registry, dt);
    }
    // One second of frames, enough for the short drops used here to end. The input is read in each
    // of them, so a key already held acts during the settling too; tests press their key
    // afterwards.
    void settle() {
        for (int i = 0; i < 60; ++i) {
            frame();
        }
    }
    void hold(std::initializer_list<int> keys) {
        for (const int key : keys) {
            input.press(key);
        }
    }

    // Valid only after start, which adds the RigidBody component and has its body made.
    btRigidBody& body() { return *registry.get<RigidBody>(player).body; }
    Camera& camera() { return registry.get<Camera>(player); }
    glm::vec3 velocity() {
        const btVector3& v = body().getLinearVelocity();
        return {v.x(), v.y(), v.z()};
    }
};

void expectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

struct SpeedCase {
    const char* name;
    std::vector<int> keys;
    // Copied to spectatorMode; it also decides which gravity the body must have.
    bool spectator;
    float yaw;
    glm::vec3 velocity; // yaw 0 looks along +x; A strafes to the left, towards -z
};

class PlayerSpeedTest : public PlayerMovementTest,
                        public ::testing::WithParamInterface<SpeedCase> {};

// One read without a physics step must already give the full speed, so there is no gradual
// acceleration. Gravity is checked on the body itself: off while flying, -20 while walking.
TEST_P(PlayerSpeedTest, KeysGiveTheVelocityAtOnce) {
    const SpeedCase& c = GetParam();
    startOnGround();
    spectatorMode = c.spectator;
    camera().yaw = c.yaw;
    for (const int key : c.keys) {
        input.press(key);
    }
    readInput();
    expectNear(velocity(), c.velocity);
    const float gravity = c.spectator ? 0.0f : -20.0f;
    EXPECT_EQ(body().getGravity(), btVector3(0, gravity, 0));
}

const float diagonal = 5.5f; // W and A together: sqrt(2) x 5.5, about 7.78 units/s
// Walking, Shift multiplies 5.5 by 2.5 (13.75) and Control by 0.3 (1.65); both together give
// 4.125. Flying, Shift multiplies by 10 (55). Control there both slows to 1.65 and sinks at five
// times that, 8.25, or 82.5 with Shift. With Space as well, one part up and five down leave -4 x
// 1.65 = -6.6.
INSTANTIATE_TEST_SUITE_P(
    Keys, PlayerSpeedTest,
    ::testing::Values(
        SpeedCase{"Walk", {keys::w}, false, 0, {5.5f, 0, 0}},
        SpeedCase{"WalkFrontLeft", {keys::w, keys::a}, false, 0, {diagonal, 0, -diagonal}},
        SpeedCase{"BackRight", {keys::s, keys::d}, false, 0, {-5.5f, 0, 5.5f}},
        SpeedCase{"OppositeKeysCancel", {keys::w, keys::s, keys::a, keys::d}, false, 0, {0, 0, 0}},
        SpeedCase{"WalkFacingPlusZ", {keys::w}, false, 90, {0, 0, 5.5f}},
        SpeedCase{"Run", {keys::w, keys::leftShift}, false, 0, {13.75f, 0, 0}},
        SpeedCase{"Slow", {keys::w, keys::leftControl}, false, 0, {1.65f, 0, 0}},
        SpeedCase{
            "SlowRun", {keys::w, keys::leftShift, keys::leftControl}, false, 0, {4.125f, 0, 0}},
        SpeedCase{"FlyForward", {keys::w}, true, 0, {5.5f, 0, 0}},
        SpeedCase{"FlySprintUp", {keys::w, keys::space, keys::leftShift}, true, 0, {55, 55, 0}},
        SpeedCase{"FlyDown", {keys::leftControl}, true, 0, {0, -8.25f, 0}},
        SpeedCase{"FlySprintDown", {keys::leftControl, keys::leftShift}, true, 0, {0, -82.5f, 0}},
        SpeedCase{
            "FlyUpAndDown", {keys::space, keys::leftControl}, true, 0, {0, (1 - 5) * 1.65f, 0}}),
    [](const auto& test) { return std::string(test.param.name); });

// Without keys the horizontal velocity is set to 0 in a single read, while the vertical part is
// left to physics: (3, -4, 2) becomes (0, -4, 0).
TEST_F(PlayerMovementTest, NoKeyStopsAtOnceButAFallGoesOn) {
    startOnGround();
    body().setLinearVelocity({3, -4, 2});
    readInput();
    expectNear(velocity(), {0, -4, 0});
}

enum class Surface { groundSlab, platform, meshFacingUp, meshFacingDown };

struct JumpCase {
    const char* name;
    Surface surface;
    bool jumps;
};

class JumpSurfaceTest : public PlayerMovementTest,
                        public ::testing::WithParamInterface<JumpCase> {};

// The player is dropped from a small height, left to come to rest, and only then asked to jump. A
// refusal can therefore only come from the surface, not from a fall still going on.
TEST_P(JumpSurfaceTest, JumpNeedsSomethingFacingUpWithinOneUnitBelow) {
    switch (GetParam().surface) {
    case Surface::groundSlab:
        startOnGround();
        break;
    case Surface::platform: // the level's flat platform top, 2 units above the ground's top
        makeStaticBox(registry, {50, -1, -170}, {15, 4, 15});
        // The feet start at 2.5 - 1 = 1.5, half a unit above the platform top at 1.
        start({50, 2.5f, -170});
        break;
    case Surface::meshFacingUp:
    case Surface::meshFacingDown:
        // Must come before the mesh is added, since the world pointer is read from the player's
        // RigidBody. The feet start at -0.5, half a unit above the mesh.
        start({0, 0.5f, 0});
        meshSurface.emplace(*registry.get<RigidBody>(player).world, -1.0f, 10.0f,
                            GetParam().surface == Surface::meshFacingUp);
        break;
    }
    settle();
    // This holds for the downward-facing mesh as well: it carries the player, yet must not count
    // as ground to jump from.
    ASSERT_NEAR(velocity().y, 0.0f, 0.1f) << "standing still";
    const float standingHeight = body().getCenterOfMassPosition().y();

    input.press(keys::space);
    readInput();
    // A jump adds 10 to a vertical velocity that is within 0.1 of zero here, so 9 separates the
    // two outcomes clearly.
    EXPECT_EQ(velocity().y > 9.0f, GetParam().jumps) << "standing at " << standingHeight;
}

INSTANTIATE_TEST_SUITE_P(Surfaces, JumpSurfaceTest,
                         ::testing::Values(JumpCase{"GroundSlab", Surface::groundSlab, true},
                                           JumpCase{"Platform", Surface::platform, true},
                                           JumpCase{"MeshFacingUp", Surface::meshFacingUp, true},
                                           JumpCase{"MeshSeenFromBehind", Surface::meshFacingDown,
                                                    false}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(PlayerMovementTest, NoJumpWithNothingWithinOneUnitBelow) {
    makeStaticBox(registry, {0, -2, 0}, {500, 2, 500});
    start({0, 0.05f, 3}); // the ground's top lies 1.05 below the centre
    input.press(keys::space);
    // No step has run since the body was made, so the player is not falling yet: the distance
    // alone must prevent the jump.
    readInput();
    EXPECT_FLOAT_EQ(velocity().y, 0.0f);
}

TEST_F(PlayerMovementTest, NoJumpWhileRisingFasterThanATenth) {
    startOnGround();
    settle();
    input.press(keys::space);
    // The limit itself still allows a jump: 0.1 becomes 10.1, while 0.2 stays 0.2. A falling
    // player may jump too, and the 10 is added rather than set, so -2 becomes 8. No step runs
    // between the reads, so the ground stays in reach.
    for (const float rise : {0.2f, 0.1f, -2.0f}) {
        body().setLinearVelocity({0, rise, 0});
        readInput();
        const float jump = rise <= 0.1f ? 10.0f : 0.0f;
        EXPECT_NEAR(velocity().y, rise + jump, 1e-4f) << "rising at " << rise;
    }
}

// Space is pressed once and never released, so a jump depends on the key being down and not on a
// new press. Ten units/s up against a gravity of 20 takes 2 x 10 / 20 = 1 s to come down, which
// leaves room for two jumps.
TEST_F(PlayerMovementTest, HoldingSpaceJumpsAgainAfterLanding) {
    startOnGround();
    settle();
    input.press(keys::space);
    int jumps = 0;
    for (int i = 0; i < 150; ++i) { // 2.5 s; one jump lasts about 1 s
        const float before = velocity().y;
        frame();
        // Counts take-offs, not frames in the air: the velocity must go from at most 0.1 to above
        // 5 within one frame. The step takes only 20 / 60 = 0.33 off the jump's 10.
        if (before <= 0.1f && velocity().y > 5.0f) {
            ++jumps;
        }
    }
    EXPECT_GE(jumps, 2);
}

struct LookCase {
    const char* name;
    float pitch, yaw;       // before
    float dx, dy;           // mouse motion
    float newPitch, newYaw; // after
};

class MouseLookTest : public PlayerMovementTest, public ::testing::WithParamInterface<LookCase> {};

TEST_P(MouseLookTest, MouseMotionTurnsTheViewWithinThePitchLimits) {
    const LookCase& c = GetParam();
    startOnGround();
    camera().pitch = c.pitch;
    camera().yaw = c.yaw;
    input.moveMouse(c.dx, c.dy);
    readInput();
    EXPECT_NEAR(camera().pitch, c.newPitch, 1e-4f);
    EXPECT_NEAR(camera().yaw, c.newYaw, 1e-4f);
    EXPECT_EQ(input.cursorPos(), glm::dvec2(0.0, 0.0)) << "cursor put back";
}

// One unit of motion is 1/6 degree, and moving up is negative y. From pitch 80, -100 units would
// reach 96.7 and stop at 89. Yaw has no limit and no wrap: 355 + 60 / 6 = 365.
INSTANTIATE_TEST_SUITE_P(Motions, MouseLookTest,
                         ::testing::Values(LookCase{"TenUnitsRight", 0, 0, 10, 0, 0, 10.0f / 6.0f},
                                           LookCase{"UpIsNegativeY", 0, 0, 0, -6, 1, 0},
                                           LookCase{"PitchStopsAt89", 80, 0, 0, -100, 89, 0},
                                           LookCase{"PitchStopsAtMinus89", -80, 0, 0, 100, -89, 0},
                                           LookCase{"YawIsNotWrapped", 0, 355, 60, 0, 0, 365}),
                         [](const auto& test) { return std::string(test.param.name); });

// The player's controls scale the turn and may flip its vertical part; the pitch limits hold.
TEST_F(PlayerMovementTest, SensitivityScalesTheTurnAndInversionFlipsItsVerticalPart) {
    struct Case {
        const char* name;
        float sensitivity;
        bool invert;
        float dx, dy;
        float newPitch, newYaw;
    };
    // The turn is units / 6 x sensitivity, so 12 units at 2 give 4 degrees of yaw. Inverted at 3,
    // 6 units down give +3 of pitch. The last case would reach 10000 degrees, which shows that the
    // limit is applied after the scaling.
    const Case cases[] = {
        {"defaults", 1.0f, false, 12, -6, 1, 2},
        {"twice as sensitive", 2.0f, false, 12, -6, 2, 4},
        {"a tenth", 0.1f, false, 12, -6, 0.1f, 0.2f},
        {"inverted: the mouse moved up looks down", 1.0f, true, 12, -6, -1, 2},
        {"inverted and sensitive", 3.0f, true, 0, 6, 3, 0},
        {"inverted pitch still stops at 89", 100.0f, true, 0, 600, 89, 0},
    };
    startOnGround();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        controls.sensitivity = c.sensitivity;
        controls.invertMouse = c.invert;
        // Turns add up on the camera, so each case has to start from a level view.
        camera().pitch = 0.0f;
        camera().yaw = 0.0f;
        input.moveMouse(c.dx, c.dy);
        readInput();
        EXPECT_NEAR(camera().pitch, c.newPitch, 1e-4f);
        EXPECT_NEAR(camera().yaw, c.newYaw, 1e-4f);
    }
}

// The turn of a frame is the cursor motion alone: at 144, 60 or 20 frames per second (and in
// the first frame, whose length is 0) the same motion turns the view by the same angle, 1/6
// degree per unit, as 10 degrees per unit per second did at 60 fps.
TEST_F(PlayerMovementTest, SameMotionTurnsTheSameAngleInFramesOfAnyLength) {
    startOnGround();
    // A length of 0 would expose a turn that is multiplied or divided by the frame time.
    for (const float dt : {0.0f, 1.0f / 144.0f, 1.0f / 60.0f, 1.0f / 20.0f}) {
        SCOPED_TRACE(dt);
        camera().pitch = 0.0f;
        camera().yaw = 0.0f;
        for (int i = 0; i < 3; ++i) {
            input.moveMouse(12, -6);
            frame(dt);
        }
        // Three frames rather than one also show that no motion is lost or counted twice between
        // reads: 3 x 2 = 6 degrees of yaw and 3 of pitch.
        EXPECT_NEAR(camera().yaw, 3 * 12.0f / 6.0f, 1e-4f);
        EXPECT_NEAR(camera().pitch, 3 * 1.0f, 1e-4f);
    }
}

// At 89 degrees the view direction has a horizontal part of only cos 89, about 0.017. The movement
// must still have full speed, so that part has to be brought to unit length without yielding NaN
// or infinity.
TEST_F(PlayerMovementTest, StraightUpOrDownWithZeroFrameTimeStaysFinite) {
    startOnGround();
    for (const bool flying : {false, true}) {
        for (const float pitch : {89.0f, -89.0f}) {
            spectatorMode = flying;
            camera().pitch = pitch;
            hold({keys::w, keys::a, keys::space});
            input.moveMouse(3, 3);
            frame(0.0f);
            const glm::vec3 v = velocity();
            EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
            // The length is compared instead of x and z because the yaw is not reset: each pass
            // adds 3 / 6 = 0.5 degrees. Forward and left together give sqrt(2) x 5.5, about 7.78.
            EXPECT_NEAR(std::hypot(v.x, v.z), std::sqrt(2.0f) * 5.5f, 1e-4f);
            const Transform& eye = registry.get<Transform>(player);
            EXPECT_TRUE(std::isfinite(eye.position.y) && std::isfinite(eye.rotation.w));
        }
    }
}

class IdlePlayerTest : public PlayerMovementTest, public ::testing::WithParamInterface<bool> {};

// Bullet puts a body to sleep after 2 s below its sleeping speeds, and a sleeping body ignores the
// velocity it is given: after standing or hovering still, W must still move the player.
TEST_P(IdlePlayerTest, AfterThreeSecondsIdleWStillMovesThePlayer) {
    spectatorMode = GetParam();
    startOnGround();
    // 180 frames are 3 s, well past the 2 s after which Bullet could put the body to sleep.
    for (int i = 0; i < 180; ++i) {
        frame();
    }
    EXPECT_NE(body().getActivationState(), ISLAND_SLEEPING);

    const float startX = body().getCenterOfMassPosition().x();
    input.press(keys::w);
    for (int i = 0; i < 30; ++i) {
        frame();
    }
    // Half a second at 5.5 units/s is 2.75 units; the tolerance leaves room for contact and
    // friction with the ground.
    EXPECT_NEAR(body().getCenterOfMassPosition().x() - startX, 5.5f * 0.5f, 0.2f);
}

INSTANTIATE_TEST_SUITE_P(Modes, IdlePlayerTest, ::testing::Values(false, true),
                         [](const auto& test) { return test.param ? "Flying" : "Walking"; });

TEST_F(PlayerMovementTest, F5TogglesOnceWhenReleasedNotWhileHeld) {
    startOnGround();
    input.press(keys::f5);
    for (int i = 0; i < 3; ++i) {
        readInput();
        EXPECT_FALSE(spectatorMode) << "held for " << i + 1 << " frames";
    }
    // flew changes with the switch itself, not while the key is merely held.
    EXPECT_FALSE(registry.get<GameState>(gameState).flew);
    input.release(keys::f5);
    readInput();
    EXPECT_TRUE(spectatorMode);
    EXPECT_TRUE(registry.get<GameState>(gameState).spectator);
    readInput();
    EXPECT_TRUE(spectatorMode) << "one release, one toggle";

    input.press(keys::f5); // a tap between two frames still counts, thanks to sticky keys
    input.release(keys::f5);
    readInput();
    EXPECT_FALSE(spectatorMode);
    EXPECT_FALSE(registry.get<GameState>(gameState).spectator);
    EXPECT_TRUE(registry.get<GameState>(gameState).flew) << "the game flew: it is no record";
}

} // namespace

// The pad through the input seam: recorded states, as GLFW's standard mapping reports them.
GamepadState padWith(int axis, float value, int button = -1) {
    // Sets one axis and, if wanted, one button; -1 means no button. A test that needs only a
    // button passes an axis with value 0. An index out of range throws through at().
    GamepadState pad;
    pad.connected = true;
    pad.axes.at(static_cast<std::size_t>(axis)) = value;
    if (button >= 0) {
        pad.buttons.at(static_cast<std::size_t>(button)) = true;
    }
    return pad;
}

TEST_F(PlayerMovementTest, TheLeftStickWalksAsFarAsItIsPushedAndAJumps) {
    startOnGround();
    input.setGamepad(padWith(padAxes::leftY, -1.0f));
    readInput();
    expectNear(velocity(), {5.5f, 0, 0});
    // Beyond a dead zone of 0.15 the travel is rescaled to 0..1: (0.575 - 0.15) / 0.85 = 0.5, so
    // half of 5.5. setGamepad replaces the whole state, so the forward push from before is gone.
    input.setGamepad(padWith(padAxes::leftX, 0.575f)); // half-way past the dead zone: right
    readInput();
    expectNear(velocity(), {0, 0, 2.75f});

    settle();
    input.setGamepad(padWith(padAxes::leftY, 0.0f, padButtons::a));
    frame();
    // This check follows a physics step, which has already taken about 0.33 off the jump's 10.
    EXPECT_GT(velocity().y, 5.0f) << "A jumped";
}

// Unlike the mouse, a held stick turns at a rate, so the frame length counts: 180 degrees/s for
// 0.5 s is 90.
TEST_F(PlayerMovementTest, TheRightStickTurnsByTimeAtTheLookSpeedAndMayBeInverted) {
    startOnGround();
    input.setGamepad(padWith(padAxes::rightX, 1.0f));
    readInput(0.5f);
    EXPECT_NEAR(camera().yaw, 90.0f, 1e-3f) << "180 degrees a second at look speed 1";

    controls.pad.lookSpeed = 2.0f;
    controls.pad.invert = true;
    input.setGamepad(padWith(padAxes::rightY, -0.5f)); // pushed forward, a little
    readInput(0.1f);
    // 0.35 / 0.85 is about 0.41 of full travel. At look speed 2 the rate is 360 degrees/s, so 0.1
    // s turns about 14.8 degrees, downwards because of the inversion.
    const float travel = (0.5f - 0.15f) / 0.85f;
    EXPECT_NEAR(camera().pitch, -travel * 360.0f * 0.1f, 1e-3f) << "inverted: forward looks down";
}

TEST_F(PlayerMovementTest, ToggledRunSwitchesOnEachCompletedPress) {
    startOnGround();
    controls.toggleRun = true;
    input.press(keys::w);
    // The switch happens on release: the first press still walks, letting go starts the run, and
    // it lasts through the second press until that one is released. A frame with Shift simply up
    // changes nothing.
    const std::pair<bool, float> frames[] = {
        {true, 5.5f}, {false, 13.75f}, {false, 13.75f}, {true, 13.75f}, {false, 5.5f}};
    for (const auto& [shiftHeld, speed] : frames) {
        if (shiftHeld) {
            input.press(keys::leftShift);
        } else {
            input.release(keys::leftShift);
        }
        readInput();
        EXPECT_NEAR(velocity().x, speed, 1e-4f) << "shift " << shiftHeld;
    }
}

TEST_F(PlayerMovementTest, ThePadsBackButtonSwitchesFlyModeWhenPressed) {
    startOnGround();
    input.setGamepad(padWith(padAxes::leftX, 0.0f, padButtons::back));
    readInput();
    EXPECT_TRUE(spectatorMode);
    // The same pad state is read again. The button acts when it goes down, where F5 acts on
    // release, so holding it must not switch back.
    readInput();
    EXPECT_TRUE(spectatorMode) << "held: no second switch";
}
