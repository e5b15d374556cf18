// Model import from small files written by the tests: vertex conversion, the per-model texture
// cache, bone weights, skeletal posing, what the draw sends and the diagnostics of files that fail.
#include "render/built_shader.hpp"
#include "render/model.hpp"
#include "render/shader.hpp"
#include "support/fixture_files.hpp"
#include "support/gl_context.hpp"

#include <assimp/Exporter.hpp>
#include <assimp/scene.h>

#include <algorithm>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

const char* const triangleWithoutUvs = R"(o tri
v 0 0 0
v 1 0 0
v 0 1 0
f 1 2 3
)";

// Two objects with different materials that use one image, and one with a missing image.
const char* const sharedTextureObj = R"(mtllib shared.mtl
o first
v 0 0 0
v 1 0 0
v 0 1 0
vt 0 0
vt 1 0
vt 0 1
usemtl red
f 1/1 2/2 3/3
o second
v 5 0 0
v 6 0 0
v 5 1 0
usemtl blue
f 4/1 5/2 6/3
)";

const char* const sharedTextureMtl = R"(newmtl red
Kd 1 0 0
map_Kd wall.png
newmtl blue
Kd 0 0 1
map_Kd wall.png
norm wall_normal.png
)";

aiMatrix4x4 translation(float x, float y, float z) {
    aiMatrix4x4 m;
    aiMatrix4x4::Translation(aiVector3D(x, y, z), m);
    return m;
}

// One material and one triangle mesh (0,0,0), (1,0,0), (0,1,0); its bones are the caller's.
aiMesh* addTriangle(aiScene& scene, const char* name) {
    scene.mNumMaterials = 1;
    scene.mMaterials = new aiMaterial* [1] { new aiMaterial() };
    auto* mesh = new aiMesh();
    mesh->mName = name;
    mesh->mPrimitiveTypes = aiPrimitiveType_TRIANGLE;
    mesh->mNumVertices = 3;
    mesh->mVertices = new aiVector3D[3]{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    mesh->mNumFaces = 1;
    mesh->mFaces = new aiFace[1];
    mesh->mFaces[0].mNumIndices = 3;
    mesh->mFaces[0].mIndices = new unsigned[3]{0, 1, 2};
    scene.mNumMeshes = 1;
    scene.mMeshes = new aiMesh* [1] { mesh };
    return mesh;
}

// One triangle skinned by `boneCount` bones, all of which weigh on vertex 0 (bone i with
// weight 0.1 (i + 1) and offset translate(-i, 0, 0)); each bone is a child node of the root.
// With `animated`, bone0 moves along x over keys at ticks 0, 10, 20 at 0 ticks per second.
std::unique_ptr<aiScene> skinnedScene(unsigned boneCount, bool animated) {
    auto scene = std::make_unique<aiScene>();
    aiMesh* mesh = addTriangle(*scene, "skin");
    mesh->mNumBones = boneCount;
    mesh->mBones = new aiBone*[boneCount];
    auto** boneNodes = new aiNode*[boneCount];
    for (unsigned i = 0; i < boneCount; ++i) {
        auto* bone = new aiBone();
        bone->mName = "bone" + std::to_string(i);
        bone->mNumWeights = 1;
        bone->mWeights = new aiVertexWeight[1]{aiVertexWeight(0, 0.1f * static_cast<float>(i + 1))};
        bone->mOffsetMatrix = translation(-static_cast<float>(i), 0, 0);
        mesh->mBones[i] = bone;
        boneNodes[i] = new aiNode(bone->mName.C_Str());
    }

    scene->mRootNode = new aiNode("root");
    scene->mRootNode->mNumMeshes = 1;
    scene->mRootNode->mMeshes = new unsigned[1]{0};
    scene->mRootNode->addChildren(boneCount, boneNodes);
    delete[] boneNodes;

    if (animated) {
        auto* channel = new aiNodeAnim();
        channel->mNodeName = "bone0";
        channel->mNumPositionKeys = 3;
        channel->mPositionKeys =
            new aiVectorKey[3]{{0.0, {0, 0, 0}}, {10.0, {10, 0, 0}}, {20.0, {20, 0, 0}}};
        channel->mNumRotationKeys = 1;
        channel->mRotationKeys = new aiQuatKey[1]{{0.0, aiQuaternion()}};
        channel->mNumScalingKeys = 1;
        channel->mScalingKeys = new aiVectorKey[1]{{0.0, {1, 1, 1}}};
        auto* animation = new aiAnimation();
        animation->mName = "move";
        animation->mTicksPerSecond = 0.0;
        animation->mDuration = 20.0;
        animation->mNumChannels = 1;
        animation->mChannels = new aiNodeAnim* [1] { channel };
        scene->mNumAnimations = 1;
        scene->mAnimations = new aiAnimation* [1] { animation };
    }
    return scene;
}

std::string exportScene(const aiScene& scene, const TempDir& dir, const std::string& name) {
    const std::string file = (dir.path() / name).string();
    Assimp::Exporter exporter;
    EXPECT_EQ(exporter.Export(&scene, "assbin", file), aiReturn_SUCCESS)
        << exporter.GetErrorString();
    return file;
}

} // namespace

