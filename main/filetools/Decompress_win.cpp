#include "main/filetools/Decompress_win.h"

#include "main/Paths.h"
#include "main/filetools/FileFunctions_win.h"
#include "main/filetools/GunzipWorker_win.h"
#include "main/filetools/NextToken.h"
#include "toolkit/Application_win.h"

namespace velorin {

namespace {

constexpr int32_t kBlockSize = 1048576;

// The busy pointer, put back however the decompression ends.
class BusyPointer {
public:
    BusyPointer() { ShowBusyPointer(true); }
    ~BusyPointer() { ShowBusyPointer(false); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
};

}  // namespace

void DecompressFiles(const std::string& fileList, const std::string& destFolder)
{
    // First pass: a listed file that cannot be opened raises here, before any
    // output is written. The first item is taken even from an empty list.
    std::string rest = fileList;
    std::string item;
    do {
        NextToken(rest, ',', item);
        HasGzipHeader(item);
    } while (!rest.empty());

    const BusyPointer busy;
    rest = fileList;
    while (!rest.empty()) {
        NextToken(rest, ',', item);
        ui::Joined<GunzipWorker> worker(item, destFolder, false, kBlockSize, ThreadPriority::Normal);
        // Ends with the worker's thread, after its done mark. When the program
        // closes meanwhile the worker is stopped at its next block and the
        // call raises ui::Abandoned.
        worker.RunWithMessages();
    }
}

void DecompressFileTo(const std::string& archive, const std::string& outputPath)
{
    HasGzipHeader(archive);  // raises when it cannot be opened, before any output
    const BusyPointer busy;
    ui::Joined<GunzipWorker> worker(archive, FolderOf(outputPath), false, kBlockSize, ThreadPriority::Normal,
                                    outputPath);
    worker.RunWithMessages();
}

void ShowBusyPointer(bool busy)
{
    ui::Application& app = ui::Application::Get();
    if (busy) {
        app.SetScreenCursor(LoadCursor(nullptr, IDC_WAIT));
        app.ProcessMessages();
    } else {
        app.SetScreenCursor(nullptr);
    }
}

}  // namespace velorin
