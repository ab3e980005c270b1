// The events of the toolkit's controls and forms reach their handlers, each
// through its own path (a child's notification, a control's own message, a
// form's message), and a handler may replace itself while it runs: it still
// runs to its end, and the next event finds the new handler.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>

#include "toolkit/Application_win.h"
#include "toolkit/Controls_win.h"

namespace {

constexpr UINT_PTR kTimerId = 7;
constexpr UINT kCustomMessage = WM_APP + 21;

// Counts the live copies of the closure that holds one.
struct Sentinel {
    static inline int alive = 0;
    Sentinel() { ++alive; }
    Sentinel(const Sentinel&) { ++alive; }
    ~Sentinel() { --alive; }
};

class EventsForm : public ui::Form {
public:
    EventsForm()
    {
        ui::FormStyle style;
        style.className = "ToolkitEventsForm";
        style.caption = "events";
        style.clientWidth = 300;
        style.clientHeight = 200;
        CreateForm(style);
        const ui::Font font;
        button.Create(*this, 1, "Go", 0, 0, 60, 20, font);
        // Not 2: the dialog keys send Esc as the command of the control numbered IDCANCEL.
        edit.Create(*this, 12, "", 0, 30, 60, 20, font);
        combo.Create(*this, 3, {"one", "two"}, 0, 60, 60, font);
        label.Create(*this, 4, "label", 100, 0, font);
        panel.Create(*this, 5, 100, 30, 100, 100, ui::clWhite);
        image.Create(panel, 6, 0, 0, 50, 50);
        timer.Create(*this, kTimerId, 1000);
    }

    ui::Button button;
    ui::Edit edit;
    ui::ComboBox combo;
    ui::Label label;
    ui::Panel panel;
    ui::Image image;
    ui::Timer timer;
};

WPARAM Notice(WORD id, WORD code)
{
    return MAKEWPARAM(id, code);
}

TEST(ToolkitEvents, HandlerThatReplacesItselfRunsToItsEndAndIsReplaced)
{
    EventsForm form;
    const HWND window = form.Handle();
    const struct {
        const char* name;
        std::function<void()>& handler;
        HWND target;
        UINT message;
        WPARAM wp;
        LPARAM lp;
    } cases[] = {
        {"button click", form.button.onClick, window, WM_COMMAND, Notice(1, BN_CLICKED), LPARAM(form.button.Handle())},
        {"edit change", form.edit.onChange, window, WM_COMMAND, Notice(12, EN_CHANGE), LPARAM(form.edit.Handle())},
        {"combo box choice", form.combo.onChange, window, WM_COMMAND, Notice(3, CBN_SELCHANGE),
         LPARAM(form.combo.Handle())},
        {"label double click", form.label.onDblClick, window, WM_COMMAND, Notice(4, STN_DBLCLK),
         LPARAM(form.label.Handle())},
        {"label mouse move", form.label.onMouseMove, form.label.Handle(), WM_MOUSEMOVE, 0, 0},
        {"panel mouse move", form.panel.onMouseMove, form.panel.Handle(), WM_MOUSEMOVE, 0, 0},
        {"picture double click", form.image.onDblClick, form.image.Handle(), WM_LBUTTONDBLCLK, 0, 0},
        {"picture mouse move", form.image.onMouseMove, form.image.Handle(), WM_MOUSEMOVE, 0, 0},
        {"form mouse move", form.onMouseMove, window, WM_MOUSEMOVE, 0, 0},
        {"timer", form.timer.onTimer, window, WM_TIMER, kTimerId, 0},
    };
    for (const auto& c : cases) {
        int aliveAfterReplacing = -1;
        int laterRuns = 0;
        c.handler = [&, sentinel = Sentinel()] {
            c.handler = [&] { ++laterRuns; };
            aliveAfterReplacing = Sentinel::alive;
        };
        SendMessageA(c.target, c.message, c.wp, c.lp);
        EXPECT_EQ(aliveAfterReplacing, 1) << c.name << ": the running handler was destroyed";
        SendMessageA(c.target, c.message, c.wp, c.lp);
        EXPECT_EQ(laterRuns, 1) << c.name;
        EXPECT_EQ(Sentinel::alive, 0) << c.name;
        c.handler = nullptr;
    }
}

TEST(ToolkitEvents, MessageHandlerAnswersAndMayReplaceItself)
{
    EventsForm form;
    EXPECT_EQ(SendMessageA(form.Handle(), kCustomMessage, 0, 0), 0) << "no handler: the system's answer";
    int aliveAfterReplacing = -1;
    form.messageHandlers[kCustomMessage] = [&, sentinel = Sentinel()](WPARAM wp, LPARAM lp) -> LRESULT {
        form.messageHandlers[kCustomMessage] = [](WPARAM, LPARAM) -> LRESULT { return 99; };
        aliveAfterReplacing = Sentinel::alive;
        return LRESULT(wp + lp);
    };
    EXPECT_EQ(SendMessageA(form.Handle(), kCustomMessage, 40, 2), 42);
    EXPECT_EQ(aliveAfterReplacing, 1);
    EXPECT_EQ(SendMessageA(form.Handle(), kCustomMessage, 40, 2), 99);
    EXPECT_EQ(Sentinel::alive, 0);
}

// Esc reaches the form's Cancel as the keyboard delivers it: to the control
// that has the focus, or, with no control focused, to the form as a system
// key. Alt+Esc (the system's own) and other keys do not.
TEST(ToolkitEvents, EscIsTheFormsCancelWhereverTheKeyboardFocusIs)
{
    EventsForm form;
    int cancels = 0;
    form.onCancel = [&] { ++cancels; };
    constexpr LPARAM kAltDown = LPARAM(1) << 29;
    const struct {
        const char* name;
        HWND target;
        UINT message;
        WPARAM key;
        LPARAM lp;
        int expected;
    } cases[] = {
        {"to a focused button", form.button.Handle(), WM_KEYDOWN, VK_ESCAPE, 1, 1},
        {"to a focused edit", form.edit.Handle(), WM_KEYDOWN, VK_ESCAPE, 1, 1},
        {"to the form as a system key", form.Handle(), WM_SYSKEYDOWN, VK_ESCAPE, 1, 1},
        {"Alt+Esc", form.Handle(), WM_SYSKEYDOWN, VK_ESCAPE, 1 | kAltDown, 0},
        {"another key", form.button.Handle(), WM_KEYDOWN, VK_F2, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cancels = 0;
        PostMessageW(c.target, c.message, c.key, c.lp);
        ui::Application::Get().ProcessMessages();
        EXPECT_EQ(cancels, c.expected);
    }
    // A command of a control with that number is the control's own.
    cancels = 0;
    SendMessageW(form.Handle(), WM_COMMAND, Notice(IDCANCEL, BN_CLICKED), LPARAM(form.button.Handle()));
    EXPECT_EQ(cancels, 0);
}

}  // namespace
