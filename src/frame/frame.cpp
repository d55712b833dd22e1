#include "frame/frame.h"

#include "app/globals.h"

#include "platform/files/settings_file.h"
#include "platform/report/view/report_view.h"
#include "platform/runtime/controls.h"
#include "platform/runtime/dialogs.h"
#include "platform/runtime/message.h"
#include "platform/runtime/window.h"

#include <QDir>
#include <QFileInfo>

namespace frame {

namespace {
const QString kSettingsFile = QStringLiteral("psr\\report.ini");
const QString kSection = QStringLiteral("report");
const QString kSaveTitle = QStringLiteral("保存调整格式");

void reportNotSaved(const QString& why)
{
    pf::messageBox(kSaveTitle, QStringLiteral("格式没有保存：") + why);
}
} // namespace

QString layoutLookup(const QString& key)
{
    const QString value = pf::files::profileString(kSettingsFile, kSection, key, QString());
    // The value is appended as it stands; only its folder separators are this system's.
    return QDir::currentPath() + QStringLiteral("/psr/") + pf::files::localPath(value);
}

void loadLayout(pf::ReportView& view, const QString& key)
{
    const QString psrpath = layoutLookup(key);
    view.setRedraw(false);
    view.setDataObject(psrpath);
    view.setTransObject(sqlca);
}

void layoutSave(pf::ReportView* view, const QString& key)
{
    if (!view)
        return;
    const QString psrpath = layoutLookup(key);
    const QString shown = QDir::toNativeSeparators(psrpath);
    const QFileInfo target(psrpath);
    // Refuse what would fail or do harm, before anything is written.
    const QString layoutFolder = QDir::currentPath() + QStringLiteral("/psr");
    if (!QFileInfo(layoutFolder).isDir()) {
        reportNotSaved(QStringLiteral("找不到格式文件夹 %1。").arg(QDir::toNativeSeparators(layoutFolder)));
        return;
    }
    if (psrpath.endsWith(u'/')) {
        reportNotSaved(QStringLiteral("psr\\report.ini 的 [report] 中没有 %1 的格式文件名，"
                                      "路径 %2 是文件夹。")
                           .arg(key, shown));
        return;
    }
    if (target.isDir()) {
        reportNotSaved(QStringLiteral("路径 %1 是文件夹。").arg(shown));
        return;
    }
    const QFileInfo folder(target.absolutePath());
    if (!folder.isDir()) {
        reportNotSaved(QStringLiteral("找不到文件夹 %1。").arg(QDir::toNativeSeparators(folder.filePath())));
        return;
    }
    // Marked read-only counts even for a user (root) whom the system would let write.
    if (target.exists() && (!target.isWritable() || !(target.permissions() & QFileDevice::WriteOwner))) {
        reportNotSaved(QStringLiteral("格式文件 %1 是只读的。").arg(shown));
        return;
    }
    // The view's own reason already names the file where a file is involved.
    if (view->saveAs(psrpath, pf::SaveAsType::PSReport, true) != 1) {
        const QString why = view->lastError();
        reportNotSaved(why.isEmpty() ? QStringLiteral("无法写入 %1。").arg(shown) : why);
    }
}

void refitView(pf::Window* window, pf::Control* view, int allowance, qint16& p1, qint16& p2)
{
    if (!window || !view)
        return;
    p1 = window->workspaceHeight();
    p2 = window->workspaceWidth();
    view->setWidth(double(p2 - 40));
    // Centre on the width the view holds now, which need not be the width given.
    const int reported = view->width();
    view->setX(double(p2 - reported) * 0.5);
    view->setHeight(double(p1 - allowance));
}

void closeCommand(pf::Window& window) { pf::close(&window); }

long wheelGuard(quint64 /*wparam*/, qint64 /*lparam*/)
{
    const auto number = pf::message().number;
    if (number && *number == 522)
        return 1;
    return pf::message().returnValue;
}

} // namespace frame
