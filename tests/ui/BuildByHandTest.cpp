// A label with an item of every kind, parameters, a serial number, an
// expression and a data check, built twice: once only through the designer's
// commands, panels and dialogs, as a user builds it, and once through the
// document's own operations. Both saved files must be the same: every panel
// and dialog reaches the property it shows, and nothing else.
#include "DefinitionTestSupport.h"
#include "content/ExpRules.h"
#include "content/LabelCheck.h"
#include "content/LabelExp.h"
#include "content/LabelPara.h"
#include "content/LabelSN.h"
#include "content/SNRules.h"
#include "items/IconLibrary.h"
#include "items/LabelGrid.h"
#include "items/LabelPdf.h"
#include "items/LabelPic.h"
#include "items/LabelText.h"
#include "model/ItemFactory.h"
#include "ui/MainDesign.h"
#include "ui/canvas/LabelDesign.h"
#include "ui/dialogs/FmPaperProperty.h"
#include "ui/panels/PropertyPanel.h"
#include "ui/panels/VecCurrenceEdit.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QListWidget>
#include <QPainter>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QXmlStreamReader>

using namespace TDefinitionTest;
using namespace TDialogTest;

namespace {

// One edit on a panel: the control as the user works it, and the setter the
// document offers for the same change.
struct TEdit {
    // Object name of the control on the panel, looked up with findChild.
    const char* Control;
    // A number typed into a field, or the entry chosen from a list; empty
    // for a button or a check box, which is clicked.
    QString Input;
    // Property and value that Apply passes to the document; Work does not use them.
    TItemProperty Property;
    TPropertyValue Value;
};

// Recipe for one item kind: the main-window command that places it, the KindName the placed item
// must report, its panel edits and its content.
struct TKindRecipe {
    // Name of the main-window action that places the item.
    const char16_t* Command;
    const char16_t* Kind;
    std::vector<TEdit> Edits;
    // The content typed into the content editor; empty: the kind has none.
    QString Content;
};

// Turns UTF-8 literals into QString for the Input and Content fields.
QString L(const char* text) {
    return QString::fromUtf8(text);
}

// The items of the label, each placed and then given its own properties.
std::vector<TKindRecipe> Recipes() {
    using P = TItemProperty;
    // The UI side (Work) and the document side (Apply) both read this same list, so each control's
    // Input must produce exactly its recorded Property and Value. The grid's btColInc records -1,
    // which Apply turns into the current column count plus one.
    return {
        {u"ButtonText",
         u"TLabelText",
         {{"txtLeft", L("3"), P::Left, Fixed4::FromMM(3)},
          {"txtTop", L("4"), P::Top, Fixed4::FromMM(4)},
          {"ckFontSize", L("9"), P::FontSize, int32_t(9)},
          {"txtCharSpace", L("0.25"), P::CharSpace, Fixed4::FromMM(0.25)},
          {"btBold", {}, P::FontWeight, true},
          {"btItalic", {}, P::Italic, true},
          {"btHAlign_center", {}, P::HAlign, int32_t(1)},
          {"btVAlign_bottom", {}, P::VAlign, int32_t(2)},
          {"ckWordWrap", {}, P::WordWrap, true},
          {"btFontD_left", {}, P::CharFace, int32_t(1)}},
         L("Lot [#%LOT%#]")},
        {u"ButtonBarcode",
         u"TLabelBar1D",
         {{"txtLeft", L("2"), P::Left, Fixed4::FromMM(2)},
          {"txtTop", L("12"), P::Top, Fixed4::FromMM(12)},
          {"txtWidth", L("40"), P::Width, Fixed4::FromMM(40)},
          {"cb1", L("3"), P::BarcodeType, int32_t(3)},
          {"cbRotate", L("2"), P::Rotation, int32_t(2)},
          {"ckPrintBetter", {}, P::PrintBetter, true},
          {"txtFontHeight", L("2.5"), P::FontHeight, Fixed4::FromMM(2.5)},
          {"btHAlign_right", {}, P::HAlign, int32_t(2)}},
         L("KV[#&SN1&#]")},
        {u"Button2D",
         u"TLabelBar2D",
         {{"txtLeft", L("45"), P::Left, Fixed4::FromMM(45)},
          {"txtTop", L("5"), P::Top, Fixed4::FromMM(5)},
          {"cmbQRErrorLevels", L("2"), P::QRErrorLevels, int32_t(2)},
          {"cmbQREncoding", L("4"), P::QREncoding, int32_t(4)},
          {"cbRotate", L("1"), P::Rotation2D, int32_t(1)}},
         L("https://example.org/[#%LOT%#]")},
        {u"ButtonLine",
         u"TLabelLine",
         {{"txtLeft", L("1"), P::Left, Fixed4::FromMM(1)},
          {"txtTop", L("30"), P::Top, Fixed4::FromMM(30)},
          {"txtWidth", L("50"), P::Width, Fixed4::FromMM(50)},
          {"txtLineWidth", L("0.5"), P::LineWidth, Fixed4::FromMM(0.5)},
          {"cmbPenStyle", L("1"), P::PenStyle, int32_t(1)},
          {"cmbCapStart", L("2"), P::CapStart, int32_t(2)},
          {"cmbCapEnd", L("4"), P::CapEnd, int32_t(4)},
          {"cmbCapDash", L("1"), P::CapDash, int32_t(1)}},
         {}},
        {u"ButtonShape",
         u"TLabelRect",
         {{"txtLeft", L("30"), P::Left, Fixed4::FromMM(30)},
          {"txtTop", L("20"), P::Top, Fixed4::FromMM(20)},
          {"cmbShape", L("1"), P::RectShape, int32_t(1)},
          {"txtRadius", L("1.5"), P::Radius, Fixed4::FromMM(1.5)},
          {"txtLineWidth", L("0.3"), P::LineWidth, Fixed4::FromMM(0.3)},
          {"cbIsFill", {}, P::IsFill, true}},
         {}},
        {u"ButtonGrid",
         u"TLabelGrid",
         {{"txtLeft", L("5"), P::Left, Fixed4::FromMM(5)},
          {"txtTop", L("33"), P::Top, Fixed4::FromMM(33)},
          {"txtRowCnt", L("3"), P::RowCnt, int32_t(3)},
          {"btColInc", {}, P::ColumnCnt, int32_t(-1)},
          {"txtLineWidthBorder", L("0.4"), P::LineWidthBorder, Fixed4::FromMM(0.4)},
          {"ckHasTop", {}, P::HasTopLine, false},
          {"btRowEqual", {}, P::EqualRows, true}},
         {}},
        {u"ButtonReverse",
         u"TLabelConvert",
         {{"txtLeft", L("40"), P::Left, Fixed4::FromMM(40)},
          {"txtTop", L("25"), P::Top, Fixed4::FromMM(25)},
          {"txtWidth", L("15"), P::Width, Fixed4::FromMM(15)}},
         {}},
    };
}

// The label properties both sides give the label.
constexpr double PaperWidth = 80, PaperHeight = 50, LabelWidth = 76, LabelHeight = 48, PaperLeft = 2;

class BuildByHandTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Registers the item kinds before the app exists, so the factory and the designer can
        // create items by kind name.
        RegisterItemKinds();
        App = ChineseApp();
        SwitchLanguage(*App, QStringLiteral("ENGLISH"));
        // Writes a one-page 40 by 20 mm PDF into the temporary directory for the PDF item; the
        // painter and writer are destroyed when SetUp returns, which finishes the file.
        Pdf = Dir.filePath(QStringLiteral("page.pdf"));
        QPdfWriter writer(Pdf);
        writer.setPageSize(QPageSize(QSizeF(40, 20), QPageSize::Millimeter));
        QPainter painter(&writer);
        painter.drawText(QRect(0, 0, 2000, 500), QStringLiteral("PDF page"));
    }
    // Destroys the app before the fixture's other members (the temporary directory and path) are
    // destroyed.
    void TearDown() override { App.reset(); }

    std::unique_ptr<TKelvoraApp> App;
    QTemporaryDir Dir;
    QString Pdf;
};

