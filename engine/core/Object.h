#pragma once

#include <cstddef>
#include <cstdint>

namespace Engine {

class TypeInfo;

/// Base of everything that a script or a second owner can hold. Made with New<T>() only, on the main thread only.
///
/// An object whose last handle goes is freed at the end of the frame, so `this` and every reference argument stay
/// valid through any call, whatever the callee destroys or drops.
class Object {
public:
    Object();
    /// A copy is a new identity with no holders.
    Object(const Object&) : Object() {}
    // NOLINTNEXTLINE(bugprone-unhandled-self-assignment): nothing is assigned
    Object& operator=(const Object&) { return *this; }
    virtual ~Object();

    bool IsDestroyed() const { return _destroyed; }
    /// Rises in creation order.
    int InstanceId() const { return _id; }
    /// Without the collector's own.
    int HandleCount() const { return _handles - (_examining ? 1 : 0); }
    const TypeInfo& GetType() const { return _type ? *_type : ResolveType(); }
    /// Whether this destroyed object keeps its handle to `other`, destroyed too, where its class has not declared the
    /// member kept: a component keeps its own scene object and transform, for the shortcuts.
    virtual bool KeepsWhenDestroyed(const Object& /*other*/) const { return false; }
    /// True for a class that others still call on once it is destroyed: it lets go only when a scene unloads.
    virtual bool WorksOnWhenDestroyed() const { return false; }
    /// True for scene objects and components: whoever holds a live one shares it with its scene.
    virtual bool BelongsToAScene() const { return false; }

    /// Runs when the described fields have been filled from JSON or by copying, before any component callback.
    /// Throw to reject the data.
    virtual void OnLoaded() {}

    /// Frees the objects that nobody holds, and the groups that nothing outside them holds among the objects that lost
    /// a handle in this frame and what they reach. The frame calls it; never call it from inside a callback.
    static void FreeUnused();
    /// Has each object destroyed since the last call let go of all that its class does not declare for the rules
    /// (`Type::KeepsWhenDestroyed`): its lists and dictionaries, its handles, its events, callbacks, Lua references and
    /// sequences, and what its `Holds` names. It keeps its plain fields, its declared members, and, for a component,
    /// its own scene object and transform. The frame calls it at its end, after destruction.
    static void LetGoOfDestroyed();
    /// For a destroyed object that a script or a tween has just used: whatever it was given is let go of again at the
    /// end of the frame, as at its destruction. Nothing for a live object.
    static void Revisit(Object& object);
    /// For a release while the game runs, such as a scene's unload: lets go as at the end of a frame, then looks at
    /// every destroyed object at the next FreeUnused, so that even a group that no frame looked at goes. What a held
    /// destroyed object keeps stays as it is. One that works on when destroyed lets go too when `scenesUnloaded`:
    /// the objects that still called on it went with their scene.
    static void ReleaseDestroyed(bool scenesUnloaded);
    /// Empties the described and held references of every destroyed object, kept ones too. Only for shutting down.
    static void BreakCycles();
    static std::size_t LiveCount();

protected:
    /// From now on every handle to this object tests as absent.
    void MarkDestroyed();
    /// What Destroy and DestroyNow do to this kind of object.
    virtual void TearDown() { MarkDestroyed(); }
    /// For a destroyed object that its own parts hold: how many handles they hold to it. Whenever no more are left,
    /// and once now, FreeParts runs at the end of the frame.
    void SetHeldByParts(int handles)
    {
        _heldByParts = static_cast<std::uint8_t>(handles);
        QueueForFreeing();
    }
    /// Lets go of the parts, if nothing but they hold them either.
    virtual void FreeParts() {}

private:
    friend class Handle;
    friend class ScriptSlots;
    friend class DeadGroup;
    friend class SharedContents;
    friend class LeadsOn;
    friend void DestroyNow(const class Handle&);

    const TypeInfo& ResolveType() const;
    /// A handle to it has gone, and it may be part of a cycle, or it has no more holders than its parts.
    void LostAHandle();
    /// Whether it can hold, through what its class describes, a handle to something that may hold it in turn.
    virtual bool MayHoldACycle() const;
    /// Whether losing a handle makes it a candidate: it may hold a cycle, and no scene holds it.
    bool MayBeInACycle();
    /// Whether the collection walks it: it can hold a handle to what may hold it back, and no scene holds it.
    bool Walkable();
    void QueueForFreeing();
    void QueueForExamining();
    static void ExamineQueued();

    mutable const TypeInfo* _type = nullptr;
    Object* _nextUnused = nullptr;
    int _handles = 0;
    int _id;
    int _scriptSlot = 0;
    std::uint8_t _heldByParts = 0;
    bool _destroyed : 1 = false;
    bool _queued : 1 = false;
    /// A candidate: when it loses a handle, it is looked at with what it reaches at the end of the frame. Set until its
    /// first loss tells whether it can be part of a cycle at all, and for every destroyed object.
    bool _watched : 1 = true;
    bool _classified : 1 = false; ///< `_watched` says what it can be, and the two below are known.
    bool _mayHoldACycle : 1 = false;
    bool _inAScene : 1 = false;
    bool _examining : 1 = false; ///< Waits to be looked at, with a handle of its own.
    bool _toLetGo : 1 = false;   ///< Waits to let go at the end of the frame.
};

/// Gives each object that scripts have seen a small number, under which a Lua state finds its userdata.
class ScriptSlots {
public:
    static int Of(Object& object) { return object._scriptSlot ? object._scriptSlot : Assign(object); }

private:
    static int Assign(Object& object);
};

} // namespace Engine
