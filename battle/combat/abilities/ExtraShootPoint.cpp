/*
 * Registers the type with the engine and lists its muzzle settings as TemplateOnly; each string is
 * given apart from its member, so renaming a member in C++ leaves the registered name as it was.
 */
#include "battle/combat/abilities/ExtraShootPoint.h"

namespace Kestrix {

ENGINE_TYPE(ExtraShootPoint);

void ExtraShootPoint::Describe(Engine::Type<ExtraShootPoint>& type)
{
    type.Field("relativeShootObject", &ExtraShootPoint::relativeShootObject, Engine::TemplateOnly)
        .Field("relativeShootSlot", &ExtraShootPoint::relativeShootSlot, Engine::TemplateOnly)
        .Field("relativeTemporarily", &ExtraShootPoint::relativeTemporarily, Engine::TemplateOnly)
        .Field("shootPosOffset", &ExtraShootPoint::shootPosOffset, Engine::TemplateOnly)
        .Field("shootRotOffset", &ExtraShootPoint::shootRotOffset, Engine::TemplateOnly);
}

} // namespace Kestrix
