/*
 * Registers the dropdown under its own type name, with no members added.
 */
#include "ui/controls/UIDropdown.h"

#include "engine/core/types/Type.h"

ENGINE_TYPE(UIDropdown, Engine::Dropdown);
