/*
 * The setters record the wanted state and Apply alone carries it to the system's timer; Create
 * must come first, since Apply reaches the window through owner_.
 */
#include "toolkit/Timer_win.h"

#include "toolkit/FormWindow_win.h"

namespace ui {

void Timer::Create(Form& owner, UINT_PTR id, UINT interval)
{
    owner_ = &owner;
    id_ = id;
    interval_ = interval;
    owner.Register(*this);
}

void Timer::Apply()
{
    KillTimer(owner_->Handle(), id_);
    // An interval of 0 stays stopped even while enabled.
    if (enabled_ && interval_ > 0) SetTimer(owner_->Handle(), id_, interval_, nullptr);
}

void Timer::SetEnabled(bool enabled)
{
    if (enabled == enabled_) return;
    enabled_ = enabled;
    Apply();
}

void Timer::SetInterval(UINT interval)
{
    if (interval == interval_) return;
    interval_ = interval;
    Apply();
}

}  // namespace ui
