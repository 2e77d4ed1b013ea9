#pragma once

#include "engine/scene/SceneObject.h"

/// Moves its rectangle to another place on screens that are not tall.
class UIRepos : public Engine::Component {
public:
    static void Describe(Engine::Type<UIRepos>& type);

    float m_Respect = 1.778f; ///< Height over width, up to which it moves.
    Vector3 m_ResetPos;
    bool UseX = false;
    bool UseY = true;

private:
    void OnCreate() override;
};
