/*
 * Builds the text-file source dialog around a TLabelTxtData it edits by reference, previews the
 * file named in the edit box, and writes the controls back into that object only in accept. The
 * stored codes map straight to combo indexes, and the record position is kept from 0 but shown
 * from 1. GetData runs once at the end of construction and again on its button, each time clearing
 * the grid and refilling it from the file. UpdateMsg relabels the captions by object name, so the
 * keys it lists must match the names given in the constructor.
 */
#include "ui/dialogs/FmDataTxt.h"

#include "data/TxtSource.h"
#include "model/LabelTxtData.h"
#include "platform/TextFile.h"
#include "ui/dialogs/ButtonRow.h"
#include "ui/dialogs/DataGrid.h"
#include "ui/texts/UiTexts.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <limits>

namespace {
constexpr QStringView Section = u"FmDataTxt";

// The list's index of a stored code, or the first entry for a code it does
// not offer.
int IndexOf(int code, int count) {
    // A negative code or one past the list falls back: code 5 with count 4 gives 0, as does -1,
    // while code 2 gives 2.
    return code >= 0 && code < count ? code : 0;
}
} // namespace

std::vector<QStringList> TFmDataTxt::PreviewRows(const QStringList& lines, QChar separator) {
    std::vector<QStringList> rows;
    for (const QString& line : lines) {
        // The blank test trims the line, but the split below cuts the line as read, and each piece
        // is then trimmed on its own.
        if (line.trimmed().isEmpty())
            continue;
        // Pieces past MaxFields are dropped: with ';', "a; b ;c" gives a, b and c, and a line of
        // 25 pieces keeps its first 20.
        QStringList pieces = line.split(separator).mid(0, MaxFields);
        for (QString& piece : pieces)
            piece = piece.trimmed();
        rows.push_back(pieces);
    }
    return rows;
}

