/*
 * Has the feed's hand-over post Deliver to this object's event queue, where pending changes are
 * then delivered.
 */
#include "ui/widgets/event_loop_hand_over.h"

namespace zeridud {

EventLoopHandOver::EventLoopHandOver(ChangeFeed& feed, QObject* parent) : QObject(parent), feed_(feed) {
    feed_.SetHandOver([this] { QMetaObject::invokeMethod(this, "Deliver", Qt::QueuedConnection); });
}

// The hand-over captures this object, so it is removed first.
EventLoopHandOver::~EventLoopHandOver() { feed_.SetHandOver(nullptr); }

void EventLoopHandOver::Deliver() { feed_.DeliverPending(); }

}  // namespace zeridud
