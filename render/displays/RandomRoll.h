#pragma once

#include "engine/Engine.h"

namespace Engine {
class Text;
}

/// Shows its object for a roll, then the result, and hides it again.
class RandomRoll : public Engine::Component {
public:
    static void Describe(Engine::Type<RandomRoll>& type);

    /// A roll that is running goes on, and hides the object at its own end.
    void StartRoll(int result);
    Engine::Sequence NewRoll(int result);
    /// The kind that counts on `_rollText`, one number a frame. StartRoll does not use it.
    Engine::Sequence Roll(int result);

    Ref<Engine::Text> _rollText;
    Ref<Engine::Text> _resultText;

private:
    Engine::Sequence ShowResult(int result);

    int times = 0;
};
