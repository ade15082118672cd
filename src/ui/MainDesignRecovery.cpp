// Never losing work: the modified label is copied to the recovery folder
// every minute, and a start after a crash offers the copies back.
#include "model/LabelPrint.h"
#include "model/RecoveryStore.h"
#include "ui/MainDesign.h"
#include "ui/canvas/LabelDesign.h"
#include "ui/texts/UiTexts.h"

#include <QFileInfo>
#include <QMessageBox>
#include <QTimer>

void TFmMainDesign::StartRecovery() {
    FRecovery = std::make_unique<TRecoveryStore>();
    auto* timer = new QTimer(this);
    timer->setObjectName(QStringLiteral("RecoveryTimer"));
    timer->setInterval(RecoveryIntervalMs);
    connect(timer, &QTimer::timeout, this, &TFmMainDesign::SaveRecoveryCopy);
    timer->start();
}

void TFmMainDesign::SaveRecoveryCopy() {
    if (FRecovery && aLabelPrint && aLabelPrint->IsModified)
        FRecovery->Save(*aLabelPrint, FileName);
}

void TFmMainDesign::DiscardRecoveryCopy() {
    if (FRecovery)
        FRecovery->Discard();
}

void TFmMainDesign::OfferRecovery() {
    if (!FRecovery)
        return;
    for (const TRecoveryEntry& entry : FRecovery->Pending()) {
        const QString name =
            entry.OriginalPath.isEmpty() ? QFileInfo(entry.FilePath).fileName() : entry.OriginalPath;
        const QString question = TUiTexts::Text(u"Main", u"sMsgRecover").arg(name);
        if (QMessageBox::question(this, TUiTexts::Text(u"Main", u"sMsgRecoverTitle"), question) !=
            QMessageBox::Yes) {
            FRecovery->Dismiss(entry);
            continue;
        }
        // The label that is open is kept when it has changes of its own.
        if (!QueryClose())
            return;
        auto doc = std::make_unique<TLabelPrint>();
        QString error;
        if (!FRecovery->Take(entry, *doc, &error)) {
            QMessageBox::warning(this, windowTitle(), error);
            continue;
        }
        doc->IsModified = true;
        AttachDocument(std::move(doc));
        FileName = entry.OriginalPath;
        ShowFileName();
        FitZoom();
        Repaint();
        // One label at a time is open: the others stay for the next start.
        return;
    }
}
