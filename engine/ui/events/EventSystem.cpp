#include "engine/ui/events/EventSystem.h"

#include "engine/Engine.h"
#include "engine/device/Input.h"
#include "engine/graphics/Camera.h"
#include "engine/scene/Frame.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/events/Raycaster.h"

namespace Engine {

ENGINE_TYPE(EventSystem);

namespace {

constexpr int MouseButtonCount = 3;

Ref<EventSystem> current;

const FrameSystem process(Phase::UiEvents, [] { EventSystem::Current().Process(); });
const ResetHook reset([] { current = nullptr; });

constexpr int MousePointerId(int button)
{
    return -1 - button;
}

/// The object itself or its nearest ancestor that has an enabled handler.
template <class Handler>
Ref<SceneObject> FindHandler(const Ref<SceneObject>& object)
{
    for (Ref<Transform> step = object ? &object->GetTransform() : nullptr; step; step = step->Parent())
        if (FirstActive<Handler>(step->Owner()))
            return step->Owner();
    return nullptr;
}

template <class Handler, class... Parameters, class... Arguments>
void Send(Ref<SceneObject> object, void (Handler::*method)(Parameters...), Arguments&&... arguments)
{
    if (object)
        ForEachActive<Handler>(*object, [&](Handler& handler) { Guarded([&] { (handler.*method)(arguments...); }); });
}

bool IsWithin(const Ref<SceneObject>& object, const SceneObject& ancestor)
{
    return object && object->GetTransform().IsChildOf(ancestor.GetTransform());
}

/// To `object` and those of its ancestors that do not also hold `other`.
template <class Handler>
void SendUpTo(Ref<SceneObject> object, const Ref<SceneObject>& other, void (Handler::*method)(PointerEventData&),
              PointerEventData& event)
{
    while (object && !IsWithin(other, *object)) {
        const Ref<Transform> parent = object->GetTransform().Parent();
        Send(object, method, event);
        object = parent ? &parent->Owner() : nullptr;
    }
}

void Hover(PointerEventData& event, Ref<SceneObject> object)
{
    const Ref<SceneObject> left = std::exchange(event.pointerEnter, object);
    SendUpTo(left, object, &PointerExitHandler::OnPointerExit, event);
    SendUpTo(object, left, &PointerEnterHandler::OnPointerEnter, event);
}

/// Over nothing, it neither clicks nor drops.
void Release(PointerEventData& event, Ref<SceneObject> over)
{
    Send(event.pointerPress, &PointerUpHandler::OnPointerUp, event);
    if (event.pointerClick && event.pointerClick == FindHandler<PointerClickHandler>(over))
        Send(event.pointerClick, &PointerClickHandler::OnPointerClick, event);
    if (event.dragging) {
        Send(FindHandler<DropHandler>(over), &DropHandler::OnDrop, event);
        Send(event.pointerDrag, &EndDragHandler::OnEndDrag, event);
    }
    event.pointerPress = event.pointerClick = event.pointerDrag = nullptr;
    event.dragging = false;
}

bool IsInFront(const RaycastResult& a, const RaycastResult& b)
{
    const auto rank = [](const RaycastResult& hit) {
        return std::tuple(hit.camera ? hit.camera->depth : Math::Infinity, hit.sortingOrder, -hit.distance);
    };
    if (rank(a) != rank(b))
        return rank(a) > rank(b);
    return Canvas::IsDrawnBefore(b.sceneObject->GetTransform(), a.sceneObject->GetTransform());
}

} // namespace

void EventSystem::Describe(Type<EventSystem>& type)
{
    type.StaticProperty("current", &EventSystem::Current)
        .Field("enabled", &EventSystem::enabled, ScriptOnly)
        .Field("pixelDragThreshold", &EventSystem::pixelDragThreshold, ScriptOnly)
        .Property("selected", &EventSystem::Selected, &EventSystem::SetSelected)
        .Method("RaycastAll", &EventSystem::RaycastAll)
        .Method("IsPointerOverObject", &EventSystem::IsPointerOverObject, Defaults(nullptr));
}

EventSystem& EventSystem::Current()
{
    if (!current)
        current = New<EventSystem>();
    return *current;
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint)
{
    CollectHits(screenPoint);
    std::vector<RaycastResult> hits = std::exchange(_hits, {});
    std::stable_sort(hits.begin(), hits.end(), IsInFront);
    return hits;
}

bool EventSystem::IsPointerOverObject(std::optional<int> pointerId) const
{
    return std::any_of(_pointers.begin(), _pointers.end(), [&](const Pointer& pointer) {
        return pointer.event->pointerEnter && (!pointerId || pointer.event->pointerId == *pointerId);
    });
}

void EventSystem::SetSelected(Ref<SceneObject> object)
{
    if (object == _selected)
        return;
    Send(std::exchange(_selected, object), &SelectionHandler::OnSelectionChanged, false);
    Send(object, &SelectionHandler::OnSelectionChanged, true);
}

void EventSystem::Process()
{
    if (!enabled) {
        CancelPointers([](int) { return true; });
    } else if (Input::TouchCount() > 0) {
        ProcessTouches();
    } else {
        CancelPointers([](int pointerId) { return pointerId >= 0; });
        ProcessMouse();
    }
    _mousePosition = Input::MousePosition();
    if (enabled && Input::KeyPressed(Key::Return))
        Send(_selected, &SubmitHandler::OnSubmit);
    if (enabled && Input::KeyPressed(Key::Escape))
        Send(_selected, &CancelHandler::OnCancel);
    if (enabled && std::ranges::any_of(std::array{Key::Up, Key::Down, Key::Left, Key::Right}, Input::KeyPressed))
        Send(_selected, &MoveHandler::OnMove);
}

void EventSystem::ProcessTouches()
{
    // The first finger drives the mouse too, and must not count twice.
    CancelPointers([](int pointerId) { return pointerId < 0; });
    for (int i = 0; i < Input::TouchCount(); ++i) {
        const Touch touch = Input::GetTouch(i);
        const bool lands = touch.phase == TouchPhase::Began && !Find(touch.fingerId);
        if (lands ? !multiTouchEnabled && !_pointers.empty() : !Find(touch.fingerId))
            continue;
        PointerEventData& event = *FindOrAdd(touch.fingerId).event;
        if (lands)
            event.position = touch.position;
        MoveTo(event, touch.position);

        if (touch.phase == TouchPhase::Ended)
            Release(event, event.pointerCurrentRaycast.sceneObject);
        if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled)
            CancelPointers([&](int pointerId) { return pointerId == touch.fingerId; });
        else if (lands)
            Press(event);
        else
            Drag(event);
    }
}

