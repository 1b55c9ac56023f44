#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "editing/editing_test_util.h"
#include "editing/fake_host.h"
#include "editing/scene_editor.h"
#include "platform/periodic_timer.h"

namespace zeridud {
namespace {

// Playback on the periodic timer's thread, the output's writer reading the live frame on another, while the
// user edits, switches programs and stores. Run under ThreadSanitizer this shows that nothing
// shared is touched without the lock; in any build the edit state stays consistent.
TEST(PlaybackThreads, PlayingWhileEditingSwitchingAndStoring) {
    FakeHost host;
    for (int slot = 0; slot < 4; ++slot) {
        auto& scenes = host.edit.project.programs[slot].scenes;
        for (int i = 0; i < 3 + slot; ++i)
            scenes.push_back(MakeScene(static_cast<uint8_t>(40 * i), 1 + i % 2, i % 2 ? FadeOn : 0));
    }
    host.edit.project.programs[5].scenes.clear();  // an empty slot among them
    {
        auto lock = host.edit.Lock();
        lock.SelectProgram(0);
    }
    SceneEditor editor(host);

    PeriodicTimer timer;  // faster than the editor's 25 ms, for more overlap
    timer.SetInterval(1);
    timer.OnTick = [&] { editor.OnPlaybackTick(); };
    timer.SetEnabled(true);
    std::atomic<bool> stop{false};
    std::atomic<unsigned> frames{0};
    std::thread output([&] {
        while (!stop) {
            const auto frame = host.edit.LiveFrame();
            frames += frame[0] + 1;
            std::this_thread::yield();
        }
    });

    editor.Play();
    for (int round = 0; round < 3000; ++round) {
        switch (round % 14) {
            case 0:
                editor.TimeUp(SceneEditor::TickTag, round % 3 == 0);
                break;
            case 1:
                editor.SetFade(round % 2 == 0, round % 5 == 0);
                break;
            case 2:
                editor.Store();
                break;
            case 3:
                host.SelectProgram(editor, round % 7 == 3 ? 5 : round % 4);
                break;
            case 4:
                editor.Display();
                break;
            case 5:
                editor.Play();
                break;
            case 6: {
                auto lock = host.edit.Lock();  // a fader of the main window
                lock.WorkingScene().channels[3] = static_cast<uint8_t>(round);
                break;
            }
            case 7:
                editor.TimeDown(SceneEditor::SecondTag, false);
                break;
            case 8:
                editor.Stop();
                break;
            case 9:
                editor.NextScene();
                editor.AddScene();
                editor.InsertScene();
                break;
            case 10:
                editor.OpenCopyRange();
                editor.TakeCopy();
                editor.Paste();
                break;
            case 11:
                editor.DeleteScene();
                editor.Play();
                break;
            case 12:
                editor.Import();
                editor.Play();
                break;  // cancelled
            case 13:
                editor.NewProgram();
                editor.Play();
                break;
        }
        std::this_thread::yield();
    }
    timer.SetEnabled(false);
    stop = true;
    output.join();

    const SceneList scenes = host.edit.CopyOfScenes();
    EXPECT_LE(scenes.Count(), size_t{MaxScenesPerProgram});
    EXPECT_GT(frames.load(), 0u);
}

}  // namespace
}  // namespace zeridud
