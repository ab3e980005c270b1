// The control states the retrieval handlers put the window in and take it
// out of, shared by the Go, the picture step and dropped files.
#pragma once
#include "main/Form1_win.h"

namespace velorin {

// "Erreur durant le téléchargement": French whatever the interface language.
extern const char kDownloadFailedMessage[];

// Shows the busy panel at `left` (top 192), clears the picture and paints
// once, so the window looks busy during the blocking download that follows.
void ShowBusyPanel(TForm1& form, int left);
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
