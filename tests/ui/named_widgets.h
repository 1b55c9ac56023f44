#pragma once

#include <gtest/gtest.h>

#include <QObject>
#include <QString>
#include <vector>

namespace zeridud::test {

// The child of `window` named `name`; a test that asks for one the window lacks fails there.
template <class T>
T* Named(const QObject& window, const char* name) {
    T* found = window.findChild<T*>(QString::fromLatin1(name));
    if (!found) ADD_FAILURE() << "no " << name;
    return found;
}

// The children named `name` in the order they were made.
template <class T>
std::vector<T*> AllNamed(const QObject& window, const char* name) {
    const QList<T*> found = window.findChildren<T*>(QString::fromLatin1(name));
    return {found.begin(), found.end()};
}

}  // namespace zeridud::test
