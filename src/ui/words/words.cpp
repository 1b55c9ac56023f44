#include "ui/words/words.h"

#include <QTranslator>
#include <atomic>
#include <memory>
#include <vector>

#include "ui/words/report_texts.h"

namespace zeridud {

namespace {

// The first four kinds are worded here; every other one has its text in the table, in order.
constexpr auto FirstTextKind = static_cast<size_t>(Said::Sentence) + 1;

std::atomic<Language> wordedIn{Language::Polish};

std::unique_ptr<QTranslator> Load(const QString& name) {
    auto translator = std::make_unique<QTranslator>();
    // Built into every program that words reports, so that a copy run from anywhere speaks the same.
    if (!translator->load(name, QStringLiteral(":/translations"))) return nullptr;
    return translator;
}

// Kept for the whole run and never destroyed: they would go at exit only, and a QTranslator that
// read its file from the resources frees that buffer with free() where it took it with new[], which
// AddressSanitizer stops the program for.
}  // namespace

QTranslator* Translation(Language language) {
    static QTranslator* const polish = Load(QStringLiteral("zeridud_pl")).release();
    static QTranslator* const english = Load(QStringLiteral("zeridud_en")).release();
    return language == Language::English ? english : polish;
}

namespace {

// Puts the parts in for %1 to %9 in one pass, so that a part holding "%2" (a file name may) stays
// as it is.
QString FillIn(const QString& pattern, const std::vector<QString>& parts) {
    QString out;
    out.reserve(pattern.size());
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == u'%' && i + 1 < pattern.size() && pattern[i + 1] >= u'1' && pattern[i + 1] <= u'9') {
            const auto index = static_cast<size_t>(pattern[i + 1].unicode() - u'1');
            if (index < parts.size()) {
                out += parts[index];
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

QString Worded(const Report& report, Language language);

QString WordPart(const Report::Part& part, Language language) {
    return part.report ? Worded(*part.report, language) : QString::fromStdString(part.text);
}

QString Worded(const Report& report, Language language) {
    switch (report.what) {
        case Said::Nothing:
            return {};
        case Said::Lines: {
            QStringList lines;
            for (const auto& part : report.parts) lines.push_back(WordPart(part, language));
            return lines.join(u'\n');
        }
        case Said::Verbatim:
            return report.parts.empty() ? QString() : WordPart(report.parts.front(), language);
        case Said::Sentence: {
            QString clause = report.parts.empty() ? QString() : WordPart(report.parts.front(), language);
            if (!clause.isEmpty() && clause.front().isLower()) clause.front() = clause.front().toUpper();
            return clause + u'.';
        }
        default:
            break;
    }
    const auto index = static_cast<size_t>(report.what) - FirstTextKind;
    if (index >= ReportTexts.size()) return {};
    const ReportText& text = ReportTexts[index];
    // The plural rules of both languages look at n == 1 and the last two digits only, so a count past
    // int (a file's size) is handed over as a number with the same form.
    const int64_t n = report.count.value_or(0);
    const int count = !text.counted ? -1 : n < 100 ? static_cast<int>(n) : static_cast<int>(n % 100 + 100);
    QString pattern;
    if (const QTranslator* translator = Translation(language))
        pattern = translator->translate("Report", text.source, nullptr, count);
    if (pattern.isEmpty()) pattern = QString::fromUtf8(text.source);
    if (text.counted) pattern.replace(QStringLiteral("%n"), QString::number(n));
    std::vector<QString> parts;
    parts.reserve(report.parts.size());
    for (const auto& part : report.parts) parts.push_back(WordPart(part, language));
    return FillIn(pattern, parts);
}

}  // namespace

void WordReportsIn(Language language) { wordedIn = language; }

QString WordText(const Report& report) { return Worded(report, wordedIn); }

std::string Word(const Report& report) { return Worded(report, wordedIn).toStdString(); }

std::string Word(const Report& report, Language language) { return Worded(report, language).toStdString(); }

}  // namespace zeridud
