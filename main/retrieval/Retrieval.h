// The program's main job as a sequence of steps over a small host: the Go
// (the photo page's address to a shown picture) and a dropped saved page
// (the page from disk instead of the web). The window carries the steps out
// through the system (Retrieval_win.cpp); unit tests give a fake. Portable.
//
// A Go: the controls go busy, the language is applied again, the page is
// fetched and written to page.htm, the picture's address is found in it,
// then the picture step fetches the picture, writes it to imagetemp.<ext>
// and shows it; the window ends idle with the address field empty. A
// dropped file takes the place of the page download.
#pragma once
#include <deque>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "main/retrieval/AddressSearch.h"
#include "toolkit/Raster.h"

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

// What a Go and a drop do to the controls: a Go disables the language box
// too and ends with the address field empty and Go disabled; a drop empties
// the address field when it begins and ends with Go enabled.
enum class RetrievalKind { Go, Drop };

// The two hidden fields that the retrieval shares with the rest of the
// window: the picture's address (emptied by "Efface!") and the extension of
// the last temporary picture (which "Sauvegarde!" copies).
struct PictureFields {
    std::string address;
    std::string extension;
};

class RetrievalHost {
public:
    virtual ~RetrievalHost() = default;

    // ---- the window ---------------------------------------------------------------
    // Puts the controls into the busy state of `kind`, in the order of the
    // window's handlers: Erase, Save, Go, (the language box for a Go,) the
    // address field, then the field's silver colour (and, for a drop, its
    // text emptied).
    virtual void EnterBusy(RetrievalKind kind) = 0;
    // Gives the controls back: Erase, Save, Go, the language box and the
    // address field enabled in this order, the field's window colour, (for a
    // Go, the field emptied and Go disabled,) the busy panel hidden.
    virtual void LeaveBusy(RetrievalKind kind) = 0;
    // Applies the captions of the selected language again (and stores the choice).
    virtual void ApplyLanguage() = 0;
    // Shows the busy panel at `left` and clears the picture box.
    virtual void ShowBusyPanel(int left) = 0;
    virtual void ShowPicture(const ui::Raster& shown) = 0;
    // The plain message box; returns once closed.
    virtual void ShowMessage(const std::string& text) = 0;
    virtual PictureFields ReadPictureFields() = 0;
    virtual void WritePictureFields(const PictureFields& fields) = 0;
    // Asks for RunDeferredDrop to be called once the handler in progress has
    // returned (from the message loop, as a handler of its own).
    virtual void ScheduleDeferredDrop() = 0;

    // ---- files and the web ------------------------------------------------------
    // The folder of the program file, with its trailing separator.
    virtual std::string ProgramFolder() = 0;
    // Nothing when the page could not be downloaded whole. The window keeps
    // answering meanwhile, so other handlers may run during the call.
    virtual std::optional<std::string> FetchPage(const std::string& url) = 0;
    // The picture, decoded as `fileName` names its format; nothing when it
    // could not be downloaded whole.
    virtual std::optional<DownloadedPicture> FetchPicture(const std::string& url, const std::string& fileName) = 0;
    // Writes a file of the program folder; false when it cannot be written.
    virtual bool WriteFile(const std::string& path, const std::string& bytes) = 0;
    // A dropped file's bytes; raises "Cannot open file ..." when it cannot be read.
    virtual std::string ReadFile(const std::string& path) = 0;
    // A dropped file named *.gif, by the user's locale's upper case.
    virtual bool IsGifName(const std::string& path) = 0;
};

class Retrieval {
public:
    explicit Retrieval(RetrievalHost& host) : host_(host) {}
    Retrieval(const Retrieval&) = delete;
    Retrieval& operator=(const Retrieval&) = delete;

    // The Go, with the address field's text.
    void Go(const std::string& address);
    // Files dropped on the window, handled one by one; a *.gif name stops
    // the drop. While a Go or another drop is in progress (the window keeps
    // answering during their downloads) the drop waits for its end, then
    // runs through RunDeferredDrop.
    void Drop(const std::vector<std::string>& paths);
    void RunDeferredDrop();

    bool InProgress() const { return inProgress_; }

private:
    // What one Go or one dropped file carries from step to step: the page
    // text, the search, the picture's address and its extension.
    struct Lookup {
        std::string pageText;
        AddressSearchState search;
        std::string extension;
    };
    class Busy;

    void RunDrop(const std::vector<std::string>& paths);
    static void SearchPage(const std::string& pageBytes, Lookup& lookup);
    void PictureStep(Lookup& lookup);

    RetrievalHost& host_;
    bool inProgress_ = false;
    std::deque<std::vector<std::string>> deferredDrops_;
    // Kept from one lookup to the next: a marker that is missing leaves the
    // matching window as it was, and the next lookup searches it again.
    std::string firstWindow_, secondWindow_;
};

}  // namespace velorin
