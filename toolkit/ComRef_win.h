// One reference to a COM object, released when it goes.
#pragma once

namespace ui {

template <typename T>
class ComRef {
public:
    ComRef() = default;
    // Takes over a reference that a call handed back as its result.
    explicit ComRef(T* adopted) : p_(adopted) {}
    ~ComRef() { Reset(); }
    ComRef(const ComRef&) = delete;
    ComRef& operator=(const ComRef&) = delete;
    T* operator->() const { return p_; }
    T* Get() const { return p_; }
    // Where a creating call puts the reference; call on an empty ComRef.
    T** Out() { return &p_; }
    explicit operator bool() const { return p_ != nullptr; }
    void Reset()
    {
        if (p_) p_->Release();
        p_ = nullptr;
    }

private:
    T* p_ = nullptr;
};

}  // namespace ui
