// The control states the retrieval handlers put the window in and take it
// out of, shared by the Go, the picture step and dropped files.
#pragma once
#include <string>

#include "main/Form1_win.h"

namespace velorin {

// "Erreur durant le téléchargement": French whatever the interface language.
extern const char kDownloadFailedMessage[];

// Writes a file of the program folder from downloaded bytes; false when it
// cannot be written, which the Go reports as a failed download.
bool WroteFile(const std::string& path, const std::string& bytes);

// Shows the busy panel at `left` (top 192) and clears the picture.
void ShowBusyPanel(TForm1& form, int left);

// Marks a Go or a dropped file in progress for as long as it lives. The
// window keeps answering during their downloads, so a file dropped meanwhile
// would start a second picture step inside the first: such drops wait, and
// run once the one in progress has ended.
class RetrievalInProgress {
public:
    explicit RetrievalInProgress(TForm1& form);
    ~RetrievalInProgress();
    RetrievalInProgress(const RetrievalInProgress&) = delete;
    RetrievalInProgress& operator=(const RetrievalInProgress&) = delete;

private:
    TForm1& form_;
};
// Enables Button1, Button12, Button5, ComboBox1 and Edit1 in this order,
// gives Edit1 the window colour and hides the busy panel.
void RestoreControls(TForm1& form);
// The idle state after a Go: the controls restored, Edit1 empty, Go disabled.
void RestoreIdleAfterGo(TForm1& form);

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
