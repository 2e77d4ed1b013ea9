#pragma once

#include "engine/Engine.h"
#include "engine/net/HttpRequest.h"

namespace Tessar {

/// Runs web requests, and aborts those still under way when it is destroyed.
class HttpHelper : public Engine::Component {
public:
    using Request = Engine::HttpRequest::Options;
    using Done = Engine::Callback<void(Ref<Engine::HttpRequest>)>;

    static void Describe(Engine::Type<HttpHelper>& type);

    void Issue(Request uwr, Done act);
    /// Sends the file as the body. Throws when it cannot be read.
    void Upload(Request uwr, const std::string& path, Done act);
    /// Writes the answer to the file.
    void Download(Request uwr, const std::string& path, bool append, Done act);

    static inline Ref<HttpHelper> instance;

private:
    void OnCreate() override { instance = this; }
    void OnDestroy() override;
    Engine::Sequence Await(Ref<Engine::HttpRequest> request, Done act);

    List<Ref<Engine::HttpRequest>> _wipList;
};

} // namespace Tessar
