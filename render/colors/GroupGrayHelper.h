#pragma once

#include "engine/Engine.h"

class UIImage;
class UIText;

/// Grays out the images and texts on and under its object.
class GroupGrayHelper : public Engine::Component {
public:
    static void Describe(Engine::Type<GroupGrayHelper>& type);

    void SetGray(bool flag);
    /// Collects the active ones, once, with the colours that the texts go back to: gray, if they are gray now.
    void GetComps();
    /// The next change collects them again.
    void ReGetComp() { _isInit = false; }

private:
    std::vector<Ref<UIImage>> _images;
    std::vector<Ref<UIText>> _txts;
    std::vector<Color> _initColors;
    bool _isInit = false;
};
