/*
 * Registers the slider; its behaviour all comes from ReportingSlider.
 */
#include "ui/controls/UISlider.h"

ENGINE_TYPE(UISlider, ReportingSlider);
