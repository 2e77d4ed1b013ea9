/*
 * Checks graphics assets by loading them from small bundles built from strings, drawing them and
 * comparing the colour at chosen points. TwoRowPng and TriangleGlb write tiny files that tests use
 * whole, cut short or with a false vertex count. Faulty input has to end in a null asset, a logged
 * error or an exception with a clear message. The other tests cover when a renderer gets its own
 * material, how the mip limit changes sampling and how ReadPixels clips.
 */
#include "engine/assets/Json.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/QualitySettings.h"
#include "engine/graphics/Sprite.h"
#include "tests/support/Picture.h"

namespace {

using namespace Engine;
using namespace Testing;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using GraphicsAssets = PictureTest;

/// Red below, green above.
std::string TwoRowPng()
{
    // SetPixels starts with the bottom row. Tests rely on this order: v = 0.75 samples green, and
    // a point near the lower left of a quad is red.
    const auto texture = New<Texture2D>(2, 2);
    texture->SetPixels({Color::Red, Color::Red, Color::Green, Color::Green});
    return std::string(AsText(texture->EncodePng()));
}

/// The triangle (0, 0, 0), (2, 0, 0), (0, 2, 0), all on the joint "Tip".
std::string TriangleGlb(int vertexCount = 3)
{
    // The 24 floats make 96 bytes: positions at byte 0, joints at byte 36, weights at byte 48. The
    // three joint zeros are read as twelve unsigned bytes, four indices per vertex, so each vertex
    // follows joint 0 with weight 1. The offsets and lengths in the JSON must change together with
    // this array.
    const float numbers[] = {0, 0, 0, 2, 0, 0, 0, 2, 0, /* joints */ 0, 0, 0, /* weights */ 1, 0, 0,
                             0, 1, 0, 0, 0, 1, 0, 0, 0};
    // vertexCount changes the count of positions alone. With 1000 the accessor claims 12000 bytes
    // of a 96-byte buffer.
    std::string json = R"({"asset": {"version": "2.0"}, "buffers": [{"byteLength": 96}],
        "bufferViews": [{"buffer": 0, "byteLength": 96}], "nodes": [{"name": "Tip"}], "skins": [{"joints": [0]}],
        "meshes": [{"primitives": [{"attributes": {"POSITION": 0, "JOINTS_0": 1, "WEIGHTS_0": 2}}]}], "accessors": [
            {"bufferView": 0, "componentType": 5126, "type": "VEC3", "count": )" +
                       std::to_string(vertexCount) + R"(},
            {"bufferView": 0, "byteOffset": 36, "componentType": 5121, "type": "VEC4", "count": 3},
            {"bufferView": 0, "byteOffset": 48, "componentType": 5126, "type": "VEC4", "count": 3}]})";
    // GLB chunks must be multiples of four bytes long, and JSON is padded with spaces: 501
    // characters become 504.
    json.resize((json.size() + 3) / 4 * 4, ' ');
    // Takes the first four bytes in memory, which are the low 32 bits on a little-endian machine,
    // the byte order GLB uses.
    const auto word = [](std::size_t value) { return std::string(reinterpret_cast<const char*>(&value), 4); };
    // The explicit length keeps the zero byte of the BIN tag, which a plain C string would drop.
    const std::string chunks = word(json.size()) + "JSON" + json + word(sizeof numbers) + std::string("BIN\0", 4) +
                               std::string(reinterpret_cast<const char*>(numbers), sizeof numbers);
    return "glTF" + word(2) + word(12 + chunks.size()) + chunks;
}

