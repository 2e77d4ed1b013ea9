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
    int HandleCount() const { return _handles; }
    const TypeInfo& GetType() const { return _type ? *_type : ResolveType(); }
    /// Whether this destroyed object still keeps its handle to `other`, destroyed too, when it lets go.
    virtual bool KeepsWhenDestroyed(const Object& /*other*/) const { return false; }
    /// True for a class that others still call on once it is destroyed: it lets go only when its scene unloads.
    virtual bool WorksOnWhenDestroyed() const { return false; }
    /// True for scene objects and components: whoever holds a live one shares it with its scene.
    virtual bool BelongsToAScene() const { return false; }

    /// Runs when the described fields have been filled from JSON or by copying, before any component callback.
    /// Throw to reject the data.
    virtual void OnLoaded() {}

    /// Frees the objects that nobody holds, and the groups of destroyed objects that nothing outside them holds. The
    /// frame calls it; never call it from inside a callback.
    static void FreeUnused();
    /// Has each object destroyed since the last call let go of what it may not keep: its handles to other destroyed
    /// objects (its scene parts among them), and its events, callbacks, Lua references and sequences, which are what
    /// calls or is called. It keeps its plain fields, its records, lists and dictionaries, its handles to live objects,
    /// and, for a component, its own scene object and transform. The frame calls it at its end, after destruction.
    static void LetGoOfDestroyed();
    /// For a destroyed object that a script or a tween has just used: whatever it was given is let go of again at the
    /// end of the frame, as at its destruction. Nothing for a live object.
    static void Revisit(Object& object);
    /// Empties the described and held references of every destroyed object, which is what breaks cycles.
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
    friend void DestroyNow(const class Handle&);

    const TypeInfo& ResolveType() const;
    /// A handle to it has gone, and it is destroyed or may lead to a destroyed object.
    void LostAHandle();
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
    /// Destroyed, or found to lead to a destroyed object: when it loses a handle, what it reaches is looked at.
    bool _watched : 1 = false;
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
