/*
 * Builds one button per token kind in a grid. Each button opens its picker and inserts the result
 * into the editor set as target. Pickers that return a bare name get wrapped into their token
 * here. A cancelled picker or an empty name inserts nothing. The SQL field list comes from a
 * replaceable function: by default the open SQL result's columns, else the names the label's texts
 * already use. Every insertion that reaches an editor is announced through Inserted.
 */
#include "ui/dialogs/InsertButtons.h"

#include "data/SqlSourceState.h"
#include "model/LabelPrint.h"
#include "ui/dialogs/FmAddAI.h"
#include "ui/dialogs/FmAddDateTime.h"
#include "ui/dialogs/FmAddSysVar.h"
#include "ui/dialogs/FmControlCharSelect.h"
#include "ui/dialogs/FmLabelExpSelect.h"
#include "ui/dialogs/FmParaSelect.h"
#include "ui/dialogs/FmSNSelect.h"
#include "ui/dialogs/FmSqlFieldSelect.h"
#include "ui/dialogs/FmTableFieldSelect.h"
#include "ui/dialogs/FmTxtFieldSelect.h"
#include "ui/texts/UiTexts.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>

namespace {
// In the order of TInsertButtons::TKind.
constexpr QStringView Keys[TInsertButtons::KindCount] = {
    u"btDateTime", u"btPara", u"btSN",     u"btExp",         u"btField",
    u"btSql",      u"btTxt",  u"btSysVar", u"btControlChar", u"btGS1",
};

// A picker that gives back a bare name leaves the token to its caller; an
// empty name makes no token, so nothing is inserted.
std::optional<QString> Wrapped(const std::optional<QString>& name, QStringView opening, QStringView closing) {
    if (!name || name->isEmpty())
        return std::nullopt;
    // The name Price with [#$ and $#] becomes [#$Price$#].
    return opening.toString() + *name + closing.toString();
}
} // namespace

TInsertButtons::TInsertButtons(QStringView section, const TLabelPrint& doc, QWidget* parent, int columns)
    : QWidget(parent), FSection(section), FDoc(doc), FSqlFields([this] { return SqlFields(FDoc); }) {
    setObjectName(QStringLiteral("InsertButtons"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < KindCount; ++i) {
        auto* button = new QPushButton(this);
        button->setObjectName(Keys[i].toString());
        button->setAutoDefault(false);
        // The focus stays in the text, where the caret marks the place.
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QPushButton::clicked, this, [this, i] { Pick(TKind(i)); });
        // The buttons are placed row by row. With two columns the ten buttons fill five rows, and
        // kind 3 lands at row 1, column 1.
        grid->addWidget(button, i / columns, i % columns);
        FButtons[size_t(i)] = button;
    }
    TUiTexts::Follow(this, [this] { UpdateMsg(); });
}

void TInsertButtons::UpdateMsg() {
    for (int i = 0; i < KindCount; ++i)
        FButtons[size_t(i)]->setText(TUiTexts::Text(FSection, Keys[i]));
}

void TInsertButtons::SetTarget(QPlainTextEdit* editor) {
    // Setting one target clears the other, so Insert never writes into both.
    FPlainTarget = editor;
    FLineTarget = nullptr;
}

void TInsertButtons::SetTarget(QLineEdit* editor) {
    FLineTarget = editor;
    FPlainTarget = nullptr;
}

QStringList TInsertButtons::SqlFields(const TLabelPrint& doc) {
    // The picker never connects by itself: a server that does not answer
    // would hold the editor for seconds. The result is open once the SQL
    // window got the data, or a token of the label was read.
    if (auto* state = dynamic_cast<TSqlSourceState*>(doc.DataSourceState.get()); state && state->IsOpen())
        return state->Result().ColumnNames();
    return UsedSqlFields(doc);
}

QStringList TInsertButtons::UsedSqlFields(const TLabelPrint& doc) {
    // The lazy .+? keeps two tokens on one line apart: [#$A$#][#$B$#] gives A and B, not one name
    // spanning both.
    static const QRegularExpression token(QStringLiteral("\\[#\\$(.+?)\\$#\\]"));
    QStringList fields;
    // Each name is added once, in the order it is first met across the label's texts.
    doc.AnyContentText([&](const QString& text) {
        for (const auto& match : token.globalMatch(text))
            if (!fields.contains(match.captured(1)))
                fields << match.captured(1);
        return false;
    });
    return fields;
}

void TInsertButtons::Pick(TKind kind) {
    QWidget* owner = window();
    // A line edit may drop its selection while the picker has the focus.
    const int lineAt = !FLineTarget                     ? 0
                       : FLineTarget->hasSelectedText() ? FLineTarget->selectionStart()
                                                        : FLineTarget->cursorPosition();
    std::optional<QString> text;
    switch (kind) {
    case TKind::DateTime:
        text = TFmAddDateTime::Choose(owner);
        break;
    case TKind::Para:
        text = Wrapped(TFmParaSelect::Choose(FDoc, owner), u"[#%", u"%#]");
        break;
    case TKind::SN:
        text = Wrapped(TFmSNSelect::Choose(FDoc, owner), u"[#&", u"&#]");
        break;
    case TKind::Exp:
        text = TFmLabelExpSelect::Choose(FDoc, owner);
        break;
    case TKind::Field:
        text = TFmTableFieldSelect::Choose(owner);
        break;
    case TKind::Sql:
        // The field list is fetched only when this button is pressed, through FSqlFields.
        text = Wrapped(TFmSqlFieldSelect::Choose(FSqlFields(), owner), u"[#$", u"$#]");
        break;
    case TKind::Txt:
        text = TFmTxtFieldSelect::Choose(owner);
        break;
    case TKind::SysVar:
        text = TFmAddSysVar::Choose(owner);
        break;
    case TKind::ControlChar:
        text = TFmControlCharSelect::Choose(owner);
        break;
    case TKind::GS1:
        text = TFmAddAI::Choose(owner);
        break;
    }
    // A cancelled picker leaves the editor untouched and emits nothing.
    if (!text)
        return;
    // The place remembered before the picker opened comes back with no selection, so the token
    // goes there.
    if (FLineTarget) {
        FLineTarget->deselect();
        FLineTarget->setCursorPosition(lineAt);
    }
    Insert(*text);
}

void TInsertButtons::Insert(const QString& text) {
    if (FPlainTarget) {
        QTextCursor cursor = FPlainTarget->textCursor();
        // Moving to the selection's start drops the selection from the cursor. The selected text
        // therefore stays, and the token goes in front of it.
        cursor.setPosition(cursor.selectionStart());
        cursor.insertText(text);
        FPlainTarget->setTextCursor(cursor);
        FPlainTarget->setFocus();
    } else if (FLineTarget) {
        const int at =
            FLineTarget->hasSelectedText() ? FLineTarget->selectionStart() : FLineTarget->cursorPosition();
        FLineTarget->deselect();
        // Collapsed first because insert() on a line edit would replace a selection.
        FLineTarget->setCursorPosition(at);
        FLineTarget->insert(text);
        FLineTarget->setFocus();
    } else {
        // With no target, nothing is inserted and Inserted is not emitted.
        return;
    }
    emit Inserted(text);
}
