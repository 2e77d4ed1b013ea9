#pragma once

namespace Testing {

/// The object that UIManager needs in the scene, with four layer roots named "L0" to "L3" and the root "Fixed".
inline constexpr const char* UIRootJson = R"({"name": "UIRoot", "rect": {},
    "components": [
        {"type": "Canvas"}, {"type": "GraphicRaycaster"}, {"type": "CanvasScaler"}, {"type": "UIRoot"},
        {"type": "UITopMgr", "m_FixedLayer": "Fixed", "m_TopUIList": ["L0", "L1", "L2", "L3"]}],
    "children": [
        {"name": "UICamera", "position": [0, 0, -500], "components": [{"type": "Camera", "orthographic": true, "orthographicSize": 640}]},
        {"name": "L0", "rect": {}}, {"name": "L1", "rect": {}}, {"name": "L2", "rect": {}}, {"name": "L3", "rect": {}},
        {"name": "Fixed", "rect": {}}, {"name": "ClickLayer_30", "rect": {}}]})";

} // namespace Testing
