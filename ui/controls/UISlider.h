#pragma once

#include "ui/controls/ReportingSlider.h"

/// The game's plain slider.
class UISlider : public ReportingSlider {};
