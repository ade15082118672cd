/*
 * Edits the scan-printing settings of a label. The constructor fills the widgets from the given
 * settings object and lists the serial ports with their device names. accept writes every widget
 * back into that same object, which is held by reference, and closes the dialog. The parameter
 * name comes only from TFmParaSelect. The file name is set only through FAskFile, which by default
 * is a save-file dialog, or by the Clear button. Labels are created without text and are worded by
 * UpdateMsg whenever the interface language changes.
 */
#include "ui/dialogs/FmScanSet.h"

#include "app/GLang.h"
#include "app/GSet.h"
#include "app/KelvoraApp.h"
#include "model/LabelScanSet.h"
#include "platform/SerialScanner.h"
#include "ui/dialogs/ButtonRow.h"
#include "ui/dialogs/FmParaSelect.h"
#include "ui/texts/UiTexts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>

namespace {
constexpr QStringView Section = u"FmScanSet";

// Any stored index outside 0..count-1 becomes 0, e.g. 5 with three ports, or -1.
int IndexOf(int stored, int count) {
    return stored >= 0 && stored < count ? stored : 0;
}

// Without the application settings the default device for the index is used.
QString DeviceOf(int comIndex) {
    const TGSET* settings = TKelvoraApp::GSet();
    return settings ? settings->SerialDevice(comIndex) : TGSET::DefaultSerialDevice(comIndex);
}

// The value is raised to the minimum, e.g. a stored RepeatCnt of 0 shows as 1.
QSpinBox* SpinBox(QWidget* parent, const char* name, int minimum, int value) {
    auto* box = new QSpinBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setRange(minimum, std::numeric_limits<int>::max());
    box->setValue(std::max(minimum, value));
    return box;
}

QLineEdit* LineEdit(QWidget* parent, const char* name, const QString& text, bool readOnly = false) {
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setReadOnly(readOnly);
    return edit;
}
} // namespace

TFmScanSet::TFmScanSet(TLabelScanSet& settings, const TLabelPrint& doc, QWidget* parent)
    : QDialog(parent), FSettings(settings), FDoc(doc) {
    setObjectName(QStringLiteral("FmScanSet"));
    setModal(true);
    // SelectFile asks through this function object, so the way of choosing a file can be replaced.
    FAskFile = [this](const QString& current, const QString& filter) {
        return QFileDialog::getSaveFileName(this, QString(), current, filter);
    };

    // Read-only: the name is set only through SelectPara.
    FedParaName = LineEdit(this, "edParaName", settings.ParaName, true);
    FbtSelectPara = new QPushButton(this);
    FbtSelectPara->setObjectName(QStringLiteral("SelectPara"));
    // Not auto-default, so Enter in the form does not open the parameter picker.
    FbtSelectPara->setAutoDefault(false);
    FedCopies = SpinBox(this, "edCopies", 1, settings.RepeatCnt);
    FedPrefix = LineEdit(this, "edPrefix", settings.Prefix);
    FedSuffix = LineEdit(this, "edSuffix", settings.Suffix);
    FedLen = SpinBox(this, "edLen", 0, settings.Len);
    FedBatchCnt = SpinBox(this, "edBatchCnt", 1, settings.BatchCnt);

    FckEnableCom = new QCheckBox(this);
    FckEnableCom->setObjectName(QStringLiteral("EnableCom"));
    // Only the value 1 checks the box; any other stored value leaves it unchecked.
    FckEnableCom->setChecked(settings.EnableCom == 1);
    FcbSerialPort = new QComboBox(this);
    FcbSerialPort->setObjectName(QStringLiteral("cbSerialPort"));
    const QStringList ports = TSerialScanner::PortNames();
    for (int i = 0; i < ports.size(); ++i) {
        FcbSerialPort->addItem(ports[i]);
        // Each port's tooltip shows its device name.
        FcbSerialPort->setItemData(i, DeviceOf(i), Qt::ToolTipRole);
    }
    FcbSerialPort->setCurrentIndex(IndexOf(settings.ComPort, int(ports.size())));
    FlbDevice = new QLabel(this);
    FlbDevice->setObjectName(QStringLiteral("lbDevice"));
    FcbBaud = new QComboBox(this);
    FcbBaud->setObjectName(QStringLiteral("cbBaud"));
    FcbBaud->addItems(TSerialScanner::Speeds());
    FcbBaud->setCurrentIndex(IndexOf(settings.ComBaud, FcbBaud->count()));

    FckSaveToFile = new QCheckBox(this);
    FckSaveToFile->setObjectName(QStringLiteral("SaveToFile"));
    FckSaveToFile->setChecked(settings.IsSave == 1);
    FedFileName = LineEdit(this, "edFileName", settings.FileName, true);

    auto* form = new QGridLayout;
    int row = 0;
    // Each label is named by its key so UpdateMsg can find it, and row advances by reference.
    const auto addRow = [&](const char* key, QWidget* field, QWidget* extra = nullptr) {
        auto* label = new QLabel(this);
        label->setObjectName(QString::fromLatin1(key));
        label->setBuddy(field);
        form->addWidget(label, row, 0);
        form->addWidget(field, row, 1);
        if (extra)
            form->addWidget(extra, row, 2);
        ++row;
    };
    addRow("ParaName", FedParaName, FbtSelectPara);
    addRow("Copies", FedCopies);
    addRow("AddPrefix", FedPrefix);
    addRow("AddSuffix", FedSuffix);
    addRow("Len", FedLen);
    addRow("Label_BatchCnt", FedBatchCnt);
    // The check box has no label and spans the field and extra columns.
    form->addWidget(FckEnableCom, row++, 1, 1, 2);
    addRow("SerialPort", FcbSerialPort, FlbDevice);
    addRow("Baud", FcbBaud);
    form->addWidget(FckSaveToFile, row++, 1, 1, 2);
    addRow("FileName", FedFileName);
    auto* fileButtons = new QHBoxLayout;
    // Index 0 is SelectFile and 1 is ClearFile, as the connections below expect.
    FFileButtons = TButtonRow::Add(this, fileButtons, {"SelectFile", "ClearFile"});
    fileButtons->addStretch();
    form->addLayout(fileButtons, row++, 1, 1, 2);
    form->setColumnStretch(1, 1);

    FlbExplain = new QLabel(this);
    FlbExplain->setObjectName(QStringLiteral("lbExplain"));
    FlbExplain->setWordWrap(true);
    FlbExplain->setFrameShape(QFrame::StyledPanel);
    FlbExplain->setMargin(6);

    auto* actions = new QHBoxLayout;
    actions->addStretch();
    FActions = TButtonRow::Add(this, actions, {"ActionSave", "ActionCancel"});

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(FlbExplain);
    layout->addLayout(actions);

    connect(FbtSelectPara, &QPushButton::clicked, this, &TFmScanSet::SelectPara);
    connect(FFileButtons[0], &QPushButton::clicked, this, &TFmScanSet::SelectFile);
    connect(FFileButtons[1], &QPushButton::clicked, FedFileName, &QLineEdit::clear);
    connect(FcbSerialPort, &QComboBox::currentIndexChanged, this, &TFmScanSet::ShowDevice);
    connect(FActions[0], &QPushButton::clicked, this, &TFmScanSet::accept);
    connect(FActions[1], &QPushButton::clicked, this, &TFmScanSet::reject);
    TUiTexts::Follow(this, [this] { UpdateMsg(); });
    // Shows the device for the starting port, as the signal fires only on later changes.
    ShowDevice();
}

