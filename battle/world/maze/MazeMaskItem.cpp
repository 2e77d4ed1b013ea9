/*
 * Changes sprites and depths of the parts below this object by 1-based index. The two kinds of
 * index differ: sprites go by the renderers collected at creation, depths by the direct children
 * present at the time of the call.
 */
#include "battle/world/maze/MazeMaskItem.h"

#include "content/resources/ResModuleUtility.h"
#include "engine/graphics/SpriteRenderer.h"

ENGINE_TYPE(MazeMaskItem, Engine::Component);

void MazeMaskItem::Describe(Engine::Type<MazeMaskItem>& type)
{
    type.Holds(&MazeMaskItem::renders, &MazeMaskItem::_resModuleUtility);
}

void MazeMaskItem::OnCreate()
{
    renders = GetComponentsInChildren<Engine::SpriteRenderer>();
    _resModuleUtility = GetComponent<ResModuleUtility>();
}

bool MazeMaskItem::CheckIndex(int index, int count) const
{
    // For a count of 4, 1 to 4 pass, while 0 and 5 are logged and the caller does nothing.
    const bool valid = index >= 1 && index <= count;
    if (!valid)
        Engine::Log::Error(Engine::Strings::Format("MazeMaskItem '{0}' has no part {1}", Name(), index));
    return valid;
}

void MazeMaskItem::SetSprite(int index, const std::string& name)
{
    if (!CheckIndex(index, static_cast<int>(renders.size())))
        return;
    Engine::SpriteRenderer& renderer = *renders[index - 1];
    // An empty name hides the object but leaves its old sprite set; a later name shows it again.
    renderer.Owner().SetActive(!name.empty());
    if (!name.empty())
        renderer.sprite = _resModuleUtility->LoadSprite(name);
}

void MazeMaskItem::SetSprite(const std::string& name1, const std::string& name2, const std::string& name3,
                             const std::string& name4)
{
    int index = 0;
    // With fewer than four renderers, each surplus name logs an error, even an empty one.
    for (const std::string& name : {name1, name2, name3, name4})
        SetSprite(++index, name);
}

void MazeMaskItem::ChangeZ(int index, float z)
{
    if (!CheckIndex(index, GetTransform().ChildCount()))
        return;
    Engine::Transform& child = GetTransform().GetChild(index - 1);
    child.SetLocalPosition(child.LocalPosition().WithZ(z));
}

void MazeMaskItem::ResetChildZ()
{
    for (int index = 1; index <= GetTransform().ChildCount(); ++index)
        ChangeZ(index, 0);
}
