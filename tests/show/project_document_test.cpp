#include "show/project_document.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "files/file_io.h"
#include "files/project_file.h"
#include "files/sample_files.h"
#include "platform/scripted_prompts.h"
#include "temp_dir.h"
#include "worded.h"

namespace zeridud {
namespace {

using test::ReadBytes;

struct ProjectDocumentTest : ::testing::Test {
    test::TempDir dir;
    ScriptedPrompts prompts;
    EditState edit;
    std::vector<ProjectDocument::Change> told;

    ProjectDocument Open(const std::string& working) {
        Project project;
        project.programs[3].scenes.resize(2);
        project.devices = {test::MakeDevice(u"Lewa", 1, 3, RGB, 1)};
        EXPECT_TRUE(WriteFileAtomically(dir.Path("config.led"), EncodeProject(project)));
        ProjectDocument document(edit, prompts, working);
        document.Load(ProjectSource::WorkingFile);
        document.MarkSaved();
        document.Observe([this](ProjectDocument::Change c) { told.push_back(c); });
        return document;
    }
};

// New fixtures reach the working file with the rest of the project as it is in memory, and the
// observers hear of them; taking them back leaves no "*".
TEST_F(ProjectDocumentTest, NewFixturesAreMirroredAndTold) {
    ProjectDocument document = Open(dir.Path("config.led"));
    const Project before = document.Content();
    edit.project.programs[7].scenes.resize(1);  // a program stored since, not yet in the file
    document.NoteChanged();
    told.clear();

    const std::vector<Fixture> fixtures = {test::MakeDevice(u"Prawa", 4, 6, RGB, 2)};
    ASSERT_TRUE(document.ReplaceFixtures(fixtures));
    EXPECT_EQ(document.Content().devices, fixtures);
    EXPECT_EQ(document.Content().programs[7].scenes.size(), 1u);
    EXPECT_EQ(*ReadFileBytes(dir.Path("config.led")), EncodeProject(document.Content()));
    EXPECT_EQ(told, std::vector<ProjectDocument::Change>{ProjectDocument::Change::Fixtures});
    EXPECT_TRUE(document.Modified());

    edit.project.programs[7].scenes.clear();
    ASSERT_TRUE(document.ReplaceFixtures(before.devices));
    EXPECT_FALSE(document.Modified());
    EXPECT_EQ(document.Title(), "ORX zeridud: [  ]");
}

// A working file that cannot be written: the user is told, and the project, its mark and the
// windows stay as they were.
TEST_F(ProjectDocumentTest, FixturesTheWorkingFileRefusedChangeNothing) {
    ASSERT_TRUE(WriteFileAtomically(dir.Path("plik"), std::vector<uint8_t>{1}));
    ProjectDocument document = Open(dir.Path("plik/config.led"));
    const Project before = document.Content();
    const bool modified = document.Modified();
    const size_t messages = Polish(prompts.Messages()).size();
    EXPECT_FALSE(document.ReplaceFixtures({test::MakeDevice(u"Prawa", 4, 6, RGB, 2)}));
    EXPECT_EQ(document.Content(), before);
    EXPECT_EQ(document.Modified(), modified);
    EXPECT_TRUE(told.empty());
    EXPECT_EQ(Polish(prompts.Messages()).size(), messages + 1);
}

// A file that another program changed after the editor read or wrote it: the store asks, and each
// answer does what it says; nothing of the other program's file is lost unless the user says
// "Nadpisz". The project file replaced by a rename (a sync tool) and the working file rewritten in
// place through a hard link (zeridud-cli) alike.
struct ChangedCase {
    const char* label;
    bool workingFile;  // the fixture table's OK into "config.led"; else "Zapisz" to "show.prj"
    UiPrompts::ChangedFileAnswer answer;
};

class ChangedOnDiskTest : public ProjectDocumentTest, public ::testing::WithParamInterface<ChangedCase> {};

TEST_P(ChangedOnDiskTest, TheStoreAsksAndEachAnswerDoesWhatItSays) {
    using Answer = UiPrompts::ChangedFileAnswer;
    const auto& c = GetParam();
    const std::string working = dir.Path("config.led"), show = dir.Path("show.prj"),
                      other = dir.Path("inny.prj");
    ProjectDocument document = Open(working);
    ASSERT_TRUE(WriteFileAtomically(show, EncodeProject(document.Content())));
    ASSERT_TRUE(document.LoadFrom(show));
    std::filesystem::create_hard_link(working, dir.Path("kopia.led"));

    Project theirs;
    theirs.programs[9].scenes.resize(7);
    const std::string target = c.workingFile ? working : show;
    // The other program writes through the other name (in place) or renames a new file over the name.
    ASSERT_TRUE(WriteFileAtomically(c.workingFile ? dir.Path("kopia.led") : show, EncodeProject(theirs)));
    const std::vector<Fixture> fixtures = {test::MakeDevice(u"Nowa", 10, 12, RGB, 3)};
    edit.project.programs[0].scenes.resize(1);  // the user's edit
    document.NoteChanged();
    Project ours = edit.project;
    if (c.workingFile) ours.devices = fixtures;
    prompts.changedFileAnswers = {c.answer};
    prompts.saveAnswers = {other};
    told.clear();

    const bool stored = c.workingFile ? document.ReplaceFixtures(fixtures) : document.Save();
    EXPECT_EQ(prompts.Count("changed"), 1u);
    EXPECT_EQ(Polish(prompts.Messages()), std::vector<std::string>{});
    EXPECT_EQ(stored, c.answer == Answer::Overwrite || c.answer == Answer::SaveAs);
    switch (c.answer) {
        case Answer::Overwrite:
            EXPECT_EQ(ReadBytes(target), EncodeProject(ours));
            break;
        case Answer::SaveAs:
            EXPECT_EQ(ReadBytes(target), EncodeProject(theirs));
            EXPECT_EQ(ReadBytes(other), EncodeProject(ours));
            EXPECT_EQ(document.FileName(), other);
            EXPECT_FALSE(document.Modified());
            break;
        case Answer::Reload:
            EXPECT_EQ(document.Content(), theirs);
            EXPECT_EQ(ReadBytes(target), EncodeProject(theirs));
            EXPECT_EQ(told.back(), ProjectDocument::Change::ReadAgain);
            break;
        case Answer::Cancel:
            EXPECT_EQ(ReadBytes(target), EncodeProject(theirs));
            EXPECT_TRUE(document.Modified());
            EXPECT_EQ(document.FileName(), show);
            break;
    }
    if (c.answer != Answer::SaveAs) {
        EXPECT_FALSE(std::filesystem::exists(other));
    }
    // Once the file was written or read, the next store knows what is there and asks no more; the
    // working file that was saved past, or not written, still is another program's.
    if (c.answer != Answer::Cancel && (c.answer != Answer::SaveAs || !c.workingFile)) {
        prompts.shown.clear();
        EXPECT_TRUE(c.workingFile ? document.ReplaceFixtures(fixtures) : document.Save());
        EXPECT_EQ(prompts.Count("changed"), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChangedOnDiskTest,
    ::testing::Values(ChangedCase{"save_overwrite", false, UiPrompts::ChangedFileAnswer::Overwrite},
                      ChangedCase{"save_under_another_name", false, UiPrompts::ChangedFileAnswer::SaveAs},
                      ChangedCase{"save_reads_the_file", false, UiPrompts::ChangedFileAnswer::Reload},
                      ChangedCase{"save_cancelled", false, UiPrompts::ChangedFileAnswer::Cancel},
                      ChangedCase{"fixtures_overwrite", true, UiPrompts::ChangedFileAnswer::Overwrite},
                      ChangedCase{"fixtures_under_another_name", true, UiPrompts::ChangedFileAnswer::SaveAs},
                      ChangedCase{"fixtures_read_the_file", true, UiPrompts::ChangedFileAnswer::Reload},
                      ChangedCase{"fixtures_cancelled", true, UiPrompts::ChangedFileAnswer::Cancel}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace zeridud
