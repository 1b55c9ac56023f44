/*
 * Keeps two widgets, the output in use and the stored setting in step. A change in either widget
 * runs Choose, which builds the wanted choice and asks the output to switch. Only when the switch
 * succeeds do current_ and the settings follow; otherwise ShowCurrent puts the widgets back.
 * RememberedOutputChoice reads the same settings key and needs no control.
 */
#include "ui/main_window/output_choice_control.h"

#include <QHBoxLayout>
#include <QSignalBlocker>
#include <string>

#include "ui/widgets/interface_font.h"
#include "ui/widgets/settings_store.h"

namespace zeridud {

namespace {

const QString Key = QStringLiteral("output");
// The position of "OLA" in outputBox_; it depends on the order of the addItem calls in the
// constructor.
constexpr int OlaItem = 1;

}  // namespace

OutputChoiceControl::OutputChoiceControl(DmxOutput& output, const OutputChoice& current, QWidget* parent)
    : QWidget(parent), output_(output), current_(current) {
    outputBox_ = new QComboBox(this);
    outputBox_->addItem(current.tracePath.empty() ? tr("Konwerter USB->DMX") : tr("Zapis do pliku"));
    outputBox_->addItem(QStringLiteral("OLA"));
    outputBox_->setToolTip(
        tr("Dokąd idzie podgląd. Programowanie sterownika zawsze idzie przez konwerter USB->DMX"));
    outputBox_->setObjectName("outputBox");
    universeBox_ = new QSpinBox(this);
    universeBox_->setObjectName("universeBox");
    universeBox_->setRange(1, 65535);
    universeBox_->setPrefix(tr("uniwersum "));
    universeBox_->setKeyboardTracking(false);  // one switch for "12", not one for "1" and one for "12"
    universeBox_->setToolTip(tr("Uniwersum OLA, do którego idzie podgląd"));
    for (QWidget* w : std::initializer_list<QWidget*>{outputBox_, universeBox_}) {
        w->setFont(InterfaceFont(9));
        // Arrows and Page keys belong to the faders; a control that kept the focus would take them.
        w->setFocusPolicy(Qt::ClickFocus);
    }
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    row->addStretch(1);
    row->addWidget(outputBox_);
    row->addWidget(universeBox_);
    ShowCurrent();
    // `activated` comes from a user's pick, not from setCurrentIndex. It also comes when the same
    // item is picked again, which Choose filters out.
    connect(outputBox_, &QComboBox::activated, this, [this] {
        // The universe is asked for first; the switch follows once it is set.
        universeBox_->setVisible(outputBox_->currentIndex() == OlaItem);
        Choose();
        window()->setFocus();
    });
    connect(universeBox_, &QSpinBox::valueChanged, this, [this] { Choose(); });
}

// Without the blockers setValue could emit valueChanged and so call Choose again from within its
// own refusal path.
void OutputChoiceControl::ShowCurrent() {
    const QSignalBlocker blockBox(outputBox_);
    const QSignalBlocker blockUniverse(universeBox_);
    outputBox_->setCurrentIndex(current_.ola ? OlaItem : 0);
    universeBox_->setValue(static_cast<int>(current_.universe));
    universeBox_->setVisible(current_.ola);
}

void OutputChoiceControl::Choose() {
    // Starting from a copy keeps the fields the widgets do not show, such as tracePath, so leaving
    // OLA leads back to the same recording or converter.
    OutputChoice wanted = current_;
    wanted.ola = outputBox_->currentIndex() == OlaItem;
    if (wanted.ola) wanted.universe = static_cast<unsigned>(universeBox_->value());
    // The universe counts only while OLA is wanted. OLA 3 to OLA 3 ends here, OLA 3 to OLA 12 goes
    // on, and with OLA off on both sides a different universe changes nothing.
    if (wanted.ola == current_.ola && (!wanted.ola || wanted.universe == current_.universe)) return;
    if (!output_.SwitchPreviewOutput(MakeOutputDevice(wanted))) {
        ShowCurrent();
        return;
    }
    current_ = wanted;
    Settings().SetValue(Key, QString::fromStdString(OutputChoiceText(current_)));
}

void OutputChoiceControl::FollowOutput() { setEnabled(!output_.TransferRunning()); }

// The parser's error text is dropped: a kept value that cannot be parsed is treated like none.
// Callers should use `choice` only when the result is true.
bool RememberedOutputChoice(OutputChoice& choice) {
    const QString kept = Settings().Value(Key).toString();
    if (kept.isEmpty()) return false;
    std::string error;
    return ParseOutputChoice(kept.toStdString(), choice, error);
}

}  // namespace zeridud
