// The gzip worker: decompresses the first member of one gzip file into a
// destination folder, naming the output from the header or the source.
#pragma once
#include "main/filetools/CopyWorker_win.h"

namespace velorin {

// Made as ui::Joined<GunzipWorker> (see toolkit/Worker_win.h).
class GunzipWorker : public CopyWorker {
public:
    static constexpr int32_t kErrorBase = 0x3000;

    // The output file chosen from the header; empty until the header has been read.
    const std::string& OutputName() const { return outputName_; }

protected:
    // `destination` is the output folder; a trailing backslash is added when
    // missing. The output takes its name from the header unless
    // `outputPath` is given: then it is that file, whatever the header says.
    // Unless `createSuspended`, the worker starts once built.
    GunzipWorker(const std::string& source, const std::string& destination, bool createSuspended, int32_t bufferSize,
                 ThreadPriority priority, const std::string& outputPath = "");

    void Execute() override;

private:
    int32_t ReadHeader(std::string& storedName);
    int32_t CheckTrailer(ByteSource& source);
    // Steps after the header: output name, overwrite, body and trailer. False when the worker failed.
    bool WriteOutput(const std::string& storedName);
    bool CloseStreams();
    void CopySourceStamp();

    const std::string fixedOutput_;
    DWORD sourceAttributes_ = 0;
    FILETIME sourceTime_{};
    std::string outputName_;
};

// The folder with its trailing backslash.
std::string WithTrailingBackslash(const std::string& folder);

}  // namespace velorin
