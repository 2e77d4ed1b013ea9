/*
 * Looks small numbers up in a table of two-digit strings built at compile time and leaves the rest
 * to std::to_string.
 */
#include "foundation/logging/ConstStringTable.h"

#include <array>

namespace ConstStringTable {
namespace {

constexpr int TableSize = 100;
constexpr auto secDict = [] {
    std::array<std::array<char, 3>, TableSize> table{};
    for (int i = 0; i < TableSize; ++i)
        table[i] = {static_cast<char>('0' + i / 10), static_cast<char>('0' + i % 10), '\0'};
    return table;
}();

} // namespace

std::string GetTimeIntern(int time)
{
    return time >= 0 && time < TableSize ? secDict[time].data() : std::to_string(time);
}

std::string GetNumIntern(int num)
{
    // 7 is stored as "07", so starting one character later gives "7".
    return num >= 0 && num < 10 ? secDict[num].data() + 1 : GetTimeIntern(num);
}

} // namespace ConstStringTable