void TFmScanSet::UpdateMsg() {
    setWindowTitle(TUiTexts::Text(Section, u"Caption"));
    // Each key must name a label made by addRow, as findChild's result is used unchecked.
    for (const char* key : {"ParaName", "Copies", "AddPrefix", "AddSuffix", "Len", "Label_BatchCnt",
                            "SerialPort", "Baud", "FileName"})
        findChild<QLabel*>(QString::fromLatin1(key))
            ->setText(TUiTexts::Text(Section, QString::fromLatin1(key)));
    FbtSelectPara->setText(TUiTexts::Text(Section, u"SelectPara"));
    FckEnableCom->setText(TUiTexts::Text(Section, u"EnableCom"));
    FckSaveToFile->setText(TUiTexts::Text(Section, u"SaveToFile"));
    TButtonRow::Relabel(Section, FFileButtons);
    TButtonRow::Relabel(Section, FActions);
    // The explanation is the section's whole list, one entry per line.
    FlbExplain->setText(TGLang::Current().List(Section, {}).join(u'\n'));
}

void TFmScanSet::ShowDevice() {
    FlbDevice->setText(DeviceOf(FcbSerialPort->currentIndex()));
}

void TFmScanSet::SelectPara() {
    // A cancelled or empty choice leaves the current name.
    if (const auto name = TFmParaSelect::Choose(FDoc, this); name && !name->isEmpty())
        FedParaName->setText(*name);
}

void TFmScanSet::SelectFile() {
    // The filter is the translated file-type text followed by (*.txt).
    const QString filter = TUiTexts::Text(Section, u"MsgFileType") + QStringLiteral("(*.txt)");
    const QString chosen = FAskFile(FedFileName->text(), filter);
    if (!chosen.isEmpty())
        FedFileName->setText(chosen);
}

// Prefix, suffix and file name are stored trimmed; the parameter name is stored as shown. With no
// ports ComPort is stored as -1, which IndexOf turns back into 0 next time.
void TFmScanSet::accept() {
    FSettings.ParaName = FedParaName->text();
    FSettings.RepeatCnt = FedCopies->value();
    FSettings.Prefix = FedPrefix->text().trimmed();
    FSettings.Suffix = FedSuffix->text().trimmed();
    FSettings.EnableCom = FckEnableCom->isChecked() ? 1 : 0;
    FSettings.ComPort = FcbSerialPort->currentIndex();
    FSettings.ComBaud = FcbBaud->currentIndex();
    FSettings.IsSave = FckSaveToFile->isChecked() ? 1 : 0;
    FSettings.FileName = FedFileName->text().trimmed();
    FSettings.Len = FedLen->value();
    FSettings.BatchCnt = FedBatchCnt->value();
    QDialog::accept();
}
