// The program's main job as a sequence of steps: the Go (the photo page's
// address to a shown picture) and a dropped saved page (the page from disk
// instead of the web). The steps ask the window (RetrievalWindow), the web
// (PictureSource) and the system (ui::SystemHost) for what they need; the
// main window carries them out (Retrieval_win.cpp), unit tests give fakes.
// Portable.
//
// A Go: the controls go busy, the page's request goes out, the language is
// applied again and the busy panel shown while the server answers, the page
// is fetched and written to page.htm, the picture's address is found in it,
// then the picture step fetches the picture, writes it to imagetemp.<ext>
// and shows it; the window ends idle with the address field empty. With the
// largest size chosen, the picture step first tries the largest size of the
// same photo that the page lists (PhotoSizes.h), and the markers' picture
// only when that one cannot be had. A dropped file takes the place of the
// page download, and is read as one goes (the busy panel shown, within the
// page's limit, stoppable). The retrieval owns the last picture (its
// address, its extension, whether Save may copy it).
//
// The user may stop either download, or the read of a dropped file (Esc, or
// the busy panel's Cancel): the Go or the drop then ends quietly as if it had
// not been made. The files
// are as they were before it (a page.htm written for it is put back), the
// last picture too, and the window shows again the picture it showed, with
// the address still in its field.
#pragma once
#include <deque>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "main/retrieval/AddressSearch.h"
#include "toolkit/Progress.h"
#include "toolkit/Raster.h"
#include "toolkit/SystemHost.h"

namespace velorin {

// "Erreur durant le téléchargement": French whatever the interface language.
extern const char kDownloadFailedMessage[];
// Shown for a dropped file named *.gif, French too.
extern const char kGifRefusedMessage[];

// Where the busy panel stands: during the page download 8 pixels right of
// the place that the picture step gives it.
constexpr int kPageBusyLeft = 40;
constexpr int kPictureBusyLeft = 32;

// A picture as the download brings it: the bytes as the server sent them,
// and the picture decoded for the picture box on the way (or what decoding
// raised, raised again once the file has been written).
struct DownloadedPicture {
    std::string bytes;
    ui::Raster shown;
    std::exception_ptr decodeError;
};

// How a download ended, and what it brought when it ended whole.
template <class T>
struct Fetched {
    ui::WorkEnd end = ui::WorkEnd::Failed;
    T value{};
};

// What a Go and a drop do to the controls: a Go disables the language box
// too and ends with the address field empty and Go disabled; a drop empties
// the address field when it begins and ends with Go enabled.
enum class RetrievalKind { Go, Drop };

// The main window as the steps use it.
class RetrievalWindow {
public:
    virtual ~RetrievalWindow() = default;
    // Takes the window's controls and busy panel (see ControlsOwner) and puts
    // the controls into the busy state of `kind`, in the order of the
    // window's handlers: Erase, Save, Go, (the language box for a Go,) the
    // address field, then the field's silver colour (and, for a drop, its
    // text emptied). False, with nothing changed, while the update check
    // holds them.
    virtual bool TakeControls(RetrievalKind kind) = 0;
    // Gives them back: Erase, Save, Go, the language box and the address
    // field enabled in this order, the field's window colour, (for a Go, the
    // field emptied and Go disabled,) the busy panel hidden. After a Go or a
    // drop that the user stopped, every control is instead as TakeControls
    // found it (Save, the address field and its text included) and the
    // picture box shows again what it showed before.
    virtual void GiveControlsBack(RetrievalKind kind, bool stopped) = 0;
    // Applies the captions of the selected language again (and stores the choice).
    virtual void ApplyLanguage() = 0;
    // Shows the busy panel at `left`, over an emptied picture box (the
    // picture it showed is kept aside until the controls are given back).
    virtual void ShowBusyPanel(int left) = 0;
    virtual void ShowPicture(const ui::Raster& shown) = 0;
    // The user's choice of the largest size the page lists over the
    // markers' picture.
    virtual bool LargestSizeChosen() = 0;
    // Asks for RunDeferredDrop to be called once the handler in progress has
    // returned (from the message loop, as a handler of its own).
    virtual void ScheduleDeferredDrop() = 0;
};

// A page's download begun: its request is on its way while the window does
// its own work. One dropped before Wait is stopped.
class PendingPage {
public:
    virtual ~PendingPage() = default;
    // The page's bytes; Failed when it could not be downloaded whole,
    // Cancelled when the user stopped the download. The window keeps
    // answering meanwhile, so other handlers may run during the call.
    virtual Fetched<std::string> Wait() = 0;
};

// Where pages and pictures come from.
class PictureSource {
public:
    virtual ~PictureSource() = default;
    // Sends the page's request at once (the user sees nothing of it) and
    // gives its download, to wait for once the window is ready.
    virtual std::unique_ptr<PendingPage> RequestPage(const std::string& url) = 0;
    // The picture, decoded as `fileName` names its format; Failed and
    // Cancelled as for the page.
    virtual Fetched<DownloadedPicture> FetchPicture(const std::string& url, const std::string& fileName) = 0;
    // A dropped file's bytes, read as a page within the page's limit;
    // Cancelled when the user stopped the read. A file that cannot be read,
    // or holds more than a page may, raises the error that names it. The
    // window keeps answering meanwhile, as during a download.
    virtual Fetched<std::string> ReadPageFile(const std::string& path) = 0;
    // A dropped file named *.gif, by the user's locale's upper case.
    virtual bool IsGifName(const std::string& path) = 0;
};

// Both at once, as the main window gives them.
class RetrievalHost : public RetrievalWindow, public PictureSource {};

// The last picture: what Save copies and what a page without marker fetches again.
struct LastPicture {
    std::string address;
    // The extension of its file, imagetemp.<extension>; until the first
    // picture step, the start text the window's form gave it.
    std::string extension = "Edit2";
    // Save may copy it: true once a Go or a drop has ended, false after Erase.
    bool saveable = false;
};

class Retrieval {
public:
    Retrieval(RetrievalWindow& window, PictureSource& source, ui::SystemHost& system, std::string programFolder)
        : window_(window), source_(source), system_(system), programFolder_(std::move(programFolder))
    {
    }
    Retrieval(const Retrieval&) = delete;
    Retrieval& operator=(const Retrieval&) = delete;

