#include "main/filetools/ArchiveInflater_win.h"

#include <cstdint>
#include <exception>
#include <vector>

#include "main/filetools/ByteStream.h"
#include "main/filetools/FileStream_win.h"
#include "main/filetools/GzHeader.h"
#include "main/filetools/GzInflate.h"
#include "toolkit/Application_win.h"
#include "toolkit/Sha256_win.h"
#include "toolkit/Wait_win.h"
#include "toolkit/Worker_win.h"

namespace velorin {

namespace {

constexpr size_t kBlockSize = 1 << 20;

// Writes to the file and hashes what the file took.
class HashingFileSink : public ByteSink {
public:
    explicit HashingFileSink(FileStream& file) : file_(file) {}
    size_t Write(const void* data, size_t count) override
    {
        const size_t taken = file_.Write(data, count);
        hash.Add(data, taken);
        return taken;
    }
    ui::Sha256Hash hash;

private:
    FileStream& file_;
};

// The size of the inflated data as a gzip member's trailer gives it (modulo
// 4 GiB, far beyond a program file); nothing for data too short to be one.
std::optional<std::uint64_t> StoredSize(const std::string& archive)
{
    constexpr size_t kSmallestMember = 18;  // header and trailer alone
    if (archive.size() < kSmallestMember) return std::nullopt;
    std::uint32_t size = 0;
    for (int i = 0; i < 4; ++i) size |= std::uint32_t(std::uint8_t(archive[archive.size() - 4 + i])) << (8 * i);
    return size;
}

class InflateWorker : public ui::Worker {
public:
    std::optional<std::string> digest;
    std::exception_ptr error;
    ui::WorkProgress progress;

protected:
    InflateWorker(const std::string& archive, const std::string& path) : archive_(archive), path_(path)
    {
        if (const std::optional<std::uint64_t> size = StoredSize(archive)) progress.total = std::int64_t(*size);
        StartOnceBuilt();
    }

    void Execute() override
    {
        MemorySource source(archive_);
        std::string storedName;  // the file is the program's own new file, whatever the member calls itself
        if (ReadGzHeader(source, storedName) != 0) return;
        FileStream file = FileStream::Create(path_);
        HashingFileSink sink(file);
        std::vector<uint8_t> buffer(kBlockSize);
        BodyProgress state;
        const auto written = [this](std::int32_t count) { progress.done += std::uint64_t(count); };
        const bool whole =
            InflateBlocks(source, sink, buffer, state, written, StopFlag()) == 0 && CheckGzTrailer(source, state) == 0;
        file.Close();
        if (whole) digest = sink.hash.Finish();
    }
    void OnUnexpectedError() noexcept override { error = std::current_exception(); }

private:
    const std::string& archive_;
    const std::string path_;
};

// The whole screen's pointer is the hourglass while it lives.
class BusyPointer {
public:
    BusyPointer() { ui::Application::Get().SetScreenCursor(LoadCursor(nullptr, IDC_WAIT)); }
    ~BusyPointer() { ui::Application::Get().SetScreenCursor(nullptr); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
};

}  // namespace

std::optional<std::string> InflateArchiveTo(const std::string& archive, const std::string& path,
                                            ui::ProgressWatch* watch)
{
    const BusyPointer busy;
    // The hourglass shows before the work begins.
    ui::HandleMessages();
    ui::Joined<InflateWorker> worker(archive, path);
    worker.RunWatched(worker.progress, watch, ui::UserMayStop::No);
    if (worker.error) std::rethrow_exception(worker.error);
    return worker.digest;
}

}  // namespace velorin