// Works one control of a panel as a user does.
void Work(TPropertyPanel& panel, const TEdit& edit) {
    // The control type decides the gesture: fields are cleared, typed into and confirmed with
    // Return; lists take Input as an index; buttons and check boxes are clicked.
    const QString name = QString::fromLatin1(edit.Control);
    if (auto* field = panel.findChild<TVecCurrenceEdit*>(name)) {
        field->clear();
        QTest::keyClicks(field, edit.Input);
        QTest::keyClick(field, Qt::Key_Return);
    } else if (auto* number = panel.findChild<QLineEdit*>(name)) {
        number->clear();
        QTest::keyClicks(number, edit.Input);
        QTest::keyClick(number, Qt::Key_Return);
    } else if (auto* list = panel.findChild<QComboBox*>(name)) {
        const int index = edit.Input.toInt();
        // setCurrentIndex alone does not emit activated, which Qt sends only for user choices, so
        // the signal is emitted by hand to reach the panel's handler.
        list->setCurrentIndex(index);
        emit list->activated(index);
    } else if (auto* button = panel.findChild<QAbstractButton*>(name)) {
        // A disabled button would ignore the click and leave the property unchanged, so the test
        // stops here instead; the ASSERT returns from Work only.
        ASSERT_TRUE(button->isEnabled()) << edit.Control;
        button->click();
    } else {
        FAIL() << "no control " << edit.Control << " on " << panel.objectName().toStdString();
    }
    // Lets the panel's queued updates reach the document before the next edit.
    QApplication::processEvents();
}

