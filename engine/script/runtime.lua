-- The script side of the binding: value types, list and dictionary operations, per-frame events and waits.
-- Content may replace it with its own "bind/runtime.lua".
local native = ...
local ValueMath = native.ValueMath

Bounds, Ray, Curve = native.Bounds, native.Ray, native.Curve

-- Value types -----------------------------------------------------------------------------------------------------

-- Makes the global class of a table of named numbers. `getters` are read like fields; `constants` are made anew at
-- each use, so that changing one harms nobody else.
local function valueClass(name, keys, defaults, getters, constants)
    local class = native[name]
    local k1, k2, k3, k4 = unpack(keys)

    function class.New(a, b, c, d)
        local value = { [k1] = a or 0, [k2] = b or 0 }
        if k3 then value[k3] = c or 0 end
        if k4 then value[k4] = d or defaults end
        return setmetatable(value, class)
    end
    function class:Get() return self[k1], self[k2], k3 and self[k3], k4 and self[k4] end
    function class:Clone() return class.New(self:Get()) end
    function class:Set(...)
        for key, number in pairs(class.New(...)) do self[key] = number end
    end
    function class.__index(value, key)
        local getter = getters[key]
        if getter then return getter(value) end
        return rawget(class, key)
    end
    function class.__eq(a, b)
        local squared = 0
        for _, key in ipairs(keys) do squared = squared + (a[key] - b[key]) ^ 2 end
        return squared < 1e-10
    end
    function class.__tostring(value)
        local parts = {}
        for i, key in ipairs(keys) do parts[i] = string.format("%g", value[key]) end
        return "(" .. table.concat(parts, ", ") .. ")"
    end

    _G[name] = setmetatable(class, {
        __call = function(_, ...) return class.New(...) end,
        __index = function(_, key) return constants[key] and class.New(unpack(constants[key])) end,
    })
    return class
end

-- A value class with arithmetic.
local function linearClass(name, keys, defaults, constants)
    local getters = {}
    local class = valueClass(name, keys, defaults, getters, constants)
    local k1, k2, k3, k4 = unpack(keys)

    local function mix(a, s, b, t)
        return class.New(a[k1] * s + b[k1] * t, a[k2] * s + b[k2] * t,
            k3 and a[k3] * s + (b[k3] or 0) * t, k4 and a[k4] * s + (b[k4] or 0) * t)
    end
    function class.Scale(a, b)
        return class.New(a[k1] * b[k1], a[k2] * b[k2], k3 and a[k3] * b[k3], k4 and a[k4] * b[k4])
    end
    function class.Dot(a, b)
        return a[k1] * b[k1] + a[k2] * b[k2] + (k3 and a[k3] * b[k3] or 0) + (k4 and a[k4] * b[k4] or 0)
    end
    function class.__add(a, b) return mix(a, 1, b, 1) end
    function class.__sub(a, b) return mix(a, 1, b, -1) end
    function class.__mul(a, b)
        if type(a) == "number" then a, b = b, a end
        if type(b) ~= "number" then return class.Scale(a, b) end
        return class.New(a[k1] * b, a[k2] * b, k3 and a[k3] * b, k4 and a[k4] * b)
    end
    function class.__div(a, b) return class.New(a[k1] / b, a[k2] / b, k3 and a[k3] / b, k4 and a[k4] / b) end
    function class.__unm(a) return a * -1 end
    function class.Lerp(a, b, t)
        t = math.max(0, math.min(t, 1))
        return mix(a, 1 - t, b, t)
    end
    function class.Distance(a, b) return (a - b).magnitude end

    function getters.sqrMagnitude(v) return class.Dot(v, v) end
    function getters.magnitude(v) return math.sqrt(class.Dot(v, v)) end
    function getters.normalized(v)
        local length = v.magnitude
        return length > 1e-5 and v / length or v * 0
    end
    return class
end

