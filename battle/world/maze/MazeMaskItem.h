#pragma once

#include "engine/Engine.h"

class ResModuleUtility;

namespace Engine {
class SpriteRenderer;
}

/// Swaps the sprites of the sprite renderers below it. Indexes count from 1; a bad one is logged.
class MazeMaskItem : public Engine::Component {
public:
    static void Describe(Engine::Type<MazeMaskItem>& type);

    /// An empty resource key hides the renderer's object.
    void SetSprite(int index, const std::string& name);
    void SetSprite(const std::string& name1, const std::string& name2, const std::string& name3,
                   const std::string& name4);
    void ChangeZ(int index, float z);
    void ResetChildZ();

private:
    void OnCreate() override;
    bool CheckIndex(int index, int count) const;

    std::vector<Ref<Engine::SpriteRenderer>> renders;
    Ref<ResModuleUtility> _resModuleUtility;
};
