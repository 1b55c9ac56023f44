/*
 * Keeps two files under watch, the working file and the project file, and hands one text about
 * them to the `show` callback. Each signal of the watcher leads to Follow, which renews the
 * watched paths and then lets Check put the text together. During a pending start a timer calls
 * TryStart, and waiting_ holds the line that Check shows first.
 */
#include "ui/main_window/file_watch.h"

#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QStringList>
#include <QTimer>

#include "files/project_file.h"
#include "show/project_document.h"

namespace zeridud {

namespace {

constexpr int StartTryInterval = 200;  // ms
constexpr int StartTries = 75;         // 15 s

QString FromPath(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }

}  // namespace

FileWatch::FileWatch(ProjectDocument& document, std::function<void(const QString&)> show, QObject* parent)
    : QObject(parent), document_(document), show_(std::move(show)) {
    watcher_ = new QFileSystemWatcher(this);
    // A save by rename ends the watch on the old file; the folder's change brings it back.
    connect(watcher_, &QFileSystemWatcher::fileChanged, this, [this] { Follow(); });
    connect(watcher_, &QFileSystemWatcher::directoryChanged, this, [this] { Follow(); });
    startTimer_ = new QTimer(this);
    startTimer_->setObjectName("startTimer");
    startTimer_->setInterval(StartTryInterval);
    connect(startTimer_, &QTimer::timeout, this, &FileWatch::TryStart);
}

// Takes each file's folder into the watch too, so a file that is absent now or gets replaced is
// noticed through its folder. Existing watches that are still wanted stay untouched.
void FileWatch::Follow() {
    QStringList files;
    for (const std::string& path : {document_.WorkingFile(), document_.FileName()}) {
        if (path.empty()) continue;
        const QString name = FromPath(path);
        files << name << QFileInfo(name).absolutePath();
    }
    const QStringList watched = watcher_->files() + watcher_->directories();
    for (const QString& name : watched)
        if (!files.contains(name)) watcher_->removePath(name);
    for (const QString& name : files)
        if (!watched.contains(name) && QFileInfo::exists(name)) watcher_->addPath(name);
    Check();
}

void FileWatch::Check() {
    // Starting from waiting_ puts the start's line first; each changed file then adds a line of
    // its own.
    QString notice = waiting_;
    for (const std::string& path : {document_.WorkingFile(), document_.FileName()}) {
        // While the start waits, the working file is not yet the editor's to judge.
        if (path.empty() || (!waiting_.isEmpty() && path == document_.WorkingFile())) continue;
        if (!ChangedSinceSeen(path)) continue;
        if (!notice.isEmpty()) notice += '\n';
        notice += tr("Plik „%1” został zmieniony przez inny program. Przed zapisem edytor zapyta, co zrobić.")
                      .arg(FromPath(path));
    }
    // Called with an empty text too, which takes away a warning that no longer holds.
    show_(notice);
}

void FileWatch::WaitForStart() {
    startTries_ = 0;
    waiting_ = tr("Plik „%1” zapisuje właśnie inny program. Edytor wczyta go, gdy zapis się skończy.")
                   .arg(FromPath(document_.WorkingFile()));
    startTimer_->start();
    Check();
}

void FileWatch::TryStart() {
    const bool done = document_.RetryStart();
    // Failures 1 to 74 return and leave the timer running; the 75th goes on and gives up.
    if (!done && ++startTries_ < StartTries) return;
    startTimer_->stop();
    // Emptied before Follow, so that after a successful read Check judges the working file again.
    waiting_.clear();
    if (!done) {
        document_.StopWaitingForStart();
        waiting_ = tr("Nie udało się wczytać pliku „%1”: inny program wciąż go zapisuje. Edytor nie zapisze "
                      "go bez pytania.")
                       .arg(FromPath(document_.WorkingFile()));
    }
    Follow();
}

}  // namespace zeridud
