/*
 * Registers the sorting methods by name; they are virtual, so a call through them reaches a
 * subclass's override.
 */
#include "ui/sorting/UISortBase.h"

#include "engine/Engine.h"

ENGINE_TYPE(UISortBase, Engine::Component);

void UISortBase::Describe(Engine::Type<UISortBase>& type)
{
    type.Method("RestSort", &UISortBase::RestSort)
        .Method("SetDepth", &UISortBase::SetDepth)
        .Method("GetDepth", &UISortBase::GetDepth);
}