TFmDataTxt::TFmDataTxt(TLabelTxtData& settings, QWidget* parent) : QDialog(parent), FSettings(settings) {
    setObjectName(QStringLiteral("FmDataTxt"));
    setModal(true);
    FedFileName = new QLineEdit(settings.FileName, this);
    FedFileName->setObjectName(QStringLiteral("edFileName"));
    FbtBrowse = new QPushButton(QStringLiteral("..."), this);
    FbtBrowse->setObjectName(QStringLiteral("btBrowse"));
    FbtBrowse->setAutoDefault(false);
    FcbSeparator = new QComboBox(this);
    FcbSeparator->setObjectName(QStringLiteral("cbSeparator"));
    FcbBeginPos = new QComboBox(this);
    FcbBeginPos->setObjectName(QStringLiteral("cbBeginPos"));
    FcbRecStep = new QComboBox(this);
    FcbRecStep->setObjectName(QStringLiteral("cbRecStep"));
    // Empty entries only reserve the slots; UpdateMsg gives them their texts, and their indexes
    // are the codes the settings store.
    for (int i = 0; i < 4; ++i)
        FcbSeparator->addItem(QString());
    for (int i = 0; i < 2; ++i) {
        FcbBeginPos->addItem(QString());
        FcbRecStep->addItem(QString());
    }
    FedCurPos = new QSpinBox(this);
    FedCurPos->setObjectName(QStringLiteral("edCurPos"));
    // The position starts at 1; the upper end is left open.
    FedCurPos->setRange(1, std::numeric_limits<int>::max());

    FcbSeparator->setCurrentIndex(IndexOf(settings.Delimeter, 4));
    FcbBeginPos->setCurrentIndex(IndexOf(settings.BeginPos, 2));
    FcbRecStep->setCurrentIndex(IndexOf(settings.RecStep, 2));
    // The stored position counts from 0 and the spin box from 1: a stored 0 shows as 1, and so
    // does a negative one; accept subtracts the 1 again.
    FedCurPos->setValue(std::max(settings.CurPos, 0) + 1);

    auto* form = new QGridLayout;
    // Each label is named by its key so UpdateMsg can find it, and is the buddy of its field;
    // column picks the pair of grid columns, 0 or 1.
    const auto addRow = [this, form](const char* key, QWidget* field, int row, int column) {
        auto* label = new QLabel(this);
        label->setObjectName(QString::fromLatin1(key));
        label->setBuddy(field);
        form->addWidget(label, row, column * 2);
        form->addWidget(field, row, column * 2 + 1);
    };
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(FedFileName, 1);
    fileRow->addWidget(FbtBrowse);
    auto* fileLabel = new QLabel(this);
    fileLabel->setObjectName(QStringLiteral("FileName"));
    fileLabel->setBuddy(FedFileName);
    form->addWidget(fileLabel, 0, 0);
    // The file row spans the three grid columns after its caption, across both pairs.
    form->addLayout(fileRow, 0, 1, 1, 3);
    addRow("Separator", FcbSeparator, 1, 0);
    addRow("CurPosition", FedCurPos, 1, 1);
    addRow("BeginPostion", FcbBeginPos, 2, 0);
    addRow("Move", FcbRecStep, 2, 1);
    form->setColumnStretch(1, 1);
    form->setColumnStretch(3, 1);

    auto* actions = new QHBoxLayout;
    actions->addStretch();
    for (QPushButton* button :
         TButtonRow::Add(this, actions, {"ActionGetData", "ActionSave", "ActionCancel"}))
        FActions.push_back(button);

    FGrid = new TDataGrid(this);
    // One more column than fields: the first is captioned ID, the rest Field1 to Field20.
    FGrid->setColumnCount(MaxFields + 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(actions);
    layout->addWidget(FGrid, 1);
    resize(860, 520);

    connect(FbtBrowse, &QPushButton::clicked, this, &TFmDataTxt::ChooseFile);
    connect(FActions[0], &QPushButton::clicked, this, &TFmDataTxt::GetData);
    connect(FActions[1], &QPushButton::clicked, this, &TFmDataTxt::accept);
    connect(FActions[2], &QPushButton::clicked, this, &TFmDataTxt::reject);
    // Signal to signal: a click on any cell re-emits RecordChanged, whatever the row.
    connect(FGrid, &QTableWidget::cellClicked, this, &TFmDataTxt::RecordChanged);
    TUiTexts::Follow(this, [this] { UpdateMsg(); });
    GetData();
}

void TFmDataTxt::UpdateMsg() {
    setWindowTitle(TUiTexts::Text(Section, u"Caption"));
    // Every key here must be the object name of a label made in the constructor, since findChild
    // looks the labels up by it.
    for (const char* key : {"FileName", "Separator", "CurPosition", "BeginPostion", "Move"})
        findChild<QLabel*>(QString::fromLatin1(key))
            ->setText(TUiTexts::Text(Section, QString::fromLatin1(key)));
    TButtonRow::Relabel(Section, FActions);
    for (int i = 0; i < FcbSeparator->count(); ++i)
        FcbSeparator->setItemText(i, TUiTexts::Text(Section, QStringLiteral("Separator%1").arg(i)));
    for (int i = 0; i < 2; ++i) {
        FcbBeginPos->setItemText(i, TUiTexts::Text(Section, QStringLiteral("BeginPostion%1").arg(i)));
        FcbRecStep->setItemText(i, TUiTexts::Text(Section, QStringLiteral("RecStep%1").arg(i)));
    }
    // Column 0 gets the ID caption, then the word for a field with 1 to MaxFields appended.
    QStringList captions{TUiTexts::Text(Section, u"ID")};
    const QString field = TUiTexts::Text(Section, u"Field");
    for (int i = 1; i <= MaxFields; ++i)
        captions << field + QString::number(i);
    FGrid->setHorizontalHeaderLabels(captions);
}

void TFmDataTxt::ChooseFile() {
    const QString filter = TUiTexts::Text(Section, u"dlgOpenTxt.Filter") + QStringLiteral("(*.txt)");
    // The open dialog starts in the folder of the file already named, or in its default folder
    // when the box is empty.
    const QString start = FedFileName->text().isEmpty() ? QString() : QFileInfo(FedFileName->text()).path();
    const QString path = QFileDialog::getOpenFileName(this, QString(), start, filter);
    if (path.isEmpty())
        return;
    FedFileName->setText(path);
    // A new file starts from its first record; a cancelled choice keeps both the name and the
    // position.
    FedCurPos->setValue(1);
}

void TFmDataTxt::GetData() {
    // The preview reads the file as the controls name it; the label's
    // settings change only by Save.
    FGrid->setRowCount(0);
    const QString fileName = FedFileName->text();
    QStringList lines;
    // With no name or an unreadable file the grid stays empty, as cleared above.
    if (fileName.isEmpty() || !TTextFile::ReadLines(fileName, lines))
        return;
    // TTxtSource turns the separator index into the character, so the preview cuts lines as the
    // chosen entry says.
    FGrid->ShowRows(PreviewRows(lines, TTxtSource::Separator(FcbSeparator->currentIndex())), true);
    FGrid->setColumnWidth(0, 60);
}

void TFmDataTxt::accept() {
    FSettings.FileName = FedFileName->text();
    FSettings.Delimeter = FcbSeparator->currentIndex();
    FSettings.BeginPos = FcbBeginPos->currentIndex();
    FSettings.RecStep = FcbRecStep->currentIndex();
    // Back to counting from 0: a shown 3 is stored as 2.
    FSettings.CurPos = FedCurPos->value() - 1;
    QDialog::accept();
}
