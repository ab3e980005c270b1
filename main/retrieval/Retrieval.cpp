#include "main/retrieval/Retrieval.h"

#include "main/retrieval/PageText.h"
#include "main/retrieval/PictureName.h"

namespace velorin {

const char kDownloadFailedMessage[] = "Erreur durant le téléchargement";
const char kGifRefusedMessage[] = "Désolé, mais le format d'image GIF n'est pas supporté par ce programme";

// One Go or one dropped file from the controls' busy state to their return,
// on every way out, an escaping error included (the window then shows the
// error once they are back). The hidden fields are read as it begins and
// written as it ends.
class Retrieval::Busy {
public:
    Busy(Retrieval& retrieval, RetrievalKind kind, Lookup& lookup) : retrieval_(retrieval), kind_(kind), lookup_(lookup)
    {
        retrieval_.inProgress_ = true;
        retrieval_.host_.EnterBusy(kind_);
        const PictureFields fields = retrieval_.host_.ReadPictureFields();
        lookup_.search = {retrieval_.firstWindow_, retrieval_.secondWindow_, fields.address};
        lookup_.extension = fields.extension;
    }
    ~Busy()
    {
        retrieval_.firstWindow_ = std::move(lookup_.search.firstWindow);
        retrieval_.secondWindow_ = std::move(lookup_.search.secondWindow);
        retrieval_.host_.WritePictureFields({lookup_.search.address, lookup_.extension});
        retrieval_.host_.LeaveBusy(kind_);
        retrieval_.inProgress_ = false;
        // Files dropped meanwhile come next, each as a handler of its own.
        if (!retrieval_.deferredDrops_.empty()) retrieval_.host_.ScheduleDeferredDrop();
    }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

private:
    Retrieval& retrieval_;
    const RetrievalKind kind_;
    Lookup& lookup_;
};

void Retrieval::Go(const std::string& address)
{
    Lookup lookup;
    const Busy busy(*this, RetrievalKind::Go, lookup);
    // The busy panel's labels hold the update check's texts after a start:
    // the language's own come back, and the choice is stored again.
    host_.ApplyLanguage();
    host_.ShowBusyPanel(kPageBusyLeft);
    const std::optional<std::string> page = host_.FetchPage(address);
    if (!page || !host_.WriteFile(host_.ProgramFolder() + "page.htm", *page)) {
        host_.ShowMessage(kDownloadFailedMessage);
        return;
    }
    SearchPage(*page, lookup);
    PictureStep(lookup);
}

void Retrieval::Drop(const std::vector<std::string>& paths)
{
    if (inProgress_) {
        deferredDrops_.push_back(paths);
        return;
    }
    RunDrop(paths);
}

void Retrieval::RunDeferredDrop()
{
    if (inProgress_ || deferredDrops_.empty()) return;
    const std::vector<std::string> paths = std::move(deferredDrops_.front());
    deferredDrops_.pop_front();
    RunDrop(paths);
    // Any further ones were scheduled when this one ended; one that raised
    // left the rest waiting, so they are scheduled here instead.
    if (!deferredDrops_.empty() && !inProgress_) host_.ScheduleDeferredDrop();
}

void Retrieval::RunDrop(const std::vector<std::string>& paths)
{
    for (const std::string& path : paths) {
        if (host_.IsGifName(path)) {
            host_.ShowMessage(kGifRefusedMessage);
            return;
        }
        Lookup lookup;
        const Busy busy(*this, RetrievalKind::Drop, lookup);
        SearchPage(host_.ReadFile(path), lookup);
        PictureStep(lookup);
    }
}

void Retrieval::SearchPage(const std::string& pageBytes, Lookup& lookup)
{
    lookup.pageText = PageTextFromBytes(pageBytes);
    SearchPictureAddress(lookup.pageText, lookup.search);
}

void Retrieval::PictureStep(Lookup& lookup)
{
    lookup.search.address = CutAtQuery(lookup.search.address);
    lookup.extension = ExtensionFromAddress(lookup.search.address);
    host_.ShowBusyPanel(kPictureBusyLeft);
    const std::string target = host_.ProgramFolder() + TempPictureName(lookup.extension);
    std::optional<DownloadedPicture> picture;
    if (ExtensionNamesPlainFile(lookup.extension)) picture = host_.FetchPicture(lookup.search.address, target);
    if (!picture || !host_.WriteFile(target, picture->bytes)) {
        host_.ShowMessage(kDownloadFailedMessage);
        return;
    }
    // A picture that cannot be shown fails as loading the written file would.
    if (picture->decodeError) std::rethrow_exception(picture->decodeError);
    host_.ShowPicture(picture->shown);
}

}  // namespace velorin
