/*
 * Builds the commands that add an item to the open label: seven kinds made by type name through
 * TItemFactory, a picture from the image store or a file, and a PDF file. Every one carries
 * NeedsLabelAndLock, so it needs a document and does nothing while that document is locked.
 */
#include "ui/commands/ItemCommands.h"

#include "items/LabelPdf.h"
#include "items/LabelPic.h"
#include "items/LabelText.h"
#include "model/ItemFactory.h"
#include "model/LabelPrint.h"
#include "ui/MainDesign.h"
#include "ui/canvas/LabelDesign.h"
#include "ui/dialogs/FmImageStore.h"

#include <QFileDialog>

TItemCommands::TItemCommands(TFmMainDesign& window) : TCommandSet(window) {
    TFmMainDesign& w = Window();
    struct TKind {
        const char16_t* Key;
        const char16_t* Kind;
    };
    for (const TKind kind : {TKind{u"ButtonText", u"TLabelText"}, TKind{u"ButtonBarcode", u"TLabelBar1D"},
                             TKind{u"Button2D", u"TLabelBar2D"}, TKind{u"ButtonShape", u"TLabelRect"},
                             TKind{u"ButtonLine", u"TLabelLine"}, TKind{u"ButtonGrid", u"TLabelGrid"},
                             TKind{u"ButtonReverse", u"TLabelConvert"}})
        Add(QStringView(kind.Key), TGuard::NeedsLabelAndLock, [&w, type = QStringView(kind.Kind)] {
            w.Designer()->setFocus();
            TLabelPrint& doc = *w.Document();
            auto item = TItemFactory::Create(type, &doc);
            // The raw pointer is taken before the item is moved into the document, which then owns
            // it.
            TLabelItem* added = item.get();
            doc.AddItem(std::move(item));
            // A new text is as large as its font at once.
            if (auto* text = dynamic_cast<TLabelText*>(added))
                text->ChangeSizeByFontSize();
        });
    Add(u"ButtonImage", TGuard::NeedsLabelAndLock, [&w] {
        // A picture from the library, or from a file the library asks for.
        w.EngageInputGuard();
        // Made first so the store can fill it; a cancelled choice drops it, and nothing is added.
        auto picture = std::make_unique<TLabelPic>(w.Document());
        TFmImageStore store(&w);
        store.exec();
        const bool chosen = TFmImageStore::ApplyResult(
            store, *picture,
            [](QWidget* parent) -> std::optional<QString> {
                const QString path = QFileDialog::getOpenFileName(
                    parent, QString(), QString(),
                    QStringLiteral("Image Files (*.jpg *.jpeg *.png *.bmp *.emf *.svg *.gif)"));
                return path.isEmpty() ? std::nullopt : std::optional<QString>(path);
            },
            &w);
        w.ReleaseInputGuard();
        if (!chosen)
            return;
        if (store.Result() == TFmImageStore::TResult::File)
            picture->SyncWidth();
        w.Document()->AddItem(std::move(picture));
    });
    Add(u"ButtonPdf", TGuard::NeedsLabelAndLock, [&w] {
        w.EngageInputGuard();
        const QString path =
            QFileDialog::getOpenFileName(&w, QString(), QString(), QStringLiteral("PDF File (*.pdf)"));
        w.ReleaseInputGuard();
        // An empty path means the dialog was cancelled, so no item is made.
        if (path.isEmpty())
            return;
        auto pdf = std::make_unique<TLabelPdf>(w.Document());
        pdf->LoadImageFromFile(path);
        pdf->SyncWidth();
        pdf->UpdatePicBits();
        w.Document()->AddItem(std::move(pdf));
    });
}
