#pragma once

#include <QObject>
#include <functional>

#include "model/change_feed.h"

namespace zeridud {

// Changes told on other threads reach the observers through `receiver`'s event queue, on its thread.
// Clear the hand-over before `receiver` goes.
inline void HandOverThroughEventLoop(ChangeFeed& feed, QObject* receiver) {
    feed.SetHandOver([receiver](std::function<void()> deliver) {
        QMetaObject::invokeMethod(receiver, std::move(deliver), Qt::QueuedConnection);
    });
}

}  // namespace zeridud
