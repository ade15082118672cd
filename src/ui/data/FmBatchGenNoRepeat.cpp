/*
 * Builds the batch generator's dialog from the label's batch settings and writes the controls back
 * into them. The constructor lays out a grid of captioned rows and loads every control from the
 * settings; UpdateMsg gives captions, buttons and lists their texts in the UI language, keyed by
 * each widget's object name. Store copies the controls into the settings and marks the label
 * changed only when a value differs; it runs around filling in a date and in accept and done,
 * which every way of closing passes through. accept hands the label to TBatchGenerator::Generate
 * and closes unless a failure wrote nothing.
 */
#include "ui/data/FmBatchGenNoRepeat.h"

#include "app/GLang.h"
#include "data/BatchGenerator.h"
#include "model/LabelBatchGenNoRepeat.h"
#include "model/LabelPrint.h"
#include "platform/Clock.h"
#include "ui/texts/UiTexts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QToolButton>
#include <algorithm>

namespace {

QString Text(QStringView key) {
    return TUiTexts::Text(u"FmBatchGenNoRepeat", key);
}

// Entries in the label-field list and in the radix list; index CustomRadix of the radix list is
// the one that enables the alphabet box.
constexpr int FieldCount = 20;
constexpr int RadixCount = 5;
constexpr int CustomRadix = 4;
// Shown in the date format lists in this order, so a list index is the format number passed to
// TBatchGenerator::DatePart; the assert keeps the two counts equal.
constexpr const char* DateFormats[] = {"yyyymmdd", "mmddyyyy", "ddmmyyyy", "yymmdd", "mmddyy",
                                       "ddmmyy",   "mmdd",     "ddmm",     "week"};
static_assert(std::size(DateFormats) == TBatchGenerator::DateFormatCount);

// Fills a list with the language's names, padding a short list with numbers (names a, b for count
// 4 give a, b, 3, 4) and cutting a long one to count; the selection index is put back after the
// refill.
void FillList(QComboBox* box, QStringView listName, int count) {
    QStringList names = TGLang::Current().List(u"FmBatchGenNoRepeat", listName);
    while (names.size() < count)
        names << QString::number(names.size() + 1);
    const int current = box->currentIndex();
    box->clear();
    box->addItems(names.mid(0, count));
    box->setCurrentIndex(current);
}

} // namespace

