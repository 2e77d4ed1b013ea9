/*
 * Sends each entry to standard error on the calling thread, then to listeners. Write is where the
 * shorthand functions meet: on the main thread it raises the event at once, elsewhere it posts the
 * raise, so listeners may hear of an entry well after it was echoed. Raise keeps its depth and
 * buffers in plain statics without a lock, and so relies on running on the main thread.
 */
#include "engine/core/Log.h"

#include "engine/core/MainThread.h"
#include "engine/core/Reset.h"

#include <atomic>
#include <cstdio>
#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>

namespace Engine::Log {
namespace {

std::atomic<bool> echoing = true;
const ResetHook reset([] { MessageReceived().Clear(); });

void Echo(LogKind kind, std::string_view message, std::string_view stack)
{
    // Each thread reuses its own buffer, and the entry goes out in a single fwrite so that entries
    // of different threads do not mix.
    thread_local std::string line;
    line.clear();
    if (kind != LogKind::Information)
        line.append(KindName(kind)).append(": ");
    line.append(message).append(message.ends_with('\n') ? "" : "\n");
    if (!stack.empty())
        line.append(stack).append("\n");
    std::fwrite(line.data(), 1, line.size(), stderr);
}

void Raise(std::string_view message, std::string_view stack, LogKind kind)
{
    // A listener that answers every entry with one of its own must not go on for ever.
    constexpr int DeepestRaise = 4;
    static int depth = 0;
    // Entries nested at depths 0 to 3 are raised; a fifth is dropped here, though Write has
    // already echoed it if echoing is on.
    if (depth == DeepestRaise)
        return;
    ++depth;
    // The buffers are reused. They are taken out meanwhile, because a listener may log in turn.
    static std::pair<std::string, std::string> spare;
    auto entry = std::move(spare);
    try {
        MessageReceived()(entry.first.assign(message), entry.second.assign(stack), kind);
    } catch (const std::exception& exception) {
        // Not raised in its turn: the same listener would fail again.
        Echo(LogKind::Exception, exception.what(), {});
    }
    spare = std::move(entry);
    --depth;
}

std::string FunctionAt(void* address)
{
    Dl_info symbol;
    if (!dladdr(address, &symbol) || !symbol.dli_sname)
        return {};
    // Gives null for a name that is not mangled, such as a C function's; the result is from
    // malloc, hence the free.
    char* readable = abi::__cxa_demangle(symbol.dli_sname, nullptr, nullptr, nullptr);
    const std::string name = readable ? readable : symbol.dli_sname;
    std::free(readable);
    return name.substr(0, name.find('('));
}

} // namespace

void Write(LogKind kind, std::string_view message, std::string_view stack)
{
    if (echoing)
        Echo(kind, message, stack);
    // The posted work owns copies, since the caller's text may be gone when it runs.
    if (MainThread::IsCurrent())
        Raise(message, stack, kind);
    else
        MainThread::Post(
            [message = std::string(message), stack = std::string(stack), kind] { Raise(message, stack, kind); });
}

void Info(std::string_view message)
{
    Write(LogKind::Information, message);
}

void Warning(std::string_view message)
{
    Write(LogKind::Warning, message);
}

void Error(std::string_view message)
{
    Write(LogKind::Error, message);
}

void Exception(const std::exception& exception)
{
    const std::string_view text = exception.what();
    // "bad\nstack traceback:\n..." splits into "bad" and "stack traceback:\n..."; without the
    // marker the whole text is the message.
    const std::size_t split = text.find("\nstack traceback:");
    Write(LogKind::Exception, text.substr(0, split), split == text.npos ? "" : text.substr(split + 1));
}

Event<const std::string&, const std::string&, LogKind>& MessageReceived()
{
    static auto& event = *new Event<const std::string&, const std::string&, LogKind>;
    return event;
}

const char* KindName(LogKind kind)
{
    // Indexed by value, so the order must match LogKind.
    constexpr const char* Names[] = {"Error", "Assert", "Warning", "Information", "Exception"};
    return Names[static_cast<int>(kind)];
}

std::string CurrentStack()
{
    void* frames[32];
    const int count = backtrace(frames, std::size(frames));
    std::string stack;
    // Frame 0 is this function itself.
    for (int i = 1; i < count; ++i)
        if (const std::string name = FunctionAt(frames[i]); !name.empty())
            stack += name + "\n";
    return stack;
}

void SetEcho(bool echo)
{
    echoing = echo;
}

} // namespace Engine::Log
