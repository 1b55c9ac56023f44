// Renders the editor's windows over a small demo project into PNG files, for the README.
// Usage: QT_QPA_PLATFORM=offscreen zeridud-screenshots [--lang pl|en] OUTDIR
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPixmap>
#include <QTest>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/application.h"
#include "files/project_file.h"
#include "platform/scripted_prompts.h"
#include "ui/program_editor/program_editor_window.h"
#include "ui/words/language.h"

using namespace zeridud;

namespace {

// The end address is inclusive: a three-channel type starting at 4 ends at 4 + 3 - 1 = 6, and the
// next fixture can start at 7.
Fixture MakeFixture(const char* name, uint32_t start, int32_t type, uint32_t viz) {
    Fixture d;
    d.name = ToUtf16(name);
    d.startAddress = start;
    d.endAddress = start + static_cast<uint32_t>(DeviceChannelCount(type)) - 1;
    d.deviceType = type;
    d.vizIndex = viz;
    return d;
}

// Channels are given as DMX addresses counted from 1 and stored from index 0, so channel 11 lands
// in channels[10]. Passing 0 would wrap to a huge index. Channels not listed keep the value a new
// Scene has, and a channel listed twice takes the later value.
Scene MakeScene(uint32_t time, uint8_t fade, std::initializer_list<std::pair<int, uint8_t>> values) {
    Scene s;
    s.time = time;
    s.fade = fade;
    for (auto [channel, value] : values) s.channels[static_cast<size_t>(channel - 1)] = value;
    return s;
}

Project DemoProject() {
    Project p;
    // The fixtures lie end to end: 1-3, 4-6, 7-10, 11, 12-14 and 15. The scenes below address
    // channels by these numbers, so moving a fixture means changing them too.
    p.devices = {MakeFixture("Bar lewy", 1, RGB, 1),    MakeFixture("Bar prawy", 4, RGB, 1),
                 MakeFixture("Scena RGBW", 7, RGBW, 2), MakeFixture("Światło żółte", 11, Dimmer, 3),
                 MakeFixture("Kontra", 12, RGB, 4),     MakeFixture("Stroboskop", 15, Dimmer, 5)};
    p.programs[0].scenes = {
        MakeScene(40, FadeOn,
                  {{1, 255},
                   {2, 40},
                   {4, 255},
                   {5, 40},
                   {7, 30},
                   {8, 90},
                   {9, 255},
                   {10, 120},
                   {11, 200},
                   {12, 255},
                   {13, 160},
                   {15, 80}}),
        MakeScene(20, 0, {{2, 255}, {5, 255}, {7, 255}, {10, 40}, {11, 60}, {14, 255}}),
        MakeScene(60, FadeOn, {{3, 255}, {6, 255}, {9, 255}, {11, 255}, {12, 120}, {14, 120}})};
    p.programs[1].scenes = {MakeScene(20, 0, {{1, 255}}), MakeScene(20, 0, {{2, 255}})};
    // A colour chase of 20 scenes: a hue runs along the bars, every fourth scene a strobe flash.
    const std::array<std::array<uint8_t, 3>, 5> hues{
        {{255, 0, 0}, {255, 140, 0}, {0, 255, 40}, {0, 90, 255}, {200, 0, 255}}};
    for (int i = 0; i < 20; ++i) {
        // The second bar runs two hues ahead and wraps round: at i = 4 the first bar takes hue 4
        // and the second hue (4 + 2) % 5 = 1.
        const auto& a = hues[static_cast<size_t>(i % 5)];
        const auto& b = hues[static_cast<size_t>((i + 2) % 5)];
        Scene scene = MakeScene(i % 4 == 3 ? 4 : 10, i % 4 == 3 ? 0 : FadeOn, {});
        for (int c = 0; c < 3; ++c) {
            // Indexes here count from 0, unlike MakeScene's channels: 0-2 are the fixture at
            // address 1, 3-5 the one at 4, and 11-13 the one at 12.
            scene.channels[static_cast<size_t>(c)] = a[static_cast<size_t>(c)];
            scene.channels[static_cast<size_t>(3 + c)] = b[static_cast<size_t>(c)];
            // The same hue with its components turned by one place, so 255, 140, 0 becomes 140, 0,
            // 255 and differs from the first bar.
            scene.channels[static_cast<size_t>(11 + c)] = a[static_cast<size_t>((c + 1) % 3)];
        }
        scene.channels[9] = static_cast<uint8_t>(i % 4 == 3 ? 255 : 0);
        // A ramp from 0 to 19 * 12 = 228. It fits a byte up to i = 21; a longer chase would wrap
        // to dark.
        scene.channels[10] = static_cast<uint8_t>(i * 12);
        scene.channels[14] = static_cast<uint8_t>(i % 4 == 3 ? 255 : 0);
        p.programs[2].scenes.push_back(scene);
    }
    return p;
}

// `scale` renders the window as Qt does at that scale factor (QT_SCALE_FACTOR), crisp.
bool Save(QWidget* w, const QString& path, qreal scale = 1) {
    // The pixmap is sized in device pixels. The ratio must be set before rendering, or the window
    // would be drawn at its plain size in one corner of the larger picture.
    QPixmap picture(w->size() * scale);
    picture.setDevicePixelRatio(scale);
    w->render(&picture);
    bool ok = picture.save(path);
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", qPrintable(path));
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    std::vector<std::string> args;
    for (const QString& a : app.arguments().mid(1)) args.push_back(QFile::encodeName(a).toStdString());
    std::optional<Language> language;
    std::string languageError;
    if (!TakeLanguageOption(args, language, languageError)) {
        std::fprintf(stderr, "zeridud-screenshots: %s\n", languageError.c_str());
        return 2;
    }
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: zeridud-screenshots [--lang pl|en] OUTDIR\n");
        return 2;
    }
    // Polish unless asked, not the desktop's language as the editor takes: the README's pictures
    // must not depend on whose desktop made them.
    InstallTranslations(language.value_or(Language::Polish));
    // Made absolute before the working directory changes below; a relative OUTDIR would otherwise
    // end up inside the temporary directory and be deleted with it.
    QString out = QDir(QFile::decodeName(args[0].c_str())).absolutePath();
    QDir().mkpath(out);
    auto work = std::filesystem::temp_directory_path() / "zeridud-screenshots";
    // Clears what an interrupted run may have left; a missing directory is no error here.
    std::filesystem::remove_all(work);
    std::filesystem::create_directories(work);
    std::filesystem::current_path(work);
    auto bytes = EncodeProject(DemoProject());
    // The temporary stream closes at the end of this statement, so the file is complete before
    // Application is built.
    std::ofstream(WorkingFileName, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));

    ScriptedPrompts prompts;
    bool ok = true;
    {
        // The inner block destroys the windows before the directory holding their trace is
        // removed, while the prompts outlive them.
        Application windows(prompts, (work / "trace.txt").string());
        MainWindow& form = windows.Main();
        ProjectDocument& document = windows.Core().Document();
        document.Restore(document.Content(), (work / "klub.prj").string(), false);
        form.UpdateTitle();
        form.show();
        const auto columns = form.findChildren<QWidget*>("vizColourPanel");
        QTest::mouseClick(columns.at(0), Qt::LeftButton);
        QTest::mouseClick(columns.at(1), Qt::LeftButton);
        form.RefreshFaders();
        form.RefreshVisualiser();
        // The &= still calls Save after an earlier failure, so one bad picture doesn't stop the
        // rest but makes the exit code 1.
        ok &= Save(&form, out + "/main_window.png");

        windows.ProgramEditor().show();
        QTest::qWait(100);
        ok &= Save(&windows.ProgramEditor(), out + "/program_editor.png", 1.5);
        windows.ProgramEditor().hide();

        // The chase, scenes 6 to 8 selected.
        QTest::mouseClick(form.findChildren<QWidget*>("programPanel").at(2), Qt::LeftButton);
        ProgramEditorWindow& editor = windows.ProgramEditor();
        editor.show();
        // Scene indexes count from 0: 5 starts the selection and the range pick extends it to 7.
        editor.ChooseScene(5, SceneList::Pick::Only);
        editor.ChooseScene(7, SceneList::Pick::Range);
        QTest::qWait(100);
        ok &= Save(&editor, out + "/program_editor_chase.png", 1.5);
        editor.hide();

        windows.FixtureTable().show();
        QTest::qWait(50);
        ok &= Save(&windows.FixtureTable(), out + "/fixture_table.png");
        windows.FixtureTable().hide();

        windows.ProgrammingDialog().show();
        QTest::qWait(50);
        ok &= Save(&windows.ProgrammingDialog(), out + "/programming_window.png");
        windows.ProgrammingDialog().hide();
    }
    // Steps out of the work directory first, so that the process isn't left standing in a deleted
    // one.
    std::filesystem::current_path("/");
    std::filesystem::remove_all(work);
    return ok ? 0 : 1;
}
