#include "platform/runtime/window_lookup.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QLockFile>
#include <QStandardPaths>
#include <map>

namespace pf {

namespace {

// Where the per-title lock files live: the user's runtime directory, or the
// folder TIVOMA_RUNTIME_DIR names (tests give each run its own).
QString lockFolder()
{
    QString base = qEnvironmentVariable("TIVOMA_RUNTIME_DIR");
    if (base.isEmpty())
        base = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (base.isEmpty())
        base = QDir::tempPath();
    const QString folder = base + QStringLiteral("/tivoma-windows");
    QDir().mkpath(folder);
    return folder;
}

QString titleHash(const QString& title)
{
    return QString::fromLatin1(QCryptographicHash::hash(title.toUtf8(), QCryptographicHash::Sha1).toHex());
}

// One lock file per title and process: a lookup by another process never
// touches the file a window is about to claim.
QString lockPath(const QString& title, qint64 pid)
{
    return lockFolder() + u'/' + titleHash(title) + u'-' + QString::number(pid) + QStringLiteral(".lock");
}

// Titles this process holds: how many windows hold each, and the lock file
// that tells other processes (shared by all windows of the same title).
struct HeldTitle {
    int count = 0;
    std::unique_ptr<QLockFile> lock;
};

std::map<QString, HeldTitle>& ownTitles()
{
    static std::map<QString, HeldTitle> titles;
    return titles;
}

} // namespace

struct TitleClaim::Impl {
    QString title;
};

TitleClaim::TitleClaim(const QString& title) : d(std::make_unique<Impl>())
{
    d->title = title;
    HeldTitle& held = ownTitles()[title];
    if (held.count++ == 0) {
        held.lock = std::make_unique<QLockFile>(lockPath(title, QCoreApplication::applicationPid()));
        // Never stale by age; a lock left by a process that died is taken over.
        held.lock->setStaleLockTime(0);
        // Only a lookup probing this very file can stand in the way, and only for a moment.
        if (!held.lock->tryLock(2000))
            held.lock.reset();
    }
}

TitleClaim::~TitleClaim()
{
    auto& titles = ownTitles();
    auto it = titles.find(d->title);
    if (it != titles.end() && --it->second.count == 0) {
        if (it->second.lock)
            it->second.lock->unlock();
        titles.erase(it);
    }
}

bool findWindow(const QString& title)
{
    if (ownTitles().count(title))
        return true;
    const QString prefix = titleHash(title) + u'-';
    const QDir folder(lockFolder());
    const QStringList files = folder.entryList({prefix + QStringLiteral("*.lock")}, QDir::Files);
    for (const QString& name : files) {
        QLockFile probe(folder.filePath(name));
        probe.setStaleLockTime(0);
        if (probe.tryLock(0)) {
            probe.unlock(); // its process has died: the stale file is gone now
            continue;
        }
        if (probe.error() == QLockFile::LockFailedError)
            return true; // held by a live process
    }
    return false;
}

std::unique_ptr<TitleClaim> claimTitle(const QString& title)
{
    // Held only for the lookup and the claim, by one copy at a time; a copy
    // that died holding it leaves a stale lock that the next one takes over.
    QLockFile startLock(lockFolder() + QStringLiteral("/start.lock"));
    startLock.setStaleLockTime(0);
    startLock.tryLock(10000); // never hang a start on a lock gone wrong
    if (findWindow(title))
        return nullptr;
    return std::make_unique<TitleClaim>(title);
}

} // namespace pf
