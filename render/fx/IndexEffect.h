#pragma once

#include "engine/Engine.h"

namespace FX {

struct IndexEffData {
    static void Describe(Engine::Type<IndexEffData>& type);

    bool isLeft = false;
    int index = 0; ///< The result that shows it.
    Ref<Engine::SceneObject> eff;
};

/// Shows the effects that belong to a pair of results, and hides the others.
class IndexEffect : public Engine::Component {
public:
    static void Describe(Engine::Type<IndexEffect>& type);

    /// It is shown again at every enable.
    void ShowResult(int leftIndex, int rightIndex);

    std::vector<IndexEffData> effects;

private:
    void OnCreate() override { _leftIndex = _rightIndex = 0; }
    void OnEnable() override { ShowResult(_leftIndex, _rightIndex); }

    int _leftIndex = 0;
    int _rightIndex = 0;
};

} // namespace FX
