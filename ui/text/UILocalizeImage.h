#pragma once

#include "engine/ui/RectTransform.h"
#include "ui/text/LocalizeParams.h"

namespace Engine {
class Sprite;
}
class ResModuleUtility;
class UIImage;

/// Gives the UIImage on its object the current language's sprite and size.
class UILocalizeImage : public Engine::Component {
public:
    static void Describe(Engine::Type<UILocalizeImage>& type);

    /// Replaces the map, takes the present size as "default" and sets the image. Throws on a repeated language.
    void Init(const List<Ref<ImageParams>>& pam);
    void SetImage();
    void SetLocalParam(const std::string& key);
    /// Lets go of the sprite.
    void CutReference();

    void OnCreate() override { Init(Params); }

    int GUID = 0;          ///< By which the scripts fetch records for this object.
    std::string imageName; ///< The sprite's key without a language.
    Ref<UIImage> image;
    List<Ref<ImageParams>> Params;
    Dictionary<std::string, Ref<ImageParams>> paramsDic;

private:
    Ref<Engine::Sprite> LanguageSprite() const;
    Ref<Engine::Sprite> LoadSprite(const std::string& key, bool isTry) const;
    void LogLoader() const;

    Ref<ResModuleUtility> _resModuleUtility;
    Ref<Engine::RectTransform> mTrans;
};
