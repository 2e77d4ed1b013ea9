/*
 * Reads rendered pixels back into a texture, so that tests can look at single points or compare
 * whole pictures. PictureTest sets up the small screen and camera, places quads, and has Draw run
 * a frame before it reads the result. Reading changes the active render target only for a moment.
 */
#include "tests/support/Picture.h"

#include "engine/core/Files.h"
#include "engine/device/Screen.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/RenderTexture.h"

#include <GLES3/gl3.h>
#include <filesystem>

namespace Testing {

using namespace Engine;

namespace {

// The largest difference of the three channels; alpha does not count.
float Difference(Color a, Color b)
{
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

} // namespace

Picture::Picture(Ref<RenderTexture> source, Vector2 size)
    : _pixels(New<Texture2D>(Math::ToInt(size.x), Math::ToInt(size.y)))
{
    // After this swap `source` holds the target that was active before, so the same swap again
    // puts it back. A null source reads the screen.
    std::swap(RenderTexture::active, source);
    _pixels->ReadPixels(Rect::FromMinMax({}, size));
    std::swap(RenderTexture::active, source);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

Picture Picture::OfScreen()
{
    const Picture picture(nullptr, Screen::Size());
    if (const char* folder = std::getenv("KESTRIX_PICTURES")) {
        static int count = 0;
        // A parameterized test has a slash in its name, which would point into another folder:
        // Blend/0 becomes Blend-0. The running count goes on across tests, so several pictures of
        // one test do not replace each other.
        const std::string test =
            Strings::Replace(::testing::UnitTest::GetInstance()->current_test_info()->name(), "/", "-");
        Engine::Files::Replace(Strings::Format("{0}/{1:D3}-{2}.png", folder, ++count, test),
                               picture._pixels->EncodePng());
    }
    return picture;
}

Picture Picture::Of(RenderTexture& texture)
{
    return {texture, texture.Size()};
}

Color Picture::AtWorld(Vector3 point, Ref<Camera> camera) const
{
    const Vector3 pixel = (camera ? camera : Camera::Main())->WorldToScreenPoint(point);
    // Rounding down picks the pixel that contains the point: 40.7 lies in pixel 40.
    return At(Math::FloorToInt(pixel.x), Math::FloorToInt(pixel.y));
}

int Picture::CountDifferences(const Picture& other, float tolerance) const
{
    int count = 0;
    // The loops take their bounds from this picture alone, so the other should have the same size.
    // A difference of exactly the tolerance does not count.
    for (int y = 0; y < _pixels->Height(); ++y)
        for (int x = 0; x < _pixels->Width(); ++x)
            count += Difference(At(x, y), other.At(x, y)) > tolerance;
    return count;
}

::testing::Matcher<Color> Shows(Color expected, float tolerance)
{
    return ::testing::AllOf(::testing::Field("r", &Color::r, ::testing::FloatNear(expected.r, tolerance)),
                            ::testing::Field("g", &Color::g, ::testing::FloatNear(expected.g, tolerance)),
                            ::testing::Field("b", &Color::b, ::testing::FloatNear(expected.b, tolerance)));
}

PictureTest::PictureTest() : camera(ShowScreen()) {}

Ref<Camera> PictureTest::ShowScreen()
{
    // The camera shows 8 units over 64 pixels, so a unit is 8 pixels. The world's origin falls on
    // pixel 32, and x = 1 on pixel 40.
    Screen::SetDisplaySize(ScreenSize, ScreenSize);
    return Spawn(R"({"name": "Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [
        {"type": "Camera", "orthographic": true, "orthographicSize": 4, "backgroundColor": [0, 0, 0]}]})")
        ->GetComponent<Camera>();
}

Picture PictureTest::Draw()
{
    RunFrames();
    return Picture::OfScreen();
}

Ref<Renderer> PictureTest::Quad(Vector3 position, Vector2 size, Color color, std::string_view shader)
{
    const Ref<MeshRenderer> quad = Make<MeshRenderer>("Quad");
    quad->mesh = Mesh::BuiltIn("Quad");
    // Each quad gets a new material, so the colour set next does not reach other quads.
    quad->SetMaterial(New<Material>(Shader::Find(shader)));
    quad->SharedMaterial()->SetMainColor(color);
    quad->GetTransform().SetPosition(position);
    quad->GetTransform().SetLocalScale(Vector3::From(size, 1));
    return quad;
}

Ref<AssetBundle> PictureTest::LoadSampleBundle(const std::string& name)
{
    Files files;
    // The path is relative, so the tests must run from the folder that holds `sample`. The
    // iterator gives the entries in no fixed order.
    for (const auto& entry : std::filesystem::directory_iterator("sample/" + name))
        files.emplace_back(entry.path().filename(), *Engine::Files::ReadText(entry.path()));
    return Bundle(name, files);
}

} // namespace Testing
