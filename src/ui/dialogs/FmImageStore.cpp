/*
 * Builds the icon library dialog: a category list whose current row drives SetCategory, which
 * refills the icon list from TIconLibrary and keeps each icon's SVG text in its item. How the
 * dialog ended is kept in FResult by accept, reject and ChooseFile, not in exec()'s return value.
 * EditPicture and ApplyResult read it to put the chosen icon or a loaded file on a picture item,
 * and only EditPicture records the undo state.
 */
#include "ui/dialogs/FmImageStore.h"

#include "app/GLang.h"
#include "items/IconLibrary.h"
#include "items/LabelPic.h"
#include "model/LabelPrint.h"
#include "ui/texts/UiTexts.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSvgRenderer>
#include <QVBoxLayout>

namespace {

constexpr QStringView Section = u"FmImageStore";

// Draws the SVG onto a transparent square of IconSide pixels; the painter is ended before the
// pixmap is wrapped, so the drawing is complete.
QIcon IconOf(const QString& svg) {
    QPixmap pixmap(TFmImageStore::IconSide, TFmImageStore::IconSide);
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(svg.toUtf8());
    QPainter painter(&pixmap);
    renderer.render(&painter);
    painter.end();
    return QIcon(pixmap);
}

} // namespace

TFmImageStore::TFmImageStore(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FmImageStore"));
    setModal(true);

    ListCategory = new QListWidget(this);
    ListCategory->setObjectName(QStringLiteral("ListCategory"));
    // One blank row per category, so row k is category k; UpdateMsg names them.
    for (int k = 0; k < TIconLibrary::CategoryCount(); ++k)
        ListCategory->addItem(QString());
    ListIcon = new QListWidget(this);
    ListIcon->setObjectName(QStringLiteral("ListIcon"));
    ListIcon->setViewMode(QListView::IconMode);
    ListIcon->setIconSize(QSize(IconSide, IconSide));
    // Each cell is 16 pixels larger than the icon, 80 by 80, and the list is kept wide enough for
    // four: 4 × 80 + 24 = 344.
    ListIcon->setGridSize(QSize(IconSide + 16, IconSide + 16));
    ListIcon->setMovement(QListView::Static);
    ListIcon->setResizeMode(QListView::Adjust);
    ListIcon->setUniformItemSizes(true);
    ListIcon->setMinimumWidth(4 * (IconSide + 16) + 24);
    // The chosen icon shows as a framed cell; the style alone would mark only
    // the empty text under it.
    ListIcon->setStyleSheet(
        QStringLiteral("QListView::item { border: 1px solid transparent; border-radius: 3px; }"
                       "QListView::item:selected { background: #d6e8fa; border-color: #3d8ee0; }"));

    btOK = new QPushButton(this);
    btOK->setObjectName(QStringLiteral("btOK"));
    btOK->setDefault(true);
    btFile = new QPushButton(this);
    btFile->setObjectName(QStringLiteral("btFile"));
    btFile->setAutoDefault(false);
    btCancel = new QPushButton(this);
    btCancel->setObjectName(QStringLiteral("btCancel"));
    btCancel->setAutoDefault(false);

    auto* lists = new QHBoxLayout;
    lists->addWidget(ListCategory);
    lists->addWidget(ListIcon, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btOK);
    buttons->addWidget(btFile);
    buttons->addWidget(btCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists, 1);
    layout->addLayout(buttons);

    connect(ListCategory, &QListWidget::currentRowChanged, this, &TFmImageStore::SetCategory);
    // A double click goes through the accept override, so its icon check applies there too.
    connect(ListIcon, &QListWidget::itemDoubleClicked, this, [this] { accept(); });
    connect(btOK, &QPushButton::clicked, this, &TFmImageStore::accept);
    connect(btFile, &QPushButton::clicked, this, &TFmImageStore::ChooseFile);
    connect(btCancel, &QPushButton::clicked, this, &TFmImageStore::reject);
    TUiTexts::Follow(this, [this] { UpdateMsg(); });
    // Making row 0 current emits currentRowChanged and so fills the first category's icons through
    // SetCategory.
    ListCategory->setCurrentRow(0);
    resize(620, 440);
}

