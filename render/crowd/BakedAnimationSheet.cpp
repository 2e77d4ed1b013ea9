/*
 * Finds where a clip's frame starts among the baked matrices and checks that the raw data can fill
 * the texture. MatrixIndex counts in matrices, BoneCount to a frame, wraps the count within the
 * clip and then adds the clip's start.
 */
#include "render/crowd/BakedAnimationSheet.h"

#include "engine/graphics/Texture.h"

namespace Math = Engine::Math;

ENGINE_TYPE(BakedAnimationSheet::Matrix);
ENGINE_TYPE(BakedAnimationSheet::BakedClip);
ENGINE_TYPE(BakedAnimationSheet, Engine::Asset);

void BakedAnimationSheet::Matrix::Describe(Engine::Type<Matrix>& type)
{
    type.Field("m1", &Matrix::m1).Field("m2", &Matrix::m2).Field("m3", &Matrix::m3);
}

void BakedAnimationSheet::BakedClip::Describe(Engine::Type<BakedClip>& type)
{
    type.Field("name", &BakedClip::name)
        .Field("nameHash", &BakedClip::nameHash)
        .Field("MatrixStartIndex", &BakedClip::MatrixStartIndex)
        .Field("MatrixCount", &BakedClip::MatrixCount)
        .Field("Matrices", &BakedClip::Matrices);
}

void BakedAnimationSheet::Describe(Engine::Type<BakedAnimationSheet>& type)
{
    using Self = BakedAnimationSheet;
    type.Field("Clips", &Self::Clips)
        .Field("FrameRate", &Self::FrameRate)
        .Field("BoneCount", &Self::BoneCount)
        .Field("TextureWidth", &Self::TextureWidth)
        .Field("TextureHeight", &Self::TextureHeight)
        .Field("RawTexture", &Self::RawTexture);
}

// With 20 bones, 30 frames a second, a length of 1 second and 600 matrices from index 1000, a
// looping time of 1.5 gives 900, wraps to 300 and returns 1300. Without looping it stays on the
// last frame, 600 - 20, and returns 1580.
int BakedAnimationSheet::MatrixIndex(int clipNameHash, float normalizedTime, float cycleOffset, float length,
                                     bool loop) const
{
    const auto clip = std::ranges::find(Clips, clipNameHash, &BakedClip::nameHash);
    // An empty clip must stop here, as `wrapped` divides by its count.
    if (clip == Clips.end() || clip->MatrixCount <= 0)
        return 0;
    // Goes to whole frames before multiplying by BoneCount, so the result falls on a frame's first
    // bone.
    const auto matricesUpTo = [&](float time) {
        return std::int64_t{BoneCount} * Math::ToInt(time * length * static_cast<float>(FrameRate));
    };
    // The remainder of a negative index is negative: with 600 matrices, -20 becomes 580.
    const auto wrapped = [count = clip->MatrixCount](std::int64_t index) {
        const std::int64_t remainder = index % count;
        return remainder < 0 ? remainder + count : remainder;
    };

    std::int64_t index = 0;
    if (loop)
        index = wrapped(matricesUpTo(normalizedTime));
    else
        index =
            std::max<std::int64_t>(normalizedTime >= 1 ? matricesUpTo(1) - BoneCount : matricesUpTo(normalizedTime), 0);
    // The offset wraps a clip that does not loop, too.
    return Math::WrappingAdd(clip->MatrixStartIndex, static_cast<int>(wrapped(index + matricesUpTo(cycleOffset))));
}

bool BakedAnimationSheet::HasTexels() const
{
    constexpr int BytesPerTexel = 8;
    const auto fits = [](int size) { return size > 0 && size <= Engine::Texture::MaxSize; };
    // Both sizes are checked before they are multiplied. A 4 x 2 texture needs 64 bytes.
    return RawTexture && fits(TextureWidth) && fits(TextureHeight) &&
           std::ssize(RawTexture->text) >= TextureWidth * TextureHeight * BytesPerTexel;
}
