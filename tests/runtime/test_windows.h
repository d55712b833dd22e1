#pragma once
// Small windows for runtime tests: a button, an edit and hooks for each event.
#include "platform/runtime/window.h"

#include <functional>

namespace test {

class ProbeWindow : public pf::Window {
    Q_OBJECT
public:
    explicit ProbeWindow(const QString& title = QStringLiteral("probe"));
    void create() override;
    void open() override;
    void close() override;
    void resize() override;

    pf::CommandButton* cb_1 = nullptr;
    pf::SingleLineEdit* sle_1 = nullptr;
    pf::GroupBox* gb_1 = nullptr;

    std::function<void()> onOpen, onClose, onResize;
    QString parmAtOpen;
    bool hadParm = false;
    int resizes = 0;
};

} // namespace test
