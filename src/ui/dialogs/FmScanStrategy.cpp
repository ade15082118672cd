/*
 * Edits a label's scan strategy in a modal dialog: an enable flag, a division count, a division
 * style and separator, and a grid whose rows each hold a piece number, a length and a parameter
 * name. The constructor copies the strategy into the controls and fills the grid through
 * AppendRow, which AddRow also uses, while DeleteRow drops the current row. Nothing reaches the
 * strategy until accept, which overwrites every field and rebuilds the item list from the grid
 * rows in their shown order. UpdateMsg runs on language changes and only replaces visible texts,
 * so list entries keep their indices and the stored codes keep their meaning.
 */
#include "ui/dialogs/FmScanStrategy.h"

#include "app/GLang.h"
#include "content/LabelPara.h"
#include "model/LabelPrint.h"
#include "model/LabelScanStrategy.h"
#include "ui/dialogs/ButtonRow.h"
#include "ui/texts/UiTexts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>
#include <utility>

namespace {
constexpr QStringView Section = u"FmScanStrategy";

// Falls back to the first entry when a stored code is negative or past the end: a stored 5 with 3
// entries selects 0.
int IndexOf(int stored, int count) {
    return stored >= 0 && stored < count ? stored : 0;
}

// Entries keep their places when the language changes.
void Relabel(QComboBox& list, const QStringList& entries) {
    // Stops at the shorter of the two lists, so a translation with fewer entries leaves the
    // remaining items' texts alone and never adds or removes an item.
    for (int i = 0; i < list.count() && i < entries.size(); ++i)
        list.setItemText(i, entries[i]);
}
} // namespace

TFmScanStrategy::TFmScanStrategy(TLabelScanStrategy& strategy, const TLabelPrint& doc, QWidget* parent)
    : QDialog(parent), FStrategy(strategy) {
    setObjectName(QStringLiteral("FmScanStrategy"));
    setModal(true);
    // The leading empty entry lets a row have no parameter; parameters with empty names are
    // skipped so they do not repeat it.
    FParaNames << QString();
    for (const auto& para : doc.FParas)
        if (!para->Name.isEmpty())
            FParaNames << para->Name;

    FckEnable = new QCheckBox(this);
    FckEnable->setObjectName(QStringLiteral("Check_Enable"));
    FckEnable->setChecked(strategy.Enable);
    FedDivideCnt = new QSpinBox(this);
    FedDivideCnt->setObjectName(QStringLiteral("edDivideCnt"));
    FedDivideCnt->setRange(1, std::numeric_limits<int>::max());
    // A stored count below 1 shows as 1, so Save always writes back at least 1.
    FedDivideCnt->setValue(std::max(1, strategy.DivideCnt));
    FcbDivideStyle = new QComboBox(this);
    FcbDivideStyle->setObjectName(QStringLiteral("Combo_DivideStyle"));
    FcbDivideSeparator = new QComboBox(this);
    FcbDivideSeparator->setObjectName(QStringLiteral("Combo_DivideSeparator"));
    // Entries are added once here in the current language and later only relabelled; the indices
    // are set after adding so IndexOf checks against the real counts.
    FcbDivideStyle->addItems(TGLang::Current().List(Section, u"Combo_DivideStyle"));
    FcbDivideSeparator->addItems(TGLang::Current().List(Section, u"Combo_DivideSeparator"));
    FcbDivideStyle->setCurrentIndex(IndexOf(strategy.DivideStyle, FcbDivideStyle->count()));
    FcbDivideSeparator->setCurrentIndex(IndexOf(strategy.DivideSeparator, FcbDivideSeparator->count()));

    auto* form = new QGridLayout;
    form->addWidget(FckEnable, 0, 0, 1, 2);
    int row = 1;
    // Each caption label is named after its text key so UpdateMsg can find it with findChild; its
    // key list must match this one.
    const std::pair<const char*, QWidget*> rows[] = {
        {"Label_DivideCnt", FedDivideCnt},
        {"Label_DivideStyle", FcbDivideStyle},
        {"Label_DivideSeparator", FcbDivideSeparator},
    };
    for (const auto& [key, field] : rows) {
        auto* label = new QLabel(this);
        label->setObjectName(QString::fromLatin1(key));
        label->setBuddy(field);
        form->addWidget(label, row, 0);
        form->addWidget(field, row++, 1);
    }
    form->setColumnStretch(1, 1);

    // Columns follow TColumn: a read-only number, an editable length, and a combo box of parameter
    // names.
    FGrid = new QTableWidget(0, 3, this);
    FGrid->setObjectName(QStringLiteral("memItem"));
    FGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    FGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    FGrid->verticalHeader()->hide();
    FGrid->horizontalHeader()->setStretchLastSection(true);
    FGrid->setColumnWidth(ColIdx, 60);
    FGrid->setColumnWidth(ColLen, 90);
    // Rows keep the stored order and numbers until Save renumbers them.
    for (const auto& item : strategy.StrategyItems)
        AppendRow(item->Idx, item->Len, item->ParaName);
    // Gives the grid a current row at once, so Delete works without a click.
    if (FGrid->rowCount() > 0)
        FGrid->setCurrentCell(0, ColLen);

    auto* rowButtons = new QHBoxLayout;
    // The buttons come back in the order of the keys, so index 0 is Add and 1 is Delete, as Save
    // and Cancel are in FActions.
    FRowButtons = TButtonRow::Add(this, rowButtons, {"ActionAdd", "ActionDelete"});
    rowButtons->addStretch();
    auto* actions = new QHBoxLayout;
    actions->addStretch();
    FActions = TButtonRow::Add(this, actions, {"ActionSave", "ActionCancel"});

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(rowButtons);
    layout->addWidget(FGrid, 1);
    layout->addLayout(actions);
    resize(460, 420);

    connect(FRowButtons[0], &QPushButton::clicked, this, &TFmScanStrategy::AddRow);
    connect(FRowButtons[1], &QPushButton::clicked, this, &TFmScanStrategy::DeleteRow);
    connect(FActions[0], &QPushButton::clicked, this, &TFmScanStrategy::accept);
    connect(FActions[1], &QPushButton::clicked, this, &TFmScanStrategy::reject);
    // UpdateMsg reads every control made above, so it is hooked only after they all exist.
    TUiTexts::Follow(this, [this] { UpdateMsg(); });
}

