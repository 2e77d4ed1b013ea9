#pragma once

#include "engine/Engine.h"

class UIText;

namespace Kestrix {

enum class TextOverlayType { DMG_NORM, DMG_CRIT, MSG };

/// One floating text. Making it shows it, unless there is no manager or the HUD has texts switched off.
class TextOverlay : public Engine::Object {
public:
    static void Describe(Engine::Type<TextOverlay>& type);

    TextOverlay(Vector3 position, const std::string& message, TextOverlayType type, Color color, float scale);

    /// One frame of its pop and flight. The manager calls it.
    void Update();

    bool needDelete = false;
    Ref<UIText> text; ///< From the manager's pool, which has it back once its text is empty.

private:
    void Pop(float share);

    Vector3 initedPos;
    float defaultScale = 1;
    // Progress from 0 to 1, despite the names.
    float zoomInDuration = 0;
    float zoomOutDuration = 0;
    float moveDuration = 0;
    Vector2 movedPos;
};

} // namespace Kestrix
