// Who holds the main window's controls and busy panel. The Go (or a
// dropped file) and the update check both use them; one at a time holds
// them, and only the holder changes them, so neither leaves the other's
// state half-undone. Portable.
#pragma once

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
    // Frees the controls if `who` holds them.
    void Give(ControlsHolder who)
    {
        if (holder_ == who) holder_ = ControlsHolder::Nobody;
    }

private:
    ControlsHolder holder_ = ControlsHolder::Nobody;
};

}  // namespace velorin
