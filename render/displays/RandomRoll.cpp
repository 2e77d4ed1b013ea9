/*
 * Shows the result of a roll after a pause and then hides the object. `StartRoll` prepares the
 * labels and starts `NewRoll`, which waits and hands over to `ShowResult`.
 */
#include "render/displays/RandomRoll.h"

#include "engine/ui/text/Text.h"

ENGINE_TYPE(RandomRoll, Engine::Component);

namespace {

constexpr float RollSeconds = 1.25f;
constexpr float ResultSeconds = 1;
constexpr int CountedNumbers = 30;

void Show(const Ref<Engine::Text>& label, std::string_view text)
{
    // A missing label is skipped, and the sequence keeps its timing.
    if (label)
        label->SetText(text);
}

} // namespace

void RandomRoll::Describe(Engine::Type<RandomRoll>& type)
{
    type.Field("_rollText", &RandomRoll::_rollText)
        .Field("_resultText", &RandomRoll::_resultText)
        .Method("StartRoll", &RandomRoll::StartRoll);
}

void RandomRoll::StartRoll(int result)
{
    // The previous roll ended by switching the object off.
    Owner().SetActive(true);
    Show(_resultText, "");
    StartSequence(NewRoll(result));
}

Engine::Sequence RandomRoll::NewRoll(int result)
{
    co_await Engine::Seconds(RollSeconds);
    const Engine::Sequence ending = ShowResult(result);
    co_await ending;
}

Engine::Sequence RandomRoll::Roll(int result)
{
    while (times < CountedNumbers) {
        Show(_rollText, std::to_string(times++));
        co_await Engine::NextFrame();
    }
    times = 0;
    Show(_rollText, "0");
    const Engine::Sequence ending = ShowResult(result);
    co_await ending;
}

Engine::Sequence RandomRoll::ShowResult(int result)
{
    Show(_resultText, std::to_string(result));
    co_await Engine::Seconds(ResultSeconds);
    // By now 1.25 seconds of waiting and 1 second of showing the result have passed, about 2.25
    // seconds since `StartRoll`.
    Owner().SetActive(false);
}
