/*
 * Checks loading, saving, exporting and importing of show files in a temporary folder, with
 * scripted answers in place of the dialogs. A test puts files in the folder, queues the answers,
 * makes the call, and then compares the in-memory project, the remembered file name, the recorded
 * prompts and the bytes on disk. Two parameterized suites carry the failures: one lists unreadable
 * inputs, the other lists targets that cannot be written. Both take a snapshot of the file before
 * the call, so it has to follow the set-up and precede the load or save. The shared fixture starts
 * with a project that differs from the sample, so that an unwanted change shows.
 */
#include "files/project_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <functional>

#include "files/alloc_probe.h"
#include "files/file_state.h"
#include "files/sample_files.h"
#include "platform/scripted_prompts.h"
#include "temp_dir.h"
#include "worded.h"

namespace zeridud {
namespace {

using test::MakeScene;
using test::ReadBytes;
using test::WriteBytes;

const std::string DamagedPrefix = "Plik „";
const std::string DamagedMiddle = "” jest uszkodzony lub niekompletny.\n";

// Makes every write of this process fail once a file would grow past `limit` bytes: a disk that
// fills up in the middle of a save.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t limit) {
        // By default SIGXFSZ ends the process when a write passes the limit. With the signal
        // ignored, the write fails with an error that the code under test can report, so this has
        // to come before the limit is lowered.
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit reduced = previous_;
        // Only the soft limit goes down. An unprivileged process may raise it again up to the hard
        // limit, which the destructor depends on.
        reduced.rlim_cur = limit;
        setrlimit(RLIMIT_FSIZE, &reduced);
    }
    // The limit is lifted before the signal handler returns, so there is no moment when a low
    // limit meets the default action that ends the process. Both settings belong to the whole
    // process, so objects of this class must end in reverse order of creation.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit previous_{};
    void (*previousHandler_)(int);
};

class ProjectFileTest : public ::testing::Test {
protected:
    ProjectFileTest() {
        std::vector<uint32_t> counts(31, 0);
        counts[0] = 2;
        counts[3] = 5;
        sample = test::MakeProjectSample("sample", counts);
        // What the window holds before each call; distinct from the sample.
        before.devices = {test::MakeDevice(u"stary", 1, 3, RGB, 1)};
        // Slot index 4 is filled so that the import tests can tell a replaced slot from an
        // untouched one, even when the imported program is empty.
        before.programs[4].scenes = {MakeScene(20, 0, 7)};
        project = before;
    }

    void ExpectOneError(const std::string& text) {
        // Dialogs are recorded in the same list but under other kinds, so an "open" or "save"
        // before the message does not disturb the count. The message itself must be the last
        // prompt, since its text is taken from the back. The fatal check also keeps `back()` off
        // an empty list, though it leaves only this helper and not the calling test.
        ASSERT_EQ(prompts.Count("message"), 1u);
        EXPECT_EQ(Polish(prompts.shown.back().text), text);
        EXPECT_EQ(Polish(prompts.shown.back().caption), "Błąd");
    }

    test::TempDir dir;
    // Has to stay below `dir`, whose path its initializer uses: members are initialized in the
    // order of their declaration.
    std::string working = dir.Path("config.led");
    ScriptedPrompts prompts;
    // Empty as long as the project has no file of its own. The calls under test take it by name
    // and may change it, so tests check it afterwards.
    std::string projectFileName;
    test::ProjectSample sample;
    Project before;
    Project project;
};

TEST_F(ProjectFileTest, LoadReadsTheWorkingFileAndRewritesIt) {
    auto withTail = sample.bytes;
    withTail.push_back(0x55);  // ignored on reading, gone after the rewrite
    WriteBytes(working, withTail);
    EXPECT_TRUE(LoadProject(project, ProjectSource::WorkingFile, prompts, projectFileName, working));
    EXPECT_EQ(project, sample.project);
    EXPECT_TRUE(prompts.shown.empty());
    EXPECT_EQ(ReadBytes(working), sample.bytes);
    EXPECT_EQ(projectFileName, "");
}

