#pragma once

#include "ui/lists/RowWindow.h"

class UIMod;

namespace BrelUI {

/// Fills as many rows as cover its own rectangle, and two more. It follows no scroll view.
class UIContentFiller : public RowWindow {
public:
    static void Describe(Engine::Type<UIContentFiller>& type);

    void OnStart() override;

    int controlId = 0;

private:
    const char* LogName() const override { return "UIContentFiller"; }
    void Report(int eventID, const Engine::Any& value) override;
    void Refill(bool) override { InitShowItem(); }

    Ref<UIMod> _uiMod; ///< By default the nearest above.
};

} // namespace BrelUI
