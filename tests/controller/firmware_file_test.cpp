#include "controller/firmware_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <map>

#include "controller/programming_fixtures.h"
#include "current_dir.h"
#include "platform/scripted_prompts.h"
#include "worded.h"

namespace zeridud {
namespace {

using testing::CurrentDir;
using testing::MakeFirmwareFile;
using testing::TempDir;
using testing::WriteBytes;

TEST(FirmwareBuffer, StoreStartsFromZerosAndNeverWritesPastTheBuffer) {
    FirmwareBuffer buffer;
    EXPECT_EQ(buffer.FirmwareBlockCount(), 0);
    const auto longer = MakeFirmwareFile(88, 1);
    EXPECT_EQ(buffer.Store(longer), longer.size());
    const std::vector<uint8_t> shorter(100, 0xEE);
    EXPECT_EQ(buffer.Store(shorter), 100u);
    EXPECT_EQ(buffer[99], 0xEE);
    // Nothing of the earlier file is left behind the short one.
    for (size_t i = 100; i < FirmwareBufferSize; ++i) ASSERT_EQ(buffer[i], 0) << i;

    std::vector<uint8_t> huge(FirmwareBufferSize + 1, 0x11);
    EXPECT_EQ(buffer.Store(huge), FirmwareBufferSize);
    EXPECT_EQ(buffer[FirmwareBufferSize - 1], 0x11);
}

TEST(FirmwareBuffer, ImagePageCountIsTheRestOfThe248Blocks) {
    const std::pair<int, int> cases[] = {{0, 248}, {1, 247},   {88, 160}, {247, 1},
                                         {248, 0}, {250, 254}, {255, 249}};
    for (auto [blocks, pages] : cases)
        EXPECT_EQ(ImagePageCountFor(static_cast<uint8_t>(blocks)), pages) << blocks;
}

TEST(FirmwareFile, ReadsWholeFilesAndOnlyTheBufferOfAnOversizedOne) {
    TempDir dir;
    WriteBytes(dir / "empty.upg", {});
    auto empty = ReadFirmwareFile((dir / "empty.upg").string());
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->fileSize, 0u);
    EXPECT_FALSE(empty->TooLarge());