TEST_F(ProjectFileTest, OpenReadsTheChosenFileNamesItAndMirrorsItIntoTheWorkingFile) {
    // The working file starts as a valid but different project, so the last check can pass only if
    // the chosen file's bytes were copied over it.
    WriteBytes(working, test::EmptyProjectBytes());
    std::string chosen = dir.Path("klub.prj");
    WriteBytes(chosen, sample.bytes);
    prompts.openAnswers = {chosen};
    EXPECT_TRUE(LoadProject(project, ProjectSource::AskUser, prompts, projectFileName, working));
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].kind, "open");
    EXPECT_EQ(Polish(prompts.shown[0].text), "Pliki projektu (*.prj)|*.prj");
    EXPECT_EQ(project, sample.project);
    EXPECT_EQ(projectFileName, chosen);
    EXPECT_EQ(ReadBytes(working), sample.bytes);
}

TEST_F(ProjectFileTest, CancelledOpenReadsTheWorkingFileAndKeepsTheName) {
    WriteBytes(working, sample.bytes);
    projectFileName = "stary.prj";
    // An answer of `nullopt` plays the user closing the dialog. The load then goes on with the
    // working file and still returns true, so a cancelled dialog is not a failed load.
    prompts.openAnswers = {std::nullopt};
    EXPECT_TRUE(LoadProject(project, ProjectSource::AskUser, prompts, projectFileName, working));
    EXPECT_EQ(project, sample.project);
    EXPECT_EQ(projectFileName, "stary.prj");
}

struct BadLoadCase {
    const char* label;
    bool viaDialog;
    // Creates the bad file at `path`, or nothing at all for the missing ones. The sample is passed
    // along so that a case can damage valid bytes in one place.
    std::function<void(const std::string& path, const test::ProjectSample&)> make;
    // The outcome the user sees: Silent expects no message at all, the others exactly one.
    enum { Silent, CannotOpen, Version, NotAProject, Damaged } report;
    const char* reason = "";  // CannotOpen: the line after the file's name
};

class BadProjectFileTest : public ProjectFileTest, public ::testing::WithParamInterface<BadLoadCase> {};

TEST_P(BadProjectFileTest, LeavesProjectNameAndWorkingFileAsTheyWere) {
    const auto& c = GetParam();
    std::string path = working;
    if (c.viaDialog) {
        // With a dialog, the bad file is the chosen one and the working file is a good one that
        // must stay as it is. Without a dialog, the working file itself is the bad one.
        WriteBytes(working, test::EmptyProjectBytes());
        path = dir.Path("zly.prj");
        prompts.openAnswers = {path};
    }
    c.make(path, sample);
    // Taken after `make`, so for a bad working file this is the state of the bad file itself.
    auto workingBefore = test::StateOf(working);
    projectFileName = "stary.prj";

    test::ResetLargestAllocation();
    EXPECT_FALSE(LoadProject(project, c.viaDialog ? ProjectSource::AskUser : ProjectSource::WorkingFile,
                             prompts, projectFileName, working));
    // The limit is 64 KiB. The 2 GB case would break it at once if the file were read into memory
    // before its size was checked, and so would the count of 2^32-1 if room were reserved for it.
    EXPECT_LT(test::LargestAllocation(), 64u << 10);
    EXPECT_EQ(project, before);
    EXPECT_EQ(projectFileName, "stary.prj");
    // A working file that was there but could not be read is moved aside before anything can
    // replace it; every other file stays where it was.
    const bool keptAside =
        !c.viaDialog && (c.report == BadLoadCase::Version || c.report == BadLoadCase::Damaged ||
                         c.report == BadLoadCase::NotAProject);
    const std::string copy = working + ".damaged-1";
    // The state includes the inode, so the file set aside must be the very same one under a new
    // name and not a copy. For a missing working file both states are simply "missing".
    EXPECT_EQ(test::StateOf(keptAside ? copy : working), workingBefore);
    EXPECT_EQ(std::filesystem::exists(copy), keptAside);
    const std::string note = keptAside ? "\nZachowano go jako „" + copy + "”." : "";
    switch (c.report) {
        case BadLoadCase::Silent:
            EXPECT_EQ(prompts.Count("message"), 0u);
            break;
        case BadLoadCase::CannotOpen:
            ExpectOneError("Nie można otworzyć pliku „" + path + "”.\n" + c.reason);
            break;
        case BadLoadCase::Version:
            ExpectOneError("Niezgodność wersji." + note);
            break;
        case BadLoadCase::NotAProject:
            ExpectOneError("Plik „" + path +
                           "” nie jest plikiem projektu.\nTo tekst JSON; plik projektu robi z niego "
                           "polecenie „zeridud-cli build”." +
                           note);
            break;
        case BadLoadCase::Damaged: {
            ASSERT_EQ(prompts.Count("message"), 1u);
            const std::string& text = Polish(prompts.shown.back().text);
            // Only the start and the end of the text are compared, because the detail between them
            // differs from one kind of damage to the next. With an empty note the second check
            // holds trivially.
            EXPECT_EQ(text.rfind(DamagedPrefix + path + DamagedMiddle, 0), 0u) << text;
            EXPECT_TRUE(text.ends_with(note)) << text;
            EXPECT_EQ(Polish(prompts.shown.back().caption), "Błąd");
            break;
        }
    }
}

