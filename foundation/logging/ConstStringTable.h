#pragma once

#include <string>

/// Small numbers as text, from a fixed table. The answers are short enough never to allocate.
namespace ConstStringTable {

/// Two digits from 0 to 99; plain decimal otherwise.
std::string GetTimeIntern(int time);
std::string GetNumIntern(int num);

} // namespace ConstStringTable
