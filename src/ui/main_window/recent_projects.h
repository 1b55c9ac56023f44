#pragma once

#include <QCoreApplication>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <string>

class QMenu;

namespace zeridud {

class ProjectDocument;

// "Otwórz"'s menu of the last projects, kept in the user's settings next to the output last chosen.
// Choosing one opens it as "Otwórz" does with the file already chosen.
class RecentProjectsMenu : public QObject {
    Q_DECLARE_TR_FUNCTIONS(RecentProjectsMenu)

public:
    // `open` opens a project file as "Otwórz" does with the file already chosen.
    RecentProjectsMenu(const ProjectDocument& document, std::function<void(const std::string&)> open,
                       QWidget* parent);

    QMenu* menu;
    static QStringList Entries();
    // Puts the document's project file first when it differs from what was remembered last.
    void RememberProjectFile();

private:
    void Fill();

    const ProjectDocument& document_;
    std::function<void(const std::string&)> open_;
    std::string remembered_;
};

}  // namespace zeridud
