#pragma once

#include "content/io/Stream.h"
#include "engine/core/Files.h"

#include <memory>

namespace Tessar {

/// An open file. It stays readable when the file is replaced or deleted.
class FileStream : public InputStream {
public:
    /// Null when there is no such file; any other failure throws.
    static std::unique_ptr<FileStream> Open(const std::string& path);

    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;
    ~FileStream() override;

    std::int64_t Length() const override { return _length; }
    std::optional<OpenedFile> File() const override { return _opened; }

private:
    FileStream(int file, std::int64_t length, OpenedFile opened)
        : _file(file), _length(length), _opened(std::move(opened))
    {}
    void ReadAt(std::int64_t position, MutableBytes into) override;

    int _file;
    std::int64_t _length;
    OpenedFile _opened;
};

/// Writes a file that appears, whole, on Commit.
class FileOutput : public OutputStream {
public:
    explicit FileOutput(std::string path) : _file(std::move(path)) {}

    void Write(ByteSpan bytes) override { _file.Write(bytes); }
    void Commit() { _file.Commit(); }

private:
    Engine::Files::Replacement _file;
};

/// False for a folder.
bool FileExists(const std::string& path);

} // namespace Tessar
