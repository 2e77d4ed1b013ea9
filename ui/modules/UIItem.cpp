/*
 * Registers the component and its one list with the engine's type system.
 */
#include "ui/modules/UIItem.h"

#include "engine/Engine.h"

ENGINE_TYPE(UIItem, Engine::Component);

void UIItem::Describe(Engine::Type<UIItem>& type)
{
    type.Field("relatedGameObject", &UIItem::relatedGameObject);
}
