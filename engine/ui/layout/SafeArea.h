#pragma once

#include "engine/ui/UIBehaviour.h"

namespace Engine {

/// Base of components that make room for a notch.
class SafeAreaBehaviour : public UIBehaviour {
public:
    static void Describe(Type<SafeAreaBehaviour>& type);

    /// The root canvas's rectangle; the screen's without a canvas.
    Rect CanvasRect() const;
    /// In fractions of the screen, from the bottom left.
    static Rect RelativeSafeArea();

    void Refresh();

    void OnStart() override { Refresh(); }
    void OnFrame() override;

protected:
    /// At the start, and whenever either rectangle has changed.
    virtual void UpdateSafeArea(Rect canvasRect, Rect relativeSafeArea) = 0;

private:
    Rect _canvasRect;
    Rect _safeArea;
};

/// Stretches its rectangle over its parent, less the unsafe margin on the chosen sides.
class SafeAreaInset : public SafeAreaBehaviour {
public:
    static void Describe(Type<SafeAreaInset>& type);

    bool left = true, right = true, top = true, bottom = true;
    float influence = 1;

private:
    void UpdateSafeArea(Rect canvasRect, Rect relativeSafeArea) override;
};

} // namespace Engine
