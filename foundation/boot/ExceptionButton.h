#pragma once

#include "engine/scene/Component.h"

/// The button of an error screen.
class ExceptionButton : public Engine::Component {
public:
    static void Describe(Engine::Type<ExceptionButton>& type);

    /// Opens the store page, or quits when there is none.
    void OnClick();
};
