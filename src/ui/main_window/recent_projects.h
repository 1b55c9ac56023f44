#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <string>

class QMenu;

namespace zeridud {

class MainWindow;

// "Otwórz"'s menu of the last projects, kept in the user's settings next to the output last chosen.
// Choosing one opens it as "Otwórz" does with the file already chosen.
class RecentProjectsMenu : public QObject {
public:
    explicit RecentProjectsMenu(MainWindow& window);

    QMenu* menu;
    QStringList Entries() const;
    // Puts the window's project file first when it differs from what was remembered last.
    void RememberProjectFile();

private:
    void Fill();

    MainWindow& window_;
    std::string remembered_;
};

}  // namespace zeridud