void TFmImageStore::UpdateMsg() {
    setWindowTitle(TUiTexts::Text(Section, u"Caption"));
    btOK->setText(TUiTexts::Text(Section, u"btOK"));
    btFile->setText(TUiTexts::Text(Section, u"btFile"));
    btCancel->setText(TUiTexts::Text(Section, u"btCancel"));
    const QStringList names = TGLang::Current().List(Section, u"ListCategory");
    // Names beyond the rows are ignored, and rows without a name stay blank.
    for (int k = 0; k < ListCategory->count() && k < names.size(); ++k)
        ListCategory->item(k)->setText(names[k]);
    // The list is fixed to its widest name plus frames and 12 pixels, so its width follows the
    // language.
    ListCategory->setFixedWidth(ListCategory->sizeHintForColumn(0) + 2 * ListCategory->frameWidth() + 12);
}

void TFmImageStore::SetCategory(int k) {
    // A call for a row that is not current only selects it; the call that comes back with k
    // current does the filling, so the icons are built once per change.
    if (ListCategory->currentRow() != k) {
        // Choosing the row comes back here.
        ListCategory->setCurrentRow(k);
        return;
    }
    ListIcon->clear();
    for (const QString& svg : TIconLibrary::Icons(k)) {
        // The item text stays empty; SelectedSvg reads the SVG back from UserRole.
        auto* item = new QListWidgetItem(IconOf(svg), QString(), ListIcon);
        item->setData(Qt::UserRole, svg);
    }
    // The first icon is current at once, so OK works without a click; an empty category leaves
    // none, and OK then does nothing.
    if (ListIcon->count() > 0)
        ListIcon->setCurrentRow(0);
}

int TFmImageStore::Category() const {
    return ListCategory->currentRow();
}

void TFmImageStore::SetCurrentIcon(int index) {
    ListIcon->setCurrentRow(index);
}

QString TFmImageStore::SelectedSvg() const {
    const QListWidgetItem* item = ListIcon->currentItem();
    return item ? item->data(Qt::UserRole).toString() : QString();
}

void TFmImageStore::accept() {
    // Without an icon the dialog stays open and FResult keeps its value.
    if (SelectedSvg().isEmpty())
        return;
    FResult = TResult::Icon;
    QDialog::accept();
}

void TFmImageStore::reject() {
    FResult = TResult::Cancelled;
    QDialog::reject();
}

void TFmImageStore::ChooseFile() {
    FResult = TResult::File;
    // done() skips the accept override, so the file choice closes even with no icon current.
    done(QDialog::Accepted);
}

std::optional<QString> TFmImageStore::AskPictureFile(QWidget* parent) {
    const QString filter = TUiTexts::Text(u"PropertyHolder", u"sMsgPictureFile") +
                           QStringLiteral(" (*.bmp *.jpg *.jpeg *.png *.gif *.svg)");
    const QString path = QFileDialog::getOpenFileName(parent, QString(), QString(), filter);
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

bool TFmImageStore::EditPicture(TLabelPic& pic, QWidget* parent,
                                const std::function<std::optional<QString>(QWidget*)>& askFile) {
    TFmImageStore store(parent);
    // exec()'s return is not read; FResult, set by how the dialog closed, decides.
    store.exec();
    if (!ApplyResult(store, pic, askFile, parent))
        return false;
    // The undo state is saved only after a change was applied, and only when the item has an
    // owner.
    if (pic.Owner())
        pic.Owner()->SaveCurState();
    return true;
}

bool TFmImageStore::ApplyResult(const TFmImageStore& store, TLabelPic& pic,
                                const std::function<std::optional<QString>(QWidget*)>& askFile,
                                QWidget* parent) {
    switch (store.Result()) {
    case TResult::Icon:
        TIconLibrary::ApplyIcon(pic, store.SelectedSvg());
        break;
    case TResult::File: {
        // Without an askFile function the file choice counts as cancelled.
        const std::optional<QString> path = askFile ? askFile(parent) : std::nullopt;
        // A file that does not load leaves the picture as it was.
        if (!path || !pic.LoadImageFromFile(*path))
            return false;
        pic.UpdatePicBits();
        break;
    }
    case TResult::Cancelled:
        return false;
    }
    return true;
}
