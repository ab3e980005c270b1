// Who holds the main window's controls and busy panel. The Go (or a
// dropped file) and the update check both use them; one at a time holds
// them, and only the holder changes them, so neither leaves the other's
// state half-undone. Portable.
#pragma once
#include <functional>
#include <utility>

namespace velorin {

enum class ControlsHolder { Nobody, Retrieval, UpdateCheck };

class ControlsOwner {
public:
    ControlsHolder Holder() const { return holder_; }
    // True when `who` holds the controls now (they were free, or its own already).
    bool Take(ControlsHolder who)
    {
        if (holder_ != ControlsHolder::Nobody && holder_ != who) return false;
        holder_ = who;
        return true;
    }
    // Frees the controls if `who` holds them; what waited for them runs then.
    void Give(ControlsHolder who)
    {
        if (holder_ != who) return;
        holder_ = ControlsHolder::Nobody;
        if (whenFree_) std::exchange(whenFree_, nullptr)();
    }
    // Runs `then` once the controls are free: at once when they are, else as
    // their holder gives them back. One wish waits at a time, the latest.
    void WhenFree(std::function<void()> then)
    {
        if (holder_ == ControlsHolder::Nobody)
            then();
        else
            whenFree_ = std::move(then);
    }

private:
    ControlsHolder holder_ = ControlsHolder::Nobody;
    std::function<void()> whenFree_;
};

}  // namespace velorin
