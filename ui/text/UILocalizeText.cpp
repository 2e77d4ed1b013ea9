/*
 * Holds a text's layout records by language and applies one on request. Init fills the map from a
 * list and adds the object's present layout; SetTextParam applies a record's size and font size.
 * The font name is not applied here: UIText reads it through RecordOf.
 */
#include "ui/text/UILocalizeText.h"

#include "engine/Engine.h"
#include "ui/text/LanguageLayout.h"
#include "ui/text/UIText.h"

#include <stdexcept>

ENGINE_TYPE(UILocalizeText, Engine::Component);

void UILocalizeText::Describe(Engine::Type<UILocalizeText>& type)
{
    type.Field("GUID", &UILocalizeText::GUID)
        .Field("Params", &UILocalizeText::Params)
        .Field("paramsDic", &UILocalizeText::paramsDic, Engine::ScriptOnly)
        .Method("OnCreate", &UILocalizeText::OnCreate)
        .Method("Init", &UILocalizeText::Init)
        .Method("SetTextParam", &UILocalizeText::SetTextParam)
        .Holds(&UILocalizeText::mText, &UILocalizeText::mTrans);
}

void UILocalizeText::Init(const List<Ref<TextParams>>& pam)
{
    paramsDic.Clear();
    for (const Ref<TextParams> record : pam) {
        // AddRecord throws on a repeated key, so repeats are caught first: of two records for one
        // language with font sizes 20 and 24, the 20 stays.
        if (paramsDic.Contains(record->LanguageType))
            Engine::Log::Error("不能配置两个相同语言" + record->LanguageType + " text名字是" + Name());
        else
            LanguageLayout::AddRecord(paramsDic, record->LanguageType, record);
    }
    if (!mText)
        mText = GetComponent<UIText>();
    if (!mTrans)
        mTrans = Engine::RectTransform::Of(*this);
    // A missing transform or text gives (0, 0) or 0, which SetTextParam takes as "leave
    // unchanged".
    LanguageLayout::AddRecord(paramsDic, LanguageLayout::DefaultKey,
                              New<TextParams>(mTrans ? mTrans->SizeDelta() : Vector2(), mText ? mText->FontSize() : 0));
}

void UILocalizeText::SetTextParam(const std::string& key)
{
    const Ref<TextParams> record = RecordOf(key);
    if (!record)
        throw std::runtime_error("The text \"" + Name() + "\" has no layout record \"" + key + "\"");
    LanguageLayout::ApplySize(mTrans, record->RectTransformSize);
    // With best fit on, the font size is searched for when the mesh is built, so the record's is
    // passed over; its rectangle size still applies.
    if (mText && !mText->BestFit() && record->FontSize != 0)
        mText->SetFontSize(record->FontSize);
}

Ref<TextParams> UILocalizeText::RecordOf(const std::string& language) const
{
    const Ref<TextParams>* record = paramsDic.Find(language);
    return record ? *record : nullptr;
}
