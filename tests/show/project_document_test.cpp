#include "show/project_document.h"

#include <gtest/gtest.h>

#include <vector>

#include "files/file_io.h"
#include "files/project_file.h"
#include "files/sample_files.h"
#include "platform/scripted_prompts.h"
#include "temp_dir.h"

namespace zeridud {
namespace {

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
    const size_t messages = prompts.Messages().size();
    EXPECT_FALSE(document.ReplaceFixtures({test::MakeDevice(u"Prawa", 4, 6, RGB, 2)}));
    EXPECT_EQ(document.Content(), before);
    EXPECT_EQ(document.Modified(), modified);
    EXPECT_TRUE(told.empty());
    EXPECT_EQ(prompts.Messages().size(), messages + 1);
}

}  // namespace
}  // namespace zeridud
