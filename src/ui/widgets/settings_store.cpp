/*
 * Keeps settings in the QSettings file, or in memory when that file cannot be used. The
 * constructor decides once, through ProblemOf: an empty problem_ sends Value and SetValue to a
 * QSettings asked for on each call, anything else sends them to memory_. Settings() builds the
 * shared store from SettingsFileName(), so the path checked there and the one QSettings() opens
 * must follow the same rule.
 */
#include "ui/widgets/settings_store.h"

#include <QCoreApplication>
#include <QFile>
#include <QLockFile>
#include <QStandardPaths>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "files/path_walk.h"

namespace zeridud {

namespace {

// Why the settings file at `file` must not be written, empty when it may.
std::string ProblemOf(const QString& file) {
    const std::string path = QFile::encodeName(file).toStdString();
    int code = 0;
    if (!WalkToPlace(path, LastLink::Follow, code)) {
        if (code == UnsafeLinkError)
            return path + ": a symbolic link of another user in a shared folder is not followed";
        // A folder not made yet holds no lock; QSettings makes it on the first write.
        if (code == ENOENT) return {};
        return path + ": " + std::strerror(code);
    }

    // The lock QSettings takes around each write, tried briefly where QSettings would wait.
    QLockFile lock(file + QStringLiteral(".lock"));
    // Waits 100 ms at most; a lock gained here is released again when `lock` goes out of scope on
    // return.
    if (lock.tryLock(100)) return {};
    const std::string lockPath = path + ".lock";
    switch (lock.error()) {
        case QLockFile::LockFailedError: {
            qint64 pid = 0;
            QString host;
            QString app;
            if (lock.getLockInfo(&pid, &host, &app))
                return path + ": locked by process " + std::to_string(pid) + " (" + app.toStdString() +
                       ") through " + lockPath;
            return path + ": locked through " + lockPath;
        }
        case QLockFile::PermissionError:
            return path + ": cannot make the lock " + lockPath + ": permission denied";
        case QLockFile::NoError:
        case QLockFile::UnknownError:
            break;
    }
    return path + ": cannot make the lock " + lockPath;
}

}  // namespace

SettingsStore::SettingsStore(const QString& file, std::function<std::unique_ptr<QSettings>()> open)
    : open_(std::move(open)) {
    problem_ = ProblemOf(file);
    if (!problem_.empty())
        std::fprintf(stderr, "zeridud: the settings are not saved: %s\n", problem_.c_str());
}

QVariant SettingsStore::Value(const QString& key) const {
    // A key not set in this run gives an invalid QVariant, as the file is not consulted.
    if (!problem_.empty()) return memory_.value(key);
    return open_()->value(key);
}

void SettingsStore::SetValue(const QString& key, const QVariant& value) {
    if (!problem_.empty()) {
        memory_.insert(key, value);
        return;
    }
    // The QSettings handed out is destroyed at the end of the statement, and its destructor writes
    // the change out.
    open_()->setValue(key, value);
}

QString SettingsFileName() {
    // QSettings' own rule for the user's native settings on Unix.
    QString organization = QCoreApplication::organizationName();
    if (organization.isEmpty()) organization = QStringLiteral("Unknown Organization");
    const QString application = QCoreApplication::applicationName();
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    // Organisation "Org" with application "App" gives Org/App.conf; with no application name it is
    // Org.conf.
    if (application.isEmpty()) return folder + QLatin1Char('/') + organization + QStringLiteral(".conf");
    return folder + QLatin1Char('/') + organization + QLatin1Char('/') + application +
           QStringLiteral(".conf");
}

SettingsStore& Settings() {
    // The path is worked out at the first call, so the application's name and organisation must be
    // set before it.
    static SettingsStore store(SettingsFileName(), [] { return std::make_unique<QSettings>(); });
    return store;
}

}  // namespace zeridud
