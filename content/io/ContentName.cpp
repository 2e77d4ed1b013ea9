/*
 * Walks a name segment by segment between slashes and rejects those that could leave or blur the
 * folder.
 */
#include "content/io/ContentName.h"

namespace Tessar {

bool IsSafeName(std::string_view name)
{
    if (name.find('\0') != name.npos)
        return false;
    for (;;) {
        const std::size_t slash = name.find('/');
        const std::string_view segment = name.substr(0, slash);
        // An empty segment covers "", "/a", "a//b" and "a/".
        if (segment.empty() || segment == "." || segment == "..")
            return false;
        if (slash == name.npos)
            return true;
        name.remove_prefix(slash + 1);
    }
}

} // namespace Tessar
