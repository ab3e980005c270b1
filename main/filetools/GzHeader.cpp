#include "main/filetools/GzHeader.h"

#include <cstdint>
#include <stdexcept>

#include "main/Paths.h"
#include "main/filetools/WorkerKinds.h"
#include "toolkit/ByteOrder.h"
#include "toolkit/Windows1252.h"

namespace velorin {

namespace {

constexpr uint8_t kFlagHeaderCrc = 0x02;
constexpr uint8_t kFlagExtra = 0x04;
constexpr uint8_t kFlagName = 0x08;
constexpr uint8_t kFlagComment = 0x10;

struct ShortHeader : std::runtime_error {
    ShortHeader() : std::runtime_error("The file ends inside the gzip header") {}
};

void ReadExactly(ByteSource& source, void* data, size_t count)
{
    if (source.Read(data, count) != count) throw ShortHeader();
}

uint8_t ReadByte(ByteSource& source)
{
    uint8_t byte = 0;
    ReadExactly(source, &byte, 1);
    return byte;
}

// Reads up to and including the terminating zero; each other byte goes to `text` when given.
void ReadZeroTerminated(ByteSource& source, std::string* text)
{
    for (;;) {
        const uint8_t byte = ReadByte(source);
        if (byte == 0) return;
        if (text) text->push_back(static_cast<char>(byte));
    }
}

int ReadOptionalParts(ByteSource& source, uint8_t flags, std::string& name)
{
    if (flags & kFlagExtra) {
        uint8_t length[2];
        ReadExactly(source, length, 2);
        const int64_t xlen = ui::Le16(length);
        // The extra field is skipped, but it must be there: a header cut inside it is a read failure.
        if (source.Size() - source.Position() < xlen) throw ShortHeader();
        source.Seek(source.Position() + xlen);
    }
    if (flags & kFlagName) ReadZeroTerminated(source, &name);
    if (flags & kFlagComment) ReadZeroTerminated(source, nullptr);
    if (flags & kFlagHeaderCrc) {
        uint8_t crc[2];
        ReadExactly(source, crc, 2);  // not verified: many writers get it wrong
    }
    return 0;
}

}  // namespace

int ReadGzHeader(ByteSource& source, std::string& name)
{
    name.clear();
    try {
        uint8_t fixed[10];
        const size_t got = source.Read(fixed, sizeof(fixed));
        if (got < 2 || fixed[0] != 0x1F || fixed[1] != 0x8B) return kind::kNotGzip;
        if (got < sizeof(fixed)) return kind::kRead;
        return ReadOptionalParts(source, fixed[3], name);
    } catch (...) {
        name.clear();
        return kind::kRead;
    }
}

std::string GzOutputName(const std::string& destination, const std::string& storedName, const std::string& sourcePath)
{
    // Gzip headers store names in Latin-1; Windows tools write them in the
    // Western code page, which holds Latin-1's letters.
    const std::string stored = FileNameOf(ui::Utf8FromWindows1252(storedName));
    if (IsPlainFileName(stored)) return destination + stored;
    const std::string sourceName = FileNameOf(sourcePath);
    const size_t dot = sourceName.find_last_of('.');
    return destination + (dot == std::string::npos ? sourceName : sourceName.substr(0, dot));
}

}  // namespace velorin
