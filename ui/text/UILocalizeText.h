#pragma once

#include "engine/ui/RectTransform.h"
#include "ui/text/LocalizeParams.h"

class UIText;

/// Per-language layout records for the UIText on its object.
class UILocalizeText : public Engine::Component {
public:
    static void Describe(Engine::Type<UILocalizeText>& type);

    /// Replaces the map, and takes the present layout as "default". Of two records for a language the first wins.
    void Init(const List<Ref<TextParams>>& pam);
    /// Throws for a key that is not in the map.
    void SetTextParam(const std::string& key);
    /// Null when there is none.
    Ref<TextParams> RecordOf(const std::string& language) const;

    void OnCreate() override { Init(Params); }

    int GUID = 0; ///< By which the scripts fetch records for this object.
    List<Ref<TextParams>> Params;
    Dictionary<std::string, Ref<TextParams>> paramsDic;

private:
    Ref<UIText> mText;
    Ref<Engine::RectTransform> mTrans;
};
