// The scene pass: fixed lighting for every drawable that can show, one program switch each, no
// sorting.
#include "render/scene_renderer.hpp"

#include "camera/camera_math.hpp"
#include "components/drawable.hpp"
#include "components/player_components.hpp"
#include "components/transform.hpp"
#include "render/fps_counter.hpp"
#include "render/hud_step.hpp"
#include "render/model.hpp"
#include "render/model_matrix.hpp"
#include "render/renderer.hpp"
#include "render/scene_shaders.hpp"
#include "render/scene_target.hpp"
#include "render/shader.hpp"
#include "render/skybox.hpp"
#include "render/view_frustum.hpp"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

namespace {

// Draws a frame in a fixed order: drawables, sky, HUD, then the buffer swap. drawFrame chooses
// between the window and the off-screen target, and drawScene works out the camera matrices and
// frustum once for all entities. drawDrawable then advances the animation clock, skips what lies
// outside the view, picks a program and sets its uniforms afresh, so no drawable relies on what
// the previous one left in them. presentFrame swaps and clears at once, which readies the back
// buffer for the next frame.
struct FrameView {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec3 cameraPosition{0.0f};
};

// Whether any of the drawable can show on screen. A software rasteriser transforms every vertex
// it is given, so a crowd behind the camera costs as much as one in front of it.
bool mayShow(const Drawable& drawable, const glm::mat4& model, const ViewFrustum& frustum) {
    // The null test must come first: it guards the dereference here, and drawDrawable relies on it
    // when it uses the model unchecked.
    return drawable.model != nullptr &&
           frustum.mayShow(transformSphere(drawable.model->bounds, model));
}

// With several cameras the last one visited wins; with none the view stays the identity and the
// position the origin.
FrameView cameraView(ecs::registry& registry, const Viewport& viewport, const ViewSettings& view) {
    FrameView frame;
    registry.view<Camera, Transform>().each([&](const Camera& camera, const Transform& transform) {
        frame.cameraPosition = transform.position;
        frame.view = viewMatrix(transform.position, cameraBasis(camera.yaw, camera.pitch));
    });
    frame.projection = projectionMatrix(viewport.width, viewport.height, view.fieldOfView);
    return frame;
}

void setLighting(const Shader& shader, float brightness) {
    shader.setVec3("diffuseColor", 1.0f, 1.0f, 1.0f);
    // Only the first coefficient follows the player's brightness; the other two are fixed.
    shader.setVec3("materialCoefficients", brightness, 0.7f, 0.2f);
    shader.setFloat("specularAlpha", 8.0f);
}

const Shader& programFor(const Drawable& drawable, const Renderer& renderer,
                         const DisplaySwitches& display) {
    // Tests build entities without a loaded catalogue: those draw with no program.
    static const Shader noProgram;
    const Shader& shader = drawable.shader != nullptr ? *drawable.shader : noProgram;
    // Without a shader catalogue the drawable's own program is used as it is.
    if (renderer.sceneShaders == nullptr) {
        return shader;
    }
    // All three must hold: the switch is on, there is a model, and some mesh of it has a normal
    // map. A model without normal maps therefore gets the same choice whether the switch is on or
    // off.
    const bool normalMapped =
        display.normalMapping && drawable.model != nullptr && drawable.model->normalMapped;
    return renderer.sceneShaders->select(shader, drawable.environmentMapping, normalMapped);
}

void drawDrawable(Drawable& drawable, const Transform& transform, const FrameView& frame,
                  const ViewFrustum& frustum, const Renderer& renderer,
                  const DisplaySwitches& display, const ecs::registry& registry, float dt) {
    // The clock runs whether or not the drawable is seen.
    if (drawable.animate) {
        drawable.animationTime += dt;
    }
    const glm::mat4 model = modelMatrix(transform, registry);
    if (!mayShow(drawable, model, frustum)) {
        return;
    }

    const Shader& shader = programFor(drawable, renderer, display);
    // Has to precede the uniforms and Model::draw, which expects its caller to have made the
    // program current.
    shader.use();
    setLighting(shader, renderer.view.brightness);
    shader.setMat4("modelMatrix", model);
    shader.setMat4("viewMatrix", frame.view);
    shader.setMat4("projectionMatrix", frame.projection);
    shader.setVec3("camera_world", frame.cameraPosition);
    shader.setVec3("dirLight.color", 1.0f, 1.0f, 1.0f);
    shader.setVec3("dirLight.direction", 0.0f, -0.5f, 1.0f);
    shader.setInt("environment_mapping", drawable.environmentMapping ? 1 : 0);
    // Carries the switch alone, whereas programFor also asks whether the model has a normal map.
    shader.setInt("normal_mapping", display.normalMapping ? 1 : 0);

    // Mesh::draw binds this cube map on the unit after the mesh's own textures, so it must be
    // handed over before the draw.
    for (Mesh& mesh : drawable.model->meshes) {
        mesh.environmentMap = renderer.skyboxTexture;
    }
    drawable.model->draw(shader, drawable.animationTime, cullClosedMeshes(display));
    // Mesh::draw leaves its vertex array bound; unbinding keeps later buffer calls from altering
    // that mesh's state.
    glBindVertexArray(0);
}

} // namespace

// True only while both switches are off. Mesh::draw disables culling after a closed mesh, so
// passing true with cullFaces on would switch culling off for whatever is drawn next.
bool cullClosedMeshes(const DisplaySwitches& display) {
    return !display.cullFaces && !display.wireframe;
}

void drawScene(Renderer& renderer, ecs::registry& registry, const DisplaySwitches& display,
               float dt) {
    const FrameView frame = cameraView(registry, renderer.viewport, renderer.view);
    // Projection times view maps world space to clip space, which is why mayShow first moves the
    // model's bounding sphere into the world.
    const ViewFrustum frustum(frame.projection * frame.view);

    registry.view<Drawable, Transform>().each([&](Drawable& drawable, Transform& transform) {
        drawDrawable(drawable, transform, frame, frustum, renderer, display, registry, dt);
    });

    if (renderer.skybox != nullptr) {
        renderer.skybox->draw(frame.view, frame.projection);
    }
}

void drawFrame(Renderer& renderer, ecs::registry& registry, const GameFlow& flow,
               const DisplaySwitches& display, float dt) {
    // At full scale the scene draws straight into the window: no copy, the same picture.
    if (renderer.renderScale < maxRenderScale && renderer.sceneTarget != nullptr) {
        renderer.sceneTarget->begin(renderer.viewport, renderer.renderScale);
        drawScene(renderer, registry, display, dt);
        renderer.sceneTarget->finish(renderer.viewport);
    } else {
        drawScene(renderer, registry, display, dt);
    }
    // Comes after finish(), so a reduced render scale affects the scene but not the HUD's text.
    drawHudStep(renderer, registry, flow, display);
    countFrame(renderer.fpsCounter, static_cast<float>(glfwGetTime()));
}

// The swap leaves the back buffer's contents undefined, so the colour and depth clear must follow
// it; clearing first would wipe the picture about to be shown.
void presentFrame(Renderer& renderer) {
    glfwSwapBuffers(renderer.window);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Blocks until GL has completed every command issued so far.
void finishDrawing() {
    glFinish();
}

void renderFrame(Renderer& renderer, ecs::registry& registry, const GameFlow& flow,
                 const DisplaySwitches& display, float dt) {
    drawFrame(renderer, registry, flow, display, dt);
    presentFrame(renderer);
}
