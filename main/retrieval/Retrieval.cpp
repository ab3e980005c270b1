#include "main/retrieval/Retrieval.h"

#include "main/OwnFiles.h"
#include "main/retrieval/PageText.h"
#include "main/retrieval/PhotoSizes.h"
#include "main/retrieval/PictureName.h"

namespace velorin {

const char kDownloadFailedMessage[] = "Erreur durant le téléchargement";
const char kGifRefusedMessage[] = "Désolé, mais le format d'image GIF n'est pas supporté par ce programme";

// One Go or one dropped file from the controls' busy state to their return,
// on every way out, an escaping error included (the window then shows the
// error once they are back). The last picture is read as it begins and kept
// as it ends, unless the user stopped the work: it then stays as it was,
// with the search windows. Nothing happens when the update check holds the
// controls.
class Retrieval::Busy {
public:
    Busy(Retrieval& retrieval, RetrievalKind kind, Lookup& lookup) : retrieval_(retrieval), kind_(kind), lookup_(lookup)
    {
        held_ = retrieval_.window_.TakeControls(kind_);
        if (!held_) return;
        retrieval_.inProgress_ = true;
        lookup_.search = {retrieval_.firstWindow_, retrieval_.secondWindow_, retrieval_.last_.address};
        lookup_.extension = retrieval_.last_.extension;
    }
    ~Busy()
    {
        if (!held_) return;
        if (!stopped_) {
            retrieval_.firstWindow_ = std::move(lookup_.search.firstWindow);
            retrieval_.secondWindow_ = std::move(lookup_.search.secondWindow);
            retrieval_.last_ = {lookup_.search.address, lookup_.extension, true};
        }
        retrieval_.window_.GiveControlsBack(kind_, stopped_);
        retrieval_.inProgress_ = false;
        // Files dropped meanwhile come next, each as a handler of its own.
        if (!retrieval_.deferredDrops_.empty()) retrieval_.window_.ScheduleDeferredDrop();
    }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

    bool Held() const { return held_; }
    // The user stopped the work: it ends as if it had not been made.
    void Stopped() { stopped_ = true; }

private:
    Retrieval& retrieval_;
    const RetrievalKind kind_;
    Lookup& lookup_;
    bool held_ = false;
    bool stopped_ = false;
};

namespace {

// A file as it was before a step replaced it, so that a Go the user stops
// later can put it back: its bytes, or its absence. A file that is there
// but cannot be read is left as the step made it.
class FileBefore {
public:
    FileBefore(ui::SystemHost& system, std::string path) : system_(system), path_(std::move(path))
    {
        existed_ = system_.FileExists(path_);
        if (!existed_) return;
        try {
            bytes_ = system_.ReadFile(path_);
        } catch (const std::exception&) {
        }
    }