linearClass("Vector2", { "x", "y" }, 0,
    { zero = { 0, 0 }, one = { 1, 1 }, up = { 0, 1 }, down = { 0, -1 }, right = { 1, 0 }, left = { -1, 0 } })
Vector2.Angle = ValueMath.Angle

linearClass("Vector3", { "x", "y", "z" }, 0, {
    zero = { 0, 0, 0 }, one = { 1, 1, 1 }, up = { 0, 1, 0 }, down = { 0, -1, 0 },
    right = { 1, 0, 0 }, left = { -1, 0, 0 }, forward = { 0, 0, 1 }, back = { 0, 0, -1 },
})
Vector3.Angle, Vector3.SignedAngle = ValueMath.Angle, ValueMath.SignedAngle
Vector3.MoveTowards, Vector3.Slerp = ValueMath.MoveTowards, ValueMath.Slerp
function Vector3.Cross(a, b) return Vector3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x) end

linearClass("Vector4", { "x", "y", "z", "w" }, 0, { zero = { 0, 0, 0, 0 }, one = { 1, 1, 1, 1 } })

linearClass("Color", { "r", "g", "b", "a" }, 1, {
    white = { 1, 1, 1 }, black = { 0, 0, 0 }, clear = { 0, 0, 0, 0 }, gray = { 0.5, 0.5, 0.5 }, red = { 1, 0, 0 },
    green = { 0, 1, 0 }, blue = { 0, 0, 1 }, yellow = { 1, 0.92, 0.016 }, cyan = { 0, 1, 1 }, magenta = { 1, 0, 1 },
})

valueClass("Quaternion", { "x", "y", "z", "w" }, 1, { eulerAngles = ValueMath.EulerAngles }, { identity = {} })
Quaternion.Euler, Quaternion.AngleAxis = ValueMath.Euler, ValueMath.AngleAxis
Quaternion.LookRotation, Quaternion.FromToRotation = ValueMath.LookRotation, ValueMath.FromToRotation
Quaternion.Slerp, Quaternion.Angle = ValueMath.RotationSlerp, ValueMath.RotationAngle
Quaternion.RotateTowards, Quaternion.__mul = ValueMath.RotateTowards, ValueMath.Rotate
function Quaternion.Inverse(q) return Quaternion(-q.x, -q.y, -q.z, q.w) end

valueClass("Rect", { "x", "y", "width", "height" }, 0, {
    min = function(r) return Vector2(r.x, r.y) end,
    max = function(r) return Vector2(r.x + r.width, r.y + r.height) end,
    size = function(r) return Vector2(r.width, r.height) end,
    center = function(r) return Vector2(r.x + r.width / 2, r.y + r.height / 2) end,
}, { zero = {} })
function Rect:Contains(p)
    return p.x >= self.x and p.x < self.x + self.width and p.y >= self.y and p.y < self.y + self.height
end

-- Lists, which count from 0, and dictionaries ---------------------------------------------------------------------

local List = native.List.methods