void Missing(const std::string&, const test::ProjectSample&) {}
void Folder(const std::string& path, const test::ProjectSample&) { std::filesystem::create_directory(path); }
void Version2(const std::string& path, const test::ProjectSample& s) {
    auto bytes = s.bytes;
    // The version is stored with its lowest byte first, so changing byte 0 turns version 1 into 2
    // and leaves the rest valid.
    bytes[0] = 2;
    WriteBytes(path, bytes);
}
void CutShort(const std::string& path, const test::ProjectSample& s) {
    WriteBytes(path, {s.bytes.begin(), s.bytes.end() - 1});
}
void Empty(const std::string& path, const test::ProjectSample&) { WriteBytes(path, {}); }
void Fifo(const std::string& path, const test::ProjectSample&) { test::MakeFifo(path); }
// Two links that point at each other: following either one never reaches a file. StateOf uses
// lstat and so can still describe the link itself.
void LinkLoop(const std::string& path, const test::ProjectSample&) {
    std::filesystem::create_symlink(path + ".other", path);
    std::filesystem::create_symlink(path, path + ".other");
}
void Json(const std::string& path, const test::ProjectSample&) {
    // Begins with a line break and spaces, so recognizing JSON by the very first byte would not be
    // enough.
    const std::string text = "\n  {\"programs\": []}\n";
    WriteBytes(path, {text.begin(), text.end()});
}
void Sparse2G(const std::string& path, const test::ProjectSample&) {
    // 2 << 30 is 2147483648 bytes, one more than a signed 32-bit number can hold. The cast comes
    // before the shift so that the shift is done in the wider type.
    test::MakeSparseFile(path, off_t(2) << 30);
}
// One byte over the largest project file: refused before it is read, not by the decoder.
void JustTooLarge(const std::string& path, const test::ProjectSample&) {
    test::MakeSparseFile(path, off_t(MaxProjectFileSize + 1));
}
void CountBomb(const std::string& path, const test::ProjectSample&) {
    auto bytes = test::EmptyProjectBytes();
    // Bytes 4 to 7 are the fixture count, right after the version. Set to FF they claim 4294967295
    // fixtures in a file of 132 bytes.
    bytes[4] = bytes[5] = bytes[6] = bytes[7] = 0xFF;
    WriteBytes(path, bytes);
}

constexpr const char* FifoReason = "To nie jest zwykły plik, tylko na przykład kolejka FIFO albo urządzenie.";

