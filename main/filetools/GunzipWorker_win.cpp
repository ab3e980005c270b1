#include "main/filetools/GunzipWorker_win.h"

#include "main/filetools/FileFunctions_win.h"
#include "main/filetools/GzHeader.h"
#include "main/filetools/GzInflate.h"
#include "main/filetools/WorkerKinds.h"

namespace velorin {

std::string WithTrailingBackslash(const std::string& folder)
{
    if (!folder.empty() && folder.back() == '\\') return folder;
    return folder + '\\';
}

GunzipWorker::GunzipWorker(const std::string& source, const std::string& destination, bool createSuspended,
                           int32_t bufferSize, ThreadPriority priority, const std::string& outputPath)
    : CopyWorker(source, WithTrailingBackslash(destination), bufferSize, priority), fixedOutput_(outputPath)
{
    ErrorBase = kErrorBase;
    if (!createSuspended) StartOnceBuilt();
}

int32_t GunzipWorker::ReadHeader(std::string& storedName)
{
    const int32_t result = ReadGzHeader(*SourceStream, storedName);
    Crc = 0;
    return result;
}

int32_t GunzipWorker::CheckTrailer(ByteSource& source)
{
    return CheckGzTrailer(source, BodyProgress{Crc, BytesDone});
}

void GunzipWorker::Execute()
{
    // A missing source is a failure to open it, not a success with nothing written.
    if (!PathExists(Source)) return Fail(0, kind::kOpenSource);
    sourceAttributes_ = GetFileAttributesA(Source.c_str()) & 0xFFFF;
    sourceTime_ = GetFileLastWriteTime(Source);
    try {
        SourceStream = std::make_unique<FileStream>(FileStream::OpenRead(Source));
    } catch (const FileStreamError&) {
        return Fail(kSourceStream, kind::kOpenSource);
    }
    std::string storedName;
    const int32_t header = ReadHeader(storedName);
    if (header != 0) return Fail(kSourceStream | kDestStream, header);
    if (!WriteOutput(storedName)) return;
    if (!CloseStreams()) return;
    CopySourceStamp();
}

bool GunzipWorker::WriteOutput(const std::string& storedName)
{
    outputName_ = fixedOutput_.empty() ? GzOutputName(Destination, storedName, Source) : fixedOutput_;
    if (PathExists(outputName_) && !SetFileAttributesA(outputName_.c_str(), FILE_ATTRIBUTE_ARCHIVE)) {
        Fail(kSourceStream, kind::kAttributes);
        return false;
    }
    try {
        // Refused when the output is the open source itself: the source is not shared for writing.
        DestStream = std::make_unique<FileStream>(FileStream::Create(outputName_));
    } catch (const FileStreamError&) {
        Fail(kSourceStream, kind::kCreateDest);
        return false;
    }
    int32_t result = DecompressStream(*SourceStream, *DestStream);
    if (result == 0) result = CheckTrailer(*SourceStream);
    if (result != 0) {
        // What was written stays on disk, closed.
        Fail(kSourceStream | kDestStream, result);
        return false;
    }
    return true;
}

bool GunzipWorker::CloseStreams()
{
    try {
        DestStream->Close();
        DestStream.reset();
    } catch (const FileStreamError&) {
        Fail(kSourceStream | kDestStream, kind::kClose);
        return false;
    }
    try {
        SourceStream->Close();
        SourceStream.reset();
    } catch (const FileStreamError&) {
        Fail(kSourceStream, kind::kClose);
        return false;
    }
    return true;
}

void GunzipWorker::CopySourceStamp()
{
    DWORD code = SetFileLastWriteTime(outputName_, sourceTime_);
    if (code == 0 && !SetFileAttributesA(outputName_.c_str(), sourceAttributes_)) code = GetLastError();
    if (code != 0) return Fail(0, kind::kAttributes);
    SetDoneMark();
}

}  // namespace velorin
