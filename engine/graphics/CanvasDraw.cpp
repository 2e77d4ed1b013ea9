/*
 * Gathers canvases from functions that register themselves, called in order of registration.
 */
#include "engine/graphics/CanvasDraw.h"

namespace Engine {
namespace {

auto& Sources()
{
    // Created on first use, so sources in other files can register during static initialization.
    static std::vector<void (*)(std::vector<CanvasDraw>&)> sources;
    return sources;
}

} // namespace

CanvasSource::CanvasSource(void (*collect)(std::vector<CanvasDraw>&))
{
    Sources().push_back(collect);
}

void CanvasSource::CollectAll(std::vector<CanvasDraw>& canvases)
{
    for (const auto collect : Sources())
        collect(canvases);
}

} // namespace Engine