// The same change through the document: the one selected item takes it.
void Apply(TLabelPrint& doc, const TEdit& edit) {
    // Relies on the item just added being the document's current item, just as the panel is bound
    // to it on the UI side.
    TLabelItem* item = doc.CurPrintItem;
    TPropertyValue value = edit.Value;
    // The "+" button counts from the shown table.
    if (edit.Property == TItemProperty::ColumnCnt && AsInt(value) < 0)
        value = dynamic_cast<TLabelGrid&>(*item).ColumnCnt() + 1;
    doc.SetSelectedItem(edit.Property, value);
    // Records a state after every edit, one step per edit.
    doc.SaveCurState();
}

// Runs the command of the main window and answers the modal window it opens.
void WithModal(TFmMainDesign& window, const char16_t* command, std::function<void(QWidget*)> work) {
    bool answered = false;
    // The handler is registered before the action runs, because the modal window blocks inside the
    // trigger call until the handler answers it.
    TModalAnswer::Next(
        [&answered, work](QWidget* modal) {
            answered = true;
            work(modal);
        },
        &window);
    window.Action(QStringView(command))->trigger();
    QApplication::processEvents();
    // Fails if the command opened no modal window, so the handler never ran.
    EXPECT_TRUE(answered) << QString::fromUtf16(command).toStdString();
}

void ChooseEntry(QWidget* window, const char* name, const QVariant& data) {
    auto* list = window->findChild<QComboBox*>(QString::fromLatin1(name));
    ASSERT_NE(list, nullptr) << name;
    // Matches the entry by its data, not its shown text, so the shown language does not matter.
    const int index = list->findData(data);
    ASSERT_GE(index, 0) << data.toString().toStdString();
    list->setCurrentIndex(index);
    emit list->activated(index);
}

void TypeField(QWidget* window, const char* name, const QString& text) {
    auto* field = window->findChild<QLineEdit*>(QString::fromLatin1(name));
    ASSERT_NE(field, nullptr) << name;
    field->clear();
    QTest::keyClicks(field, text);
    // Return confirms the typed value, just as after a user types it.
    QTest::keyClick(field, Qt::Key_Return);
}

