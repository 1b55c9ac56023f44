#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QFileSystemWatcher;
class QTimer;

namespace zeridud {

class ProjectDocument;

// Tells the window at once when another program changed the working file or the project file since
// the editor last read or wrote it (the next store then asks before it writes over it), and, when
// the start found the working file being written by another program, reads it once that is done.
class FileWatch : public QObject {
    Q_OBJECT
public:
    // `show` puts a line under the output's status (empty: none).
    FileWatch(ProjectDocument& document, std::function<void(const QString&)> show, QObject* parent);

    // The files to watch may have changed (a new project file, a store, a file renamed over).
    void Follow();
    // Tries to read the working file again every 200 ms, for 15 s at most.
    void WaitForStart();

private:
    void Check();
    void TryStart();

    ProjectDocument& document_;
    std::function<void(const QString&)> show_;
    QFileSystemWatcher* watcher_;
    QTimer* startTimer_;
    int startTries_ = 0;
    QString waiting_;  // while the start waits for the working file
};

}  // namespace zeridud
