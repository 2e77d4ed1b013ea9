#include "foundation/utilities/Utils.h"

#include "engine/core/Time.h"
#include "engine/net/HttpRequest.h"
#include "foundation/files/FileUtil.h"
#include "foundation/files/StringUtil.h"

#include <filesystem>

namespace fs = std::filesystem;
namespace Strings = Engine::Strings;

namespace {

constexpr double SecondsFromYearOneTo1970 = 62135596800;

std::int64_t LastWriteMilliseconds(const std::string& filename)
{
    using namespace std::chrono;
    return floor<milliseconds>(file_clock::to_sys(fs::last_write_time(filename)).time_since_epoch()).count();
}

/// Escapes only what would break the form or be lost, so that a value which a script has encoded arrives unchanged.
std::string EscapeForForm(const std::string& text, bool isKey)
{
    std::string escaped;
    for (const std::uint8_t byte : Engine::AsBytes(text)) {
        if (byte <= ' ' || byte > '~' || byte == '&' || (isKey && byte == '='))
            escaped += Strings::Format("%{0:X2}", byte);
        else
            escaped += static_cast<char>(byte);
    }
    return escaped;
}

} // namespace

std::string Utils::GetFileText(const std::string& path)
{
    const std::optional<Engine::Bytes> bytes = FileUtil::GetDataFromFile(path);
    if (!bytes)
        throw std::runtime_error("There is no file " + path);
    return StringUtil::ConvertToUtf8(StringUtil::WithoutByteOrderMark(Engine::AsText(*bytes)));
}

bool Utils::Exists(const std::string& path)
{
    std::error_code ignored;
    return fs::is_directory(path, ignored);
}

void Utils::CreateDirectory(const std::string& path)
{
    fs::create_directories(path);
}

std::vector<std::string> Utils::GetFiles(const std::string& path)
{
    std::vector<std::string> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(path))
        if (entry.is_regular_file())
            files.push_back(entry.path());
    std::ranges::sort(files);
    return files;
}

int Utils::GetFilesNum(const std::string& path)
{
    return static_cast<int>(GetFiles(path).size());
}

std::string Utils::FileTimeString(const std::string& filename)
{
    const Engine::Time::Date date = Engine::Time::LocalDate(LastWriteMilliseconds(filename));
    return Strings::Format("{0:D4}-{1:D2}-{2:D2} {3:D2}:{4:D2}:{5:D2}", date.year, date.month, date.day, date.hour,
                           date.minute, date.second);
}

double Utils::FileTimeInt(const std::string& filename)
{
    const std::int64_t written = LastWriteMilliseconds(filename);
    return static_cast<double>(written) / 1000 + Engine::Time::UtcOffset(written) + SecondsFromYearOneTo1970;
}

std::int64_t Utils::FileSize(const std::string& filename)
{
    return static_cast<std::int64_t>(fs::file_size(filename));
}

bool Utils::MW3TryGet(const std::string& Paths, std::string& res)
{
    const Ref<Engine::HttpRequest> request = Engine::HttpRequest::SendAndWait({.url = Paths});
    const bool succeeded = request->Error().empty();
    res = succeeded ? StringUtil::ByteToString(request->Body()) : request->Error();
    return succeeded;
}

std::string Utils::MW3Post(const std::string& Paths, const Dictionary<std::string, std::string>& parameters)
{
    std::string form;
    for (const auto& [key, value] : parameters)
        form += (form.empty() ? "" : "&") + EscapeForForm(key, true) + "=" + EscapeForForm(value, false);
    const Ref<Engine::HttpRequest> request = Engine::HttpRequest::SendAndWait(
        {.url = Paths, .body = form, .headers = {"Content-Type: application/x-www-form-urlencoded"}});
    if (!request->Error().empty())
        throw std::runtime_error(request->Error());
    return StringUtil::ByteToString(request->Body());
}
