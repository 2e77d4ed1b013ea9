/*
 * Takes a supply box through its states in one direction, from falling to destroyed. OnFrame
 * watches for the landing and makes the timed steps, while a player's touch, which counts only on
 * the ground, starts the opening. The collectible is released when the opening ends, before the
 * box itself goes.
 */
#include "battle/world/collectibles/AirDropSupply.h"

#include "battle/core/hub/Kex.h"
#include "battle/world/collectibles/Collectible.h"
#include "engine/physics/Collider.h"

namespace Kestrix {

constexpr float LandedHeight = 0.3f;

ENGINE_TYPE(AirDropSupply, Engine::Component);

void AirDropSupply::Describe(Engine::Type<AirDropSupply>& type)
{
    type.Field("collectible", &AirDropSupply::collectible)
        .Field("box", &AirDropSupply::box)
        .Field("efx", &AirDropSupply::efx)
        .Field("openTime", &AirDropSupply::openTime)
        .Field("destroyTime", &AirDropSupply::destroyTime);
}

void AirDropSupply::OnCreate()
{
    if (const Ref<Engine::Collider> collider = GetComponent<Engine::Collider>())
        collider->SetIsTrigger(true);
    Owner().SetLayer(Kex::GetLayerCollectible());
    ShowEffect(false);
}

void AirDropSupply::OnFrame()
{
    _stateTime += Engine::Time::Delta();
    if (_boxState == DropBoxState::Dropping && box && box->GetTransform().Position().y <= LandedHeight) {
        Enter(DropBoxState::OnGround);
        ShowEffect(true);
    } else if (_boxState == DropBoxState::Opening && _stateTime > openTime) {
        Enter(DropBoxState::Destroying);
        if (collectible)
            Release();
    } else if (_boxState == DropBoxState::Destroying && _stateTime > destroyTime) {
        Enter(DropBoxState::Destroyed);
        Engine::Destroy(Owner());
    }
}

void AirDropSupply::OnTriggerStay(Engine::Collider& other)
{
    // Tested while contact lasts and not just on entry, so a player who already stands in the
    // trigger when the box lands opens it too.
    if (_boxState == DropBoxState::OnGround && other.Owner().Layer() == Kex::GetLayerPlayer())
        Enter(DropBoxState::Opening);
}

void AirDropSupply::Enter(DropBoxState state)
{
    _boxState = state;
    // Each state is timed from its own start: with openTime and destroyTime at 1, the item appears
    // about a second after the touch and the box goes about a second later.
    _stateTime = 0;
}

void AirDropSupply::ShowEffect(bool shown) const
{
    if (efx)
        efx->SetActive(shown);
}

void AirDropSupply::Release() const
{
    const Ref<Engine::SceneObject> item = Engine::Instantiate(collectible, GetTransform().Parent());
    item->GetTransform().SetPosition(GetTransform().Position());
    if (const Ref<Collectible> pickup = item->GetComponent<Collectible>())
        pickup->SetName(Kex::CallLuaFunction<std::string>("GetTextData", pickup->nameSn));
}

} // namespace Kestrix
