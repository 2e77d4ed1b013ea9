#pragma once

#include "engine/Engine.h"

/// The bone matrices of every frame of a crowd model's clips, baked into one texture.
class BakedAnimationSheet : public Engine::Asset {
public:
    /// The three rows of a 3x4 affine matrix: three texels.
    struct Matrix {
        static void Describe(Engine::Type<Matrix>& type);

        Color m1, m2, m3;
    };

    struct BakedClip {
        static void Describe(Engine::Type<BakedClip>& type);

        std::string name;
        int nameHash = 0;
        int MatrixStartIndex = 0;
        int MatrixCount = 0;          ///< A positive multiple of BoneCount.
        std::vector<Matrix> Matrices; ///< Not read when drawing.
    };

    static void Describe(Engine::Type<BakedAnimationSheet>& type);

    /// The index of the first bone matrix of the frame at that time; 0 for an unknown clip. `length` is in seconds.
    int MatrixIndex(int clipNameHash, float normalizedTime, float cycleOffset, float length, bool loop) const;
    /// Whether the size is that of a texture, and RawTexture is there and long enough to fill it.
    bool HasTexels() const;

    std::vector<BakedClip> Clips;
    int FrameRate = 0;
    int BoneCount = 0;
    int TextureWidth = 0;
    int TextureHeight = 0;
    Ref<Engine::TextAsset> RawTexture; ///< Four half floats a texel.
};
