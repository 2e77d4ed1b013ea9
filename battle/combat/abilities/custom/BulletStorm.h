#pragma once

#include "battle/combat/abilities/custom/BulletStormBase.h"

/// A storm whose shots are aimed at nothing.
class BulletStorm : public BulletStormBase {
public:
    static void Describe(Engine::Type<BulletStorm>& type) { DescribeStorm(type); }

private:
    bool UpdateAim(Aim&) const override { return true; }
};

/// A storm whose rounds are aimed: the player's at the nearest hostile, a monster's at the player.
class BulletStormFollowing : public BulletStormBase {
public:
    static void Describe(Engine::Type<BulletStormFollowing>& type) { DescribeStorm(type); }

private:
    bool UpdateAim(Aim& aim) const override;
};
