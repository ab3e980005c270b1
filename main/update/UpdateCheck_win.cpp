// The update check, started once per run by the message the window posts to
// itself when it is first shown.
#include "main/Form1_win.h"

namespace velorin {

// The check itself (manifest, question, download, hand-over) is not part of
// this build yet; the trigger is in place so the start-up order is final.
void TForm1::BoutonMiseAJourClick() {}

}  // namespace velorin
