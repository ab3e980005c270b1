/*
 * Reads one file on a worker while the calling thread waits in a watched run. The worker leaves
 * its bytes, end state or exception in its own fields, and the caller looks at these only after
 * the run has returned.
 */
#include "main/retrieval/DroppedPage_win.h"

#include <exception>
#include <string>

#include "main/retrieval/WebDownload_win.h"
#include "toolkit/Error.h"
#include "toolkit/Files_win.h"
#include "toolkit/Format.h"
#include "toolkit/Worker_win.h"

namespace velorin {

namespace {

class PageFileReader : public ui::Worker {
public:
    ui::WorkProgress& Progress() { return progress_; }
    std::string& Bytes() { return bytes_; }
    ui::BoundedRead End() const { return end_; }
    std::exception_ptr Error() const { return error_; }

protected:
    explicit PageFileReader(std::string path) : path_(std::move(path)) {}

    void Execute() override
    {
        try {
            end_ = ui::ReadFileWithin(path_, kPageLimit, bytes_, &progress_, &StopFlag());
        } catch (...) {
            // Raised again on the window thread, which shows it.
            error_ = std::current_exception();
        }
    }

private:
    const std::string path_;
    ui::WorkProgress progress_;
    std::string bytes_;
    ui::BoundedRead end_ = ui::BoundedRead::Stopped;
    std::exception_ptr error_;
};

}  // namespace

Fetched<std::string> ReadDroppedPage(const std::string& path, ui::ProgressWatch& watch)
{
    ui::Joined<PageFileReader> reader(path);
    if (reader.RunWatched(reader.Progress(), &watch, ui::UserMayStop::Yes, kDownloadGraceMs))
        return {ui::WorkEnd::Cancelled, {}};
    // Comes before the look at End(): a read that threw leaves it at Stopped, which the size test
    // below would let through as a finished page.
    if (reader.Error()) std::rethrow_exception(reader.Error());
    // The system has a code for it, but not everywhere a text that says it.
    if (reader.End() == ui::BoundedRead::TooLarge)
        throw ui::Error(ui::FormatText(
            "Cannot open file \"%s\". %s",
            {path, "The file is larger than a page may be (" + std::to_string(kPageLimit >> 20) + " MiB)."}));
    // Moved out because the reader ends with this function; a page up to the limit is handed over
    // without a copy.
    return {ui::WorkEnd::Done, std::move(reader.Bytes())};
}

}  // namespace velorin
