/*
 * Packs the input as an encrypted list, loads it, and checks that no track or patch file name
 * leaves its folder. The list is then saved and read back without the cipher, and the track counts
 * must agree.
 */
#include "content/io/MemoryStream.h"
#include "content/sync/FileList.h"
#include "tests/fuzz/Fuzz.h"

using namespace Tessar;

/// The input is a list behind the cipher. Whatever was read of it must be safe to use, and must save to a whole list.
void Fuzz::Run(ByteSpan input)
{
    Engine::Object::FreeUnused();
    const Bytes block = Pack(input);
    ViewStream stream(block);
    const Ref<FileList> list = New<FileList>();
    // The result is not looked at, so a list whose loading stopped early goes through the same
    // checks.
    list->LoadFromEncryptedStream(stream, Key);
    for (const Ref<FileTrack>& track : list->Tracks()) {
        Expect(StaysInside(track->Name));
        for (const DownloadFile& start : track->PatchList)
            for (const DownloadFile& part : track->GetPatches(start.FromRev))
                Expect(StaysInside(part.FileName()));
    }

    MemoryStream saved;
    list->DumpToStream(saved);
    const Ref<FileList> again = New<FileList>();
    Expect(again->LoadFromStream(saved) && again->FileListMap.Count() == list->FileListMap.Count());
    again->ToString();
}

std::vector<Bytes> Fuzz::Seeds()
{
    // One track gets two download files and the other gets none.
    const Ref<FileTrack> track = New<FileTrack>("lang/.de");
    track->Rev = 3;
    track->AddDownloadFile(track->FullFile());
    track->AddDownloadFile({track->Name, 1, 3});
    const Ref<FileList> list = New<FileList>();
    list->FileListMap = {{track->Name, track}, {"base", New<FileTrack>("base")}};
    MemoryStream seed;
    list->DumpToStream(seed);
    return {seed.ToBytes()};
}
