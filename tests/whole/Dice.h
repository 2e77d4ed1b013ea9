#pragma once

#include <cstdlib>
#include <initializer_list>
#include <random>
#include <string>

namespace Testing {

/// How many seeds a suite of seeded plays runs: the environment's `variable` when set, for a longer run by hand.
inline int SeedCount(const char* variable, int byDefault)
{
    const char* wanted = std::getenv(variable);
    return wanted ? std::stoi(wanted) : byDefault;
}

/// Seeded choices, apart from the engine's random numbers and the same with every standard library.
class Dice {
public:
    explicit Dice(unsigned seed) : _generator(seed) {}

    int Below(std::size_t count) { return static_cast<int>(_generator() % count); }
    bool Percent(int chance) { return Below(100) < chance; }
    template <class Items>
    auto Pick(const Items& items)
    {
        return *(std::begin(items) + Below(std::size(items)));
    }
    const char* Pick(std::initializer_list<const char*> texts) { return Pick<decltype(texts)>(texts); }
    template <class T>
    void Shuffle(std::vector<T>& items)
    {
        for (std::size_t count = items.size(); count > 1; --count)
            std::swap(items[count - 1], items[Below(count)]);
    }

private:
    std::mt19937 _generator;
};

} // namespace Testing
