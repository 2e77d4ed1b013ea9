#pragma once

#include "engine/Engine.h"

/// What the crowd units of one tag run under. It registers only where the device can draw instanced; elsewhere the
/// units keep their own renderers and animators.
class CrowdRenderer : public Engine::Component {
public:
    using Registry = std::unordered_map<std::string, Ref<CrowdRenderer>>;

    static void Describe(Engine::Type<CrowdRenderer>& type);
    /// By tag. A later renderer replaces an earlier one.
    static const Registry& Instances();
    /// Null when none is registered under that tag.
    static Ref<CrowdRenderer> Find(const std::string& tag);

    std::string Tag;

private:
    void OnCreate() override;
    void OnDestroy() override;
};
