/*
 * Keeps the recently used project files in the settings and offers them as a menu.
 * RememberProjectFile writes the list, and Fill rebuilds the menu from the settings whenever it is
 * about to open. Paths are encoded bytes in std::string on the document's side and QString in the
 * settings, so each crossing goes through encodeName or decodeName.
 */
#include "ui/main_window/recent_projects.h"

#include <QFile>
#include <QFileInfo>
#include <QMenu>

#include "show/project_document.h"
#include "show/recent_projects.h"
#include "ui/widgets/settings_store.h"

namespace zeridud {

namespace {

const QString Key = QStringLiteral("recentProjects");

}  // namespace

RecentProjectsMenu::RecentProjectsMenu(const ProjectDocument& document,
                                       std::function<void(const std::string&)> open, QWidget* parent)
    : QObject(parent), document_(document), open_(std::move(open)) {
    menu = new QMenu(parent);
    menu->setToolTipsVisible(true);
    connect(menu, &QMenu::aboutToShow, this, &RecentProjectsMenu::Fill);
}

QStringList RecentProjectsMenu::Entries() { return Settings().Value(Key).toStringList(); }

void RecentProjectsMenu::RememberProjectFile() {
    const std::string& path = document_.FileName();
    // A document without a file name adds nothing, and an unchanged path does not write the
    // settings again.
    if (path.empty() || path == remembered_) return;
    remembered_ = path;
    std::vector<std::string> recent;
    for (const QString& entry : Entries()) recent.push_back(QFile::encodeName(entry).toStdString());
    QStringList stored;
    for (const std::string& entry : WithRecentProject(std::move(recent), path))
        stored.push_back(QFile::decodeName(QByteArray::fromStdString(entry)));
    Settings().SetValue(Key, stored);
}

void RecentProjectsMenu::Fill() {
    menu->clear();
    const QStringList entries = Entries();
    if (entries.isEmpty()) {
        menu->addAction(tr("Brak ostatnio otwieranych projektów"))->setEnabled(false);
        return;
    }
    for (const QString& entry : entries) {
        QAction* action = menu->addAction(QFileInfo(entry).fileName());
        action->setToolTip(entry);
        // A file that is gone stays in the list but cannot be chosen.
        action->setEnabled(QFileInfo::exists(entry));
        // `entry` is captured by value, as the list it comes from ends with Fill.
        connect(action, &QAction::triggered, this, [this, entry] {
            open_(QFile::encodeName(entry).toStdString());
            // Stores the document's own path after the call, not the entry clicked, so an open
            // that changes nothing does not move that entry to the front.
            RememberProjectFile();
        });
    }
}

}  // namespace zeridud
