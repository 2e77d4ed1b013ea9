/*
 * Parses tab-separated text into one flat vector of cells, row after row, with the header's cells
 * kept apart. Open reads the file and passes its bytes through the ByteSpan overload to the text
 * one, which does the parsing. GetValue then finds a cell by arithmetic on the flat vector.
 * Loading starts from Clear, so a failed load leaves an empty table and not the previous one.
 */
#include "foundation/config/TableHandler.h"

#include "engine/Engine.h"
#include "foundation/files/FileUtil.h"
#include "foundation/files/StringUtil.h"

ENGINE_TYPE(TableHandler);

void TableHandler::Describe(Engine::Type<TableHandler>& type)
{
    type.Constructor<>()
        .Method("Open", &TableHandler::Open)
        .Method("OpenFromMemory", Engine::Overload<std::string_view>(&TableHandler::OpenFromMemory))
        .Method("GetValue", &TableHandler::GetValue)
        .Method("GetColumn", &TableHandler::GetColumn)
        .Method("GetRecordsNum", &TableHandler::GetRecordsNum)
        .Method("GetFieldsNum", &TableHandler::GetFieldsNum);
}

bool TableHandler::Open(const std::string& fileName)
{
    Clear();
    _fileName = fileName;
    const std::optional<Engine::Bytes> bytes = FileUtil::GetDataFromFile(fileName);
    return bytes && OpenFromMemory(*bytes);
}

bool TableHandler::OpenFromMemory(Engine::ByteSpan memory)
{
    return OpenFromMemory(Engine::AsText(memory));
}

bool TableHandler::OpenFromMemory(std::string_view content)
{
    Clear();
    const std::vector<std::string> lines = StringUtil::Lines(content);
    if (lines.empty())
        return false;

    _columns = Engine::Strings::Split(lines.front(), '\t');
    _fieldsNum = static_cast<int>(_columns.size());
    // Lines has already dropped the empty lines, so front() is valid on each one here.
    for (const std::string& line : std::span(lines).subspan(1)) {
        if (line.front() == '\t' || line.front() == '\0')
            break;
        if (line.front() == '#')
            continue;
        const std::vector<std::string> cells = Engine::Strings::Split(line, '\t');
        _dataBuf.insert(_dataBuf.end(), cells.begin(), cells.end());
        _fieldsNum = static_cast<int>(cells.size());
        ++_recordsNum;
    }
    return true;
}

std::string TableHandler::GetValue(int recordLine, int columNum) const
{
    if (columNum >= _fieldsNum || recordLine >= _recordsNum)
        return "";
    // With 3 fields, record 2 and column 1 give 2 * 3 + 1 = 7. This holds only while rows are
    // equally wide. The product is taken in 64 bits, so large arguments cannot overflow an int.
    const std::int64_t index = std::int64_t{recordLine} * _fieldsNum + columNum;
    if (index >= 0 && index < std::ssize(_dataBuf))
        return _dataBuf[index];
    Engine::Log::Error(
        Engine::Strings::Format("Invalid search request : recordLine:{0} columNum:{1}", recordLine, columNum));
    return "";
}

std::string TableHandler::GetColumn(int columnNum) const
{
    const int count = static_cast<int>(_columns.size());
    if (columnNum < 0 || columnNum >= count)
        Engine::ThrowOutOfRange(columnNum, count);
    return _columns[columnNum];
}

void TableHandler::Clear()
{
    _recordsNum = _fieldsNum = 0;
    _dataBuf.clear();
    _columns.clear();
}
