// A "file" whose bytes trickle in: a named pipe of this process. Whoever
// opens its path by name reads `piece` bytes of 'p' every `everyMs`
// milliseconds, `pieces` times (0: until the reader goes), then the end of
// the file. The system tells no size for it, as for a device.
#pragma once
#include <windows.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace wintest {

class TricklingPipe {
public:
    TricklingPipe(size_t piece, DWORD everyMs, int pieces)
        : path_(L"\\\\.\\pipe\\velorin-trickle-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                std::to_wstring(++count_)),
          pipe_(CreateNamedPipeW(path_.c_str(), PIPE_ACCESS_OUTBOUND, PIPE_TYPE_BYTE | PIPE_WAIT, 1, 65536, 65536, 0,
                                 nullptr)),
          thread_([this, piece, everyMs, pieces] { Write(piece, everyMs, pieces); })
    {
    }
    ~TricklingPipe()
    {
        stop_ = true;
        // A pipe nobody opened waits for its reader: this one lets it go.
        if (!connected_) {
            const HANDLE reader =
                CreateFileW(path_.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
            if (reader != INVALID_HANDLE_VALUE) CloseHandle(reader);
        }
        thread_.join();
    }
    TricklingPipe(const TricklingPipe&) = delete;
    TricklingPipe& operator=(const TricklingPipe&) = delete;

    // The path in UTF-8 (plain ASCII).
    std::string Path() const { return std::string(path_.begin(), path_.end()); }
    // Bytes handed to the reader so far.
    size_t Written() const { return written_; }

private:
    // Writes, then closes the pipe: its reader then meets the end.
    void Write(size_t piece, DWORD everyMs, int pieces)
    {
        if (ConnectNamedPipe(pipe_, nullptr) || GetLastError() == ERROR_PIPE_CONNECTED) {
            connected_ = true;
            const std::vector<char> bytes(piece, 'p');
            bool whole = true;
            for (int sent = 0; !stop_ && (pieces == 0 || sent < pieces); ++sent) {
                for (DWORD waited = 0; waited < everyMs && !stop_; waited += 10) Sleep(10);
                DWORD done = 0;
                if (!WriteFile(pipe_, bytes.data(), DWORD(piece), &done, nullptr)) {
                    whole = false;  // the reader went
                    break;
                }
                written_ += done;
            }
            // What was written reaches the reader before the end does.
            if (whole && !stop_) FlushFileBuffers(pipe_);
        }
        CloseHandle(pipe_);
    }

    static inline std::atomic<int> count_{0};
    const std::wstring path_;
    const HANDLE pipe_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> connected_{false};
    std::atomic<size_t> written_{0};
    std::thread thread_;
};

}  // namespace wintest
