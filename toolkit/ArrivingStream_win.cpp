/*
 * Lets a COM decoder pull from ArrivingBytes as if from an ordinary read-only stream. The stream
 * holds just a reference count and a position; Read, Stat and a seek from the end may block in
 * ArrivingBytes until the transfer has got far enough, and turn its empty result into
 * STG_E_READFAULT. Writing is refused, and the remaining calls answer E_NOTIMPL.
 */
#include "toolkit/ArrivingStream_win.h"

#include <atomic>
#include <cstdint>

namespace ui {

namespace {

class ArrivingStream final : public IStream {
public:
    explicit ArrivingStream(ArrivingBytes& bytes) : bytes_(bytes) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override
    {
        if (!object) return E_POINTER;
        // The three interfaces are one chain of inheritance, so the same pointer serves for each
        // of them.
        if (id == __uuidof(IUnknown) || id == __uuidof(ISequentialStream) || id == __uuidof(IStream)) {
            *object = static_cast<IStream*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override
    {
        const ULONG left = --references_;
        if (left == 0) delete this;
        return left;
    }

    HRESULT STDMETHODCALLTYPE Read(void* into, ULONG count, ULONG* read) override
    {
        // Zeroed first, so that a caller sees no bytes read on the failing paths too.
        if (read) *read = 0;
        if (!into) return STG_E_INVALIDPOINTER;
        const std::optional<size_t> copied = bytes_.Read(size_t(position_), static_cast<char*>(into), count);
        // The transfer failed, or the work was stopped: the decoder fails.
        if (!copied) return STG_E_READFAULT;
        position_ += *copied;
        if (read) *read = ULONG(*copied);
        // Fewer bytes than asked for means the end was reached: with 10 left, a read of 16 gives
        // 10 and S_FALSE.
        return *copied == count ? S_OK : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE Write(const void*, ULONG, ULONG*) override { return STG_E_ACCESSDENIED; }

    HRESULT STDMETHODCALLTYPE Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* newPosition) override
    {
        int64_t base = 0;
        if (origin == STREAM_SEEK_CUR) {
            base = int64_t(position_);
        } else if (origin == STREAM_SEEK_END) {
            // Waits for the length only, which Begin may give long before the last byte comes.
            const std::optional<size_t> length = bytes_.Length();
            if (!length) return STG_E_READFAULT;
            base = int64_t(*length);
        } else if (origin != STREAM_SEEK_SET) {
            return STG_E_INVALIDFUNCTION;
        }
        const int64_t target = base + move.QuadPart;
        // A target before the start is refused and the position stays. One past the end is
        // accepted; a read there gives 0 bytes and S_FALSE.
        if (target < 0) return STG_E_INVALIDFUNCTION;
        position_ = uint64_t(target);
        if (newPosition) newPosition->QuadPart = position_;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Stat(STATSTG* stat, DWORD) override
    {
        if (!stat) return STG_E_INVALIDPOINTER;
        const std::optional<size_t> length = bytes_.Length();
        if (!length) return STG_E_READFAULT;
        *stat = STATSTG{};
        stat->type = STGTY_STREAM;
        // The name stays null from the zeroing above, whatever the flags ask for, so the caller
        // has none to free.
        stat->cbSize.QuadPart = *length;
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE SetSize(ULARGE_INTEGER) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE CopyTo(IStream*, ULARGE_INTEGER, ULARGE_INTEGER*, ULARGE_INTEGER*) override
    {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE Commit(DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Revert() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Clone(IStream**) override { return E_NOTIMPL; }

private:
    // Private, so that the object can go only through Release, not by a delete or as a local
    // variable.
    ~ArrivingStream() = default;

    ArrivingBytes& bytes_;
    // Starts at 1 for the creator: the ComRef in MakeArrivingStream adopts that reference without
    // an AddRef.
    std::atomic<ULONG> references_{1};
    uint64_t position_ = 0;  // the decoder reads from one thread at a time
};

}  // namespace

ComRef<IStream> MakeArrivingStream(ArrivingBytes& bytes)
{
    return ComRef<IStream>(new ArrivingStream(bytes));
}

}  // namespace ui
