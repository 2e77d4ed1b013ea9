#pragma once

#include "engine/Engine.h"

class UIText;

/// Counts the text on its object from one number to another.
class AnimNumber : public Engine::Component {
public:
    static void Describe(Engine::Type<AnimNumber>& type);

    void Play(int startNum, int target);
    /// From a million on it is shortened with K, M or B. `limitValue` follows.
    std::string FormatNum(std::int64_t value) const;
    void UpdateData(float deltaTime);

    float duration = 1;
    Engine::Curve animCurve = Engine::Curve::Linear(0, 0, 1, 1);
    std::string limitValue;

private:
    void OnCreate() override;
    void OnFrame() override;
    void Show(std::int64_t value) const;

    Ref<UIText> m_Text;
    int m_StartValue = 0;
    int m_TargetValue = 0;
    float m_StartTime = 0; ///< The seconds counted so far.
    bool m_IsPlay = false;
};