void EventSystem::ProcessMouse()
{
    const bool stirs = Input::MousePosition() != _mousePosition || Input::ScrollDelta() != 0;
    for (int button = 0; button < MouseButtonCount; ++button) {
        const Pointer* known = Find(MousePointerId(button));
        const bool wasHeld = known && known->held;
        const bool pressed = Input::MousePressed(button);
        const bool hovers = button == 0;
        if (!wasHeld && !pressed && !(hovers && stirs))
            continue;

        Pointer& pointer = FindOrAdd(MousePointerId(button));
        pointer.held = pressed || (wasHeld && Input::MouseHeld(button));
        PointerEventData& event = *pointer.event;
        event.button = static_cast<PointerButton>(button);
        event.position = _mousePosition;
        MoveTo(event, Input::MousePosition());
        const Ref<SceneObject> over = event.pointerCurrentRaycast.sceneObject;
        if (pressed)
            Press(event);
        else if (pointer.held)
            Drag(event);
        else if (wasHeld)
            Release(event, over);

        event.scrollDelta = {0, hovers ? Input::ScrollDelta() : 0};
        if (event.scrollDelta.y != 0)
            Send(FindHandler<ScrollHandler>(over), &ScrollHandler::OnScroll, event);
    }
}

EventSystem::Pointer* EventSystem::Find(int pointerId)
{
    for (Pointer& pointer : _pointers)
        if (pointer.event->pointerId == pointerId)
            return &pointer;
    return nullptr;
}

EventSystem::Pointer& EventSystem::FindOrAdd(int pointerId)
{
    if (Pointer* known = Find(pointerId))
        return *known;
    _pointers.push_back({New<PointerEventData>()});
    _pointers.back().event->pointerId = pointerId;
    return _pointers.back();
}

template <class Predicate>
void EventSystem::CancelPointers(Predicate isGone)
{
    for (auto i = std::ssize(_pointers) - 1; i >= 0; --i) {
        PointerEventData& event = *_pointers[i].event;
        if (!isGone(event.pointerId))
            continue;
        _pointers.erase(_pointers.begin() + i);
        Release(event, nullptr);
        Hover(event, nullptr);
    }
}

void EventSystem::CollectHits(Vector2 screenPoint)
{
    _hits.clear();
    for (std::size_t i = 0; i < BaseRaycaster::All().size(); ++i)
        BaseRaycaster::All()[i]->Raycast(screenPoint, _hits);
}

void EventSystem::MoveTo(PointerEventData& event, Vector2 position)
{
    event.delta = position - event.position;
    event.position = position;
    CollectHits(position);
    event.pointerCurrentRaycast =
        _hits.empty() ? RaycastResult() : *std::min_element(_hits.begin(), _hits.end(), IsInFront);
    _hits.clear();
    if (event.button == PointerButton::Left)
        Hover(event, event.pointerCurrentRaycast.sceneObject);
}

void EventSystem::Press(PointerEventData& event)
{
    const Ref<SceneObject> over = event.pointerCurrentRaycast.sceneObject;
    event.pressPosition = event.position;
    event.pressEventCamera = event.pointerCurrentRaycast.camera;
    event.useDragThreshold = true;
    if (_selected && !IsWithin(over, *_selected))
        SetSelected(nullptr);

    const Ref<SceneObject> down = FindHandler<PointerDownHandler>(over);
    event.pointerClick = FindHandler<PointerClickHandler>(over);
    event.pointerPress = down ? down : event.pointerClick ? event.pointerClick : FindHandler<PointerUpHandler>(over);
    // A control that takes the press keeps it from a clickable object behind it.
    if (down && event.pointerClick && !IsWithin(event.pointerClick, *down))
        event.pointerClick = nullptr;
    Send(down, &PointerDownHandler::OnPointerDown, event);

    event.pointerDrag = FindHandler<DragHandler>(over);
    Send(event.pointerDrag, &PotentialDragHandler::OnPotentialDrag, event);
}

void EventSystem::Drag(PointerEventData& event) const
{
    if (!event.pointerDrag || event.delta == Vector2::Zero)
        return;
    if (!event.dragging) {
        const float distance = Vector2::Distance(event.position, event.pressPosition);
        if (event.useDragThreshold && distance < static_cast<float>(pixelDragThreshold))
            return;
        event.dragging = true;
        Send(event.pointerDrag, &BeginDragHandler::OnBeginDrag, event);
        if (event.pointerClick != event.pointerDrag)
            event.pointerClick = nullptr;
        if (event.pointerPress != event.pointerDrag)
            Send(std::exchange(event.pointerPress, nullptr), &PointerUpHandler::OnPointerUp, event);
    }
    Send(event.pointerDrag, &DragHandler::OnDrag, event);
}

} // namespace Engine
