/*
 * Copies three public values into the depth-of-field settings of a volume's profile in every
 * frame, so that changes to them take effect. The volume is looked up once, at the start.
 */
#include "render/image/DOFAdjustor.h"

#include "engine/graphics/PostProcessVolume.h"

ENGINE_TYPE(DOFAdjustor, Engine::Component);

void DOFAdjustor::Describe(Engine::Type<DOFAdjustor>& type)
{
    type.Field("focusDistance", &DOFAdjustor::focusDistance)
        .Field("aperture", &DOFAdjustor::aperture)
        .Field("focalLength", &DOFAdjustor::focalLength)
        .Holds(&DOFAdjustor::volume);
}

void DOFAdjustor::OnStart()
{
    volume = GetComponent<Engine::PostProcessVolume>();
}

void DOFAdjustor::OnFrame()
{
    if (!volume || !volume->profile || !volume->profile->depthOfField)
        return;
    Engine::DepthOfField& setting = *volume->profile->depthOfField;
    // Written even when unchanged, so a value set on the profile elsewhere is overwritten.
    setting.focusDistance = focusDistance;
    setting.aperture = aperture;
    setting.focalLength = focalLength;
}
