#pragma once

#include <functional>
#include <map>
#include <string>

namespace Engine {

/// Touches and keys to replay by frame. One event a line, in any order; "#" starts a comment line.
///
///     <frame> down|move|up <finger> <x> <y>     pixels from the bottom left
///     <frame> press|release <key>               a printable character, or a name such as Escape
///     <frame> text <the rest of the line>
///
/// Frames count from 1, and an event shows in the frame that it names.
class InputRecording {
public:
    /// Both throw, with the file, the line and the reason.
    static InputRecording Load(const std::string& path);
    static InputRecording Parse(std::string_view text, const std::string& fileName);

    /// Call it just before that frame runs.
    void Feed(int frame) const;

private:
    std::multimap<int, std::function<void()>> _events;
};

} // namespace Engine
