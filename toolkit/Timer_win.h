// A timer of a form: while enabled, onTimer runs every interval.
#pragma once
#include <windows.h>

#include <functional>

namespace ui {

class Form;

class Timer {
public:
    void Create(Form& owner, UINT_PTR id, UINT interval);
    void SetEnabled(bool enabled);
    void SetInterval(UINT interval);
    std::function<void()> onTimer;
    UINT_PTR Id() const { return id_; }

private:
    // Stops the system's timer and, when it should run, starts it anew.
    void Apply();
    Form* owner_ = nullptr;
    UINT_PTR id_ = 0;
    UINT interval_ = 1000;
    bool enabled_ = false;
};

}  // namespace ui
