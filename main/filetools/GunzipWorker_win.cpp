/*
 * Turns one gzip file into an output file in fixed steps. Execute notes the source's attributes
 * and time, opens it and reads the header. WriteOutput then names and writes the output,
 * CloseStreams closes both files, and CopySourceStamp copies the time and attributes over. A step
 * that fails calls Fail, which sets the done mark, and the later steps are skipped; on success the
 * last step sets it.
 */
#include "main/filetools/GunzipWorker_win.h"

#include <optional>

#include "main/filetools/GzHeader.h"
#include "main/filetools/GzInflate.h"
#include "main/filetools/WorkerKinds.h"
#include "toolkit/Error.h"
#include "toolkit/Files_win.h"

namespace velorin {

std::string WithTrailingBackslash(const std::string& folder)
{
    if (!folder.empty() && folder.back() == '\\') return folder;
    return folder + '\\';
}

GunzipWorker::GunzipWorker(const std::string& source, const std::string& destination, bool createSuspended,
                           int32_t bufferSize)
    : source_(source), destination_(WithTrailingBackslash(destination))
{
    if (bufferSize <= 0) throw ui::Error("The block size of a file worker must be positive");
    buffer_.resize(size_t(bufferSize));
    if (!createSuspended) StartOnceBuilt();
}

void GunzipWorker::OnUnexpectedError() noexcept
{
    if (!IsDone()) Fail(kSourceStream | kDestStream, kind::kRead);
}

void GunzipWorker::Fail(unsigned streams, int kind) noexcept
{
    // Kind 20 is stored as 0x3014. The code and the closing come before the mark, so a creator
    // that sees the mark finds both settled.
    errorCode_ = kind | kErrorBase;
    for (auto* stream :
         {streams & kSourceStream ? &sourceStream_ : nullptr, streams & kDestStream ? &destStream_ : nullptr}) {
        if (!stream) continue;
        try {
            if (*stream) (*stream)->Close();
        } catch (...) {
        }
        stream->reset();
    }
    SetDoneMark();
}

void GunzipWorker::Execute()
{
    // A missing source is a failure to open it, not a success with nothing written.
    const std::optional<std::uint32_t> attributes = ui::AttributesOf(source_);
    if (!attributes) return Fail(0, kind::kOpenSource);
    // Keeps the low 16 bits: 0x00400020 becomes 0x0020, the archive bit alone.
    sourceAttributes_ = *attributes & 0xFFFF;
    sourceTime_ = ui::LastWriteTimeOf(source_);
    try {
        sourceStream_ = std::make_unique<FileStream>(FileStream::OpenRead(source_));
    } catch (const FileStreamError&) {
        return Fail(kSourceStream, kind::kOpenSource);
    }
    std::string storedName;
    const int32_t header = ReadGzHeader(*sourceStream_, storedName);
    if (header != 0) return Fail(kSourceStream | kDestStream, header);
    if (!WriteOutput(storedName)) return;
    if (!CloseStreams()) return;
    CopySourceStamp();
}

bool GunzipWorker::WriteOutput(const std::string& storedName)
{
    outputName_ = GzOutputName(destination_, storedName, source_);
    // An existing read-only, hidden or system file would make CREATE_ALWAYS fail, so its
    // attributes are first reset to plain archive.
    if (ui::PathExists(outputName_) && ui::SetAttributesOf(outputName_, FILE_ATTRIBUTE_ARCHIVE) != 0) {
        Fail(kSourceStream, kind::kAttributes);
        return false;
    }
    try {
        // Refused when the output is the open source itself: the source is not shared for writing.
        destStream_ = std::make_unique<FileStream>(FileStream::Create(outputName_));
    } catch (const FileStreamError&) {
        Fail(kSourceStream, kind::kCreateDest);
        return false;
    }
    BodyProgress state;
    int32_t result = InflateBlocks(*sourceStream_, *destStream_, buffer_, state, {}, StopFlag());
    // Taken before the result is tested, so BytesDone also tells how far a failed run came.
    bytesDone_ = state.bytesDone;
    if (result == 0) result = CheckGzTrailer(*sourceStream_, state);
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
        // Closed explicitly so that a refusal becomes a failure code. The source is still open at
        // this point, so the handler below names both streams.
        destStream_->Close();
        destStream_.reset();
    } catch (const FileStreamError&) {
        Fail(kSourceStream | kDestStream, kind::kClose);
        return false;
    }
    try {
        sourceStream_->Close();
        sourceStream_.reset();
    } catch (const FileStreamError&) {
        Fail(kSourceStream, kind::kClose);
        return false;
    }
    return true;
}

void GunzipWorker::CopySourceStamp()
{
    // Runs after both streams are closed, as Create shares the output with nobody. The time goes
    // first because a read-only attribute from the source could block a later open for writing.
    std::uint32_t code = ui::SetLastWriteTimeOf(outputName_, sourceTime_);
    if (code == 0) code = ui::SetAttributesOf(outputName_, sourceAttributes_);
    if (code != 0) return Fail(0, kind::kAttributes);
    SetDoneMark();
}

}  // namespace velorin
