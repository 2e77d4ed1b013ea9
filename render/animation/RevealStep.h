#pragma once

#include "engine/Engine.h"

/// One step of a chained reveal. It waits for its delay or for its parent step, plays its animation, shows its effects
/// and reports when it is done. It waits again after each enabling.
class RevealStep : public Engine::Component {
public:
    static void Describe(Engine::Type<RevealStep>& type);

    virtual void DoPlay(const std::string& aniName);
    bool IsPlayOK() const { return m_is_PlayOK; }
    /// Quick mode has no wait and no sound. Enabling ends it.
    void SetPlayQuick(bool isQuick) { m_is_PlayQuick = isQuick; }
    /// Marks the card as a duplicate.
    virtual void SetDoYiChu(bool isYiChu) { m_isYiChu = isYiChu; }

    Ref<Engine::Transform> m_Parent; ///< When set, the step waits for the one of its kind there, not for its delay.
    float FirstDelayTime = 0;        ///< The first enabling uses it up.
    float DelayTime = 0;             ///< For later enablings. Creation overwrites it with FirstDelayTime.
    std::string AniName;
    Ref<Engine::Transform> m_Effect; ///< Both are activated when the step plays.
    Ref<Engine::Transform> m_Effect2;
    Ref<Engine::Transform> m_ActiveObj; ///< Activated when the step is done.

protected:
    explicit RevealStep(std::string aniName) : AniName(std::move(aniName)) {}

    void OnCreate() override;
    void OnEnable() override;
    void Finish();
    /// False too when the object has no step of this kind.
    bool IsDone(const Engine::Transform& object) const;

    /// The component that animates this step, or null.
    virtual Ref<Engine::Component> Player() const = 0;
    virtual void StartAnimation(const std::string& aniName) = 0;
    /// Every frame while the step plays.
    virtual void CheckPlay() = 0;
    virtual bool TryQuickStart() { return true; }

    bool m_is_PlayOK = false;
    bool m_is_PlayQuick = false;
    bool m_isYiChu = false;

private:
    void OnFrame() override;
    bool WaitIsOver();
    void EnablePlayer(bool enabled) const;

    float m_DTime = 0;      ///< The seconds waited.
    float m_DTimeInter = 0; ///< The delay of this wait.
    bool m_is_DelayOK = false;
    bool m_is_OnPlay = false;
};
