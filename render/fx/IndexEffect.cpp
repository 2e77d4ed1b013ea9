/*
 * Switches a list of effect objects by comparing each entry's index with the left or the right
 * result, whichever its flag picks. The last pair is kept, and every enable applies it again.
 */
#include "render/fx/IndexEffect.h"

namespace FX {

ENGINE_TYPE(IndexEffect, Engine::Component);

ENGINE_TYPE(IndexEffData);

void IndexEffData::Describe(Engine::Type<IndexEffData>& type)
{
    type.Field("isLeft", &IndexEffData::isLeft).Field("index", &IndexEffData::index).Field("eff", &IndexEffData::eff);
}

void IndexEffect::Describe(Engine::Type<IndexEffect>& type)
{
    type.Field("effects", &IndexEffect::effects).Method("ShowResult", &IndexEffect::ShowResult);
}

void IndexEffect::ShowResult(int leftIndex, int rightIndex)
{
    // Stored before the loop, so that an enable during a callback repeats this pair.
    _leftIndex = leftIndex;
    _rightIndex = rightIndex;
    // A copy, since activating runs callbacks.
    for (const IndexEffData& effect : std::vector(effects))
        if (effect.eff)
            effect.eff->SetActive(effect.index == (effect.isLeft ? leftIndex : rightIndex));
}

} // namespace FX
