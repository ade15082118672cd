#pragma once

#include <QDateTime>
#include <QDialog>
#include <QStringList>

class QPlainTextEdit;
class QPushButton;

// The log window: a plain list of messages that the program adds while it
// runs, which the user can clear and export. It is independent of the text
// log (TLog): only the lines added here show. The main window keeps one
// instance and only hides it on close, so the lines stay.
class TFmLog : public QDialog {
    Q_OBJECT
public:
    explicit TFmLog(QWidget* parent = nullptr);
    ~TFmLog() override;

    // Appends "nn:ss zzz " (minutes, seconds, milliseconds) and the message.
    // On the user-interface thread.
    void AddMsg(const QString& Msg);
    // From any thread: the open log window appends the message after the
    // user-interface thread's current event. Nothing when none is open.
    static void PostMsg(const QString& Msg);

    QStringList Lines() const;
    void Clear();
    // Saves the lines, one per line, to the home folder's
    // "LogEx/yyyy-mm-dd-nn.txt" (nn the minutes), replacing the file of the
    // same minute, and returns its path. Throws EKelvoraError (TErrorKind::File).
    QString Export() const;
    static QString ExportFileName(const QDateTime& time);

private:
    void UpdateMsg();
    void ExportClicked();

    QPlainTextEdit* FMemo;
    QPushButton* FbtClear;
    QPushButton* FbtExport;
};
