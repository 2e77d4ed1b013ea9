/*
 * Issue sends a request, lists it in _wipList and starts a sequence that waits for it and then
 * calls back. Upload and Download only fill in the options before that. OnDestroy aborts whatever
 * is still listed.
 */
#include "content/packages/HttpHelper.h"

#include "engine/core/Files.h"

namespace Tessar {

ENGINE_TYPE(HttpHelper, Engine::Component);
static const Engine::ResetHook reset([] { HttpHelper::instance = nullptr; });

void HttpHelper::Describe(Engine::Type<HttpHelper>& type)
{
    type.Holds(&HttpHelper::_wipList);
}

void HttpHelper::Issue(Request uwr, Done act)
{
    const Ref<Engine::HttpRequest> request = Engine::HttpRequest::Send(std::move(uwr));
    _wipList.Add(request);
    StartSequence(Await(request, std::move(act)));
}

void HttpHelper::Upload(Request uwr, const std::string& path, Done act)
{
    uwr.body = Engine::Files::ReadText(path);
    if (!uwr.body)
        throw std::runtime_error("Cannot read " + path);
    Issue(std::move(uwr), std::move(act));
}

void HttpHelper::Download(Request uwr, const std::string& path, bool append, Done act)
{
    uwr.file = path;
    uwr.append = append;
    Issue(std::move(uwr), std::move(act));
}

Engine::Sequence HttpHelper::Await(Ref<Engine::HttpRequest> request, Done act)
{
    co_await request;
    // Taken off the list before the callback, so that if the callback leads to OnDestroy, this
    // finished request is not aborted.
    _wipList.Remove(request);
    act(request);
}

void HttpHelper::OnDestroy()
{
    for (const Ref<Engine::HttpRequest>& request : _wipList)
        request->Abort();
    _wipList.Clear();
}

} // namespace Tessar
