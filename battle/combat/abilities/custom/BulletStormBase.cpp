/*
 * Fires the storm from a sequence begun on enabling, while the frame update turns the holder, so
 * later shots leave at other headings.
 */
#include "battle/combat/abilities/custom/BulletStormBase.h"

void BulletStormBase::OnEnable()
{
    StartSequence(DestroyAfter(Storm()));
}

void BulletStormBase::OnFrame()
{
    CustomAbilityBase::OnFrame();
    if (spinObject)
        spinObject->Rotate(Vector3::Up * (spinSpeed * Engine::Time::Delta()));
}

Engine::Sequence BulletStormBase::Storm()
{
    co_await Engine::Seconds(StartDelay);
    Aim aim;
    // A round without a target takes no time, so the remaining ones would find none either.
    for (int round = 0; round < rounds && srcUnit && UpdateAim(aim); ++round) {
        for (int i = 0; spinObject && i < spinObject->ChildCount(); ++i) {
            // The source can go away during a wait, and FireShot needs it.
            if (!srcUnit)
                co_return;
            Engine::Transform& muzzle = spinObject->GetChild(i);
            FireShot(muzzle, muzzle.Rotation(), range, aim);
            // Also follows the last child: four children at 0.5 take 2 seconds, before roundDelay.
            co_await Engine::Seconds(shotDelay);
        }
        co_await Engine::Seconds(roundDelay);
    }
}