    // The Go, with the address field's text.
    void Go(const std::string& address);
    // Files dropped on the window, handled one by one; a *.gif name stops
    // the drop. While a Go or another drop is in progress (the window keeps
    // answering during their downloads), or the update check holds the
    // controls, the drop waits, then runs through RunDeferredDrop.
    void Drop(const std::vector<std::string>& paths);
    void RunDeferredDrop();

    const LastPicture& Last() const { return last_; }
    // What Erase does to it: its address is forgotten and Save may no longer
    // copy it (its extension stays, as does its file).
    void Forget();
    // The file Save copies: imagetemp.<extension> in the program folder.
    std::string PictureFile() const;

private:
    // What one Go or one dropped file carries from step to step: the page
    // text, the search, the picture's address and its extension.
    struct Lookup {
        std::string pageText;
        AddressSearchState search;
        std::string extension;
    };
    class Busy;

    void RunDrop(std::deque<std::string> paths);
    static void SearchPage(const std::string& pageBytes, Lookup& lookup);
    // Done, Failed once the failure has been said, or Cancelled by the user.
    ui::WorkEnd PictureStep(Lookup& lookup);
    // Fetches the picture at `address` into imagetemp.<extension> and shows
    // it. With `fallbackFollows`, another address is tried after a failure:
    // nothing is said then, and a picture that cannot be shown is not kept.
    ui::WorkEnd FetchAndShow(const std::string& address, const std::string& extension, bool fallbackFollows);

    RetrievalWindow& window_;
    PictureSource& source_;
    ui::SystemHost& system_;
    const std::string programFolder_;
    bool inProgress_ = false;
    std::deque<std::deque<std::string>> deferredDrops_;
    LastPicture last_;
    // Kept from one lookup to the next: a marker that is missing leaves the
    // matching window as it was, and the next lookup searches it again.
    std::string firstWindow_, secondWindow_;
};

}  // namespace velorin