TEST_F(GraphicsAssets, ABundlesMeshTextureShaderAndMaterialDrawAndGoWithIt)
{
    // Whatever the first drawing creates for good is thereby counted in objectsBefore and does not
    // blur the comparison at the end. The quad is tiny and far from the point probed below.
    Quad({0, 0, -1}, {0.1f, 0.1f}, Color::White);
    Draw();
    const int objectsBefore = Gl::GlObject::LiveCount();
    const auto bundle =
        Bundle("props", {{"Rows.png", TwoRowPng()},
                         {"Triangle.glb", TriangleGlb()},
                         {"Paint.shader", R"(@shader Test/Paint
@keywords DIM
@texture _MainTex
@float _Blue
@fragment
void main()
{
    fragColor = texture(_MainTex, vec2(0.5, 0.75)) + vec4(0.0, 0.0, _Blue, 0.0);
#ifdef DIM
    fragColor *= 0.5;
#endif
})"},
                         {"Painted.json", R"({"type": "Material", "shader": "@Paint", "mainTexture": "@Rows",
                                                              "floats": {"_Blue": 1}, "keywords": ["DIM"]})"}});
    // The file's front faces +z, and its +x is our -x.
    Spawn(R"({"rotation": [0, 180, 0], "children": [{"name": "Tip", "position": [0, 1, 0]}, {"components": [
        {"type": "SkinnedMeshRenderer", "mesh": "@Triangle", "material": "@Painted"}]}]})");
    // Tip lifts the triangle by 1, so its corners are (0, 1), (2, 1) and (0, 3) and the point is
    // inside; unskinned it would be outside. The shader samples the green row, adds blue 1 and,
    // through DIM, halves (0, 1, 1) to (0, 0.5, 0.5).
    EXPECT_THAT(Draw().AtWorld({0.5f, 2.2f, 0}), Shows({0, 0.5f, 0.5f}));
    // Find goes by the name after @shader, Load by the file name, and both must give the same
    // object.
    EXPECT_EQ(Shader::Find("Test/Paint"), bundle->Load<Shader>("Paint"));
    EXPECT_EQ(bundle->Load<Sprite>("Rows")->texture, bundle->Load<Texture2D>("Rows"));

    bundle->Unload(true);
    EXPECT_THAT(Draw().AtWorld({0.5f, 2.2f, 0}), Shows(Color::Black));
    EXPECT_FALSE(Shader::Find("Test/Paint"));
    EXPECT_EQ(Gl::GlObject::LiveCount(), objectsBefore + 1) << "only the buffer for all bones stays";
}

TEST_F(GraphicsAssets, DamagedFilesAreLoggedByName)
{
    const Files files = {{"Cut.png", TwoRowPng().substr(0, 50)},
                         {"Text.png", "hello"},
                         {"Noise.gltf", "{{"},
                         {"Overrun.glb", TriangleGlb(1000)},
                         {"Stray.json", R"({"type": "Mesh", "positions": [[0, 0, 0]], "triangles": [0, 0, 7]})"},
                         {"Typo.shader", "@shader Typo\n@blend One Two"}};
    const auto bundle = Bundle("bad", files);
    for (const auto& [name, contents] : files) {
        EXPECT_FALSE(bundle->Load<Asset>(name));
        EXPECT_THAT(TakeLog(LogKind::Error), testing::Contains(HasSubstr(name)));
    }
}

TEST_F(GraphicsAssets, MistakesInTheShaderFormatNameTheirLine)
{
    const std::pair<const char*, const char*> cases[] = {
        {"@queue 3000", "@shader and a name are missing"},
        {"@shader A\n@blnd One One", "line 2: @blnd is unknown"},
        {"@shader A\n\n@cull both", "line 3: \"both\" is not one of back, front, off"},
        {"@shader A\n@float _X high", "line 2: \"high\" is not a number"},
        {"@shader A\n@float _X\n@color _X", "line 3: _X is declared twice"},
        {"@shader A\nvoid main() {}", "line 2: code must follow"},
    };
    for (const auto& [text, message] : cases)
        EXPECT_THAT([&] { Shader::Parse(text); }, testing::ThrowsMessage<std::runtime_error>(HasSubstr(message)));
}

TEST_F(GraphicsAssets, AShaderThatDoesNotCompileIsLoggedOnceAndDrawsTheFallbackColour)
{
    const auto shader = Shader::Parse("@shader Test/Broken\n@fragment\nvoid main() { fragColor = nonsense; }");
    Quad({}, {2, 2}, Color::White, "Test/Broken");
    EXPECT_THAT(Draw().Center(), Shows(Color::Magenta));
    EXPECT_THAT(Draw().Center(), Shows(Color::Magenta));
    // Exactly one entry may match although two pictures were drawn.
    EXPECT_THAT(TakeLog(LogKind::Error),
                ElementsAre(AllOf(HasSubstr("Test/Broken"), HasSubstr("nonsense"), HasSubstr(":3"))));
    EXPECT_FALSE(shader->IsSupported());
}