void TFmScanStrategy::UpdateMsg() {
    setWindowTitle(TUiTexts::Text(Section, u"Caption"));
    FckEnable->setText(TUiTexts::Text(Section, u"Check_Enable"));
    // The keys must match the label names given in the constructor, since the found label is used
    // without a check.
    for (const char* key : {"Label_DivideCnt", "Label_DivideStyle", "Label_DivideSeparator"})
        findChild<QLabel*>(QString::fromLatin1(key))
            ->setText(TUiTexts::Text(Section, QString::fromLatin1(key)));
    Relabel(*FcbDivideStyle, TGLang::Current().List(Section, u"Combo_DivideStyle"));
    Relabel(*FcbDivideSeparator, TGLang::Current().List(Section, u"Combo_DivideSeparator"));
    // Header texts go in TColumn order: number, length, parameter.
    FGrid->setHorizontalHeaderLabels({TUiTexts::Text(Section, u"memItemIDX"),
                                      TUiTexts::Text(Section, u"memItemLEN"),
                                      TUiTexts::Text(Section, u"memItemPARA_NAME")});
    TButtonRow::Relabel(Section, FRowButtons);
    TButtonRow::Relabel(Section, FActions);
}

// The length is stored in EditRole so it stays an integer, and the combo box is parented to the
// grid so it goes away with its row.
void TFmScanStrategy::AppendRow(int idx, int len, const QString& paraName) {
    const int row = FGrid->rowCount();
    FGrid->insertRow(row);
    auto* number = new QTableWidgetItem;
    number->setData(Qt::DisplayRole, idx);
    // Clearing the editable flag keeps the number out of the user's hands; accept renumbers
    // anyway.
    number->setFlags(number->flags() & ~Qt::ItemIsEditable);
    FGrid->setItem(row, ColIdx, number);
    auto* length = new QTableWidgetItem;
    // An integer: the grid edits it with a spin box.
    length->setData(Qt::EditRole, len);
    FGrid->setItem(row, ColLen, length);
    auto* names = new QComboBox(FGrid);
    names->addItems(FParaNames);
    // A name the label no longer has stays as it was stored.
    if (!FParaNames.contains(paraName))
        names->addItem(paraName);
    // By now paraName is in the list, either among the label's names or just appended, so the
    // match is found.
    names->setCurrentIndex(names->findText(paraName));
    FGrid->setCellWidget(row, ColParaName, names);
}

void TFmScanStrategy::AddRow() {
    const int rows = FGrid->rowCount();
    // The new number is one past the last row's, not the row count: rows numbered 1, 2, 5 give 6;
    // an empty grid gives 1.
    const int last = rows == 0 ? 0 : FGrid->item(rows - 1, ColIdx)->data(Qt::DisplayRole).toInt();
    AppendRow(last + 1, 10, QString());
    // rows is the count before the insert, which is the new row's index, so the cursor lands on
    // its length cell.
    FGrid->setCurrentCell(rows, ColLen);
}

void TFmScanStrategy::DeleteRow() {
    // currentRow is -1 when no row is current, for example on an empty grid.
    const int row = FGrid->currentRow();
    if (row >= 0)
        FGrid->removeRow(row);
}

void TFmScanStrategy::accept() {
    FStrategy.Enable = FckEnable->isChecked();
    FStrategy.DivideCnt = FedDivideCnt->value();
    FStrategy.DivideStyle = FcbDivideStyle->currentIndex();
    FStrategy.DivideSeparator = FcbDivideSeparator->currentIndex();
    // Clearing destroys the old items before the grid's rows replace them.
    FStrategy.StrategyItems.clear();
    for (int row = 0; row < FGrid->rowCount(); ++row) {
        auto item = std::make_unique<TLabelScanStrategyItem>();
        // Numbers follow the grid order from 1, closing gaps left by deletions: rows shown as 1,
        // 2, 5 are stored as 1, 2, 3.
        item->Idx = row + 1;
        item->Len = FGrid->item(row, ColLen)->data(Qt::EditRole).toInt();
        // The cast relies on AppendRow having placed a combo box in every row's parameter cell.
        item->ParaName = static_cast<QComboBox*>(FGrid->cellWidget(row, ColParaName))->currentText();
        FStrategy.StrategyItems.push_back(std::move(item));
    }
    // The dialog closes with Accepted only after the strategy has been written.
    QDialog::accept();
}
