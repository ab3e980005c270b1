// The gzip worker: on a thread of its own, decompresses the first member of
// one gzip file into a destination folder through a block buffer, naming the
// output from the header or the source, and reports by an outcome code (an
// error kind of WorkerKinds.h OR-ed with kErrorBase, 0 for success) once its
// done mark is set. It never raises to its creator. The gunzip tool runs it
// on the files it is given.
#pragma once
#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "main/filetools/FileStream_win.h"
#include "toolkit/Worker_win.h"

namespace velorin {

// Made as ui::Joined<GunzipWorker> (see toolkit/Worker_win.h).
class GunzipWorker : public ui::Worker {
public:
    static constexpr int32_t kErrorBase = 0x3000;

    // Read once the worker has ended (its done mark set).
    int32_t ErrorCode() const { return errorCode_; }
    int64_t BytesDone() const { return bytesDone_; }
    // The output file chosen from the header; empty until the header has been read.
    const std::string& OutputName() const { return outputName_; }

protected:
    // `destination` is the output folder; a trailing backslash is added when
    // missing. The output takes its name from the header. The block buffer
    // holds `bufferSize` bytes (above 0, else ui::Error). Unless
    // `createSuspended`, the worker starts once built. A stop request
    // (RequestStop) ends it with kind::kCancelled at the next block.
    GunzipWorker(const std::string& source, const std::string& destination, bool createSuspended, int32_t bufferSize);

    void Execute() override;
    // Whatever no step names (out of memory) still ends the worker with a
    // code, since its creator waits for the mark alone.
    void OnUnexpectedError() noexcept override;

private:
    // Bits of Fail's stream set.
    static constexpr unsigned kSourceStream = 1;
    static constexpr unsigned kDestStream = 2;

    // Records `kind` OR kErrorBase, frees the named streams quietly and sets the done mark.
    void Fail(unsigned streams, int kind) noexcept;
    // Steps after the header: output name, overwrite, body and trailer. False when the worker failed.
    bool WriteOutput(const std::string& storedName);
    bool CloseStreams();
    void CopySourceStamp();

    const std::string source_;
    const std::string destination_;
    std::vector<uint8_t> buffer_;
    std::unique_ptr<FileStream> sourceStream_;
    std::unique_ptr<FileStream> destStream_;
    DWORD sourceAttributes_ = 0;
    FILETIME sourceTime_{};
    std::string outputName_;
    int32_t errorCode_ = 0;
    int64_t bytesDone_ = 0;
};

// The folder with its trailing backslash.
std::string WithTrailingBackslash(const std::string& folder);

}  // namespace velorin