TFmBatchGenNoRepeat::TFmBatchGenNoRepeat(TLabelPrint& label, QWidget* parent)
    : QDialog(parent), FLabel(label), FSet(*label.LabelBatchGenNoRepeat) {
    setObjectName(QStringLiteral("FmBatchGenNoRepeat"));
    auto* grid = new QGridLayout;
    int row = 0;
    // The object name doubles as the text key, which UpdateMsg looks up for each collected
    // caption.
    const auto caption = [this](const char* key) {
        auto* label = new QLabel(this);
        label->setObjectName(QString::fromLatin1(key));
        FCaptions << label;
        return label;
    };
    const auto edit = [this](const char* name, const QString& text) {
        auto* e = new QLineEdit(text, this);
        e->setObjectName(QString::fromLatin1(name));
        return e;
    };
    // Puts a caption in column 0 and lets the field span columns 1 to 3 of the row.
    const auto addRow = [&](const char* key, QWidget* field) {
        grid->addWidget(caption(key), row, 0);
        grid->addWidget(field, row++, 1, 1, 3);
    };
    FcbField = new QComboBox(this);
    FcbField->setObjectName(QStringLiteral("cbField"));
    addRow("LabelField", FcbField);
    const QString prefixes[] = {FSet.Prefix1, FSet.Prefix2, FSet.Prefix3};
    const QString suffixes[] = {FSet.Suffix1, FSet.Suffix2, FSet.Suffix3};
    // Part 0 builds the three prefix rows, part 1 the three suffix rows; object names and keys are
    // numbered 1 to 3, e.g. edSuffix2 and LabelSuffix2.
    for (int part = 0; part < 2; ++part) {
        QLineEdit** edits = part == 0 ? FedPrefix : FedSuffix;
        const QString* texts = part == 0 ? prefixes : suffixes;
        for (int i = 0; i < 3; ++i) {
            const QByteArray name = (part == 0 ? "edPrefix" : "edSuffix") + QByteArray::number(i + 1);
            const QByteArray key = (part == 0 ? "LabelPrefix" : "LabelSuffix") + QByteArray::number(i + 1);
            edits[i] = edit(name.constData(), texts[i]);
            grid->addWidget(caption(key.constData()), row, 0);
            if (i != 1) {
                grid->addWidget(edits[i], row++, 1, 1, 3);
                continue;
            }
            // The middle box may hold a date part, filled by its button.
            const QByteArray n = QByteArray::number(part + 1);
            FckIsDate[part] = new QCheckBox(this);
            FckIsDate[part]->setObjectName(QString::fromLatin1("ckIsDate" + n));
            FckIsDate[part]->setChecked((part == 0 ? FSet.IsDate1 : FSet.IsDate2) == 1);
            FcbDateFmt[part] = new QComboBox(this);
            FcbDateFmt[part]->setObjectName(QString::fromLatin1("cbDateFmt" + n));
            for (const char* format : DateFormats)
                FcbDateFmt[part]->addItem(QString::fromLatin1(format));
            // A stored format outside the list is clamped to its first or last entry.
            FcbDateFmt[part]->setCurrentIndex(std::clamp(part == 0 ? FSet.DateFmt1 : FSet.DateFmt2, 0,
                                                         TBatchGenerator::DateFormatCount - 1));
            auto* today = new QToolButton(this);
            today->setObjectName(QString::fromLatin1("btDate" + n));
            today->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
            // part is captured by value, so each button fills its own box.
            connect(today, &QToolButton::clicked, this, [this, part] { FillDate(part); });
            // Edit in column 1, check box in column 2, format list and button together in column
            // 3.
            grid->addWidget(edits[i], row, 1);
            grid->addWidget(FckIsDate[part], row, 2);
            auto* dateRow = new QHBoxLayout;
            dateRow->addWidget(FcbDateFmt[part], 1);
            dateRow->addWidget(today);
            grid->addLayout(dateRow, row++, 3);
        }
    }
    FedLen = edit("edLen", QString::number(FSet.SNLen));
    addRow("LabelLen", FedLen);
    FedInitValue = edit("edInitValue", FSet.ValueFirst);
    addRow("LabelInitValue", FedInitValue);
    FseStep = new QSpinBox(this);
    FseStep->setObjectName(QStringLiteral("seStep"));
    // The step may be negative; the count starts at 0.
    FseStep->setRange(-1000000, 1000000);
    FseStep->setValue(FSet.ValueStep);
    addRow("LabelStep", FseStep);
    FseNum = new QSpinBox(this);
    FseNum->setObjectName(QStringLiteral("seNum"));
    FseNum->setRange(0, 1000000);
    FseNum->setValue(FSet.Count);
    addRow("LabelNum", FseNum);
    FcbRadix = new QComboBox(this);
    FcbRadix->setObjectName(QStringLiteral("cbRadix"));
    addRow("LabelRadix", FcbRadix);
    FedChars = edit("edChars", FSet.CharsUsed);
    addRow("LabelChars", FedChars);
    grid->setColumnStretch(1, 1);
    grid->setColumnMinimumWidth(1, 200);

    FbtOK = new QPushButton(this);
    FbtOK->setObjectName(QStringLiteral("ActionOK"));
    FbtOK->setDefault(true);
    FbtCancel = new QPushButton(this);
    FbtCancel->setObjectName(QStringLiteral("ActionCancel"));
    connect(FbtOK, &QPushButton::clicked, this, &TFmBatchGenNoRepeat::accept);
    connect(FbtCancel, &QPushButton::clicked, this, &TFmBatchGenNoRepeat::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(FbtOK);
    buttons->addWidget(FbtCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    TUiTexts::Follow(this, [this] { UpdateMsg(); });
    // Stored indexes outside the lists are clamped to the nearest end.
    FcbField->setCurrentIndex(std::clamp(FSet.FieldIndex, 0, FieldCount - 1));
    FcbRadix->setCurrentIndex(std::clamp(FSet.Style, 0, RadixCount - 1));
    connect(FcbRadix, &QComboBox::currentIndexChanged, this, &TFmBatchGenNoRepeat::RadixChanged);
    // Sets the alphabet box's state for the starting radix, since the index was set before the
    // signal was connected.
    RadixChanged();
}

void TFmBatchGenNoRepeat::UpdateMsg() {
    setWindowTitle(Text(u"Caption"));
    for (QLabel* label : FCaptions)
        label->setText(Text(label->objectName()));
    // The check boxes and push buttons are also looked up by object name.
    for (QAbstractButton* button :
         {static_cast<QAbstractButton*>(FckIsDate[0]), static_cast<QAbstractButton*>(FckIsDate[1]),
          static_cast<QAbstractButton*>(FbtOK), static_cast<QAbstractButton*>(FbtCancel)})
        button->setText(Text(button->objectName()));
    FillList(FcbField, u"cbField", FieldCount);
    FillList(FcbRadix, u"cbRadix", RadixCount);
}

void TFmBatchGenNoRepeat::RadixChanged() {
    // Only the custom radix uses the alphabet, so the box is editable only then.
    FedChars->setEnabled(FcbRadix->currentIndex() == CustomRadix);
}

void TFmBatchGenNoRepeat::FillDate(int which) {
    // The first Store records what the controls held; the second records the date text just put
    // into the middle box. An unchecked box leaves the text as it is.
    Store();
    if (FckIsDate[which]->isChecked()) {
        QLineEdit* box = which == 0 ? FedPrefix[1] : FedSuffix[1];
        // DatePart gets the format chosen beside this box and today's date from TClock.
        box->setText(TBatchGenerator::DatePart(FcbDateFmt[which]->currentIndex(), TClock::Now().date()));
    }
    Store();
}

void TFmBatchGenNoRepeat::Store() {
    // The copy taken first lets the comparison below mark the label only on a real change.
    TLabelBatchGenNoRepeat before = FSet;
    FSet.FieldIndex = FcbField->currentIndex();
    FSet.Prefix1 = FedPrefix[0]->text().trimmed();
    FSet.Prefix2 = FedPrefix[1]->text().trimmed();
    FSet.Prefix3 = FedPrefix[2]->text().trimmed();
    FSet.Suffix1 = FedSuffix[0]->text().trimmed();
    FSet.Suffix2 = FedSuffix[1]->text().trimmed();
    FSet.Suffix3 = FedSuffix[2]->text().trimmed();
    FSet.IsDate1 = FckIsDate[0]->isChecked() ? 1 : 0;
    FSet.IsDate2 = FckIsDate[1]->isChecked() ? 1 : 0;
    FSet.DateFmt1 = FcbDateFmt[0]->currentIndex();
    FSet.DateFmt2 = FcbDateFmt[1]->currentIndex();
    bool ok = false;
    const int len = FedLen->text().trimmed().toInt(&ok);
    // A length that is not a whole number, e.g. "5a" or an empty box, falls back to 5.
    FSet.SNLen = ok ? len : 5;
    // The first value is kept untrimmed, unlike the text boxes above.
    FSet.ValueFirst = FedInitValue->text();
    FSet.ValueStep = FseStep->value();
    FSet.Count = FseNum->value();
    FSet.Style = FcbRadix->currentIndex();
    FSet.CharsUsed = FedChars->text().trimmed();
    const bool same =
        before.FieldIndex == FSet.FieldIndex && before.Prefix1 == FSet.Prefix1 &&
        before.Prefix2 == FSet.Prefix2 && before.Prefix3 == FSet.Prefix3 && before.Suffix1 == FSet.Suffix1 &&
        before.Suffix2 == FSet.Suffix2 && before.Suffix3 == FSet.Suffix3 && before.IsDate1 == FSet.IsDate1 &&
        before.IsDate2 == FSet.IsDate2 && before.DateFmt1 == FSet.DateFmt1 &&
        before.DateFmt2 == FSet.DateFmt2 && before.SNLen == FSet.SNLen &&
        before.ValueFirst == FSet.ValueFirst && before.ValueStep == FSet.ValueStep &&
        before.Count == FSet.Count && before.Style == FSet.Style && before.CharsUsed == FSet.CharsUsed;
    if (!same)
        FLabel.SettingChanged = true;
}

void TFmBatchGenNoRepeat::accept() {
    Store();
    const TBatchResult result = TBatchGenerator::Generate(FLabel);
    // The engine keeps the custom alphabet as it counts in it.
    FedChars->setText(FSet.CharsUsed);
    // A run that wrote rows marks the label even when it then failed.
    if (result.Written > 0 || result.Ok)
        FLabel.SettingChanged = true;
    if (!result.Ok) {
        // A broken rule writes nothing and the window stays for a correction.
        QMessageBox::warning(this, result.Title, result.Message);
        // Rows already written close the window after the warning; only a failure with nothing
        // written keeps it open.
        if (result.Written == 0)
            return;
    }
    // Shows the first value the settings hold after generation; the Store in done then saves this
    // trimmed text.
    FedInitValue->setText(FSet.ValueFirst.trimmed());
    QDialog::accept();
}

void TFmBatchGenNoRepeat::done(int result) {
    // accept, reject and closing the window all end here through QDialog, so the shown values are
    // kept whichever way the window closes.
    Store();
    QDialog::done(result);
}