using ModelImport = GlTest;

TEST_F(ModelImport, MeshWithoutTextureCoordinatesGetsZeroUvsAndTangents) {
    const TempDir dir;
    const Model model(dir.write("tri.obj", triangleWithoutUvs));
    ASSERT_EQ(model.meshes.size(), 1u);
    ASSERT_EQ(model.geometry.meshes.size(), 1u);
    const MeshData& mesh = model.geometry.meshes[0];
    EXPECT_EQ(mesh.indices.size(), 3u);
    ASSERT_EQ(mesh.vertices.size(), 3u);
    for (const Vertex& vertex : mesh.vertices) {
        EXPECT_EQ(vertex.texCoords, glm::vec2(0.0f));
        EXPECT_EQ(vertex.tangent, glm::vec3(0.0f));
        EXPECT_EQ(vertex.bitangent, glm::vec3(0.0f));
        EXPECT_NEAR(glm::length(vertex.normal), 1.0f, 1e-5f); // generated smooth normals
        EXPECT_EQ(vertex.boneWeights, glm::vec4(0.0f));
    }
    EXPECT_EQ(mesh.vertices[1].position, glm::vec3(1, 0, 0));
    EXPECT_EQ(model.directory, dir.path().string());
}

TEST_F(ModelImport, SharedImageIsUploadedOncePerModel) {
    const TempDir dir;
    dir.write("shared.mtl", sharedTextureMtl);
    dir.writePng("wall.png", 4, 4, 3);
    const std::string file = dir.write("shared.obj", sharedTextureObj);

    testing::internal::CaptureStdout();
    const Model model(file);
    const Model other(file);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Texture failed to load at path: " + dir.path().string() + "/wall_normal.png\n" +
                  "Texture failed to load at path: " + dir.path().string() + "/wall_normal.png\n");

    ASSERT_EQ(model.meshes.size(), 2u);
    ASSERT_EQ(model.loadedTextures.size(), 2u); // wall.png and the normal map that failed
    const Texture& wall = model.loadedTextures[0];
    EXPECT_EQ(wall.path, "wall.png");
    EXPECT_EQ(wall.type, "texture_diffuse");
    for (const Mesh& mesh : model.meshes) {
        ASSERT_GE(mesh.textures.size(), 1u);
        EXPECT_EQ(mesh.textures[0].id, wall.id) << mesh.name;
    }
    const std::vector<Texture>& blue = model.meshes[1].textures;
    ASSERT_EQ(blue.size(), 2u);
    EXPECT_EQ(blue[1].type, "texture_normal"); // diffuse maps first, then normal maps
    EXPECT_NE(other.loadedTextures[0].id, wall.id);
}

TEST_F(ModelImport, FileThatDoesNotImportLeavesAnEmptyModel) {
    const TempDir dir;
    const std::string garbage = dir.write("garbage.fbx", "this is not a model");
    const std::string missing = (dir.path() / "missing.fbx").string();
    for (const std::string& file : {garbage, missing}) {
        testing::internal::CaptureStdout();
        Model model(file);
        const std::string output = testing::internal::GetCapturedStdout();
        EXPECT_EQ(output.rfind("[ERROR] Assimp: ", 0), 0u) << output;
        EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 1) << output;
        EXPECT_TRUE(model.meshes.empty());
        EXPECT_EQ(model.boneCount, 0);
        EXPECT_FALSE(model.hasAnimation());
        EXPECT_TRUE(model.computeBoneMatrices(1.0f).empty());
    }
}

