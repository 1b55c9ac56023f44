#include "ui/words/words.h"

#include <gtest/gtest.h>

#include <string>

#include "files/file_io.h"
#include "ui/words/report_texts.h"

namespace zeridud {
namespace {

constexpr auto FirstTextKind = static_cast<size_t>(Said::Sentence) + 1;

bool HasPolishLetters(const std::string& text) {
    for (const char* letter :
         {"ą", "ć", "ę", "ł", "ń", "ó", "ś", "ź", "ż", "Ą", "Ć", "Ę", "Ł", "Ń", "Ó", "Ś", "Ź", "Ż", "„"})
        if (text.find(letter) != std::string::npos) return true;
    return false;
}

// Every report the core can give has words in both languages, and the English ones hold no Polish:
// a kind added without its words, or a table out of step with the kinds, fails here.
TEST(Words, EveryReportIsWordedInPolishAndInEnglish) {
    for (size_t i = 0; i < ReportTexts.size(); ++i) {
        const ReportText& text = ReportTexts[i];
        ASSERT_EQ(static_cast<size_t>(text.what), FirstTextKind + i) << text.source;
        const Report report = text.counted ? SayCount(text.what, 7, {"<1>", "<2>", "<3>", "<4>", "<5>"})
                                           : Say(text.what, {"<1>", "<2>", "<3>", "<4>", "<5>"});
        const std::string polish = Word(report, Language::Polish);
        const std::string english = Word(report, Language::English);
        SCOPED_TRACE(text.source);
        EXPECT_FALSE(polish.empty());
        EXPECT_FALSE(english.empty());
        EXPECT_FALSE(HasPolishLetters(english)) << english;
        // Every placeholder was filled: a translation that lost or mistyped one shows here.
        for (const std::string& worded : {polish, english}) {
            EXPECT_EQ(worded.find("%n"), std::string::npos) << worded;
            for (char digit = '1'; digit <= '9'; ++digit)
                EXPECT_EQ(worded.find(std::string("%") + digit), std::string::npos) << worded;
        }
        // And both put in the same parts.
        for (const char* part : {"<1>", "<2>", "<3>", "<4>", "<5>"})
            EXPECT_EQ(polish.find(part) == std::string::npos, english.find(part) == std::string::npos)
                << polish << " / " << english;
    }
}

TEST(Words, CountsTakeTheirOwnFormInEachLanguage) {
    struct Case {
        int64_t scenes;
        const char* polish;
        const char* english;
    };
    const Case cases[] = {
        {1, "1 scena, razem 0:01,00", "1 scene, 0:01,00 in all"},
        {2, "2 sceny, razem 0:01,00", "2 scenes, 0:01,00 in all"},
        {5, "5 scen, razem 0:01,00", "5 scenes, 0:01,00 in all"},
        {12, "12 scen, razem 0:01,00", "12 scenes, 0:01,00 in all"},
        {22, "22 sceny, razem 0:01,00", "22 scenes, 0:01,00 in all"},
        {24, "24 sceny, razem 0:01,00", "24 scenes, 0:01,00 in all"},
        {26, "26 scen, razem 0:01,00", "26 scenes, 0:01,00 in all"},
    };
    for (const Case& c : cases) {
        const Report summary = SayCount(Said::ProgramSummary, c.scenes, {"0:01,00"});
        EXPECT_EQ(Word(summary, Language::Polish), c.polish);
        EXPECT_EQ(Word(summary, Language::English), c.english);
    }
    // A count past int keeps its form: a file of 5,000,000,002 bytes.
    EXPECT_EQ(Word(SayCount(Said::Bytes, 5'000'000'002), Language::Polish), "5000000002 bajty");
    EXPECT_EQ(Word(SayCount(Said::Bytes, 1), Language::English), "1 byte");
}

TEST(Words, ReportsPutTogetherReadAsOneMessage) {
    FileReadError error;
    error.code = ENOENT;
    // A path holding "%2" stays as it is: the parts go in in one pass.
    const Report cannotOpen =
        SayLines({Say(Said::CannotOpenFile, {"/tmp/100%2.prj"}), DescribeReadError(error)});
    EXPECT_EQ(Word(cannotOpen, Language::Polish),
              "Nie można otworzyć pliku „/tmp/100%2.prj”.\nPlik nie istnieje.");
    EXPECT_EQ(Word(cannotOpen, Language::English),
              "Cannot open the file “/tmp/100%2.prj”.\nThe file does not exist.");

    const Report clause = Say(Said::AddressOverlapsRow, {Say(Said::Address, {10}), "2"});
    EXPECT_EQ(Word(Say(Said::Sentence, {clause}), Language::Polish), "Adres 10 nachodzi na wiersz 2.");
    EXPECT_EQ(Word(Say(Said::Sentence, {clause}), Language::English), "Address 10 overlaps row 2.");
    EXPECT_EQ(Word(Say(Said::Sentence, {Say(Said::Verbatim, {"łódź"})}), Language::Polish), "Łódź.");
    EXPECT_EQ(Word(Report{}, Language::Polish), "");
}

}  // namespace
}  // namespace zeridud
