#pragma once

#include "engine/ui/events/EventHandlers.h"
#include "ui/controls/ReportingControl.h"
#include "ui/text/UIText.h"

/// A text with links, written "<url>TEXT</url>" or "<url=VALUE>TEXT</url>". A click on one reports its value.
class UIHyperText : public UIText, public ReportingControl, public Engine::PointerClickHandler {
public:
    struct HyperInfo {
        int headIndex = 0; ///< Its first glyph.
        int tailIndex = 0; ///< One past its last.
        std::string url;
        std::vector<Engine::Rect> clickAreas; ///< One a line, in local units.
    };

    static void Describe(Engine::Type<UIHyperText>& type);

    /// As of the last mesh.
    const std::vector<HyperInfo>& Links() const { return hyperInfos; }

    void OnStart() override;
    void OnPointerClick(Engine::PointerEventData& event) override;

    Color refColor = Color::Blue;

private:
    void OnPopulateMesh(Engine::MeshBuilder& mesh) override;
    std::string MeasuredText() const override;
    void FetchHyperInfo();
    void RecalculateInfoIndex();
    void CollectClickArea(const Engine::MeshBuilder& mesh);

    std::string matchTextBuilder;  ///< The text with each link between two marks.
    std::string renderTextBuilder; ///< The text with each link in its colour.
    std::vector<HyperInfo> hyperInfos;
};