    void PutBack()
    {
        if (!existed_)
            system_.RemoveFile(path_);
        else if (bytes_)
            system_.WriteFile(path_, *bytes_);
    }

private:
    ui::SystemHost& system_;
    const std::string path_;
    bool existed_ = false;
    std::optional<std::string> bytes_;
};

}  // namespace

void Retrieval::Go(const std::string& address)
{
    Lookup lookup;
    Busy busy(*this, RetrievalKind::Go, lookup);
    // Go is disabled while the update check holds the controls.
    if (!busy.Held()) return;
    // The request goes out before the window's own work below, which then
    // runs while the server answers: the user sees the same things in the
    // same order, and the page comes sooner.
    const std::unique_ptr<PendingPage> request = source_.RequestPage(address);
    // The busy panel's labels hold the update check's texts after a start:
    // the language's own come back, and the choice is stored again.
    window_.ApplyLanguage();
    window_.ShowBusyPanel(kPageBusyLeft);
    const Fetched<std::string> page = request->Wait();
    if (page.end == ui::WorkEnd::Cancelled) {
        busy.Stopped();
        return;
    }
    if (page.end == ui::WorkEnd::Failed) {
        system_.ShowBox({kDownloadFailedMessage});
        return;
    }
    // A page that cannot be written is said by the error that names the file.
    const std::string pageFile = programFolder_ + kPageFileName;
    FileBefore pageBefore(system_, pageFile);
    system_.WriteFile(pageFile, page.value);
    SearchPage(page.value, lookup);
    if (PictureStep(lookup) == ui::WorkEnd::Cancelled) {
        busy.Stopped();
        pageBefore.PutBack();
    }
}

void Retrieval::Drop(const std::vector<std::string>& paths)
{
    const std::deque<std::string> files(paths.begin(), paths.end());
    if (inProgress_) {
        deferredDrops_.push_back(files);
        return;
    }
    RunDrop(files);
}

void Retrieval::RunDeferredDrop()
{
    if (inProgress_ || deferredDrops_.empty()) return;
    std::deque<std::string> paths = std::move(deferredDrops_.front());
    deferredDrops_.pop_front();
    RunDrop(std::move(paths));
    // Any further ones were scheduled when this one ended; one that raised
    // left the rest waiting, so they are scheduled here instead.
    if (!deferredDrops_.empty() && !inProgress_) window_.ScheduleDeferredDrop();
}

void Retrieval::RunDrop(std::deque<std::string> paths)
{
    while (!paths.empty()) {
        const std::string path = paths.front();
        if (source_.IsGifName(path)) {
            system_.ShowBox({kGifRefusedMessage});
            return;
        }
        Lookup lookup;
        Busy busy(*this, RetrievalKind::Drop, lookup);
        if (!busy.Held()) {
            // The update check holds the controls: this file and the rest
            // wait until it gives them back.
            deferredDrops_.push_front(std::move(paths));
            return;
        }
        paths.pop_front();
        window_.ShowBusyPanel(kPictureBusyLeft);
        const Fetched<std::string> page = source_.ReadPageFile(path);
        if (page.end == ui::WorkEnd::Cancelled) {
            busy.Stopped();
            return;
        }
        SearchPage(page.value, lookup);
        // Stopping one file's picture stops the rest of the drop too.
        if (PictureStep(lookup) == ui::WorkEnd::Cancelled) {
            busy.Stopped();
            return;
        }
    }
}

void Retrieval::Forget()
{
    last_.address.clear();
    last_.saveable = false;
}

std::string Retrieval::PictureFile() const
{
    return programFolder_ + TempPictureName(last_.extension);
}

void Retrieval::SearchPage(const std::string& pageBytes, Lookup& lookup)
{
    lookup.pageText = PageTextFromBytes(pageBytes);
    SearchPictureAddress(lookup.pageText, lookup.search);
}

ui::WorkEnd Retrieval::PictureStep(Lookup& lookup)
{
    lookup.search.address = CutAtQuery(lookup.search.address);
    lookup.extension = ExtensionFromAddress(lookup.search.address);
    window_.ShowBusyPanel(kPictureBusyLeft);
    if (window_.LargestSizeChosen()) {
        // The largest size keeps its own format (an original may be a PNG
        // where the preview is a JPEG), so its file has its own extension.
        const std::string largest = LargestSizeAddress(lookup.pageText, lookup.search.address);
        const std::string extension = ExtensionFromAddress(largest);
        const ui::WorkEnd end = largest.empty() ? ui::WorkEnd::Failed : FetchAndShow(largest, extension, true);
        if (end == ui::WorkEnd::Done) lookup.extension = extension;
        if (end != ui::WorkEnd::Failed) return end;
    }
    return FetchAndShow(lookup.search.address, lookup.extension, false);
}

ui::WorkEnd Retrieval::FetchAndShow(const std::string& address, const std::string& extension, bool fallbackFollows)
{
    const std::string target = programFolder_ + TempPictureName(extension);
    Fetched<DownloadedPicture> picture;
    if (ExtensionNamesPlainFile(extension)) picture = source_.FetchPicture(address, target);
    if (picture.end == ui::WorkEnd::Cancelled) return ui::WorkEnd::Cancelled;
    if (fallbackFollows && picture.value.decodeError) return ui::WorkEnd::Failed;
    if (picture.end == ui::WorkEnd::Failed) {
        if (!fallbackFollows) system_.ShowBox({kDownloadFailedMessage});
        return ui::WorkEnd::Failed;
    }
    system_.WriteFile(target, picture.value.bytes);
    // A picture that cannot be shown fails as loading the written file would.
    if (picture.value.decodeError) std::rethrow_exception(picture.value.decodeError);
    window_.ShowPicture(picture.value.shown);
    return ui::WorkEnd::Done;
}

}  // namespace velorin
