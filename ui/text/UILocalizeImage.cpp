/*
 * Gives an image the sprite and size that suit AppConst::lang. Init gathers the image, the
 * transform and the loader and fills the map, then calls SetImage, which picks a sprite through
 * LanguageSprite and passes a map key to SetLocalParam. The language is read at each SetImage, so
 * a change of it shows only after another call.
 */
#include "ui/text/UILocalizeImage.h"

#include "content/localization/Localization.h"
#include "content/resources/ResModuleUtility.h"
#include "engine/graphics/Sprite.h"
#include "foundation/config/AppConst.h"
#include "foundation/logging/Debugger.h"
#include "ui/controls/UIImage.h"
#include "ui/modules/UIMod.h"
#include "ui/text/LanguageLayout.h"

ENGINE_TYPE(UILocalizeImage, Engine::Component);

void UILocalizeImage::Describe(Engine::Type<UILocalizeImage>& type)
{
    type.Field("GUID", &UILocalizeImage::GUID)
        .Field("imageName", &UILocalizeImage::imageName)
        .Field("image", &UILocalizeImage::image)
        .Field("Params", &UILocalizeImage::Params)
        .Field("paramsDic", &UILocalizeImage::paramsDic, Engine::ScriptOnly)
        .Method("OnCreate", &UILocalizeImage::OnCreate)
        .Method("Init", &UILocalizeImage::Init)
        .Method("SetImage", &UILocalizeImage::SetImage)
        .Method("SetLocalParam", &UILocalizeImage::SetLocalParam)
        .Method("CutReference", &UILocalizeImage::CutReference)
        .Holds(&UILocalizeImage::_resModuleUtility, &UILocalizeImage::mTrans);
}

void UILocalizeImage::Init(const List<Ref<ImageParams>>& pam)
{
    image = GetComponent<UIImage>();
    mTrans = Engine::RectTransform::Of(*this);
    // With no module the loader stays null: LoadSprite then logs and returns null, so the image
    // keeps its sprite while its size is still set.
    const Ref<UIMod> module = GetComponentInParent<UIMod>(Engine::Search::IncludeInactive);
    _resModuleUtility = module ? module->resUtility : nullptr;
    LogLoader();

    // Without the clearing, a second Init would throw at the "default" key, if not sooner.
    paramsDic.Clear();
    for (const Ref<ImageParams> record : pam)
        LanguageLayout::AddRecord(paramsDic, record->LanguageType, record);
    // This has to precede SetImage, which may resize the object. A record in the list whose
    // language is "default" makes this line throw.
    LanguageLayout::AddRecord(paramsDic, LanguageLayout::DefaultKey,
                              New<ImageParams>(mTrans ? mTrans->SizeDelta() : Vector2()));
    SetImage();
}

void UILocalizeImage::SetImage()
{
    // An empty name skips the size as well as the sprite.
    if (imageName.empty())
        return;
    const Ref<Engine::Sprite> sprite = LanguageSprite();
    if (image && sprite)
        image->SetSprite(sprite);
    else
        Debugger::Log("image=" + (image ? image->Name() : "") + "  spriteLoad=" + (sprite ? sprite->name : ""));
    // Reached even when no sprite was found. A language without a record gets the size stored as
    // "default", which undoes an earlier language's size.
    SetLocalParam(paramsDic.Contains(AppConst::lang) ? AppConst::lang : LanguageLayout::DefaultKey);
}

void UILocalizeImage::SetLocalParam(const std::string& key)
{
    // An unknown language is logged as an error, but a missing "default", as before Init, is
    // passed over silently.
    if (const Ref<ImageParams>* record = paramsDic.Find(key))
        LanguageLayout::ApplySize(mTrans, (*record)->RectTransformSize);
    else if (key != LanguageLayout::DefaultKey)
        Engine::Log::Error(key + "不存在" + Name() + "物体的uiLocalLizeImage组件上");
}

void UILocalizeImage::CutReference()
{
    // Looked up afresh, so this works before Init too. A later SetImage can put a sprite back.
    image = GetComponent<UIImage>();
    if (image)
        image->SetSprite(nullptr);
}

Ref<Engine::Sprite> UILocalizeImage::LanguageSprite() const
{
    Ref<Engine::Sprite> sprite;
    // English tries the plain name first; other languages start with their own key if the package
    // is installed. Both end at the plain name, so an English "logo" that fails is asked for again
    // on the last line.
    if (AppConst::lang == LanguageLayout::English && _resModuleUtility)
        sprite = LoadSprite(imageName, false);
    if (!sprite && LanguageLayout::IsPackageAvailable())
        sprite = LoadSprite(Localization::GetLanguageName(imageName), true);
    return sprite ? sprite : LoadSprite(imageName, false);
}

Ref<Engine::Sprite> UILocalizeImage::LoadSprite(const std::string& key, bool isTry) const
{
    if (_resModuleUtility)
        return _resModuleUtility->LoadSprite(key, isTry);
    LogLoader();
    return nullptr;
}

void UILocalizeImage::LogLoader() const
{
    Debugger::Log("_resModuleUtility" + (_resModuleUtility ? _resModuleUtility->Name() : "") + "  " + Name());
}