// A damaged crossbow that trips one of Assimp's own assertions inside its FBX converter; the
// library's handler would abort the whole game.
TEST_F(ModelImport, FileThatTripsAnAssimpAssertionLeavesAnEmptyModel) {
    testing::internal::CaptureStdout();
#if defined(__SANITIZE_ADDRESS__)
    // Assimp drops what its converter had built when the assertion unwinds it: a one-off loss
    // per damaged file, outside the game's hands.
    __lsan::ScopedDisabler assimpLeaksOnTheWayOut;
#endif
    Model model("tests/render/assertion_tripping.fbx");
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_EQ(output.rfind("[ERROR] Assimp: Assimp assertion failed: ", 0), 0u) << output;
    EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 1) << output;
    EXPECT_TRUE(model.meshes.empty());
    EXPECT_FALSE(model.hasAnimation());
}

TEST_F(ModelImport, FiveInfluencesKeepTheFirstFourInBoneOrder) {
    const TempDir dir;
    Model model(exportScene(*skinnedScene(5, false), dir, "five.assbin"));
    ASSERT_EQ(model.meshes.size(), 1u);
    EXPECT_EQ(model.boneCount, 5);
    EXPECT_EQ(model.boneIndexByName.at("bone4"), 4u);

    ASSERT_EQ(model.geometry.meshes.size(), 1u);
    const std::vector<Vertex>& vertices = model.geometry.meshes[0].vertices;
    ASSERT_EQ(vertices.size(), 3u);
    const auto first = std::find_if(vertices.begin(), vertices.end(),
                                    [](const Vertex& v) { return v.position == glm::vec3(0); });
    ASSERT_NE(first, vertices.end());
    EXPECT_EQ(first->boneIds, glm::ivec4(0, 1, 2, 3));
    EXPECT_EQ(first->boneWeights, glm::vec4(0.1f, 0.2f, 0.3f, 0.4f));
    for (const Vertex& vertex : vertices) {
        if (&vertex != &*first) {
            EXPECT_EQ(vertex.boneIds, glm::ivec4(0));
            EXPECT_EQ(vertex.boneWeights, glm::vec4(0.0f));
        }
    }
    EXPECT_FALSE(model.hasAnimation());
    EXPECT_TRUE(model.computeBoneMatrices(0.5f).empty());
}

TEST_F(ModelImport, BonesArePosedAtTheDrawablesOwnTime) {
    const TempDir dir;
    Model model(exportScene(*skinnedScene(2, true), dir, "moving.assbin"));
    ASSERT_TRUE(model.hasAnimation());
    ASSERT_EQ(model.channelByNode.count("bone0"), 1u);

    struct Case {
        float seconds;
        float bone0x; // 0 ticks per second in the file: 25 ticks per second
    };
    const Case cases[] = {{0.2f, 5.0f}, {0.6f, 15.0f}, {0.8f, 0.0f}, {1.0f, 5.0f}};
    for (const Case& c : cases) {
        const std::vector<glm::mat4> bones = model.computeBoneMatrices(c.seconds);
        ASSERT_EQ(bones.size(), 2u);
        EXPECT_NEAR(bones[0][3][0], c.bone0x, 1e-4f) << c.seconds;
        // bone1 has no channel: its node stays put and only its offset applies.
        EXPECT_EQ(bones[1], glm::translate(glm::mat4(1.0f), glm::vec3(-1, 0, 0)));
    }
}

