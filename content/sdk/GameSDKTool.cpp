/*
 * Finds the first IP address of a URL's host and the first hardware address of the device, using
 * libcurl's URL parser, the system resolver and the interface list. The helpers throw on failure,
 * and the two public methods turn that into a log line and an empty result. What the C libraries
 * allocate is held in a unique_ptr, so it is freed when a helper throws as well.
 */
#include "content/sdk/GameSDKTool.h"

#include "content/sdk/GameSDKLogger.h"

#include <array>
#include <memory>
#include <system_error>

#include <curl/curl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <netpacket/packet.h>

namespace {

std::string HostOf(const std::string& url)
{
    const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parsed(curl_url(), &curl_url_cleanup);
    char* part = nullptr;
    // The flag lets through schemes that libcurl itself cannot transfer, as only the host is
    // wanted. A text without a scheme is still refused.
    CURLUcode result = curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME);
    if (result == CURLUE_OK)
        result = curl_url_get(parsed.get(), CURLUPART_HOST, &part, 0);
    if (result != CURLUE_OK)
        throw std::invalid_argument(curl_url_strerror(result));
    const std::unique_ptr<char, decltype(&curl_free)> owned(part, &curl_free);
    const std::string host = part;
    // libcurl keeps the brackets of an IPv6 host, which getaddrinfo does not accept. "[::1]" has 5
    // characters, so substr(1, 3) leaves "::1".
    const bool isIPv6 = host.starts_with('[');
    return isIPv6 ? host.substr(1, host.size() - 2) : host;
}

std::string FirstAddressOf(const std::string& host)
{
    addrinfo* found = nullptr;
    if (const int error = getaddrinfo(host.c_str(), nullptr, nullptr, &found))
        throw std::runtime_error(gai_strerror(error));
    const std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> owned(found, &freeaddrinfo);
    std::array<char, NI_MAXHOST> text{};
    // NI_NUMERICHOST gives the address in digits; without it a reverse lookup could return a host
    // name.
    getnameinfo(found->ai_addr, found->ai_addrlen, text.data(), text.size(), nullptr, 0, NI_NUMERICHOST);
    return text.data();
}

std::string HardwareAddressOf(const ifaddrs& device)
{
    std::string text;
    if (device.ifa_flags & IFF_LOOPBACK)
        return text;
    // The cast relies on the caller passing only AF_PACKET entries, whose address is a
    // sockaddr_ll.
    const auto& link = *reinterpret_cast<const sockaddr_ll*>(device.ifa_addr);
    for (const unsigned char byte :
         std::span(link.sll_addr, std::min<std::size_t>(link.sll_halen, sizeof link.sll_addr)))
        text += Engine::Strings::ToString(byte, "X2");
    return text;
}

std::string FirstHardwareAddress()
{
    ifaddrs* devices = nullptr;
    if (getifaddrs(&devices) != 0)
        throw std::system_error(errno, std::generic_category());
    const std::unique_ptr<ifaddrs, decltype(&freeifaddrs)> owned(devices, &freeifaddrs);
    for (const ifaddrs* device = devices; device; device = device->ifa_next) {
        // An interface may be listed without an address, so the pointer is tested before its
        // family is read.
        if (!device->ifa_addr || device->ifa_addr->sa_family != AF_PACKET)
            continue;
        const std::string address = HardwareAddressOf(*device);
        // An empty address, as loopback gives, sends the search on to the next interface. At "en0"
        // the search ends even when the address is empty.
        if (!address.empty() || std::string_view(device->ifa_name) == "en0")
            return address;
    }
    return {};
}

} // namespace

ENGINE_TYPE(GameSDKTool);

void GameSDKTool::Describe(Engine::Type<GameSDKTool>& type)
{
    type.StaticMethod("UrlToIp", &UrlToIp).StaticMethod("GetMacAddress", &GetMacAddress);
}

std::optional<std::string> GameSDKTool::UrlToIp(const std::string& url)
{
    try {
        const std::string address = FirstAddressOf(HostOf(url));
        GameSDKLogger::Log("GameSDKTool.UrlToIp => " + address);
        return address;
    } catch (const std::exception& error) {
        GameSDKLogger::LogError("GameSDKTool.UrlToIp Error => ", error);
        return std::nullopt;
    }
}

std::string GameSDKTool::GetMacAddress()
{
    try {
        const std::string address = FirstHardwareAddress();
        GameSDKLogger::Log("GameSDKTool.GetMacAddress => " + address);
        return address;
    } catch (const std::exception& error) {
        GameSDKLogger::LogError("GameSDKTool.GetMacAddress Error => ", error);
        return {};
    }
}
