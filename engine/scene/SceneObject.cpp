/*
 * Implements the named node of scenes and templates: its description for scripts, its creation,
 * lookup by path, tag or type, and the switches for activity and layer. The methods here check
 * arguments and set the object's own fields, then leave the callbacks that follow from creation,
 * activity, attachment and destruction to Lifecycle. Searches by name and tag go through
 * FindInScenes, which walks the loaded scenes depth first. Messages reach components by method
 * name.
 */
#include "engine/scene/SceneObject.h"

#include "engine/core/Log.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/ScriptQueries.h"

#include <stdexcept>

namespace Engine {
namespace {

// Each object has exactly one transform, so searching for transforms visits every active object
// once. The first match in scene order wins, and null means none.
template <class Predicate>
Ref<SceneObject> FindActive(Predicate matches)
{
    for (const Ref<Transform>& transform : SceneObject::FindAll<Transform>())
        if (matches(transform->Owner()))
            return transform->Owner();
    return nullptr;
}

// Matches from the last name upwards. "A/B" fits a B whose parent is A at any depth, while "/A/B"
// also demands that A has no parent. Without a slash, `slash + 1` wraps to 0 and the whole path is
// compared as one name.
bool PathEndsWith(const SceneObject& object, std::string_view path)
{
    const std::size_t slash = path.rfind('/');
    if (object.name != path.substr(slash + 1))
        return false;
    const Ref<Transform> parent = object.GetTransform().Parent();
    return slash == path.npos ||
           (slash == 0 ? !parent : parent && PathEndsWith(parent->Owner(), path.substr(0, slash)));
}

// The list is the caller's snapshot, so a method may add or destroy components; those destroyed
// before their turn are skipped. A nil argument means the method is called with no argument at
// all.
void CallEach(const std::vector<Ref<Component>>& components, std::string_view method, const Any& argument)
{
    for (const Ref<Component>& component : components)
        if (component)
            CallByName(*component, method, {&argument, argument.IsNil() ? 0u : 1u});
}

} // namespace

ENGINE_TYPE(SceneObject);

// Both forms of Instantiate share one name and differ in their parameters. The finders for scripts
// gather the components of all active objects first and then narrow them to the wanted class.
void SceneObject::Describe(Type<SceneObject>& type)
{
    using T = SceneObject;
    type.Factory([](std::string name) { return Create(std::move(name)); }, Defaults(""))
        .Field("name", &T::name, ScriptOnly)
        .Field("tag", &T::tag, ScriptOnly)
        .Property("layer", &T::Layer, &T::SetLayer)
        .Property("transform", &T::GetTransform)
        .Property("sceneObject", [](T& self) -> T& { return self; })
        .Property("scene", &T::GetScene)
        .Property("activeSelf", &T::ActiveSelf)
        .Property("activeInHierarchy", &T::ActiveInHierarchy)
        .Method("SetActive", &T::SetActive)
        .Method("AddComponent", [](T& self, ClassRef wanted) { return self.AddComponent(*wanted.type); })
        .Method("SendMessage", &T::SendMessage, Defaults(nullptr))
        .Method("BroadcastMessage", &T::BroadcastMessage, Defaults(nullptr))
        .StaticMethod("Find", &T::Find)
        .StaticMethod("FindWithTag", &T::FindWithTag)
        .StaticMethod("FindAll", [](ClassRef wanted) { return Detail::OfClass(FindAll<Component>(), wanted); })
        .StaticMethod("FindFirst", [](ClassRef wanted) { return Detail::FirstOfClass(FindAll<Component>(), wanted); })
        .StaticMethod(
            "Instantiate",
            [](const Ref<Object>& original, Ref<Transform> parent) { return Instantiate(original, std::move(parent)); },
            Defaults(nullptr))
        .StaticMethod(
            "Instantiate",
            [](const Ref<Object>& original, Vector3 position, Quaternion rotation, Ref<Transform> parent) {
                return Instantiate(original, position, rotation, std::move(parent));
            },
            Defaults(nullptr))
        .StaticMethod(
            "Destroy", [](const Ref<Object>& object, float delay) { Destroy(object, delay); }, Defaults(0))
        .StaticMethod("DestroyNow", [](const Ref<Object>& object) { DestroyNow(object); })
        .StaticMethod("IsAlive", [](const Ref<Object>& object) { return static_cast<bool>(object); })
        .StaticMethod("KeepAcrossLoads", &Scenes::KeepAcrossLoads);
    Detail::DescribeQueries(type);
}

SceneObject::SceneObject()
{
    // Component queries made on the object start at itself. Make and Attach set the same root on
    // its components, so asking any of them gives the object's view.
    _searchRoot = this;
    ++_partsInMemory;
}

SceneObject::~SceneObject()
{
    --_partsInMemory;
}

Ref<SceneObject> SceneObject::Create(std::string name, Ref<Transform> parent, const TypeInfo& transformType)
{
    // A parent that tests false counts as none, and the object then goes to the top of the active
    // scene.
    Transform* const above = parent ? parent.Get() : nullptr;
    Ref<SceneObject> object = Lifecycle::Make(std::move(name), transformType, above, &Scenes::Active());
    // The object is linked in before any callback runs, and its own callbacks come before the
    // parent's components hear of a new child.
    Lifecycle::UpdateActivity(*object);
    Lifecycle::AnnounceNewChildren(above);
    return object;
}

Ref<SceneObject> SceneObject::CreateTemplate(std::string name, const TypeInfo& transformType)
{
    // With neither parent nor scene, Make files it among the templates. UpdateActivity isn't
    // called, so it stays inactive.
    return Lifecycle::Make(std::move(name), transformType, nullptr, nullptr);
}

Ref<SceneObject> SceneObject::Find(std::string_view path)
{
    return FindActive([&](const SceneObject& object) { return PathEndsWith(object, path); });
}

Ref<SceneObject> SceneObject::FindWithTag(std::string_view tag)
{
    return FindActive([&](const SceneObject& object) { return object.tag == tag; });
}

std::vector<Object*> SceneObject::FindInScenes(Search search, Filter filter)
{
    std::vector<Object*> found;
    // The lambda receives itself as `self` in order to recurse. An inactive object ends the
    // descent in an active-only search, because nothing below it can be active.
    const auto collect = [&](const auto& self, const SceneObject& object) -> void {
        if (search == Search::ActiveOnly && !object._activeInHierarchy)
            return;
        for (const Ref<Component>& component : object._components)
            if (filter(*component))
                found.push_back(component.Get());
        for (Transform* child = object._transform->FirstChild(); child; child = child->NextSibling())
            self(self, child->Owner());
    };
    for (const Ref<Scene>& scene : Scenes::All())
        for (const Ref<SceneObject>& root : scene->RootObjects())
            collect(collect, *root);
    return found;
}

void SceneObject::SetActive(bool active)
{
    // Setting the same value again does nothing. Under an inactive parent just this flag changes,
    // and it takes effect once the parent becomes active.
    if (std::exchange(_activeSelf, active) != active)
        Lifecycle::UpdateActivity(*this);
}

void SceneObject::SetLayer(int layer)
{
    // Checked before anything is stored, so -1 or 32 throws and leaves the old layer in place.
    if (layer < 0 || layer >= Layers::Count)
        throw std::invalid_argument(Strings::Format("There is no layer {0}: layers are 0 to 31", layer));
    if (std::exchange(_layer, layer) == layer)
        return;
    // By index, since a callback may change the component list. Components not yet created are not
    // told.
    for (std::size_t i = 0; i < _components.size(); ++i)
        if (Component& component = *_components[i]; component._created && !component._dying)
            Guarded([&] { component.OnLayerChanged(); });
}

bool SceneObject::IsTemplate() const
{
    // The scene is stored at the root alone. The destroyed check is needed because burial clears
    // the scene, which would make a destroyed object look like a template.
    return !IsDestroyed() && !_transform->Root().Owner()._scene;
}

Ref<Scene> SceneObject::GetScene() const
{
    return _transform->Root().Owner()._scene;
}

std::string SceneObject::Path() const
{
    // Recurses to the root, so Play under Menu under Canvas gives "Canvas/Menu/Play".
    const Ref<Transform> parent = _transform->Parent();
    return parent ? parent->Owner().Path() + "/" + name : name;
}

Ref<Component> SceneObject::AddComponent(const TypeInfo& type)
{
    // Refused before an instance is made. A transform type passes this test and is turned away by
    // Attach.
    if (!type.IsA(TypeOf<Component>()))
        throw std::invalid_argument(type.name + " is not a component");
    Ref<Component> component = Cast<Component>(type.Create());
    Attach(*component);
    return component;
}

void SceneObject::Attach(Component& component)
{
    if (_dying)
        throw std::invalid_argument(component.GetType().name + " cannot be added to '" + name +
                                    "', which is destroyed");
    if (Cast<Transform>(&component))
        throw std::invalid_argument("'" + name + "' has a transform already");
    // The owner must be set and the component listed before Reconcile, which reads the owner's
    // activity and may run callbacks that look the component up. On an inactive object no callback
    // runs until the object is activated.
    component._owner = this;
    component._searchRoot = this;
    _components.emplace_back(component);
    Lifecycle::Reconcile(component);
}

void SceneObject::SendMessage(std::string_view method, const Any& argument)
{
    CallEach(GetComponents<Component>(), method, argument);
}

void SceneObject::BroadcastMessage(std::string_view method, const Any& argument)
{
    CallEach(GetComponentsInChildren<Component>(), method, argument);
}

void SceneObject::TearDown()
{
    Lifecycle::Destroy(*this);
}

void SceneObject::FreeParts()
{
    // A destroyed object and its transform hold each other. Once they are all that either has, both go.
    if (HandleCount() <= 1 && !_transform.IsNull() && _transform->HandleCount() <= 1)
        _transform = nullptr;
}

} // namespace Engine
