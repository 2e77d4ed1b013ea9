/*
 * Shows a button for each server and starts the game scene with the chosen one's address. OnStart
 * first shows the entries that srvList already holds, then GetServer asks the gateway, adds what
 * is new and shows the rest. Buttons refer to servers by index, so srvList may only grow at its
 * end.
 */
#include "content/network/ServerListHander.h"

#include "engine/net/HttpRequest.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/text/Text.h"
#include "foundation/config/AppConst.h"
#include "foundation/config/ConfigHandler.h"

#include <nlohmann/json.hpp>

using nlohmann::json;

namespace {

/// A gateway may well give a port as a number.
std::string TextOf(const json& server, const char* field)
{
    const json value = server.value(field, json(""));
    // A port sent as the number 8080 becomes "8080", and a missing field an empty string.
    return value.is_string() ? value.get<std::string>() : value.dump();
}

} // namespace

ENGINE_TYPE(ServerInfo);
ENGINE_TYPE(ServerListHander, Engine::Component);

void ServerInfo::Describe(Engine::Type<ServerInfo>& type)
{
    type.Field("id", &ServerInfo::id)
        .Field("name", &ServerInfo::name)
        .Field("ip", &ServerInfo::ip)
        .Field("port", &ServerInfo::port);
}

void ServerListHander::Describe(Engine::Type<ServerListHander>& type)
{
    type.Field("listRoot", &ServerListHander::listRoot, Engine::TemplateOnly)
        .Field("buttonTemplate", &ServerListHander::buttonTemplate, Engine::TemplateOnly)
        .Field("srvList", &ServerListHander::srvList, Engine::TemplateOnly);
}

void ServerListHander::OnStart()
{
    ShowLists();
    StartSequence(GetServer());
}

std::string ServerListHander::ReadGateway()
{
    AppConst::Prepare();
    bool overridden = false;
    const Ref<ConfigHandler> config = ConfigHandler::OpenAppConfig(&overridden);
    if (overridden)
        Engine::Log::Info("AppConst From PersistPath");
    // A missing SDKMode counts as 1 and selects GatewayHost; any other number, or a value that
    // does not parse, selects GatewayHostDev.
    const bool usesSdk = Engine::Strings::ParseInt(config->ReadValue("SDKMode", "1")) == 1;
    return config->ReadValue(usesSdk ? "GatewayHost" : "GatewayHostDev", "");
}

Engine::Sequence ServerListHander::GetServer()
{
    const std::string address = ReadGateway() + "/selectServerList?zone=1";
    Engine::Log::Info("Send selectServer req " + address);
    const Ref<Engine::HttpRequest> request = Engine::HttpRequest::Send({.url = address});
    co_await request;

    const bool failed = !request->Error().empty();
    if (failed)
        Engine::Log::Error(request->Error());
    Engine::Log::Info(request->Text());
    // On failure the buttons from OnStart stay as they are, and no second request is made.
    if (failed)
        co_return;
    AddServers(request->Text());
    ShowLists();
}

void ServerListHander::AddServers(const std::string& reply)
{
    // The call to value returns a copy of the array, so the loop does not depend on the parsed
    // temporary. A malformed reply throws here, before anything is added.
    for (const json& server : json::parse(reply).value("serverLists", json::array())) {
        const int id = Engine::Strings::ParseInt(TextOf(server, "id")).value_or(0);
        // The first entry with an id wins, within the reply as well as against the list. Ids that
        // do not parse all become 0, so at most one of them is kept.
        if (std::ranges::none_of(srvList.Items(), [id](const ServerInfo& known) { return known.id == id; }))
            srvList.Add({id, TextOf(server, "name"), TextOf(server, "ip"), TextOf(server, "port")});
    }
}

void ServerListHander::ShowLists()
{
    // btnCnt counts the buttons made so far, so a later call continues there: with 2 shown and 5
    // known, it makes those for 2, 3 and 4.
    for (; btnCnt < srvList.Count(); ++btnCnt) {
        const Ref<Engine::SceneObject> button = Engine::Instantiate(buttonTemplate, listRoot);
        button->SetActive(true);
        button->GetTransform().SetLocalScale(Vector3::One);
        button->GetTransform().GetChild(0).GetComponent<Engine::Text>()->SetText(
            Engine::Strings::Format("{0}({1})", srvList[btnCnt].name, srvList[btnCnt].id));
        button->GetComponent<Engine::Button>()->onClick.Add(
            [self = Ref(this), index = btnCnt] { self->OnClick(index); });
    }
}

void ServerListHander::OnClick(int index)
{
    // The login values are set before the scene loads, so that its code can find them.
    AppConst::loginHost = srvList[index].ip;
    AppConst::loginPort = srvList[index].port;
    AppConst::loginOverride = true;
    Engine::Scenes::Load("Game");
}