// Builds the label by hand in the designer and saves it.
void BuildByHand(TFmMainDesign& window, const QString& pdf, const QString& path) {
    // The label's sheet.
    WithModal(window, u"ActionPaperProperty", [](QWidget* modal) {
        auto* dialog = qobject_cast<TFmPaperProperty*>(modal);
        ASSERT_NE(dialog, nullptr);
        TypeField(dialog, "Edit_PaperWidth", QString::number(PaperWidth));
        TypeField(dialog, "Edit_PaperHeight", QString::number(PaperHeight));
        TypeField(dialog, "Edit_Width", QString::number(LabelWidth));
        TypeField(dialog, "Edit_Height", QString::number(LabelHeight));
        TypeField(dialog, "Edit_Left", QString::number(PaperLeft));
        // Matches FRotateAngle = 1 on the document side.
        dialog->findChild<QRadioButton*>(QStringLiteral("Radio_RotateAngle1"))->click();
        // A click toggles the check box, so this equals FIsPrintRect = true only when the dialog
        // opens with it unchecked.
        dialog->findChild<QAbstractButton*>(QStringLiteral("Check_PrintRect"))->click();
        Click(dialog, "ActionOK");
    });
    // Two parameters, a serial number, an expression and a check.
    WithModal(window, u"ButtonPara", [](QWidget* list) {
        // The same two parameters, in the same order, as BuildByApi adds with Idx 1 and 2.
        for (const auto& row : {std::pair{"LOT", "L-7"}, std::pair{"PICPATH", "/tmp/logo.svg"}})
            WithEditor(list, "ActionAdd", [name = row.first, value = row.second](QDialog* edit) {
                Type(edit, "edName", QString::fromLatin1(name));
                Type(edit, "edValue", QString::fromLatin1(value));
                // An empty message from PressOK means the editor accepted the entry.
                EXPECT_EQ(PressOK(edit), QString());
            });
        Click(list, "ActionClose");
    });
    WithModal(window, u"ButtonSN", [](QWidget* list) {
        WithEditor(list, "ActionAdd", [](QDialog* edit) {
            Type(edit, "edName", QStringLiteral("SN1"));
            Type(edit, "edPrefix", QStringLiteral("S-"));
            EXPECT_EQ(PressOK(edit), QString());
        });
        Click(list, "ActionClose");
    });
    WithModal(window, u"ActionExp", [](QWidget* list) {
        WithEditor(list, "ActionAdd", [](QDialog* edit) {
            Type(edit, "edName", QStringLiteral("CHK"));
            // The sum is taken over the serial number SN1 that was defined just before it.
            ChooseEntry(edit, "cbAction", QStringLiteral("CheckSum_Mod10"));
            edit->findChild<QPlainTextEdit*>(QStringLiteral("memParaA"))
                ->setPlainText(QStringLiteral("[#&SN1&#]"));
            EXPECT_EQ(PressOK(edit), QString());
        });
        Click(list, "ActionClose");
    });
    WithModal(window, u"ActionCheck", [](QWidget* list) {
        WithEditor(list, "ActionAdd", [](QDialog* edit) {
            Type(edit, "edName", QStringLiteral("LEN"));
            // A length check on parameter LOT, with 2 and 9 typed as the minimum and maximum.
            ChooseEntry(edit, "cbCheckAction", QStringLiteral("Check_Length"));
            edit->findChild<QPlainTextEdit*>(QStringLiteral("memParaA"))
                ->setPlainText(QStringLiteral("[#%LOT%#]"));
            Type(edit, "edMinV", QStringLiteral("2"));
            Type(edit, "edMaxV", QStringLiteral("9"));
            EXPECT_EQ(PressOK(edit), QString());
        });
        Click(list, "ActionClose");
    });

    TLabelPrint& doc = *window.Document();
    TLabelDesign& design = *window.Designer();
    for (const TKindRecipe& recipe : Recipes()) {
        SCOPED_TRACE(QString::fromUtf16(recipe.Kind).toStdString());
        // The command places a new item. The asserts that follow require that it became current
        // and that its kind's panel now edits it, so the edits reach that item.
        window.Action(QStringView(recipe.Command))->trigger();
        QApplication::processEvents();
        ASSERT_NE(doc.CurPrintItem, nullptr);
        ASSERT_EQ(doc.CurPrintItem->KindName(), QString::fromUtf16(recipe.Kind));
        TPropertyPanel* panel = design.Panel(QString::fromUtf16(recipe.Kind));
        ASSERT_NE(panel, nullptr);
        ASSERT_EQ(panel->OwnerObj, doc.CurPrintItem);
        for (const TEdit& edit : recipe.Edits)
            Work(*panel, edit);
        // Content goes through the item dialog, which the designer opens on ItemDialogRequested.
        // The handler is queued before the signal so it can answer the modal window.
        if (!recipe.Content.isEmpty()) {
            bool answered = false;
            TModalAnswer::Next(
                [&](QWidget* modal) {
                    answered = true;
                    auto* editor = modal->findChild<QPlainTextEdit*>(QStringLiteral("memContent"));
                    ASSERT_NE(editor, nullptr);
                    editor->setPlainText(recipe.Content);
                    Click(modal, "btOK");
                },
                &window);
            emit design.ItemDialogRequested(doc.CurPrintItem);
            QApplication::processEvents();
            EXPECT_TRUE(answered);
        }
    }
    // A picture from the library and a PDF page.
    WithModal(window, u"ButtonImage", [](QWidget* modal) {
        auto* categories = modal->findChild<QListWidget*>(QStringLiteral("ListCategory"));
        auto* icons = modal->findChild<QListWidget*>(QStringLiteral("ListIcon"));
        ASSERT_TRUE(categories && icons);
        // Category row 3 and icon row 2 match TIconLibrary::Icons(3).at(2) on the document side.
        categories->setCurrentRow(3);
        icons->setCurrentRow(2);
        Click(modal, "btOK");
    });
    ASSERT_EQ(doc.CurPrintItem->KindName(), QStringLiteral("TLabelPic"));
    {
        TPropertyPanel* panel = design.Panel(QStringLiteral("TLabelPic"));
        Work(*panel, {"bt3", {}, TItemProperty::Rotate, true});
        Work(*panel, {"ckIsBlack", {}, TItemProperty::IsBlack, true});
        // ButtonSelectPara opens a parameter picker that is answered with OK and its default
        // choice. The document side sets LOT, so the files match only if that default is LOT.
        TModalAnswer::Next([](QWidget* picker) { Click(picker, "btOK"); }, &window);
        Work(*panel, {"ButtonSelectPara", {}, TItemProperty::PicPathPara, QString()});
    }
    WithModal(window, u"ButtonPdf", [pdf](QWidget* modal) {
        auto* files = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(files, nullptr);
        // Picks the PDF written in SetUp; accept is invoked as a slot because the dialog is
        // running modally.
        files->selectFile(pdf);
        QMetaObject::invokeMethod(files, "accept");
    });
    ASSERT_EQ(doc.CurPrintItem->KindName(), QStringLiteral("TLabelPdf"));
    Work(*design.Panel(QStringLiteral("TLabelPdf")), {"ckIsJustShow", {}, TItemProperty::IsJustShow, true});
    // Saved after the last edit so the file holds every item and property.
    doc.SaveToFile(path);
}

