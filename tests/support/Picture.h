#pragma once

#include "engine/graphics/Camera.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/Texture2D.h"
#include "tests/support/EngineTest.h"

namespace Testing {

/// Pixels read back from the GPU, counted from the bottom left.
class Picture {
public:
    /// The last frame. With KESTRIX_PICTURES set to a folder, it is also saved there under the test's name.
    static Picture OfScreen();
    static Picture Of(Engine::RenderTexture& texture);

    Color At(int x, int y) const { return _pixels->GetPixel(x, y); }
    Color Center() const { return At(_pixels->Width() / 2, _pixels->Height() / 2); }
    /// Where the camera, by default the main one, shows that point.
    Color AtWorld(Vector3 point, Ref<Engine::Camera> camera = nullptr) const;
    /// How many pixels differ by more than `tolerance` in red, green or blue.
    int CountDifferences(const Picture& other, float tolerance = 0.02f) const;

private:
    Picture(Ref<Engine::RenderTexture> source, Vector2 size);

    Ref<Engine::Texture2D> _pixels;
};

/// Compares red, green and blue.
::testing::Matcher<Color> Shows(Color expected, float tolerance = 0.02f);

/// A small screen, and a main camera that shows -4..4 of x and y on black, looking along +z from z = -10.
class PictureTest : public EngineTest {
public:
    static constexpr int ScreenSize = 64;

    PictureTest();

    /// The small screen and its camera, as each test starts with them.
    static Ref<Engine::Camera> ShowScreen();
    /// Runs a frame and reads it.
    static Picture Draw();
    /// A unit quad that faces the camera, in one colour of a built-in shader.
    static Ref<Engine::Renderer> Quad(Vector3 position, Vector2 size, Color color, std::string_view shader = "Unlit");
    /// One of the sample's bundles, such as "base/crowd".
    static Ref<Engine::AssetBundle> LoadSampleBundle(const std::string& name);
    static Ref<Engine::AssetBundle> LoadSampleShaders() { return LoadSampleBundle("base/shaders"); }

    Ref<Engine::Camera> camera;
};

} // namespace Testing
