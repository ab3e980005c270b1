// Gzip decompression for the window thread: one worker at a time, while the
// window keeps answering its messages, the pointer busy meanwhile. When the
// program closes meanwhile the worker is stopped at its next block and the
// call raises ui::Abandoned.
#pragma once
#include <string>

namespace velorin {

// Each gzip file of the comma-separated list into `destFolder`, named by the
// name its header stores. A listed file that cannot be opened raises before
// any output is written; the first item is taken even from an empty list.
void DecompressFiles(const std::string& fileList, const std::string& destFolder);
// One gzip file into exactly `outputPath`, whatever name its header stores.
void DecompressFileTo(const std::string& archive, const std::string& outputPath);
// The whole screen's pointer: the hourglass while `busy`, the usual one after.
void ShowBusyPointer(bool busy);

}  // namespace velorin
