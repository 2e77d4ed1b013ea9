#pragma once

#include "engine/scene/Component.h"

/// Makes its object survive scene loads.
class DontDestroyGameObject : public Engine::Component {
private:
    void OnStart() override;
};
