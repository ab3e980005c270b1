// The window's side of the gzip decompression: one worker at a time, while
// the window keeps answering its messages.
#include "main/MainWindow_win.h"
#include "main/Paths.h"
#include "main/filetools/FileFunctions_win.h"
#include "main/filetools/GunzipWorker_win.h"
#include "main/filetools/NextToken.h"

namespace velorin {

namespace {

constexpr int32_t kBlockSize = 1048576;

// The busy pointer, put back however the decompression ends.
class BusyPointer {
public:
    explicit BusyPointer(MainWindow& form) : form_(form) { form_.ShowBusyPointer(true); }
    ~BusyPointer() { form_.ShowBusyPointer(false); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;

private:
    MainWindow& form_;
};

}  // namespace

void MainWindow::DecompressFiles(const std::string& fileList, const std::string& destFolder)
{
    // First pass: a listed file that cannot be opened raises here, before any
    // output is written. The first item is taken even from an empty list.
    std::string rest = fileList;
    std::string item;
    do {
        NextToken(rest, ',', item);
        GetGzFileInfo(item);
    } while (!rest.empty());

    const BusyPointer busy(*this);
    rest = fileList;
    while (!rest.empty()) {
        NextToken(rest, ',', item);
        GunzipWorker worker(item, destFolder, false, kBlockSize, ThreadPriority::Normal);
        // Ends with the worker's thread, after its done mark. When the program
        // closes meanwhile the worker is stopped at its next block and the
        // call raises ui::Abandoned.
        worker.RunWithMessages();
    }
}

void MainWindow::DecompressFileTo(const std::string& archive, const std::string& outputPath)
{
    GetGzFileInfo(archive);  // raises when it cannot be opened, before any output
    const BusyPointer busy(*this);
    GunzipWorker worker(archive, FolderOf(outputPath), false, kBlockSize, ThreadPriority::Normal, outputPath);
    worker.RunWithMessages();
}

void MainWindow::ShowBusyPointer(bool busy)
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
