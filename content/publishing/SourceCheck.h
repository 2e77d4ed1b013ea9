#pragma once

#include "content/publishing/SourceFolder.h"

namespace Publishing {

/// Loads every template, scene and described asset and compiles every script, so that a bad file stops the tool rather
/// than a player's game. Throws with the first one's name, field and reason.
void CheckSource(const SourceFolder& source);

} // namespace Publishing
