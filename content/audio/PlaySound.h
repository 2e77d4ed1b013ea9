/*
 * Turns lifecycle, pointer, selection and input events of one object into a sound. Each handler
 * passes its own Trigger value to Play, which drops those that differ from the configured one, so
 * a component reacts to a single kind of event. OnCreate also finds the module name that the later
 * calls use.
 */
#pragma once

#include "engine/Engine.h"
#include "engine/ui/events/EventHandlers.h"

/// Plays a sound, for the module of the nearest resource loader, when one event of its object happens.
class PlaySound : public Engine::Component,
                  public Engine::PointerClickHandler,
                  public Engine::PointerDownHandler,
                  public Engine::PointerUpHandler,
                  public Engine::BeginDragHandler,
                  public Engine::DragHandler,
                  public Engine::EndDragHandler,
                  public Engine::SelectionHandler,
                  public Engine::MoveHandler,
                  public Engine::SubmitHandler,
                  public Engine::CancelHandler {
public:
    // ENGINE_ENUM in the source file lists the same names, so a new value has to be added there
    // too, along with a handler that passes it to Play.
    enum class Trigger {
        OnCreate,
        OnEnable,
        OnStart,
        OnDisable,
        OnClick,
        OnPress,
        OnRelease,
        OnBeginDrag,
        OnDrag,
        OnEndDrag,
        OnSelect,
        OnDeselect,
        OnMove,
        OnSumbit,
        OnCancel,
    };

    static void Describe(Engine::Type<PlaySound>& type);

    /// Sounds when `t` is its trigger.
    void Play(Trigger t) const;

    // While this is empty, Play does nothing.
    std::string soundPath;
    Trigger trigger = Trigger::OnEnable;

private:
    void OnCreate() override;
    void OnEnable() override { Play(Trigger::OnEnable); }
    void OnStart() override { Play(Trigger::OnStart); }
    void OnDisable() override { Play(Trigger::OnDisable); }
    void OnPointerClick(Engine::PointerEventData&) override { Play(Trigger::OnClick); }
    void OnPointerDown(Engine::PointerEventData&) override { Play(Trigger::OnPress); }
    void OnPointerUp(Engine::PointerEventData&) override { Play(Trigger::OnRelease); }
    void OnBeginDrag(Engine::PointerEventData&) override { Play(Trigger::OnBeginDrag); }
    // Each drag event starts the sound again, and the copies overlap.
    void OnDrag(Engine::PointerEventData&) override { Play(Trigger::OnDrag); }
    void OnEndDrag(Engine::PointerEventData&) override { Play(Trigger::OnEndDrag); }
    // One event serves two triggers: true plays for OnSelect, false for OnDeselect.
    void OnSelectionChanged(bool selected) override { Play(selected ? Trigger::OnSelect : Trigger::OnDeselect); }
    void OnMove() override { Play(Trigger::OnMove); }
    void OnSubmit() override { Play(Trigger::OnSumbit); }
    void OnCancel() override { Play(Trigger::OnCancel); }

    // Set by OnCreate rather than by Describe; it stays empty when no parent has a loader.
    std::string moduleName;
};
