/*
 * Turns a text script into closures that replay input, kept by frame number. Load reads the file
 * for Parse, which takes each line apart with Words and stores what ParseEvent returns; nothing
 * reaches Input until Feed runs the closures of one frame. The helpers report bad words as
 * std::invalid_argument, to which Parse adds the file and line.
 */
#include "engine/device/InputRecording.h"

#include "engine/core/Files.h"
#include "engine/core/Strings.h"
#include "engine/device/Input.h"

#include <sstream>

namespace Engine {
namespace {

constexpr std::pair<std::string_view, Key> NamedKeys[] = {
    {"backspace", Key::Backspace}, {"tab", Key::Tab},         {"return", Key::Return}, {"escape", Key::Escape},
    {"space", Key::Space},         {"delete", Key::Delete},   {"up", Key::Up},         {"down", Key::Down},
    {"left", Key::Left},           {"right", Key::Right},     {"home", Key::Home},     {"end", Key::End},
    {"shift", Key::Shift},         {"control", Key::Control}, {"alt", Key::Alt},
};

/// The words of one line. Asking for one that is missing or malformed throws.
class Words {
public:
    explicit Words(std::string_view line) : _stream(std::string(line)) {}

    std::string Next(const std::string& what)
    {
        std::string word;
        if (!(_stream >> word))
            throw std::invalid_argument("the " + what + " is missing");
        return word;
    }
    template <class T>
    T Next(const std::string& what, std::optional<T> (*parse)(std::string_view))
    {
        const std::string word = Next(what);
        const std::optional<T> value = parse(word);
        if (!value)
            throw std::invalid_argument("\"" + word + "\" is not a valid " + what);
        return *value;
    }
    std::string Rest()
    {
        std::string rest;
        std::getline(_stream >> std::ws, rest);
        return rest;
    }

private:
    std::istringstream _stream;
};

std::optional<int> ParseFrame(std::string_view word)
{
    const std::optional<int> frame = Strings::ParseInt(word);
    // An empty optional compares less than any number, so a word that is no number fails here
    // along with 0 and negative frames.
    return frame > 0 ? frame : std::nullopt;
}

std::optional<Key> ParseKey(std::string_view word)
{
    const std::string name = Strings::ToLower(word);
    // The character is the key's code: "A" becomes 'a', 97, which is Key::A. A blank cannot be a
    // word, so the space key needs its name from the table.
    if (name.size() == 1 && name[0] > ' ' && name[0] <= '~')
        return static_cast<Key>(name[0]);
    for (const auto& [keyName, key] : NamedKeys)
        if (name == keyName)
            return key;
    return std::nullopt;
}

std::function<void()> ParseEvent(Words& words)
{
    const std::string action = words.Next("action");
    if (action == "text")
        return [text = words.Rest()] { Input::FeedText(text); };
    if (action == "press" || action == "release")
        return [key = words.Next("key", &ParseKey), down = action == "press"] { Input::FeedKey(key, down); };

    const auto feed = action == "down"   ? &Input::FeedTouchDown
                      : action == "move" ? &Input::FeedTouchMove
                      : action == "up"   ? &Input::FeedTouchUp
                                         : nullptr;
    if (!feed)
        throw std::invalid_argument("\"" + action + "\" is not an action");
    const int finger = words.Next("finger", &Strings::ParseInt);
    // Braces evaluate from left to right, so x is read before y; plain call arguments would leave
    // the order open.
    const Vector2 position{words.Next("x", &Strings::ParseFloat), words.Next("y", &Strings::ParseFloat)};
    return [=] { feed(finger, position); };
}

} // namespace

InputRecording InputRecording::Load(const std::string& path)
{
    const std::optional<std::string> text = Files::ReadText(path);
    if (!text)
        throw std::runtime_error(path + ": cannot be read");
    return Parse(*text, path);
}

InputRecording InputRecording::Parse(std::string_view text, const std::string& fileName)
{
    InputRecording recording;
    int lineNumber = 0;
    for (const std::string& untrimmed : Strings::Split(text, '\n')) {
        // Counted before anything is skipped, so blank and comment lines count too and errors name
        // the real line.
        ++lineNumber;
        const std::string_view line = Strings::Trim(untrimmed);
        if (line.empty() || line.front() == '#')
            continue;
        try {
            Words words(line);
            const int frame = words.Next("frame", &ParseFrame);
            // Events of one frame keep their order in the text, as a multimap adds equal keys at
            // the end of their range.
            recording._events.emplace(frame, ParseEvent(words));
            // A text event has taken the rest already, so this finds nothing.
            if (const std::string rest = words.Rest(); !rest.empty())
                throw std::invalid_argument("\"" + rest + "\" is one thing too many");
        } catch (const std::invalid_argument& error) {
            throw std::runtime_error(Strings::Format("{0}:{1}: {2}", fileName, lineNumber, error.what()));
        }
    }
    return recording;
}

void InputRecording::Feed(int frame) const
{
    // A frame without events gives an empty range. Nothing is used up, so the recording can be fed
    // again.
    for (auto [event, end] = _events.equal_range(frame); event != end; ++event)
        event->second();
}

} // namespace Engine
