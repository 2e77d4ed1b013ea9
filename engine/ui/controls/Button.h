/*
 * Declares a control that raises onClick for an accepted pointer click or for a submit.
 */
#pragma once

#include "engine/ui/controls/Selectable.h"

namespace Engine {

class Button : public Selectable, public PointerClickHandler, public SubmitHandler {
public:
    static void Describe(Type<Button>& type);

    void OnPointerClick(PointerEventData& event) override;
    void OnSubmit() override;

    Event<> onClick;
};

} // namespace Engine
