#pragma once

#include <QSettings>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <string>

namespace zeridud {

// The editor's settings. Before the first read or write it checks that the settings file may be
// written: its path follows no link that another user planted in a shared folder, and its lock is
// not held (QSettings would wait 30 s on a lock left by a live process). When either fails, the
// settings live in memory for the rest of the run, the file is neither read nor written, and the
// reason goes to standard error once.
class SettingsStore {
public:
    // `open` hands out the QSettings on `file`; it is asked again for each read and write, so that
    // each write reaches the file at once, as with a QSettings made where it is used. The check
    // works on the name alone: a QSettings reads its file as soon as it is made.
    SettingsStore(const QString& file, std::function<std::unique_ptr<QSettings>()> open);

    QVariant Value(const QString& key) const;
    void SetValue(const QString& key, const QVariant& value);

    // Why the file is not used, in English and naming it; empty while it is.
    const std::string& Problem() const { return problem_; }

private:
    std::function<std::unique_ptr<QSettings>()> open_;
    std::string problem_;
    QVariantMap memory_;
};

// Where QSettings() keeps the application's settings, found without reading them.
QString SettingsFileName();

// The store on the application's own settings file (QSettings()), made at its first use.
SettingsStore& Settings();

}  // namespace zeridud
