#pragma once
// The export's progress window: a message line, a bar and the percentage over
// the bar. It has no behaviour of its own; the export opens it, writes into it
// and closes it.
#include "platform/runtime/window.h"

class WJdt : public pf::Window {
    Q_OBJECT
public:
    WJdt();
    void create() override;

    pf::StaticText* st_2 = nullptr;   // percentage, in front of the bar
    pf::ProgressBar* hpb_1 = nullptr;
    pf::StaticText* st_1 = nullptr;   // message line
};

// The one progress window of the program.
extern QPointer<WJdt> w_jdt;