// The same label through the document's operations.
void BuildByApi(TLabelPrint& doc, const QString& pdf, const QString& path) {
    // Same sheet values as those typed into the paper dialog.
    doc.FPaperWidth = Fixed4::FromMM(PaperWidth);
    doc.FPaperHeight = Fixed4::FromMM(PaperHeight);
    doc.FWidth = Fixed4::FromMM(LabelWidth);
    doc.FHeight = Fixed4::FromMM(LabelHeight);
    doc.FLeft = Fixed4::FromMM(PaperLeft);
    doc.FRotateAngle = 1;
    doc.FIsPrintRect = true;
    int idx = 0;
    for (const auto& [name, value] : {std::pair{"LOT", "L-7"}, std::pair{"PICPATH", "/tmp/logo.svg"}}) {
        auto para = std::make_unique<TLabelPara>();
        para->Name = QString::fromLatin1(name);
        para->Value = QString::fromLatin1(value);
        // Idx counts from 1 in the order the parameters are added.
        para->Idx = ++idx;
        doc.AddPara(std::move(para));
    }
    TSNRules::TFields sn = TSNRules::TFields::From(TSNRules::NewSN(0));
    sn.Name = QStringLiteral("SN1");
    sn.Prefix = QStringLiteral("S-");
    // Check returns no message when the fields are acceptable.
    ASSERT_FALSE(TSNRules::Check(sn).has_value());
    auto member = std::make_unique<TLabelSN>(sn.Name);
    sn.ApplyTo(*member);
    doc.AddSN(std::move(member));
    auto exp = std::make_unique<TLabelExp>();
    exp->Name = QStringLiteral("CHK");
    exp->CacuAction = QStringLiteral("CheckSum_Mod10");
    exp->ParaA = QStringLiteral("[#&SN1&#]");
    // The sub-expressions are the ones TExpRules::CheckExp works out for CHK against this
    // document.
    exp->SonExps = TExpRules::CheckExp(doc, *exp).SonExps;
    doc.FExpItems.push_back(std::move(exp));
    auto check = std::make_unique<TLabelCheck>();
    check->Name = QStringLiteral("LEN");
    check->CheckAction = QStringLiteral("Check_Length");
    check->ParaA = QStringLiteral("[#%LOT%#]");
    check->MinV = QStringLiteral("2");
    check->MaxV = QStringLiteral("9");
    doc.FCheckItems.push_back(std::move(check));
    // Refreshes the items' text values after the parameters, serial number, expression and check
    // are set.
    doc.UpdateTextValue();

    for (const TKindRecipe& recipe : Recipes()) {
        // The factory builds the item from the same kind name the UI side checks with KindName.
        auto item = TItemFactory::Create(recipe.Kind, &doc);
        TLabelItem* added = item.get();
        doc.AddItem(std::move(item));
        if (auto* text = dynamic_cast<TLabelText*>(added))
            text->ChangeSizeByFontSize();
        for (const TEdit& edit : recipe.Edits)
            Apply(doc, edit);
        if (!recipe.Content.isEmpty()) {
            // Content is set before recording a state, just as the UI side records it once the
            // content dialog closes.
            added->SetText(recipe.Content);
            doc.SaveCurState();
        }
    }
    auto picture = std::make_unique<TLabelPic>(&doc);
    TIconLibrary::ApplyIcon(*picture, TIconLibrary::Icons(3).at(2));
    doc.AddItem(std::move(picture));
    Apply(doc, {"bt3", {}, TItemProperty::Rotate, true});
    Apply(doc, {"ckIsBlack", {}, TItemProperty::IsBlack, true});
    Apply(doc, {"ButtonSelectPara", {}, TItemProperty::PicPathPara, QStringLiteral("LOT")});
    auto page = std::make_unique<TLabelPdf>(&doc);
    // The page is loaded, its width is synced and its bits are computed before it joins the
    // document.
    page->LoadImageFromFile(pdf);
    page->SyncWidth();
    page->UpdatePicBits();
    doc.AddItem(std::move(page));
    Apply(doc, {"ckIsJustShow", {}, TItemProperty::IsJustShow, true});
    doc.SaveToFile(path);
}

