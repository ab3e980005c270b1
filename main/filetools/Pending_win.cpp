// Placeholder definitions until the file tools land.
#include "main/Form1_win.h"

namespace velorin {

void TForm1::DecompresseFichier(const std::string&, const std::string&) {}
void TForm1::ShowStatus(bool) {}

}  // namespace velorin
