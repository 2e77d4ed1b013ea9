#pragma once

#include "engine/core/Callback.h"

#include <exception>
#include <string>
#include <string_view>

namespace Engine {

enum class LogKind { Error, Assert, Warning, Information, Exception };

/// The engine's log: standard error, and an event. Any thread may write; listeners hear of it on the main thread.
namespace Log {

void Write(LogKind kind, std::string_view message, std::string_view stack = {});
void Info(std::string_view message);
void Warning(std::string_view message);
void Error(std::string_view message);
/// A Lua traceback at the end of the exception's text becomes the entry's stack.
void Exception(const std::exception& exception);

/// (message, stack, kind), raised inside the call that writes. A listener's own entries are raised too.
Event<const std::string&, const std::string&, LogKind>& MessageReceived();
const char* KindName(LogKind kind);
/// The native call stack, one frame a line.
std::string CurrentStack();
/// Tests turn off the copy to standard error.
void SetEcho(bool echo);

} // namespace Log

/// Runs `function`; an exception ends it, is logged, and gives false.
template <class Function>
bool Guarded(Function&& function)
{
    try {
        function();
        return true;
    } catch (const std::exception& exception) {
        Log::Exception(exception);
        return false;
    }
}

} // namespace Engine