TEST_F(GraphicsAssets, EveryShaderOfTheSampleCompiles)
{
    Draw();
    const auto bundle = LoadSampleShaders();
    for (const std::string& path : bundle->FilePaths())
        EXPECT_TRUE(!path.ends_with(".shader") || bundle->Load<Shader>(path)->IsSupported()) << path;
    for (const char* name : {"Additive", "RV/RV_3DTextrue_ImageEffectAutoAShader"})
        EXPECT_TRUE(Shader::Find(name)->IsSupported());
    EXPECT_THAT(TakeLog(LogKind::Error), testing::IsEmpty());
}

TEST_F(GraphicsAssets, ARenderersOwnMaterialIsCopiedOnceAndScriptsReachIt)
{
    const auto first = Quad({-2, 0, 0}, {2, 2}, Color::Red);
    // Must be read before the script runs: once first.material has been used, sharedMaterial gives
    // the renderer's own copy as well.
    const auto shared = first->SharedMaterial();
    Quad({2, 0, 0}, {2, 2}, Color::Red)->SetMaterial(shared);
    Lua().Globals().Set("first", first);
    // The first read of material makes the copy and later reads return it, so green reaches the
    // left quad alone. A number that did not come from PropertyToID must raise a Lua error, which
    // pcall turns into false.
    Lua().DoString(R"lua(
        local own = first.material
        assert(own == first.material and own == first.sharedMaterial and own.name == "Unlit (Instance)")
        assert(own:HasProperty("_Color") and not own:HasProperty("_Other"))
        own:SetColor(Engine.Shader.PropertyToID("_Color"), Color(0, 1, 0, 1))
        assert(not pcall(own.SetFloat, own, 123456789, 1))
    )lua");
    const Picture picture = Draw();
    EXPECT_THAT(picture.AtWorld({-2, 0, 0}), Shows(Color::Green));
    EXPECT_THAT(picture.AtWorld({2, 0, 0}), Shows(Color::Red));

    const auto copy = Instantiate(first);
    EXPECT_NE(copy->GetMaterial(), first->GetMaterial());
    EXPECT_EQ(Instantiate(first->GetMaterial())->MainColor(), Color::Green);
}

TEST_F(GraphicsAssets, TheMipLimitHalvesTextures)
{
    const auto texture = Texture2D::DecodePng(AsBytes(TwoRowPng()));
    // Without blending between texels the corner shows pure red at full size.
    texture->filterMode = FilterMode::Point;
    Quad({}, {8, 8}, Color::White)->SharedMaterial()->SetMainTexture(texture);
    EXPECT_THAT(Draw().At(10, 10), Shows(Color::Red));
    // Skipping one level leaves a single texel, the average of two red and two green ones. The
    // texture has been drawn already, so the limit must also work on textures in use.
    QualitySettings::Current().textureMipLimit = 1;
    EXPECT_THAT(Draw().At(10, 10), Shows({0.5f, 0.5f, 0}));
}

TEST_F(GraphicsAssets, ReadingPixelsLeavesOutWhatIsOutsideEitherPicture)
{
    camera->backgroundColor = Color::Blue;
    RunFrames();
    const auto texture = New<Texture2D>(4, 4, TextureFormat::RGB24);
    // These numbers do not fit an int or overflow when added, so clipping has to come before any
    // conversion.
    for (const Rect nowhere : {Rect{1e30f, 0, 4, 4}, {-1e30f, 0, 4, 4}, {0, 0, -4, NAN}})
        texture->ReadPixels(nowhere, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    // Column x reads from 61 + x and row y from y - 1. Columns 1 and 2 get 62 and 63, the last
    // ones of the screen, while column 3 and row 0 fall outside and stay black.
    texture->ReadPixels({62, -1, 1000, 1000}, 1, 0);
    EXPECT_EQ(texture->GetPixel(1, 1), Color::Blue);
    EXPECT_EQ(texture->GetPixel(2, 3), Color::Blue);
    for (const auto& [x, y] : {std::pair{0, 1}, {3, 1}, {1, 0}})
        EXPECT_EQ(texture->GetPixel(x, y), Color::Black);
}

} // namespace
