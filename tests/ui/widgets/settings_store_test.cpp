#include "ui/widgets/settings_store.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>

#include "temp_dir.h"

namespace zeridud {
namespace {

// What `work` prints on standard error.
std::string StandardErrorOf(const test::TempDir& dir, const std::function<void()>& work) {
    const std::string path = dir.Path("stderr.txt");
    std::fflush(stderr);
    const int saved = ::dup(STDERR_FILENO);
    const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(file, STDERR_FILENO);
    work();
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    ::close(file);
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::unique_ptr<SettingsStore> StoreOn(const QString& file) {
    return std::make_unique<SettingsStore>(
        file, [file] { return std::make_unique<QSettings>(file, QSettings::IniFormat); });
}

QVariant OnDisk(const QString& file, const QString& key) {
    return QSettings(file, QSettings::IniFormat).value(key);
}

// A lock file as QLockFile writes it: process id, application name, host name.
void WriteLock(const std::string& path, pid_t pid) {
    const QString application = QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).fileName();
    std::ofstream(path) << pid << '\n'
                        << application.toStdString() << '\n'
                        << QSysInfo::machineHostName().toStdString() << '\n';
}

pid_t EndedProcess() {
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(0);
    ::waitpid(pid, nullptr, 0);
    return pid;
}

// A lock left by a process that still runs would hold QSettings for 30 s at each write; the store
// does not wait for it and keeps the settings in memory. One whose process is gone is stale and
// taken over, as QSettings takes it over.
TEST(SettingsStore, ALockOfARunningProcessKeepsTheSettingsInMemoryWithoutWaiting) {
    struct Case {
        const char* label;
        bool running;
    };
    for (const Case c : {Case{"lock_of_a_running_process", true}, Case{"lock_of_an_ended_process", false}}) {
        SCOPED_TRACE(c.label);
        test::TempDir dir;
        std::filesystem::create_directory(dir.Path("config"));
        const std::string path = dir.Path("config/zeridud.conf"), lockPath = path + ".lock";
        const QString file = QString::fromStdString(path);
        const pid_t holder = c.running ? ::getpid() : EndedProcess();
        WriteLock(lockPath, holder);
        const auto lock = test::ReadBytes(lockPath);

        std::unique_ptr<SettingsStore> store;
        const auto started = std::chrono::steady_clock::now();
        const std::string said = StandardErrorOf(dir, [&] {
            store = StoreOn(file);
            store->SetValue(QStringLiteral("output"), QStringLiteral("ola:3"));
        });
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
        // Read back for the rest of the run either way.
        EXPECT_EQ(store->Value(QStringLiteral("output")).toString(), QStringLiteral("ola:3"));
        if (c.running) {
            EXPECT_EQ(said, "zeridud: the settings are not saved: " + store->Problem() + "\n");
            EXPECT_NE(store->Problem().find(path + ": locked by process " + std::to_string(holder)),
                      std::string::npos)
                << store->Problem();
            EXPECT_FALSE(std::filesystem::exists(path));
            EXPECT_EQ(test::ReadBytes(lockPath), lock);
        } else {
            EXPECT_EQ(said, "");
            EXPECT_EQ(store->Problem(), "");
            EXPECT_EQ(OnDisk(file, QStringLiteral("output")).toString(), QStringLiteral("ola:3"));
        }
    }
}

// The settings folder reached through a link in a sticky world-writable folder: followed only
// when the link is the user's own (or the folder owner's), never written through another user's.
TEST(SettingsStore, NothingIsWrittenThroughAnotherUsersLinkInASharedFolder) {
    if (::geteuid() != 0) GTEST_SKIP() << "another user's link needs root to make";
    struct Case {
        const char* label;
        uid_t linkOwner;
        bool followed;
    };
    for (const Case c : {Case{"another_users_link", 65534, false}, Case{"own_link", 0, true}}) {
        SCOPED_TRACE(c.label);
        test::TempDir dir;
        ::chmod(dir.Path().c_str(), 0755);
        const std::string shared = dir.Path("shared"), mine = dir.Path("mine"), link = shared + "/config";
        std::filesystem::create_directory(shared);
        std::filesystem::create_directory(mine);
        ::chmod(shared.c_str(), 01777);
        ASSERT_EQ(::symlink(mine.c_str(), link.c_str()), 0);
        ASSERT_EQ(::lchown(link.c_str(), c.linkOwner, c.linkOwner), 0);
        const std::string path = link + "/zeridud.conf";
        const QString file = QString::fromStdString(path);

        std::unique_ptr<SettingsStore> store;
        const std::string said = StandardErrorOf(dir, [&] {
            store = StoreOn(file);
            store->SetValue(QStringLiteral("recentProjects"), QStringList{QStringLiteral("/show.prj")});
        });
        if (c.followed) {
            EXPECT_EQ(said, "");
            EXPECT_EQ(OnDisk(file, QStringLiteral("recentProjects")).toStringList(),
                      QStringList{QStringLiteral("/show.prj")});
        } else {
            EXPECT_EQ(said, "zeridud: the settings are not saved: " + path +
                                ": a symbolic link of another user in a shared folder is not followed\n");
            EXPECT_EQ(dir.Entries("mine"), std::set<std::string>{});
        }
    }
}

// The store checks the file QSettings() uses without making a QSettings, which would read it.
TEST(SettingsStore, FindsTheFileQSettingsUses) {
    const QString organization = QCoreApplication::organizationName(),
                  application = QCoreApplication::applicationName();
    for (const char* name : {"zeridud", ""}) {
        SCOPED_TRACE(name);
        QCoreApplication::setOrganizationName(QString::fromUtf8(name));
        QCoreApplication::setApplicationName(QStringLiteral("zeridud"));
        EXPECT_EQ(SettingsFileName(), QSettings().fileName());
    }
    QCoreApplication::setOrganizationName(organization);
    QCoreApplication::setApplicationName(application);
}

}  // namespace
}  // namespace zeridud