function List:Add(item) self:Insert(#self, item) end

function List:AddRange(items)
    for _, item in ipairs(type(items) == "table" and items or items:ToTable()) do self:Add(item) end
end

function List:FindIndex(matches)
    for i = 0, #self - 1 do
        if matches(self[i]) then return i end
    end
    return -1
end

function List:IndexOf(item)
    item = self:AsElement(item)
    return self:FindIndex(function(other) return other == item end)
end

function List:Find(matches)
    local index = self:FindIndex(matches)
    if index >= 0 then return self[index] end
end

function List:Exists(matches) return self:FindIndex(matches) >= 0 end

function List:Contains(item) return self:IndexOf(item) >= 0 end

function List:Remove(item)
    local index = self:IndexOf(item)
    if index >= 0 then self:RemoveAt(index) end
    return index >= 0
end

function List:RemoveAll(matches)
    local before = #self
    for i = before - 1, 0, -1 do
        if matches(self[i]) then self:RemoveAt(i) end
    end
    return before - #self
end

function List:ForEach(action)
    for i = 0, #self - 1 do action(self[i]) end
end

-- A copy that counts from 1.
function List:ToTable()
    local items = {}
    for i = 1, #self do items[i] = self[i - 1] end
    return items
end

-- `compare` answers a negative number when its first argument goes first.
function List:Sort(compare)
    local items = self:ToTable()
    table.sort(items, compare and function(a, b) return compare(a, b) < 0 end)
    for i = 1, #items do self[i - 1] = items[i] end
end

local Dictionary = native.Dictionary.methods

function Dictionary:ContainsKey(key) return self:Get(key) ~= nil end

function Dictionary:TryGetValue(key) return self:ContainsKey(key), self:Get(key) end

function Dictionary:Add(key, value)
    if self:ContainsKey(key) then error("The dictionary has the key " .. tostring(key) .. " already", 2) end
    self[key] = value
end

-- `for key, value in dictionary:Pairs() do`, in insertion order.
function Dictionary:Pairs()
    local index = -1
    return function()
        index = index + 1
        if index < #self then
            local key = self:KeyAt(index)
            return key, self:Get(key)
        end
    end
end

function Dictionary:ToTable()
    local entries = {}
    for key, value in self:Pairs() do entries[key] = value end
    return entries
end

-- Per-frame events ------------------------------------------------------------------------------------------------

local Beat = {}
Beat.__index = Beat

-- The list of listeners is replaced, never changed, so a raise in progress is not upset.
function Beat:Add(listener, owner)
    self.listeners = { unpack(self.listeners) }
    table.insert(self.listeners, { call = listener, owner = owner })
end

function Beat:Remove(listener, owner)
    for i = #self.listeners, 1, -1 do
        local entry = self.listeners[i]
        if entry.call == listener and entry.owner == owner then
            entry.removed = true
            self.listeners = { unpack(self.listeners) }
            table.remove(self.listeners, i)
            return
        end
    end
end

-- Every listener is called; the first error is raised afterwards.
function Beat:__call(...)
    local failure
    for _, entry in ipairs(self.listeners) do
        if not entry.removed then
            local ok, message
            if entry.owner then
                ok, message = xpcall(entry.call, debug.traceback, entry.owner, ...)
            else
                ok, message = xpcall(entry.call, debug.traceback, ...)
            end
            if not ok then failure = failure or message end
        end
    end
    if failure then error(failure, 0) end
end

UpdateBeat = setmetatable({ listeners = {} }, Beat)
LateUpdateBeat = setmetatable({ listeners = {} }, Beat)
FixedUpdateBeat = setmetatable({ listeners = {} }, Beat)

-- Waits -----------------------------------------------------------------------------------------------------------

local waits = setmetatable({}, { __mode = "k" })
local stopped = setmetatable({}, { __mode = "k" })

local function resume(thread, ...)
    local ok, message = coroutine.resume(thread, ...)
    if not ok then error(debug.traceback(thread, message), 0) end
end

local function suspend(kind, seconds)
    local thread = coroutine.running()
    if not thread then error("Only a function run by coroutine.start can wait", 3) end
    -- Else the wait would resume the coroutine later, wherever it then is.
    if not coroutine.isyieldable() then
        error("A function that the game calls cannot wait: start a coroutine in it", 3)
    end
    if not stopped[thread] then
        waits[thread] = native.after(kind, seconds or 0, function() resume(thread) end)
    end
    coroutine.yield()
end

-- Runs `body` up to its first wait, and answers the coroutine.
function coroutine.start(body, ...)
    local thread = coroutine.create(body)
    resume(thread, ...)
    return thread
end

function coroutine.stop(thread)
    if not thread then return end
    stopped[thread] = true
    native.cancel(waits[thread])
end

function coroutine.wait(seconds) suspend("seconds", seconds) end

function coroutine.step() suspend("frame") end

function coroutine.waitPhysics() suspend("physicsStep") end

function coroutine.waitEndOfFrame() suspend("endOfFrame") end