QByteArray Bytes(const QString& path) {
    QFile file(path);
    // An unopened file is reported, and readAll then gives an empty result, so the comparison
    // still runs and fails.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

} // namespace

TEST_F(BuildByHandTest, TheLabelBuiltInTheDesignerEqualsTheOneBuiltThroughTheDocument) {
    const QString byHand = Dir.filePath(QStringLiteral("hand.mpt"));
    const QString byApi = Dir.filePath(QStringLiteral("api.mpt"));
    {
        // The window lives in its own scope, so it is destroyed before the document side is built.
        TFmMainDesign window;
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        BuildByHand(window, Pdf, byHand);
        Shot(window, QStringLiteral("MainDesign-built-by-hand-en"));
        // Marks the document as saved before the window is destroyed.
        window.Document()->IsModified = false;
    }
    {
        TLabelPrint doc;
        BuildByApi(doc, Pdf, byApi);
    }
    // Both files are compared as lines, so the first differing line can be reported.
    const QList<QByteArray> hand = Bytes(byHand).split('\n');
    const QList<QByteArray> api = Bytes(byApi).split('\n');
    // Line by line first, so a difference names its element.
    for (qsizetype i = 0; i < std::min(hand.size(), api.size()); ++i)
        if (hand[i] != api[i]) {
            // Only the first difference is reported, with each side trimmed to 200 characters,
            // because later lines usually differ as a result of it.
            ADD_FAILURE() << "line " << i + 1 << ": by hand " << hand[i].trimmed().left(200).toStdString()
                          << "\n  through the document " << api[i].trimmed().left(200).toStdString();
            break;
        }
    // The loop stops at the shorter file, so extra lines on either side are caught only by this
    // size check.
    EXPECT_EQ(hand.size(), api.size());
}
