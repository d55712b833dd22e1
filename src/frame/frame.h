#pragma once
// The frame every layout window shares: layout lookup and save, view refit on
// resize, the close command and the mouse-wheel guard.
#include <QString>

namespace pf { class Window; class Control; class ReportView; }

namespace frame {

// Load the window's layout into its view and bind the view to sqlca, with
// redraw off: the caller retrieves, then turns redraw on.
void loadLayout(pf::ReportView& view, const QString& key);

// The layout path of a window's key: the current directory + "/psr/" + the value
// under [report] in psr/report.ini (empty when anything is missing).
QString layoutLookup(const QString& key);

// "保存调整格式": look the path up again and write the view's layout there.
// A write that cannot be done leaves the file untouched and says so in a message box.
void layoutSave(pf::ReportView* view, const QString& key);

// Fit the view to the workspace: width = ws - 40, x = (ws - reported width) / 2,
// height = wsh - allowance. p1/p2 keep the workspace height/width.
void refitView(pf::Window* window, pf::Control* view, int allowance, qint16& p1, qint16& p2);

// "退出": close the window whose button was clicked.
void closeCommand(pf::Window& window);

// The report view's `other` handler: 1 for the wheel message (522), else the default result.
long wheelGuard(quint64 wparam, qint64 lparam);

} // namespace frame