    for (size_t size : {FirmwareBufferSize, FirmwareBufferSize + 1}) {
        WriteBytes(dir / "big.upg", MakeFirmwareFile(0, 2, size));
        auto big = ReadFirmwareFile((dir / "big.upg").string());
        ASSERT_TRUE(big);
        EXPECT_EQ(big->fileSize, size);
        EXPECT_EQ(big->bytes.size(), FirmwareBufferSize);
        EXPECT_EQ(big->TooLarge(), size > FirmwareBufferSize);
    }
    EXPECT_FALSE(ReadFirmwareFile((dir / "missing.upg").string()));
    EXPECT_FALSE(ReadFirmwareFile(dir.Path().string()));  // a directory opens but cannot be read
}

TEST(FirmwareFile, DialogOnlyWhenTheDefaultFileCannotBeRead) {
    TempDir dir;
    const auto def = (dir / "orx-dmx_firmware.upg").string();
    const auto other = (dir / "other.upg").string();
    WriteBytes(other, MakeFirmwareFile(3, 4));

    ScriptedPrompts prompts;
    prompts.openAnswers = {other, std::nullopt, (dir / "missing.upg").string()};
    auto picked = LoadFirmwareFile(prompts, def);
    ASSERT_TRUE(picked);
    EXPECT_EQ(picked->path, other);
    ASSERT_EQ(prompts.shown.size(), 2u);
    EXPECT_EQ(prompts.shown[1].kind, "open");
    EXPECT_EQ(Polish(prompts.shown[1].text), "Pliki firmware (*.upg)|*.upg");

    EXPECT_FALSE(LoadFirmwareFile(prompts, def));  // cancelled
    const auto cancelledMessages = Polish(prompts.Messages()).size();
    EXPECT_FALSE(LoadFirmwareFile(prompts, def));  // the chosen file cannot be read: said, with why
    EXPECT_EQ(prompts.Count("open"), 3u);
    EXPECT_EQ(Polish(prompts.Messages()).back(),
              "Nie można odczytać pliku firmware „" + dir.Path("missing.upg") + "”.\nPlik nie istnieje.");
    EXPECT_EQ(Polish(prompts.Messages()).size(), cancelledMessages + 2);

    WriteBytes(def, MakeFirmwareFile(5, 6));
    auto fromDefault = LoadFirmwareFile(prompts, def);
    ASSERT_TRUE(fromDefault);
    EXPECT_EQ(fromDefault->bytes[282], 5);
    EXPECT_EQ(prompts.Count("open"), 3u);
}

// A default file that is there but cannot be read is no reason for a silent dialog: the user is told
// what stands there before being asked for another file.
TEST(FirmwareFile, ADefaultFileThatCannotBeReadIsExplainedBeforeTheDialog) {
    TempDir dir;
    const auto def = (dir / "orx-dmx_firmware.upg").string();
    const std::pair<std::function<void()>, std::string> cases[] = {
        {[&] { std::filesystem::create_directory(def); }, "Pod tą nazwą jest folder."},
        {[&] { ASSERT_EQ(::mkfifo(def.c_str(), 0600), 0); },
         "To nie jest zwykły plik, tylko na przykład kolejka FIFO albo urządzenie."},
        {[&] { std::filesystem::create_symlink(def, def); },
         "Dowiązania symboliczne tworzą pętlę albo jest ich za wiele."},
    };
    for (const auto& [make, reason] : cases) {
        SCOPED_TRACE(reason);
        std::filesystem::remove(def);
        make();
        ScriptedPrompts prompts;
        prompts.openAnswers = {std::nullopt};
        EXPECT_FALSE(LoadFirmwareFile(prompts, def));
        ASSERT_EQ(prompts.shown.size(), 2u);
        EXPECT_EQ(Polish(prompts.shown[0].text), "Nie można odczytać pliku firmware „" + def + "”.\n" +
                                                     reason + "\nWskaż plik firmware w następnym oknie.");
        EXPECT_EQ(prompts.shown[1].kind, "open");
    }
}

// The file is looked for by its plain name in the current folder; when it is not there, the user learns
// which name was looked for and in which folder before the dialog asks for another file.
TEST(FirmwareFile, AMissingDefaultFileIsNamedWithItsFolderBeforeTheDialog) {
    TempDir dir;
    CurrentDir cwd(dir.Path());
    const std::string folder = std::filesystem::current_path().string();
    ScriptedPrompts prompts;
    EXPECT_FALSE(LoadFirmwareFile(prompts, DefaultFirmwareFileName));
    ASSERT_EQ(prompts.shown.size(), 2u);
    EXPECT_EQ(prompts.shown[0].kind, "message");
    EXPECT_EQ(Polish(prompts.shown[0].text), "Nie znaleziono pliku „orx-dmx_firmware.upg” w „" + folder +
                                                 "”.\nWskaż plik firmware w następnym oknie.");
    EXPECT_EQ(Polish(prompts.shown[0].caption), "Błąd");
    EXPECT_EQ(prompts.shown[1].kind, "open");
    EXPECT_EQ(Polish(prompts.shown[1].caption), "Wybierz plik firmware sterownika");
}

class MapFirmwareFileMemory : public FirmwareFileMemory {
public:
    std::map<std::string, std::string> files;
    std::string Recall(const std::string& folder) override { return files[folder]; }
    void Remember(const std::string& folder, const std::string& file) override { files[folder] = file; }
};

// A file picked for a folder without the default file is used there from then on without asking, as
// long as it reads and the default file stays away; other folders know nothing of it.
TEST(FirmwareFile, TheFilePickedForAFolderIsUsedThereNextTime) {
    TempDir venue;
    TempDir otherVenue;
    TempDir elsewhere;
    const auto picked = (elsewhere / "klub.upg").string();
    WriteBytes(picked, MakeFirmwareFile(7, 1));
    MapFirmwareFileMemory memory;
    ScriptedPrompts prompts;
    auto load = [&](const TempDir& folder) {
        return LoadFirmwareFile(prompts, (folder / DefaultFirmwareFileName).string(), &memory);
    };

    prompts.openAnswers = {(elsewhere / "missing.upg").string(), picked};
    EXPECT_FALSE(load(venue));  // a file that cannot be read is not kept
    EXPECT_TRUE(memory.files[venue.Path().string()].empty());
    ASSERT_TRUE(load(venue));
    EXPECT_EQ(memory.files[venue.Path().string()], picked);
    const size_t shownBefore = prompts.shown.size();

    auto again = load(venue);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->path, picked);
    EXPECT_EQ(prompts.shown.size(), shownBefore);  // neither a message nor the dialog

    // The folder's own file comes first.
    WriteBytes(venue / DefaultFirmwareFileName, MakeFirmwareFile(9, 2));
    auto own = load(venue);
    ASSERT_TRUE(own);
    EXPECT_EQ(own->bytes[FirmwareBlockCountOffset], 9);
    EXPECT_EQ(prompts.shown.size(), shownBefore);

    // Another folder is asked for its own file.
    EXPECT_FALSE(load(otherVenue));
    EXPECT_EQ(prompts.Count("open"), 3u);

    // A kept file that is gone no longer stands in: the user is asked again.
    std::filesystem::remove(venue / DefaultFirmwareFileName);
    std::filesystem::remove(picked);
    EXPECT_FALSE(load(venue));
    EXPECT_EQ(prompts.Count("open"), 4u);
    EXPECT_EQ(Polish(prompts.Messages()).back(), "Nie znaleziono pliku „orx-dmx_firmware.upg” w „" +
                                                     venue.Path().string() +
                                                     "”.\nWskaż plik firmware w następnym oknie.");
}

}  // namespace
}  // namespace zeridud
