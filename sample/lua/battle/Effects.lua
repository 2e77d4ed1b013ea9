-- What pickups and traps do to a unit. Their templates name these by id.

-- Property keys, from battle/combat/effects/EffectKey.h.
local HIT_POINTS, FIRE_RATE_PERCENT = 10011, 62

local DEFINITIONS = {
    { name = "Coin" }, -- Battle.lua counts it.
    { name = "Medkit", key = HIT_POINTS, value = 25 },
    { name = "Overdrive", key = FIRE_RATE_PERCENT, value = 70, seconds = 12 },
    { name = "Spikes", key = HIT_POINTS, value = -10 },
}

local Effects = {}

local function define(id, definition)
    local effect = Kestrix.Effect()
    effect.ID, effect.name, effect.applyTime = id, definition.name, Kestrix.EffectApplyTime.Once
    if definition.key then effect.props:Add(Kestrix.EffectProp(definition.key, definition.value, 0, 0)) end
    if definition.seconds then
        effect.durationType, effect.duration = Kestrix.EffectDurationType.Durable, definition.seconds
    end
    return effect
end

function Effects.Load()
    local database = Kestrix.Effect_DB()
    for id, definition in ipairs(DEFINITIONS) do database.effectList:Add(define(id, definition)) end
    Kestrix.Effect_DB.instance = database
end

return Effects
