/*
 * Queues scene loads and unloads and carries them out when RunRequests is called. Load and Unload
 * only append a Request; RunRequests takes the queue, passes the requests that still apply to
 * LoadNow or UnloadNow, then marks each one done and raises its completed event. The list of
 * loaded scenes is shared state, and its front is the active scene. One more scene, made by Kept,
 * stays out of that list, so a Single load leaves its objects alone.
 */
#include "engine/scene/Scenes.h"

#include "engine/assets/Json.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/types/Type.h"
#include "engine/device/Application.h"
#include "engine/scene/Lifecycle.h"

namespace Engine {
namespace {

struct Request : AsyncOperation {
    Request(std::string name, std::optional<LoadSceneMode> mode) : name(std::move(name)), mode(mode) {}
    bool IsDone() const override { return done; }

    std::string name;
    std::optional<LoadSceneMode> mode; ///< None: unload it.
    bool superseded = false;
    bool done = false;
};

std::vector<Ref<Scene>> loaded; ///< The first is the active one.
std::vector<Ref<Request>> requests;

// Made at first use and never put among the loaded scenes, so isLoaded is false for it.
Scene& Kept()
{
    static const Ref<Scene> kept = New<Scene>();
    return *kept;
}

// For "Level1" this asks the loaded bundles for "Level1.scene.json", and the first bundle that has
// it wins. Finding it nowhere throws a ContentError, which LoadNow catches.
Ref<SceneObject> ReadScene(const std::string& name)
{
    const std::string fileName = name + ".scene.json";
    for (const Ref<AssetBundle>& bundle : AssetBundle::Loaded())
        if (const std::optional<ByteSpan> bytes = bundle->ReadFile(fileName))
            return Json::LoadScene(AsText(*bytes), bundle->BuiltName() + ":" + fileName, bundle);
    // A name with a slash, such as "Menu/Main", is looked for in the bundles only.
    if (name.find('/') == name.npos)
        if (const auto text = Files::ReadText(Application::packagePath + "/scenes/" + fileName))
            return Json::LoadScene(*text, fileName);
    throw ContentError("The scene '" + name + "' is neither in a loaded bundle nor in the app package");
}

} // namespace

ENGINE_TYPE(Scene);
ENGINE_TYPE(Scenes);
ENGINE_ENUM(LoadSceneMode, Single, Additive);

void Scene::Describe(Type<Scene>& type)
{
    type.Property("name", &Scene::Name)
        .Property("isLoaded", [](Scene& self) { return std::ranges::count(loaded, Ref<Scene>(self)) > 0; })
        .Method("GetRootObjects", &Scene::RootObjects);
}

std::vector<Ref<SceneObject>> Scene::RootObjects() const
{
    std::vector<Ref<SceneObject>> objects;
    for (Transform* root = _roots.first; root; root = root->NextSibling())
        objects.emplace_back(root->Owner());
    return objects;
}

void Scenes::Describe(Type<Scenes>& type)
{
    type.StaticMethod("GetActiveScene", &Active)
        .StaticMethod("Load", &Load, Defaults(LoadSceneMode::Single))
        .StaticMethod("Unload", &Unload)
        .StaticMethod("MoveToScene", &MoveToScene)
        .StaticField("sceneLoaded", &sceneLoaded)
        .StaticField("sceneUnloaded", &sceneUnloaded)
        .StaticField("activeSceneChanged", &activeSceneChanged);
}

Scene& Scenes::Active()
{
    if (loaded.empty())
        loaded.push_back(New<Scene>());
    return *loaded.front();
}

std::vector<Ref<Scene>> Scenes::All()
{
    std::vector<Ref<Scene>> scenes = loaded;
    scenes.emplace_back(Kept());
    return scenes;
}

Ref<AsyncOperation> Scenes::Load(const std::string& name, LoadSceneMode mode)
{
    // This marks waiting unloads too, but RunRequests heeds the mark for loads only.
    if (mode == LoadSceneMode::Single)
        for (const Ref<Request>& earlier : requests)
            earlier->superseded = true;
    return requests.emplace_back(New<Request>(name, mode));
}

Ref<AsyncOperation> Scenes::Unload(const std::string& name)
{
    return requests.emplace_back(New<Request>(name, std::nullopt));
}

void Scenes::KeepAcrossLoads(SceneObject& object)
{
    MoveToScene(object, Kept());
}

void Scenes::MoveToScene(SceneObject& object, Scene& scene)
{
    // An object that is in no scene, or already in this one, is left alone. So is one whose target
    // is neither loaded nor the kept scene.
    const Ref<Scene> present = object.GetScene();
    if (!present || present == &scene)
        return;
    if (object.GetTransform().Parent())
        Log::Warning("'" + object.Path() + "' has a parent, so it stays in the scene of that");
    else if (&scene == &Kept() || std::ranges::count(loaded, Ref<Scene>(scene)) > 0)
        Lifecycle::Move(object, nullptr, &scene);
}

void Scenes::RunRequests()
{
    // The queue is emptied before the loop, so a request made by a callback waits for the next run
    // instead of growing the vector being walked.
    for (const Ref<Request>& request : std::exchange(requests, {})) {
        // Looked up anew for each request, since the one before may have changed the list. Of two
        // scenes with the same name, the one loaded earlier is found.
        const auto named =
            std::ranges::find(loaded, request->name, [](const Ref<Scene>& scene) { return scene->Name(); });
        if (request->mode && !request->superseded)
            Guarded([&] { LoadNow(request->name, *request->mode); });
        else if (!request->mode && named != loaded.end() && loaded.size() > 1)
            Guarded([&] { UnloadNow(**named); });
        // Also set after a load that failed or was superseded, so a sequence that waits for the
        // request goes on.
        request->done = true;
        Guarded([&] { request->completed(request); });
        request->completed.Clear(); // A listener may hold the request.
        // What the load's own callbacks destroy must not live to see a frame.
        Lifecycle::DestroyDue();
    }
}

void Scenes::LoadNow(const std::string& name, LoadSceneMode mode)
{
    Ref<SceneObject> contents;
    try {
        contents = ReadScene(name);
    } catch (const ContentError& error) {
        Log::Error(error.what());
        return;
    }

    // The handle keeps the old active scene alive until activeSceneChanged, although a Single load
    // takes it off the list before that.
    const Ref<Scene> oldActive = Active();
    const auto scene = New<Scene>();
    scene->_name = name;
    if (mode == LoadSceneMode::Single) {
        Guarded([&] { sceneReplacing(name); });
        // Walks a copy, newest scene first, because UnloadNow erases from the list itself.
        for (const Ref<Scene>& old : std::vector(loaded.rbegin(), loaded.rend()))
            UnloadNow(*old);
    }
    loaded.push_back(scene);
    // A callback that made an object while no scene was loaded brought an unnamed one about.
    while (mode == LoadSceneMode::Single && loaded.front() != scene) {
        for (const Ref<SceneObject>& stray : loaded.front()->RootObjects())
            Lifecycle::Move(*stray, nullptr, scene.Get());
        loaded.erase(loaded.begin());
    }

    // Children returns a copy, so moving the roots out does not disturb the loop. What remains of
    // the contents is an empty holder, destroyed right after.
    for (const Ref<Transform>& root : contents->GetTransform().Children())
        Lifecycle::Move(root->Owner(), nullptr, scene.Get());
    DestroyNow(contents);
    Lifecycle::UpdateActivity(*scene);
    // An additive load appends behind the front, so the active scene stays and no event is raised.
    if (oldActive != &Active())
        Guarded([&] { activeSceneChanged(oldActive, scene); });
    Guarded([&] { sceneLoaded(scene, mode); });
}

void Scenes::UnloadNow(Scene& scene)
{
    // Erasing the list's handle could otherwise free the scene before the listeners get it.
    const Ref<Scene> held(scene);
    Lifecycle::DestroyRoots(scene);
    std::erase(loaded, held);
    if (!scene._name.empty())
        Guarded([&] { sceneUnloaded(held); });
    Lifecycle::DestroyUnusedTemplates(true);
}

// All builds a new list for each round, so the second round also reaches objects that callbacks
// made during the first, even in a scene they brought about.
void Scenes::DestroyEverything()
{
    // The kept objects are the managers, which the others may still need; what they create in turn goes last.
    for (int round = 0; round < 2; ++round)
        for (const Ref<Scene>& scene : All())
            Lifecycle::DestroyRoots(*scene);
    loaded.clear();
    requests.clear();
    sceneReplacing.Clear();
    sceneLoaded.Clear();
    sceneUnloaded.Clear();
    activeSceneChanged.Clear();
}

} // namespace Engine
