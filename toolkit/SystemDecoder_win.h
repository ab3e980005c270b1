// Pictures decoded by the system's imaging component (WIC) straight from
// memory, or from bytes still arriving, handed over a band of rows at a
// time: no 32-bit copy of the whole picture is ever made.
#pragma once
#include <cstddef>

#include "toolkit/ArrivingBytes.h"
#include "toolkit/RowSink.h"

namespace ui {

// Decodes a JPEG, PNG, GIF, BMP or ICO picture (the first frame) into the
// sink. The size the header announces is checked against the bound of
// PictureLimits.h before the system sees the bytes. When the decoder can
// shrink while decoding (JPEG on Windows), it stops at the smallest size
// not below what `displayBox` shows of the picture; an empty box asks for
// the full size. Raises ui::Error "Invalid picture" for data it cannot read.
// Runs on any thread: it enters COM on the calling thread for the call, and
// uses no GDI+ object. On a worker's thread it uses the workers' one factory.
void DecodeSystemPicture(const void* data, size_t size, RowSink& sink, Size displayBox = {});

// The same for bytes that are still arriving: a JPEG or PNG is decoded as
// they come, once its first bytes have told its size (and it was found
// within the bound); any other picture once all of it has come. False,
// with nothing raised, when its bytes never came whole (the transfer
// failed, or the reading was stopped); errors as DecodeSystemPicture only
// for bytes that came whole.
bool DecodeArrivingPicture(ArrivingBytes& bytes, RowSink& sink, Size displayBox = {});

}  // namespace ui
