// A small window toolkit over the Win32 controls: a form owns its controls,
// places them in design units (scaled to the monitor it is on) and runs their
// events through Application::Guard. Texts are UTF-8 (WideText_win.h).
// The one header the programs include: each family of controls has its own.
#pragma once

#include "toolkit/Button_win.h"
#include "toolkit/ComboBox_win.h"
#include "toolkit/Control_win.h"
#include "toolkit/Edit_win.h"
#include "toolkit/FormWindow_win.h"
#include "toolkit/Image_win.h"
#include "toolkit/Label_win.h"
#include "toolkit/Panel_win.h"
#include "toolkit/Picture_win.h"
#include "toolkit/ProgressBar_win.h"
#include "toolkit/Timer_win.h"
