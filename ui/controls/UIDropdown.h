#pragma once

#include "engine/ui/controls/Dropdown.h"

/// Exists so that screens and scripts use the framework's own type.
class UIDropdown : public Engine::Dropdown {};