namespace {

aiMatrix4x4 rotationAboutZ(float radians) {
    aiMatrix4x4 m;
    aiMatrix4x4::RotationZ(radians, m);
    return m;
}

// A root moved 10 along x, a bone "upper" turned a quarter about z under it and a bone "lower"
// one unit along x under that. The mesh names "lower" first, so it is bone 0. The animation
// moves only an unrelated node, so both bones stand in their node transforms. Translations
// alone would commute and hide a product taken in the wrong order; the turn does not.
std::unique_ptr<aiScene> armScene() {
    auto scene = std::make_unique<aiScene>();
    aiMesh* mesh = addTriangle(*scene, "arm");
    mesh->mNumBones = 2;
    mesh->mBones = new aiBone*[2];
    const char* names[2] = {"lower", "upper"};
    for (unsigned i = 0; i < 2; ++i) {
        mesh->mBones[i] = new aiBone();
        mesh->mBones[i]->mName = names[i];
        mesh->mBones[i]->mNumWeights = 1;
        mesh->mBones[i]->mWeights = new aiVertexWeight[1]{aiVertexWeight(i, 1.0f)};
    }

    scene->mRootNode = new aiNode("root");
    scene->mRootNode->mTransformation = translation(10, 0, 0);
    scene->mRootNode->mNumMeshes = 1;
    scene->mRootNode->mMeshes = new unsigned[1]{0};
    auto* upper = new aiNode("upper");
    upper->mTransformation = rotationAboutZ(glm::half_pi<float>());
    auto* lower = new aiNode("lower");
    lower->mTransformation = translation(1, 0, 0);
    upper->addChildren(1, &lower);
    auto* unrelated = new aiNode("unrelated");
    aiNode* children[2] = {upper, unrelated};
    scene->mRootNode->addChildren(2, children);

    auto* channel = new aiNodeAnim();
    channel->mNodeName = "unrelated";
    channel->mNumPositionKeys = 1;
    channel->mPositionKeys = new aiVectorKey[1]{{0.0, {0, 5, 0}}};
    channel->mNumRotationKeys = 1;
    channel->mRotationKeys = new aiQuatKey[1]{{0.0, aiQuaternion()}};
    channel->mNumScalingKeys = 1;
    channel->mScalingKeys = new aiVectorKey[1]{{0.0, {1, 1, 1}}};
    auto* animation = new aiAnimation();
    animation->mTicksPerSecond = 25.0;
    animation->mDuration = 10.0;
    animation->mNumChannels = 1;
    animation->mChannels = new aiNodeAnim* [1] { channel };
    scene->mNumAnimations = 1;
    scene->mAnimations = new aiAnimation* [1] { animation };
    return scene;
}

glm::vec3 moved(const glm::mat4& m, glm::vec3 point) {
    return glm::vec3(m * glm::vec4(point, 1.0f));
}

void expectNear(glm::vec3 actual, glm::vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

} // namespace

TEST_F(ModelImport, BoneMatricesComposeParentThenChildUnderTheRootsInverse) {
    const TempDir dir;
    Model model(exportScene(*armScene(), dir, "arm.assbin"));
    ASSERT_EQ(model.boneIndexByName.at("lower"), 0u);
    ASSERT_EQ(model.boneIndexByName.at("upper"), 1u);
    const std::vector<glm::mat4> bones = model.computeBoneMatrices(0.1f);
    ASSERT_EQ(bones.size(), 2u);
    // The upper bone turns about its own origin: the root's move cancels with its inverse.
    expectNear(moved(bones[1], {0, 0, 0}), {0, 0, 0});
    expectNear(moved(bones[1], {1, 0, 0}), {0, 1, 0});
    // The lower bone sits one unit out along the turned arm: first its own move, then the turn.
    expectNear(moved(bones[0], {0, 0, 0}), {0, 1, 0});
    expectNear(moved(bones[0], {1, 0, 0}), {0, 2, 0});
}

// What the draw hands the game's scene shader: the flag, and the pose at the time it is given,
// recomputed for each draw so two drawables of one model stand differently in one frame.
TEST_F(ModelImport, DrawSendsTheFlagAndThePoseOfItsOwnTime) {
    const TempDir dir;
    Model moving(exportScene(*skinnedScene(2, true), dir, "moving.assbin"));
    Model still(exportScene(*skinnedScene(2, false), dir, "still.assbin"));
    const Shader shader =
        builtShader("Resources/shader/vertex.shader", "Resources/shader/fragment.shader");
    shader.use();
    const auto flag = [&] {
        GLint value = -1;
        glGetUniformiv(shader.program(), glGetUniformLocation(shader.program(), "hasAnimations"),
                       &value);
        return value;
    };
    const auto bone0x = [&] {
        glm::mat4 value(0.0f);
        glGetUniformfv(shader.program(), glGetUniformLocation(shader.program(), "bones[0]"),
                       &value[0][0]);
        return value[3][0];
    };

    moving.draw(shader, 0.2f, true);
    EXPECT_EQ(flag(), 1);
    EXPECT_NEAR(bone0x(), 5.0f, 1e-4f);
    moving.draw(shader, 0.6f, true); // a second drawable of the same model, later in its animation
    EXPECT_NEAR(bone0x(), 15.0f, 1e-4f);

    still.draw(shader, 0.2f, true);
    EXPECT_EQ(flag(), 0);
    EXPECT_NEAR(bone0x(), 15.0f, 1e-4f) << "a model without animation uploads no bones";
    glBindVertexArray(0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
