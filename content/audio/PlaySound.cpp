/*
 * Looks up the module name once at creation, then passes matching events to the shared
 * AudioManager as one-shot effects.
 */
#include "content/audio/PlaySound.h"

#include "content/audio/AudioManager.h"
#include "content/resources/ResModuleUtility.h"

ENGINE_TYPE(PlaySound, Engine::Component);
ENGINE_ENUM(PlaySound::Trigger, OnCreate, OnEnable, OnStart, OnDisable, OnClick, OnPress, OnRelease, OnBeginDrag,
            OnDrag, OnEndDrag, OnSelect, OnDeselect, OnMove, OnSumbit, OnCancel);

void PlaySound::Describe(Engine::Type<PlaySound>& type)
{
    type.Field("soundPath", &PlaySound::soundPath).Field("trigger", &PlaySound::trigger);
}

void PlaySound::OnCreate()
{
    // The module name must be in place before Play below, because the trigger may be OnCreate
    // itself. Without a loader the name stays empty and the sound is still requested.
    if (const Ref<ResModuleUtility> loader = GetComponentInParent<ResModuleUtility>())
        moduleName = loader->moduleName;
    else
        Engine::Log::Error("<PlaySound> 播放音效时，缺少资源管理器ResModuleUtility, 名称：" + Name());
    Play(Trigger::OnCreate);
}

void PlaySound::Play(Trigger t) const
{
    if (t == trigger && !soundPath.empty() && AudioManager::instance)
        AudioManager::instance->PlaySound(soundPath, moduleName, false);
}
