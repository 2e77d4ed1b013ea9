-- The monsters' minds. A unit's `aiType` names its behaviour, which runs as a coroutine and is repeated for as long
-- as the unit lives. Each step hands the unit one task and sleeps until the app reports it complete.

-- Commands, from docs/scripting.md.
local IDLE, CHASE, USE_ABILITY, ENGAGE, TURN, EVADE = 0, 2, 3, 4, 5, 7
local SLAM, VOLLEY = 2, 3 -- Ids in AbilityDB.json.

-- A unit has one task at a time, so its own id serves as the task's.
local function perform(unit, command, seconds, a, b)
    if not unit:DispatchAICommand(command, unit.instanceID, seconds, a or 0, b or 0, 0) then
        unit:DispatchAICommand(IDLE, unit.instanceID, 0.2, 0, 0, 0)
    end
    coroutine.yield()
end

local function chase(unit, seconds, distance) perform(unit, CHASE, seconds, 0, distance) end
local function shootWhileChasing(unit, seconds) perform(unit, ENGAGE, seconds) end
local function face(unit) perform(unit, TURN, 1, 3) end
local function use(unit, ability) perform(unit, USE_ABILITY, 5, ability) end
-- To one of the points, 20 degrees apart, on a fan of 120 degrees that opens away from the target.
local function evade(unit, seconds, distance) perform(unit, EVADE, seconds, 120 * 360 + 20, distance) end

local behaviours = {}

function behaviours.Grunt(unit)
    chase(unit, 1)
end

function behaviours.Spitter(unit)
    if unit:TargetDistance() < 6 then evade(unit, 1.2, 4) end
    shootWhileChasing(unit, 1)
end

function behaviours.Warden(unit)
    chase(unit, 1.5, 6)
    use(unit, SLAM)
    face(unit)
    use(unit, VOLLEY)
    if unit:hpPct() < 0.5 then use(unit, SLAM) end
end

local minds = {} -- By unit id.

-- The units that outlive a battle are never reported as destroyed.
Scenes.sceneUnloaded:Add(function() minds = {} end)

function g_ai_instance_init(unit)
    local behave = assert(behaviours[unit.aiType], "no behaviour is named " .. unit.aiType)
    minds[unit.instanceID] = coroutine.wrap(function()
        while true do behave(unit) end
    end)
    minds[unit.instanceID]()
    return true
end

function g_ai_task_complete(id)
    if minds[id] then minds[id]() end
    return true
end

-- Flags that triggers send to the units. This game has none.
function g_ai_instance_event()
    return false
end

function g_ai_instance_destroy(unit)
    minds[unit.instanceID] = nil
    return true
end
