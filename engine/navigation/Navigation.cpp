/*
 * Offers one static query to scripts and engine code, and passes it on to the shared
 * NavigationCrowd, whose answer it returns unchanged.
 */
#include "engine/navigation/Navigation.h"

#include "engine/core/types/Type.h"
#include "engine/navigation/detail/NavigationCrowd.h"

namespace Engine {

ENGINE_TYPE(Navigation);

void Navigation::Describe(Type<Navigation>& type)
{
    type.StaticMethod("SamplePosition", &SamplePosition);
}

std::optional<Vector3> Navigation::SamplePosition(Vector3 point, float maxDistance)
{
    return NavigationCrowd::Get().NearestPoint(point, maxDistance);
}

} // namespace Engine
