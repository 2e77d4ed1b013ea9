#pragma once

#include "engine/core/types/TypeInfo.h"

/// A tab-separated table with a header row. A row that starts with "#" is a comment; an empty first cell ends it.
class TableHandler : public Engine::Object {
public:
    static void Describe(Engine::Type<TableHandler>& type);

    /// False for a missing or empty file.
    bool Open(const std::string& fileName);
    bool OpenFromMemory(Engine::ByteSpan memory);
    bool OpenFromMemory(std::string_view content);

    /// Both count from 0. Empty outside the table.
    std::string GetValue(int recordLine, int columNum) const;
    /// Throws outside the header.
    std::string GetColumn(int columnNum) const;
    int GetRecordsNum() const { return _recordsNum; }
    int GetFieldsNum() const { return _fieldsNum; }

private:
    void Clear();

    int _recordsNum = 0;
    int _fieldsNum = 0;
    std::vector<std::string> _dataBuf;
    std::vector<std::string> _columns;
    std::string _fileName;
};
