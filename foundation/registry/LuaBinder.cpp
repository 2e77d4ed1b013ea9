/*
 * Publishes the game's own classes, the engine's classes, containers and callback types to one Lua
 * state, as nested modules whose paths are the names that scripts write. Bind opens a ScriptModule
 * on the state and hands it to AddEverything, which passes the global module, or one opened from
 * it, to the Add functions; each of these fills one branch of the name tree. Classes are listed by
 * strings, so one can be added without including its header, but a wrong name shows only when Bind
 * runs and throws. Renaming a registered class therefore means changing its string here too.
 */
#include "foundation/registry/LuaBinder.h"

#include "engine/Engine.h"
#include "foundation/logging/Debugger.h"
#include "foundation/registry/LuaShortcut.h"
#include "foundation/registry/ScriptModule.h"

namespace LuaBinder {
namespace {

// The game's classes that scripts reach by bare name, with no module in front. AddEverything later
// opens UIButton and Tween as modules, to put callback types under two of the classes listed here.
void AddOwnClasses(const ScriptModule& global)
{
    // A new entry takes two steps: the class is registered in its own source, and its name is
    // added here. AudioManager is also in the battle module's list, so that name exists both bare
    // and under the module.
    global.Classes({"AnimationExtend",
                    "EffectController",
                    "GraphicsHelper",
                    "NetworkManager",
                    "AudioManager",
                    "DLCManager",
                    "ResModuleUtility",
                    "VideoManager",
                    "UISystem",
                    "UIMod",
                    "UIItem",
                    "UIManager",
                    "UIState",
                    "AutoManageLevel",
                    "UIAmplitude",
                    "AppConst",
                    "ResourceManager",
                    "UIDragSensor",
                    "Utils",
                    "XRandom",
                    "Debugger",
                    "Boot",
                    "FileUtil",
                    "WorldPostionToUI",
                    "GraphicQuality",
                    "RenderTextureAspect",
                    "AnimationDelay",
                    "RenderEffectController",
                    "CGEffect",
                    "DomoveSimpleScript",
                    "NestedScrollRect",
                    "UIImage",
                    "UIRawImage",
                    "UIText",
                    "UIButton",
                    "UIToggle",
                    "UISlider",
                    "UIScrollView",
                    "UIScrollbar",
                    "UIScrollSlider",
                    "UIInputField",
                    "UIPolygonRaycast",
                    "UIWrapContent",
                    "UIWrapVarContent",
                    "UITypeWriter",
                    "UIStampTimer",
                    "UIDragger",
                    "UIDropper",
                    "UILocalizeImage",
                    "UILocalizeText",
                    "TextParams",
                    "ImageParams",
                    "UILoopListView",
                    "UIPageView",
                    "UISortParticle",
                    "UIContentScaler",
                    "RandomRoll",
                    "TweenLocalPath",
                    "TweenFill",
                    "TweenPosition",
                    "TweenLocalPosition",
                    "TweenScroll",
                    "TweenSlider",
                    "Tween",
                    "Localization",
                    "TableHandler",
                    "ConfigHandler",
                    "GameSDK",
                    "GameSDKTool",
                    "GameSDKLogger",
                    "MazeMap",
                    "MazeIslandRow",
                    "MazeItem",
                    "AnimNumber",
                    "MovementDriver",
                    "MovementPath",
                    "HeadingHelper",
                    "ObjectPoolManager",
                    "RandomTurntable",
                    "BulletStorm",
                    "BulletStormFollowing",
                    "UISortBase"});
}

// Engine classes that scripts write without the module in front: Transform, not Engine.Transform.
// Those that need the module are listed in AddEngineModule.
void AddGlobalEngineClasses(const ScriptModule& global)
{
    // A plain string keeps the engine's name; a pair gives the script's name first and the
    // engine's second. Behaviour, ScriptBehaviour and Component are thus three script names for
    // the one engine class Component.
    global.EngineClasses({"Transform",
                          "RectTransform",
                          "Component",
                          "Material",
                          "Camera",
                          "CameraClearFlags",
                          {"Behaviour", "Component"},
                          {"ScriptBehaviour", "Component"},
                          "SceneObject",
                          "ColorUtility",
                          "Application",
                          "Platform",
                          "Collider",
                          "RigidBody",
                          "Texture",
                          "Texture2D",
                          "Shader",
                          "Screen",
                          "VideoPlayer",
                          "VideoClip",
                          "ParticleSystem",
                          "Animator",
                          "AnimatorCullingMode",
                          "AnimatorUpdateMode",
                          "SkinnedMeshRenderer",
                          "LightProbes",
                          "Rect",
                          "Scenes",
                          "LoadSceneMode",
                          "Scene",
                          "AsyncOperation",
                          "Sprite",
                          "SpriteRenderer",
                          "SortingGroup",
                          "LayoutRebuilder",
                          "RectTransformUtility",
                          "VerticalLayoutGroup",
                          "HorizontalLayoutGroup",
                          "GridLayoutGroup",
                          "ToggleGroup",
                          "Canvas",
                          "CanvasGroup",
                          "RectOffset",
                          "GraphicRaycaster"});
    // "Tween" is taken by the game's own component.
    global.EngineClasses({"Ease", "LoopType", {"Tweener", "Tween"}, "TweenAnimation", "SafeAreaInset"});
}

// Each instantiation of a container template is a type of its own and needs its own entry: a list
// of int and a list of float are listed apart.
void AddGlobalContainers(const ScriptModule& global)
{
    // Container takes the C++ type as template argument and the script's name as a string. A Lua
    // identifier cannot hold angle brackets, so the names use underscores: Dictionary<int, int>
    // becomes Dictionary_int_int.
    global.Container<List<Ref<Engine::SceneObject>>>("List_SceneObject");
    global.Container<List<int>>("List_int");
    global.Container<List<float>>("List_float");
    global.Container<List<std::string>>("List_string");
    // Here the element class is given by name, so its C++ type need not be known in this source as
    // it must be for Container. AddOwnClasses has listed both elements by now.
    global.ListsOf({"MazeItem", "MazeIslandRow"});
    global.Container<Dictionary<int, int>>("Dictionary_int_int");
    global.EngineClasses({"Stopwatch"});
}

// Fills the module that scripts see as Engine, with its submodules.
void AddEngineModule(const ScriptModule& engine)
{
    // Scripts write Engine.Time for the engine's Clock; the other four keep their engine names.
    engine.EngineClasses({{"Time", "Clock"}, "RenderTextureFormat", "Preferences", "Renderer", "Asset"});

    // Kept in a variable because several calls below add to Engine.UI. A module that needs a
    // single call is opened in passing.
    const ScriptModule ui = engine.Open("UI");
    ui.EngineClasses({"ContentSizeFitter"});
    // UIRaycast does not go in through EngineClasses as its neighbours do, yet scripts find it
    // beside them, as Engine.UI.UIRaycast.
    ui.Class("UIRaycast", "UIRaycast");
    ui.EngineClasses({"HorizontalOrVerticalLayoutGroup", "LayoutGroup", "Image", "MaskableGraphic", "Graphic",
                      "RawImage", "Text", "Button", "Selectable", "Toggle", "Slider", "ScrollView", "Scrollbar",
                      "InputField", "MeshEffect"});
    // Opening a module under the name of a class puts nested types below it, so scripts write
    // Engine.UI.Button.ClickEvent. That name stands for the engine's EventBase, as do Event and
    // EventBase in the Events module.
    ui.Open("Button").EngineClasses({{"ClickEvent", "EventBase"}});
    ui.Open("InputField").Callbacks({"OnValidateInput"});

    engine.Open("EventSystems").EngineClasses({"UIBehaviour", "BaseRaycaster"});
    const ScriptModule events = engine.Open("Events");
    events.EngineClasses({{"Event", "EventBase"}, "EventBase"});
    // This Action is Engine.Events.Action. AddBaseModule lists an entry of the same name under
    // Base, and the module path keeps the two apart.
    events.Callbacks({"Action", "SceneLoaded", "SceneUnloaded", "ActiveSceneChanged"});

    // The classes RectTransform, Camera, Application, VideoPlayer and Canvas are global names from
    // AddGlobalEngineClasses. Only their callback types are listed here, so the class is written
    // bare and its callback with the Engine path.
    engine.Open("RectTransform").Callbacks({"ReapplyDrivenProperties"});
    engine.Open("Camera").Callbacks({"CameraCallback"});
    engine.Open("Application").Callbacks({"AdvertisingIdentifierCallback", "LowMemoryCallback", "LogCallback"});
    engine.Open("Video")
        .Open("VideoPlayer")
        .Callbacks({"EventHandler", "ErrorHandler", "TimeHandler", "FrameReadyHandler"});
    engine.Open("Canvas").Callbacks({"WillRenderCanvases"});
}

// Lists the battle classes first and then the types nested in them. Each class that is opened as a
// module further down is also an entry of the first list.
void AddBattleModule(const ScriptModule& battle)
{
    // The names are used as spelled: the leading underscore of _SpawnMode or _PickType is part of
    // what a script writes.
    battle.Classes({"AudioManager",
                    "GameControl",
                    "UnitAI",
                    "UnitPlayer",
                    "Weapon",
                    "ShootObject",
                    "SO_Throw",
                    "SO_Homing",
                    "Kex",
                    "Weapon_DB",
                    "WeaponTag",
                    "Ability_DB",
                    "Effect_DB",
                    "Bullet_DB",
                    "Collectible",
                    "Collectible_DB",
                    "CollectibleDropManager",
                    "UnitSpawner",
                    "Wave",
                    "SubWave",
                    "_SpawnMode",
                    "UnitType",
                    "AttackStats",
                    "AttackInstance",
                    "Effect",
                    "TextOverlay",
                    "TextOverlayType",
                    "UnitTracker",
                    "EffectApplyCondition",
                    "EffectApplyTime",
                    "EffectApplyType",
                    "EffectDurationType",
                    "EffectStackType",
                    "EffectTriggerRange",
                    "EffectTriggerCenter",
                    "EffectTriggerTarget",
                    "EffectApplyTargetState",
                    "TriggerUnit_UnitSpawner",
                    "TriggerPlayer_ActivateObject",
                    "DefenceConfig",
                    "Focuser",
                    "AirDropSupply",
                    "_PickType",
                    "Ability",
                    "_AbilityType",
                    "_SummonAssignType",
                    "_SummonPositionType",
                    "KexArea",
                    "MonsterIndicator",
                    "ChargeAttack_DB",
                    "ChargeAttack",
                    "EffectProp",
                    "CustomAbilityBase",
                    "ShootInfo",
                    "ShootObjectInfo",
                    "Kex_Trap",
                    "Satellite",
                    "Unit",
                    "ShootObjectBase",
                    "Item",
                    "Trigger"});
    // AimInfo and UnitComparer are nested classes and go in through Classes; the nested function
    // types after them go in through Callbacks.
    battle.Open("ShootObjectBase").Classes({"AimInfo"});
    battle.Open("UnitTracker").Classes({"UnitComparer"});
    battle.Open("Unit").Callbacks({"DamageCallback", "DestroyCallback", "SetBeginStun", "SetBeginParalysis"});
    battle.Open("Weapon").Callbacks({"FireCallback"});
    // The entry for Kex above does not cover its nested callback types. A new one needs its own
    // string here before scripts can name it.
    battle.Open("Kex").Callbacks({"GameMessageHandler",
                                  "GamePauseHandler",
                                  "GameOverHandler",
                                  "AutoPickCollectibleHandler",
                                  "GameRestartHandler",
                                  "ObjectiveCompletedHandler",
                                  "TimeWarningHandler",
                                  "TimeUpHandler",
                                  "NewUnitHandler",
                                  "DestroyUnitHandler",
                                  "GainEffectHandler",
                                  "ResetAllEffectHandler",
                                  "PlayerDamagedHandler",
                                  "PlayerDestroyedHandler",
                                  "PlayerRespawnedHandler",
                                  "ReloadingHandler",
                                  "SwitchWeaponHandler",
                                  "SwitchAbilityHandler",
                                  "NewAbilityHandler",
                                  "NewWeaponHandler",
                                  "FireFailHandler",
                                  "FireAltFailHandler",
                                  "AbilityActivationFailHandler",
                                  "PerkCurrencyHandler",
                                  "CameraShakeHandler",
                                  "SplitSOHitMonsterHandler",
                                  "SkillInitedHandler",
                                  "PlayerStartMoveHandler",
                                  "PlayerStopMoveHandler",
                                  "ShootTargetChangedHandler",
                                  "GainAmmoAllHandler",
                                  "UpdatePlayerEffectHandler",
                                  "OutOfAmmoHandler",
                                  "BeenAimedHandler",
                                  "ChargeStartHandler",
                                  "ChargeFinishedHandler",
                                  "ChargeFiredHandler"});
    // Collectible and Trigger each have a TriggerCallback. Opening the class first gives the two
    // separate paths.
    battle.Open("Collectible").Callbacks({"TriggerCallback"});
    battle.Open("Trigger").Callbacks({"TriggerCallback"});
}

// Fills the Base module with general callback types, named after their arguments, and with lists
// of battle classes.
void AddBaseModule(const ScriptModule& base)
{
    base.Callbacks({"Action"});
    // The second argument is put in front of each name: int becomes Action_int, and string_bool
    // becomes Action_string_bool. Weapon or Wave is only the tail of such a name, so it carries no
    // module path.
    base.Callbacks({"int",
                    "bool",
                    "string",
                    "float",
                    "AsyncOperation",
                    "SceneObject",
                    "Collider",
                    "MazeItem",
                    "MazeIslandRow",
                    "Weapon",
                    "Wave",
                    "SubWave",
                    "Effect",
                    "UIUnitOverlay",
                    "Dictionary_string_SceneObject",
                    "string_bool",
                    "string_Sprite",
                    "string_SceneObject",
                    "string_Object",
                    "UIUnitOverlay_bool"},
                   "Action_");
    // These two are given in full, so no prefix is passed.
    base.Callbacks({"Func_bool", "Func_int_int"});
    // Two prefixes over the same ten names make twenty callback types, from Predicate_SceneObject
    // to Comparison_Effect. A name added to the list gets both kinds.
    for (const char* kind : {"Predicate_", "Comparison_"})
        base.Callbacks({"SceneObject", "int", "float", "string", "MazeItem", "MazeIslandRow", "Weapon", "Wave",
                        "SubWave", "Effect"},
                       kind);
    // These element classes belong to the battle module, so their names carry its path, unlike the
    // bare MazeItem in AddGlobalContainers. AddEverything has filled that module before this one.
    base.Open("Collections")
        .Open("Generic")
        .ListsOf({"Kestrix.Weapon", "Kestrix.Wave", "Kestrix.SubWave", "Kestrix.Effect"});
}

// Receives the inner of two nested modules, so Core ends up at Tweening.Tweens.Core.
void AddTweeningModule(const ScriptModule& tweens)
{
    tweens.Callbacks({"TweenCallback", "TweenCallback_int", "TweenCallback_TweenAnimation"});
    // Second names for engine classes that are already global: TweenAnimation is also
    // AnimationComponent here, and Tween, which is Tweener at global level, is also Sequentiable.
    tweens.Open("Core").EngineClasses({{"AnimationComponent", "TweenAnimation"}, {"Sequentiable", "Tween"}});
}

// Lists classes ahead of the containers that refer to them: MazeItem comes in with AddOwnClasses
// before AddGlobalContainers uses it, and Weapon with AddBattleModule before AddBaseModule does.
void AddEverything(const ScriptModule& global)
{
    AddOwnClasses(global);
    AddGlobalEngineClasses(global);
    AddGlobalContainers(global);
    AddEngineModule(global.Open("Engine"));
    AddBattleModule(global.Open("Kestrix"));
    global.Open("BrelUI").Classes({"UIScroller", "UIContentFiller"});
    AddBaseModule(global.Open("Base"));
    global.Open("Kestrix_UI").Classes({"UIOverlayManager", "UIUnitOverlay", "UIUnitHPOverlay", "UIUnitButtonOverlay"});
    AddTweeningModule(global.Open("Tweening").Open("Tweens"));
    global.Open("SafeArea").Open("Layout").EngineClasses({"SafeAreaBehaviour"});
    // UIButton and Tween are the game's own classes from AddOwnClasses. OnFinish therefore belongs
    // to the game's Tween component, not to the engine class that scripts know as Tweener.
    global.Open("UIButton").Callbacks({"ParamsAction"});
    global.Open("Tween").Callbacks({"OnFinish"});
    // Both names are full paths, as the call is made on the global module. The first pair joins
    // two different names; the second repeats one.
    global.Preload("Engine.Animation", "Engine.ClipListAnimation");
    global.Preload("Engine.RenderTexture", "Engine.RenderTexture");
}

} // namespace

// The listing is done anew for each state passed in, while Install works only on the first call.
// An exception from the listing passes through, so the time is logged only after a complete run.
void Bind(Engine::LuaState& L)
{
    const float start = Engine::Time::Real();
    // Extends the Transform type before AddGlobalEngineClasses lists it, so the shortcut methods
    // are already part of the type by then. The measured time includes this step.
    LuaShortcut::Install();
    // The temporary root module lives until the whole statement ends, which covers each reference
    // to it inside AddEverything.
    AddEverything(ScriptModule(L));
    Debugger::Log("Register lua type cost time: {0}", Engine::Time::Real() - start);
}

} // namespace LuaBinder
