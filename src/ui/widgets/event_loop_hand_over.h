#pragma once

#include <QObject>

#include "model/change_feed.h"

namespace zeridud {

// Changes told on other threads reach the feed's observers through this object's event queue, on
// its thread. The queued call carries no data of ours: what changed waits in the feed, under its own
// lock, so that ThreadSanitizer sees every hand-over although Qt's queue is not instrumented.
class EventLoopHandOver : public QObject {
    Q_OBJECT
public:
    explicit EventLoopHandOver(ChangeFeed& feed, QObject* parent = nullptr);
    ~EventLoopHandOver() override;  // no hand-over after this

    Q_INVOKABLE void Deliver();

private:
    ChangeFeed& feed_;
};

}  // namespace zeridud
