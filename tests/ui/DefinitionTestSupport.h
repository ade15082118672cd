#pragma once

// What the tests of the definition lists share: a label whose text uses some
// of its definitions, driving the edit dialog a list button opens, and the
// bytes of a saved label.

#include "DialogTestSupport.h"
#include "ModalAnswer.h"
#include "items/ItemKinds.h"
#include "items/LabelText.h"
#include "model/LabelPrint.h"

#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

namespace TDefinitionTest {

// A label with one text item holding text, as if just opened.
inline std::unique_ptr<TLabelPrint> LabelWithText(const QString& text) {
    RegisterItemKinds();
    auto label = std::make_unique<TLabelPrint>();
    auto item = std::make_unique<TLabelText>(label.get());
    item->SetText(text);
    label->AppendItem(std::move(item));
    // As a label is once opened: no changes, nothing to undo.
    label->ClearUnDoList();
    label->listPos = -1;
    label->IsModified = false;
    return label;
}

inline QString ItemText(const TLabelPrint& label) {
    return label.Items().front()->Text();
}

inline void Type(QDialog* dialog, const char* field, const QString& text) {
    auto* edit = dialog->findChild<QLineEdit*>(QString::fromLatin1(field));
    ASSERT_NE(edit, nullptr) << field;
    edit->setText(text);
}

inline void Click(QWidget* window, const char* button) {
    auto* control = window->findChild<QPushButton*>(QString::fromLatin1(button));
    ASSERT_NE(control, nullptr) << button;
    QTest::mouseClick(control, Qt::LeftButton);
}

// Closes every message box that opens while it lives, keeping the last
// text; it ends with the scope, so it never answers a later window.
class TBoxCloser {
public:
    TBoxCloser() {
        QObject::connect(&FTimer, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                Text = box->text();
                box->accept();
            }
        });
        FTimer.start(10);
    }
    QString Text;

private:
    QTimer FTimer;
};

// Clicks OK on an edit dialog; a refusal's message box is closed and its
// text handed back, empty when OK went through.
inline QString PressOK(QDialog* dialog) {
    TBoxCloser closer;
    Click(dialog, "btOK");
    return closer.Text;
}

// Runs open, which opens a dialog above under, and answers that dialog with
// fill.
inline void WithDialog(QWidget* under, const std::function<void()>& open, std::function<void(QDialog*)> fill,
                       const char* what) {
    bool answered = false;
    TModalAnswer::Next(
        [&answered, fill](QWidget* modal) {
            answered = true;
            fill(qobject_cast<QDialog*>(modal));
        },
        under);
    open();
    EXPECT_TRUE(answered) << what;
}

// Clicks button on list and answers the edit dialog it opens with fill.
inline void WithEditor(QWidget* list, const char* button, std::function<void(QDialog*)> fill) {
    WithDialog(
        list, [&] { Click(list, button); }, std::move(fill), button);
}

// Clicks button and hands back the text of the message box it shows.
inline QString MessageOf(QWidget* window, const char* button) {
    TBoxCloser closer;
    Click(window, button);
    return closer.Text;
}

inline QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace TDefinitionTest
