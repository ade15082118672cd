#pragma once

#include <QStringList>
#include <QStringView>
#include <QWidget>
#include <array>
#include <functional>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TLabelPrint;

// The ten buttons that insert a content token into the text being edited:
// each opens its picker and puts what was picked at the caret. Text
// editors of item contents, expression and check arguments and print-record
// fields share them; each labels them from its own section.
class TInsertButtons : public QWidget {
    Q_OBJECT
public:
    enum class TKind { DateTime, Para, SN, Exp, Field, Sql, Txt, SysVar, ControlChar, GS1 };
    static constexpr int KindCount = 10;

    // The buttons take their captions from the keys btDateTime ... btGS1 of
    // section, and are laid out in that many columns.
    TInsertButtons(QStringView section, const TLabelPrint& doc, QWidget* parent = nullptr, int columns = 2);

    // The editor the tokens go into; one of the two at a time.
    void SetTarget(QPlainTextEdit* editor);
    void SetTarget(QLineEdit* editor);

    QPushButton* Button(TKind kind) const { return FButtons[size_t(kind)]; }

    // Where the SQL field picker takes its names from: by default the
    // columns of the label's open SQL result, else the SQL fields the
    // label's texts already use.
    void SetSqlFields(std::function<QStringList()> fields) { FSqlFields = std::move(fields); }
    static QStringList SqlFields(const TLabelPrint& doc);
    static QStringList UsedSqlFields(const TLabelPrint& doc);

    // Puts text at the target's caret: in place of nothing, so a selection
    // stays and follows it; the caret ends after it and the target has the
    // focus.
    void Insert(const QString& text);

signals:
    void Inserted(const QString& text);

private:
    void UpdateMsg();
    void Pick(TKind kind);

    QStringView FSection;
    const TLabelPrint& FDoc;
    std::array<QPushButton*, KindCount> FButtons{};
    QPlainTextEdit* FPlainTarget = nullptr;
    QLineEdit* FLineTarget = nullptr;
    std::function<QStringList()> FSqlFields;
};