// The labels become part of the test names, so they must be unique and hold nothing but letters,
// digits and underscores. Cases without a reason keep the empty default, which the CannotOpen
// branch alone reads. The FIFO cases also guard against hanging: an ordinary blocking open for
// reading waits until a writer appears.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadProjectFileTest,
    ::testing::Values(BadLoadCase{"chosen_missing", true, Missing, BadLoadCase::Silent},
                      BadLoadCase{"chosen_folder", true, Folder, BadLoadCase::CannotOpen,
                                  "Pod tą nazwą jest folder."},
                      BadLoadCase{"chosen_fifo", true, Fifo, BadLoadCase::CannotOpen, FifoReason},
                      BadLoadCase{"chosen_json", true, Json, BadLoadCase::NotAProject},
                      BadLoadCase{"chosen_sparse_2_gb", true, Sparse2G, BadLoadCase::Damaged},
                      BadLoadCase{"chosen_just_too_large", true, JustTooLarge, BadLoadCase::Damaged},
                      BadLoadCase{"chosen_version_2", true, Version2, BadLoadCase::Version},
                      BadLoadCase{"chosen_cut_short", true, CutShort, BadLoadCase::Damaged},
                      BadLoadCase{"chosen_empty", true, Empty, BadLoadCase::Damaged},
                      BadLoadCase{"chosen_count_bomb", true, CountBomb, BadLoadCase::Damaged},
                      BadLoadCase{"working_missing", false, Missing, BadLoadCase::Silent},
                      BadLoadCase{"working_version_2", false, Version2, BadLoadCase::Version},
                      BadLoadCase{"working_cut_short", false, CutShort, BadLoadCase::Damaged},
                      BadLoadCase{"working_fifo", false, Fifo, BadLoadCase::CannotOpen, FifoReason},
                      BadLoadCase{"working_link_loop", false, LinkLoop, BadLoadCase::CannotOpen,
                                  "Dowiązania symboliczne tworzą pętlę albo jest ich za wiele."},
                      BadLoadCase{"working_json", false, Json, BadLoadCase::NotAProject},
                      BadLoadCase{"working_sparse_2_gb", false, Sparse2G, BadLoadCase::Damaged}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(ProjectFileTest, SaveAsksForANameOnlyWhileThereIsNone) {
    std::string chosen = dir.Path("nowy.prj");
    prompts.saveAnswers = {chosen};
    project = sample.project;
    EXPECT_EQ(SaveProject(project, SaveTarget::ProjectFile, prompts, projectFileName, working),
              SaveResult::Written);
    ASSERT_EQ(prompts.Count("save"), 1u);
    EXPECT_EQ(Polish(prompts.shown[0].text), "Pliki projektu (*.prj)|*.prj");
    EXPECT_EQ(projectFileName, chosen);
    EXPECT_EQ(ReadBytes(chosen), sample.bytes);

    // The project changes between the two saves, so the second comparison proves that the same
    // file was written again without asking.
    project = Project{};
    EXPECT_EQ(SaveProject(project, SaveTarget::ProjectFile, prompts, projectFileName, working),
              SaveResult::Written);
    EXPECT_EQ(prompts.Count("save"), 1u);
    EXPECT_EQ(ReadBytes(chosen), test::EmptyProjectBytes());
    EXPECT_FALSE(std::filesystem::exists(working));
    // The folder holds the project file and nothing else, so a save may not leave a temporary file
    // behind or touch the working file.
    EXPECT_EQ(dir.Entries(), std::set<std::string>{"nowy.prj"});
}

TEST_F(ProjectFileTest, CancelledSaveWritesNothing) {
    prompts.saveAnswers = {std::nullopt};
    EXPECT_EQ(SaveProject(project, SaveTarget::ProjectFile, prompts, projectFileName, working),
              SaveResult::Cancelled);
    EXPECT_EQ(projectFileName, "");
    EXPECT_TRUE(dir.Entries().empty());
    EXPECT_EQ(prompts.Count("message"), 0u);
}

TEST_F(ProjectFileTest, SaveToWorkingFileAsksNothing) {
    project = sample.project;
    EXPECT_EQ(SaveProject(project, SaveTarget::WorkingFile, prompts, projectFileName, working),
              SaveResult::Written);
    EXPECT_EQ(ReadBytes(working), sample.bytes);
    EXPECT_TRUE(prompts.shown.empty());
    EXPECT_EQ(projectFileName, "");
}

// Targets that cannot be written: `prepare` sets the folder up and returns the target's name.
struct FailingTarget {
    const char* label;
    // Runs before any size limit is set, so the old files it writes are complete.
    std::function<std::string(test::TempDir&)> prepare;
    rlim_t fileSizeLimit;  // 0: none
    const char* reason;
};

const FailingTarget FailingTargets[] = {
    {"missing_folder", [](test::TempDir& d) { return d.Path("brak/plik.prj"); }, 0,
     "Folder docelowy nie istnieje."},
    {"target_is_folder",
     [](test::TempDir& d) {
         std::filesystem::create_directory(d.Path("folder.prj"));
         return d.Path("folder.prj");
     },
     0, "Pod tą nazwą jest folder."},
    {"disk_full_mid_write",
     [](test::TempDir& d) {
         // The old file has 132 bytes, below the limit of 200, while the new contents must be
         // longer than 200 for the write to fail. Shrinking the sample, or the slot that is
         // exported, could turn this into a successful save.
         WriteBytes(d.Path("stary.prj"), test::EmptyProjectBytes());
         return d.Path("stary.prj");
     },
     200, "Plik jest za duży."},
    {"disk_full_hard_linked",  // written in place, so the room is taken before the old bytes go
     [](test::TempDir& d) {
         WriteBytes(d.Path("stary.prj"), test::EmptyProjectBytes());
         // The second name makes replacing the file by a rename visible: the two names would then
         // stand for different files. Going by the comment above, the old bytes are at risk here
         // because the same file is written to.
         std::filesystem::create_hard_link(d.Path("stary.prj"), d.Path("drugi.prj"));
         return d.Path("stary.prj");
     },
     200, "Plik jest za duży."},
    {"fifo",
     [](test::TempDir& d) {
         test::MakeFifo(d.Path("fifo.prj"));
         return d.Path("fifo.prj");
     },
     0, "Pod tą nazwą nie ma zwykłego pliku."},
    {"link_to_fifo",
     [](test::TempDir& d) {
         test::MakeFifo(d.Path("fifo"));
         // The link's target is relative and is resolved from the folder that holds the link, so
         // it leads to the FIFO made in the line before.
         std::filesystem::create_symlink("fifo", d.Path("link.prj"));
         return d.Path("link.prj");
     },
     0, "Pod tą nazwą nie ma zwykłego pliku."},
    {"link_to_folder",
     [](test::TempDir& d) {
         std::filesystem::create_directory(d.Path("folder"));
         std::filesystem::create_symlink("folder", d.Path("link.prj"));
         return d.Path("link.prj");
     },
     0, "Pod tą nazwą jest folder."},
};

// GoogleTest finds these overloads through the namespace of their argument, so they have to stay
// beside the two structs. They make a failure show the label.
void PrintTo(const FailingTarget& target, std::ostream* out) { *out << target.label; }
void PrintTo(const BadLoadCase& c, std::ostream* out) { *out << c.label; }

class FailedSaveTest : public ProjectFileTest, public ::testing::WithParamInterface<FailingTarget> {
protected:
    // Runs `save` on the prepared target and checks that nothing on disk changed.
    template <typename Save>
    void SaveAndExpectNothingLost(Save save) {
        // The target is prepared first, then its contents, its state and the folder's entries are
        // recorded, and only then does `save` run. The same things are compared afterwards. `save`
        // receives the target's name and must return the SaveResult.
        std::string target = GetParam().prepare(dir);
        auto entries = dir.Entries();
        auto old = ReadBytes(target);
        auto linkState = test::StateOf(target);
        // `linkState` describes the name itself, while this one describes what a link leads to.
        // `weakly_canonical` also accepts paths that do not fully exist, which the missing folder
        // needs.
        auto targetState = test::StateOf(std::filesystem::weakly_canonical(target).string());
        {
            // The limit is created only for a nonzero value and ends with this block, so the
            // checks below and the test's own output run without it.
            std::optional<FileSizeLimit> limit;
            if (GetParam().fileSizeLimit) limit.emplace(GetParam().fileSizeLimit);
            EXPECT_EQ(save(target), SaveResult::Failed);
        }
        EXPECT_EQ(ReadBytes(target), old);
        EXPECT_EQ(test::StateOf(target), linkState);
        EXPECT_EQ(test::StateOf(std::filesystem::weakly_canonical(target).string()), targetState);
        // Catches a temporary file left in the folder after the failure.
        EXPECT_EQ(dir.Entries(), entries);
        lastTarget = target;
    }
    std::string lastTarget;
};

TEST_P(FailedSaveTest, UserFileKeepsItsOldContentsAndTheUserIsTold) {
    project = sample.project;
    SaveAndExpectNothingLost([&](const std::string& target) {
        // The project already has a name, so no dialog opens and the target is written directly. A
        // failed save must not make the project forget that name.
        projectFileName = target;
        return SaveProject(project, SaveTarget::ProjectFile, prompts, projectFileName, working);
    });
    EXPECT_EQ(projectFileName, lastTarget);
    ExpectOneError("Nie udało się zapisać pliku „" + lastTarget + "”.\n" + GetParam().reason);
}

TEST_P(FailedSaveTest, NameChosenInTheDialogIsNotKeptWhenTheWriteFails) {
    project = sample.project;
    SaveAndExpectNothingLost([&](const std::string& target) {
        // The name starts empty, so it comes from the dialog. It is to be remembered only after a
        // successful write; otherwise the next save would go to the failing target without asking.
        prompts.saveAnswers = {target};
        return SaveProject(project, SaveTarget::ProjectFile, prompts, projectFileName, working);
    });
    EXPECT_EQ(projectFileName, "");
    EXPECT_EQ(prompts.Count("message"), 1u);
}

TEST_P(FailedSaveTest, WorkingFileFailureIsReportedLikeAnyOther) {
    project = sample.project;
    SaveAndExpectNothingLost([&](const std::string& target) {
        // The prepared target is passed in place of the working file's path, so the failure cases
        // also apply to that kind of save.
        return SaveProject(project, SaveTarget::WorkingFile, prompts, projectFileName, target);
    });
    ExpectOneError("Nie udało się zapisać pliku „" + lastTarget + "”.\n" + GetParam().reason);
}

TEST_P(FailedSaveTest, ExportKeepsTheOldFileAndTellsTheUser) {
    project = sample.project;
    SaveAndExpectNothingLost([&](const std::string& target) {
        prompts.saveAnswers = {target};
        // Index 3 is the slot for which the fixture asks for five scenes. An empty slot would give
        // a file of 8 bytes, which fits under the limit of 200 and would not fail.
        return ExportProgram(project, 3, prompts);
    });
    ExpectOneError("Nie udało się zapisać pliku „" + lastTarget + "”.\n" + GetParam().reason);
}

INSTANTIATE_TEST_SUITE_P(Targets, FailedSaveTest, ::testing::ValuesIn(FailingTargets),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(ProjectFileTest, DamagedWorkingFileIsKeptUnderTheNextFreeNumberAndReportedOnce) {
    auto damaged = sample.bytes;
    damaged.resize(damaged.size() - 1);
    WriteBytes(working, damaged);
    // Numbers 1 and 2 are taken by files with contents of their own, so the damaged file must go
    // to number 3 and the last two checks can show that neither was overwritten.
    WriteBytes(working + ".damaged-1", {1});
    WriteBytes(working + ".damaged-2", {2});

    EXPECT_FALSE(LoadProject(project, ProjectSource::WorkingFile, prompts, projectFileName, working));
    ASSERT_EQ(prompts.Count("message"), 1u);
    EXPECT_TRUE(
        Polish(prompts.shown.back().text).ends_with("\nZachowano go jako „" + working + ".damaged-3”."))
        << Polish(prompts.shown.back().text);
    // The second reading at start-up (the fixture table's) finds no file and says nothing more.
    EXPECT_FALSE(LoadProject(project, ProjectSource::WorkingFile, prompts, projectFileName, working));
    EXPECT_EQ(prompts.Count("message"), 1u);

    // The working file's name is free again, so this save creates a new file. The comparison that
    // follows makes sure the damaged bytes outlive it.
    EXPECT_EQ(SaveProject(project, SaveTarget::WorkingFile, prompts, projectFileName, working),
              SaveResult::Written);
    EXPECT_EQ(ReadBytes(working + ".damaged-3"), damaged);
    EXPECT_EQ(ReadBytes(working + ".damaged-1"), std::vector<uint8_t>{1});
    EXPECT_EQ(ReadBytes(working + ".damaged-2"), std::vector<uint8_t>{2});
}

TEST_F(ProjectFileTest, WorkingFileHoldingWhatWasReadIsNotRewritten) {
    WriteBytes(working, sample.bytes);
    auto state = test::StateOf(working);
    EXPECT_TRUE(LoadProject(project, ProjectSource::WorkingFile, prompts, projectFileName, working));
    EXPECT_EQ(test::StateOf(working), state);  // same inode: not replaced
}

// The program leaves from index 3 and arrives at index 7, which shows that an exported file is not
// tied to the slot it came from.
TEST_F(ProjectFileTest, ExportedSlotImportsIntoAnotherSlot) {
    auto program = test::MakeProgramSample("five", 5);
    project.programs[3] = program.program;
    std::string file = dir.Path("p.seq");
    prompts.saveAnswers = {file};
    EXPECT_EQ(ExportProgram(project, 3, prompts), SaveResult::Written);
    EXPECT_EQ(Polish(prompts.shown.back().text), "Pliki programu (*.seq)|*.seq");
    EXPECT_EQ(ReadBytes(file), program.bytes);

    prompts.openAnswers = {file};
    EXPECT_TRUE(ImportProgram(project, 7, prompts));
    EXPECT_EQ(prompts.shown.back().kind, "open");
    EXPECT_EQ(Polish(prompts.shown.back().text), "Pliki programu (*.seq)|*.seq");
    EXPECT_EQ(project.programs[7], project.programs[3]);
    EXPECT_EQ(prompts.Count("message"), 0u);
}

TEST_F(ProjectFileTest, EmptyProgramIsEightBytesAndReadsBackEmpty) {
    std::string file = dir.Path("pusty.seq");
    prompts.saveAnswers = {file};
    // Slot index 0 is empty in the starting project and index 4 holds one scene, so the import has
    // to clear the slot for the last check to pass.
    EXPECT_EQ(ExportProgram(project, 0, prompts), SaveResult::Written);
    EXPECT_EQ(ReadBytes(file), (std::vector<uint8_t>{1, 0, 0, 0, 0, 0, 0, 0}));
    prompts.openAnswers = {file};
    EXPECT_TRUE(ImportProgram(project, 4, prompts));
    EXPECT_TRUE(project.programs[4].scenes.empty());
}

TEST_F(ProjectFileTest, ProjectFileImportsAsAProgramOfItsFixtureCount) {
    std::string file = dir.Path("projekt.prj");
    // The first 8 bytes of an empty project are version 1 and a fixture count of 0, the same as an
    // empty program. The other 124 bytes count as a tail, which the program decoder ignores.
    WriteBytes(file, test::EmptyProjectBytes());
    prompts.openAnswers = {file};
    EXPECT_TRUE(ImportProgram(project, 4, prompts));
    EXPECT_TRUE(project.programs[4].scenes.empty());
}

TEST_F(ProjectFileTest, CancelledExportAndImportChangeNothing) {
    // No answers are queued here, and both calls are expected to treat that as a closed dialog.
    EXPECT_EQ(ExportProgram(project, 4, prompts), SaveResult::Cancelled);
    EXPECT_FALSE(ImportProgram(project, 4, prompts));
    EXPECT_EQ(project, before);
    EXPECT_TRUE(dir.Entries().empty());
    EXPECT_EQ(prompts.Count("message"), 0u);
}

TEST_F(ProjectFileTest, RefusedImportKeepsTheSlot) {
    auto program = test::MakeProgramSample("two", 2);
    struct Case {
        const char* label;
        std::vector<uint8_t> bytes;
        std::string message;  // the whole text, or its start for a damaged file
    };
    std::string file = dir.Path("p.seq");
    // The count bomb's last four bytes read as 0x7FFFFFFF, or 2147483647 scenes, the largest
    // signed 32-bit number, in a file of 8 bytes.
    const Case cases[] = {
        {"version 0", {0, 0, 0, 0, 0, 0, 0, 0}, "Zła wersja pliku"},
        {"cut short",
         {program.bytes.begin(), program.bytes.end() - 10},
         DamagedPrefix + file + DamagedMiddle},
        {"count bomb", {1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F}, DamagedPrefix + file + DamagedMiddle},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        WriteBytes(file, c.bytes);
        // Clears the prompts recorded by the previous case, so that the count of one message holds
        // for each case by itself.
        prompts = {};
        prompts.openAnswers = {file};
        EXPECT_FALSE(ImportProgram(project, 4, prompts));
        EXPECT_EQ(project, before);
        ASSERT_EQ(prompts.Count("message"), 1u);
        EXPECT_EQ(Polish(prompts.shown.back().text).rfind(c.message, 0), 0u)
            << Polish(prompts.shown.back().text);
        // The version case is recognized by its first byte of 0. Its text must match in full,
        // while the damaged ones go on with details.
        if (c.bytes[0] == 0) {
            EXPECT_EQ(Polish(prompts.shown.back().text), c.message);
        }
        EXPECT_EQ(Polish(prompts.shown.back().caption), "Błąd");
    }
    prompts = {};
    // This file was never created. The import returns false without a message, just as a load does
    // when the chosen project file is missing.
    prompts.openAnswers = {dir.Path("brak.seq")};
    EXPECT_FALSE(ImportProgram(project, 4, prompts));
    EXPECT_EQ(project, before);
    EXPECT_EQ(prompts.Count("message"), 0u);
}

TEST_F(ProjectFileTest, ImportRefusesAFifoAndAnOversizedFileAtOnce) {
    std::string fifo = dir.Path("fifo.seq"), huge = dir.Path("huge.seq"), over = dir.Path("over.seq");
    test::MakeFifo(fifo);
    test::MakeSparseFile(huge, off_t(2) << 30);
    // One byte over the limit, 3473364 bytes, tests the boundary itself, while the 2 GB file tests
    // a size far beyond it.
    test::MakeSparseFile(over, off_t(MaxProgramFileSize + 1));
    const std::pair<std::string, std::string> cases[] = {
        {fifo, "Nie można otworzyć pliku „" + fifo + "”.\n" + FifoReason},
        {huge, DamagedPrefix + huge + DamagedMiddle +
                   "Plik ma 2147483648 bajtów, a plik programu najwyżej 3473363 bajty."},
        {over, DamagedPrefix + over + DamagedMiddle},
    };
    for (const auto& [file, message] : cases) {
        SCOPED_TRACE(file);
        prompts = {};
        prompts.openAnswers = {file};
        test::ResetLargestAllocation();
        EXPECT_FALSE(ImportProgram(project, 4, prompts));
        // Both oversized files are far larger than these 64 KiB, so reading either of them whole
        // into one buffer would fail here.
        EXPECT_LT(test::LargestAllocation(), 64u << 10);
        EXPECT_EQ(project, before);
        ASSERT_EQ(prompts.Count("message"), 1u);
        // Only the start is compared, so the third case checks the heading and file name but not
        // the sizes in the detail line.
        EXPECT_EQ(Polish(prompts.shown.back().text).rfind(message, 0), 0u)
            << Polish(prompts.shown.back().text);
    }
}

}  // namespace
}  // namespace zeridud
