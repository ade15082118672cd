/*
 * Implements the log window. Messages are added on the interface thread directly or posted from
 * any thread through a registry of the open window. The user can clear the lines or export them to
 * a text file in the home folder. Registration happens at the end of the constructor and removal
 * at the start of the destructor, both under GOpenLock.
 */
#include "ui/dialogs/FmLog.h"

#include "platform/Clock.h"
#include "platform/HomeFolder.h"
#include "platform/KelvoraError.h"
#include "ui/dialogs/DialogMessages.h"
#include "ui/texts/UiTexts.h"

#include <QDir>
#include <QHBoxLayout>
#include <QMutex>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QVBoxLayout>

namespace {

// The window other threads post to. Posting happens under the lock, and the
// window leaves the registry under it before it goes, so a post never reaches
// a window being destroyed; Qt drops the events of a deleted receiver.
QMutex GOpenLock;
// Only the most recently constructed window is registered. Destroying an older one leaves it in
// place because of the identity check in the destructor.
TFmLog* GOpen = nullptr;

} // namespace

TFmLog::TFmLog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FmLog"));
    FMemo = new QPlainTextEdit(this);
    FMemo->setObjectName(QStringLiteral("Memo1"));
    FMemo->setReadOnly(true);
    FMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    FbtClear = new QPushButton(this);
    FbtClear->setObjectName(QStringLiteral("btClear"));
    FbtExport = new QPushButton(this);
    FbtExport->setObjectName(QStringLiteral("btExport"));
    // Enter in the window must not close it.
    FbtClear->setAutoDefault(false);
    FbtExport->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(FbtClear);
    buttons->addWidget(FbtExport);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FMemo);
    layout->addLayout(buttons);
    resize(560, 400);

    connect(FbtClear, &QPushButton::clicked, this, &TFmLog::Clear);
    connect(FbtExport, &QPushButton::clicked, this, &TFmLog::ExportClicked);
    // The texts are set by UpdateMsg here and again on every language change, not in the
    // constructor body.
    TUiTexts::Follow(this, [this] { UpdateMsg(); });

    // Registration comes last, after all controls exist, because a posted message may call AddMsg
    // as soon as the event loop runs.
    QMutexLocker lock(&GOpenLock);
    GOpen = this;
}

TFmLog::~TFmLog() {
    QMutexLocker lock(&GOpenLock);
    if (GOpen == this)
        GOpen = nullptr;
}

void TFmLog::UpdateMsg() {
    setWindowTitle(TUiTexts::Text(u"FmLog", u"Caption"));
    FbtClear->setText(TUiTexts::Text(u"FmLog", u"btClear"));
    FbtExport->setText(TUiTexts::Text(u"FmLog", u"btExport"));
}

void TFmLog::AddMsg(const QString& Msg) {
    // The stamp starts with minutes, so messages an hour apart can carry the same stamp.
    FMemo->appendPlainText(TClock::Now().toString(QStringLiteral("mm:ss zzz ")) + Msg);
}

void TFmLog::PostMsg(const QString& Msg) {
    QMutexLocker lock(&GOpenLock);
    if (GOpen)
        QMetaObject::invokeMethod(
            GOpen, [window = GOpen, Msg] { window->AddMsg(Msg); }, Qt::QueuedConnection);
}

QStringList TFmLog::Lines() const {
    const QString text = FMemo->toPlainText();
    // An empty memo gives no lines rather than one empty line.
    return text.isEmpty() ? QStringList() : text.split(u'\n');
}

void TFmLog::Clear() {
    FMemo->clear();
}

QString TFmLog::ExportFileName(const QDateTime& time) {
    // The pattern is year, month, day and then minutes, with no hour. For example, 12:07 and 13:07
    // on the same day map to the same name.
    return THomeFolder::FilePath(QStringLiteral("LogEx/")) + time.toString(QStringLiteral("yyyy-MM-dd-mm")) +
           QStringLiteral(".txt");
}

QString TFmLog::Export() const {
    const QString fileName = ExportFileName(TClock::Now());
    // Creates the folder first, because QSaveFile does not create missing directories.
    QDir().mkpath(THomeFolder::FilePath(QStringLiteral("LogEx")));
    QByteArray bytes;
    for (const QString& line : Lines())
        bytes += line.toUtf8() + '\n';
    QSaveFile file(fileName);
    // QSaveFile writes to a temporary file and replaces the target only on commit. A short write
    // or failed commit throws before any file is left half-written under the final name.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw EKelvoraError(QStringLiteral("%1: %2").arg(fileName, file.errorString()), TErrorKind::File);
    return fileName;
}

void TFmLog::ExportClicked() {
    try {
        const QString fileName = Export();
        TDialogMessages::ShowInformation(this, windowTitle(),
                                         TUiTexts::Text(u"FmLog", u"sMsgExportComplete") + u'\n' + fileName);
    } catch (...) {
        // Catches everything, including non-Kelvora errors, and leaves the message to ShowError.
        TDialogMessages::ShowError(this);
    }
}
