#pragma once

#include "battle/world/overlays/TextOverlay.h"

namespace Engine {
class Camera;
}

namespace Kestrix {

/// Keeps the floating texts' widgets and moves the live texts. Its own rectangle is their space.
class UITextOverlay : public Engine::Component {
public:
    static void Describe(Engine::Type<UITextOverlay>& type);

    /// The pool grows when no widget is free. Null when the type has no template.
    Ref<UIText> GetUnusedTextOverlay(TextOverlayType type);
    /// Kept inside the screen's margins.
    Vector3 GetScreenPos(Vector3 world) const;
    Vector2 ToCanvas(Vector3 world) const;
    /// Draws the offset of a new text.
    Vector3 Scatter() const;
    void AddUpdateText(Ref<TextOverlay> text);

    /// From its start on.
    static inline Ref<UITextOverlay> instance;
    Ref<UIText> normalText;
    int normalTextPoolCount = 1;
    Ref<UIText> critText;
    int critTextPoolCount = 1;
    Ref<UIText> msgText;
    float yOffset = 10;   ///< Screen pixels.
    float flyHeight = 30; ///< Canvas units a second.
    Vector3 randScatterOffset{1.5f, 1.5f, 1.5f};
    int defaultFontSize = 16;
    float textDuration = 0.5f;

private:
    struct Pool {
        Ref<UIText> original;
        List<Ref<UIText>> widgets;
        const char* prefix;
    };

    void OnStart() override;
    void OnLateFrame() override;

    Pool PoolOf(TextOverlayType type) const;
    void Fill(TextOverlayType type, int count);
    static Ref<UIText> Grow(Pool& pool, const UIText& source);

    List<Ref<UIText>> textNormalOverlayList;
    List<Ref<UIText>> textCriticalOverlayList;
    List<Ref<UIText>> textMsgOverlayList;
    List<Ref<TextOverlay>> updatingTexts;
    Ref<Engine::Camera> mainCamera;
    Ref<Engine::Camera> UICam;
};

} // namespace Kestrix
