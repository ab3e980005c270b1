// Placeholder definitions until the picture retrieval lands.
#include "main/Form1_win.h"

namespace velorin {

void TForm1::Edit1Change() { Button5.SetEnabled(!Edit1.Text().empty()); }
void TForm1::Button5Click() {}
void TForm1::Button3Click() {}
void TForm1::Button4Click() {}
void TForm1::Button12Click() {}
void TForm1::Button1Click() {}
void TForm1::WMDropFiles(HDROP drop) { DragFinish(drop); }

}  // namespace velorin
