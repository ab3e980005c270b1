// The control states the retrieval handlers put the window in and take it
// out of, shared by the Go, the picture step and dropped files.
#pragma once
#include <string>

#include "main/MainWindow_win.h"

namespace velorin {

// "Erreur durant le téléchargement": French whatever the interface language.
extern const char kDownloadFailedMessage[];

// Writes a file of the program folder from downloaded bytes; false when it
// cannot be written, which the Go reports as a failed download.
bool WroteFile(const std::string& path, const std::string& bytes);

// Shows the busy panel at `left` (top 192) and clears the picture.
void ShowBusyPanel(MainWindow& form, int left);

// Marks a Go or a dropped file in progress for as long as it lives. The
// window keeps answering during their downloads, so a file dropped meanwhile
// would start a second picture step inside the first: such drops wait, and
// run once the one in progress has ended.
class RetrievalInProgress {
public:
    explicit RetrievalInProgress(MainWindow& form);
    ~RetrievalInProgress();
    RetrievalInProgress(const RetrievalInProgress&) = delete;
    RetrievalInProgress& operator=(const RetrievalInProgress&) = delete;

private:
    MainWindow& form_;
};
// Enables EraseButton, SaveButton, GoButton, LanguageBox and AddressEdit in this order,
// gives AddressEdit the window colour and hides the busy panel.
void RestoreControls(MainWindow& form);
// The same, with AddressEdit emptied and Go disabled before the panel goes:
// the idle state after a Go, and the picture step's own after it has shown
// a picture.
void RestoreIdleWithEmptyAddress(MainWindow& form);

// Runs `step`; when an error escapes it, `restore` puts the window back into
// a usable state before the error travels on to the standard error box.
template <class Step, class Restore>
void RestoringOnError(Step&& step, Restore&& restore)
{
    try {
        step();
    } catch (...) {
        restore();
        throw;
    }
}

}  // namespace velorin
