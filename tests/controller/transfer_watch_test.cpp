/*
 * Feeds a TransferWatch made-up polls and checks the event each one gives, through three runs on
 * the same object that end in completion, a lost converter and a refusal.
 */
#include "controller/transfer_watch.h"

#include <gtest/gtest.h>

namespace zeridud {
namespace {

using Event = TransferWatch::Event;

TEST(TransferWatch, EndsOnlyByTheClosingFrameALostConverterOrARefusal) {
    TransferWatch watch;
    EXPECT_EQ(watch.Poll(0, true, false), Event::None);  // nothing started
    watch.Started(41);
    EXPECT_EQ(watch.Poll(0, false, false), Event::None);  // preamble
    EXPECT_EQ(watch.Poll(124, false, false), Event::None);
    // 124 of 248 blocks is half, which leaves half of the 12 s shown at the start.
    EXPECT_EQ(watch.ProgressText(), "50%, pozostało 6 s");
    EXPECT_EQ(watch.Poll(247, false, false), Event::None);
    // A count that falls back to 0 after 247 is not an end by itself.
    EXPECT_EQ(watch.Poll(0, false, false), Event::None);  // closing frame not yet out
    EXPECT_EQ(watch.Poll(0, true, false), Event::Completed);
    EXPECT_EQ(watch.Message(Event::Completed), "Sterownik zaprogramowany: 41 scen.");
    EXPECT_FALSE(watch.Running());

    watch.Started(41);
    EXPECT_EQ(watch.Poll(150, false, false), Event::None);
    EXPECT_EQ(watch.Poll(150, false, true), Event::ConverterLost);
    EXPECT_EQ(watch.Message(Event::ConverterLost),
              "Utracono połączenie z konwerterem USB->DMX po wysłaniu 150 z 248 bloków.\n"
              "Sterownik nie jest zaprogramowany.");

    watch.Started(41);
    // Started clears the 150 blocks of the lost run.
    EXPECT_EQ(watch.ProgressText(), "0%, pozostało 12 s");
    EXPECT_EQ(watch.Refused(), Event::Abandoned);
    // The refusal already ended the run, so there is nothing left to abandon.
    EXPECT_EQ(watch.Refused(), Event::None);
}

}  // namespace
}  // namespace zeridud
