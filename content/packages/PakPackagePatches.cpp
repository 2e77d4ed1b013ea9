/*
 * Describes the difference between two packages as a third package, and replays such a patch on an
 * older one. The patch holds the new and altered entries in their stored form, and one further
 * entry with a text list of what to add, modify or delete. Applying it follows that list line by
 * line.
 */
#include "content/packages/PakPackage.h"

#include "content/crypto/Base64.h"
#include "content/crypto/CryptoFS.h"
#include "engine/core/Strings.h"

#include <algorithm>

namespace Tessar {
namespace {

// A line of a change list is one of these letters, a blank and its subject.
constexpr char IndexNonce = 'N';
constexpr char Added = 'A';
constexpr char Modified = 'M';
constexpr char Deleted = 'D';
// In "A ui/main.lua" the letter is at 0, the blank at 1 and the subject at 2.
constexpr std::size_t SubjectStart = 2;

std::string ChangeLine(char change, const std::string& subject)
{
    // The braces make a string of these two characters; parentheses would mean a count and a fill
    // character, so 'A' would give 65 blanks.
    return std::string{change, ' '} + subject + '\n';
}

} // namespace

bool PakPackage::SameStoredBytes(const PakFile& file, PakPackage& other, const PakFile& otherFile)
{
    // One length serves for both reads below, so the sizes must agree first.
    if (file.Size != otherFile.Size)
        return false;
    const PooledBytes bytes = Locate(file).ReadPooled(file.Size);
    return CryptoFS::BufferEQ(bytes, other.Locate(otherFile).ReadPooled(file.Size), file.Size);
}

std::unique_ptr<PakPackage> PakPackage::GenPatchFrom(PakPackage& old, ByteSpan key, const Nonce& nonce)
{
    auto patch = std::make_unique<PakPackage>();
    // ApplyChange sets this nonce in the patched package. If there is none, the list has no such
    // line.
    std::string changes = dumpMetaNonce.empty() ? "" : ChangeLine(IndexNonce, Base64::Encode(dumpMetaNonce));
    for (const auto& [name, file] : Files) {
        const PakFile* oldFile = old.Files.Find(name);
        if (oldFile && SameStoredBytes(file, old, *oldFile))
            continue;
        changes += ChangeLine(oldFile ? Modified : Added, name);
        // The entry is passed on as it is stored, without decrypting and encrypting it again.
        patch->AddFile(name, Locate(file), file.Size);
    }
    for (const auto& [name, file] : old.Files)
        if (!ContainsFile(name))
            changes += ChangeLine(Deleted, name);

    if (key.empty())
        patch->AddFile(ChangeListName, Engine::AsBytes(changes));
    else
        patch->AddFile(ChangeListName, CryptoFS::CompressEncrypt(Engine::AsBytes(changes), key, nonce));
    return patch;
}

void PakPackage::ApplyPatch(PakPackage& patch, ByteSpan key)
{
    const std::optional<PooledBytes> changes = patch.ReadFile(ChangeListName, key);
    if (!changes)
        throw DataError("The patch has no change list");
    for (const std::string& line : Engine::Strings::Split(Engine::AsText(*changes), '\n')) {
        if (line.empty())
            continue;
        // Taking the smaller number keeps substr from throwing on a line of one character, whose
        // subject is then empty.
        const std::string_view subject = std::string_view(line).substr(std::min(SubjectStart, line.size()));
        ApplyChange(line.front(), std::string(Engine::Strings::Trim(subject)), patch);
    }
}

// A line with another letter has no effect. Lines take effect one at a time, so those before a
// failing line stay applied.
void PakPackage::ApplyChange(char change, const std::string& subject, PakPackage& patch)
{
    if (change == Added || change == Modified) {
        const PakFile* file = patch.Files.Find(subject);
        if (!file)
            throw DataError("The patch lacks its entry " + subject);
        AddFile(subject, patch.Locate(*file), file->Size);
    } else if (change == Deleted) {
        RemoveFile(subject);
    } else if (change == IndexNonce) {
        std::optional<Bytes> nonce = Base64::Decode(subject);
        if (!nonce || nonce->size() != BCChaCha20Poly1305IETF::NonceBytes)
            throw DataError("The patch's nonce is malformed");
        dumpMetaNonce = std::move(*nonce);
    }
}

} // namespace Tessar
