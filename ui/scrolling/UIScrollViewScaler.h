#pragma once

#include "ui/controls/ReportingControl.h"

class UIScrollView;

/// Zooms a scroll view's content with two fingers. From the first pinch the view is off until all fingers are lifted.
/// It has a module and a control id like other widgets, but reports nothing.
class UIScrollViewScaler : public Engine::Component, public ReportingControl {
public:
    static void Describe(Engine::Type<UIScrollViewScaler>& type);

    Ref<UIScrollView> scrollView; ///< By default the one on this object.
    float scaleFactor = 1;        ///< Scale gained for each pixel between the fingers.

private:
    void OnStart() override;
    void OnFrame() override;
    void Pinch();
    void ScaleScrollView(float value);

    float _zoomLower = 0;
    float _zoomUpper = 2;
    bool _isMove = false;
    float _lastDistance = 0;
};
