#pragma once

// Answering a picker that a call or a click opens: take a row, then OK,
// a double click on it, or Cancel.

#include "ModalAnswer.h"
#include "ui/dialogs/FmGridSelect.h"

#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <functional>

namespace TPickerTest {

enum class TAnswer { OK, DoubleClick, Cancel };

// Answers the next picker over a grid that opens; row -1 leaves the row it
// opened on.
inline void AnswerGrid(int row, TAnswer answer = TAnswer::OK, QWidget* under = nullptr) {
    TModalAnswer::Next(
        [row, answer](QWidget* modal) {
            auto* picker = qobject_cast<TFmGridSelect*>(modal);
            if (!picker) {
                ADD_FAILURE() << "no grid picker opened";
                if (modal)
                    modal->close();
                return;
            }
            if (row >= 0)
                picker->SetCurrentRow(row);
            QTableWidget* grid = picker->Grid();
            switch (answer) {
            case TAnswer::OK:
                picker->OKButton()->click();
                break;
            case TAnswer::DoubleClick: {
                const QRect cell = grid->visualRect(grid->model()->index(picker->CurrentRow(), 0));
                // A view takes a double click on the row the press before it hit.
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
                QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
                break;
            }
            case TAnswer::Cancel:
                picker->reject();
                break;
            }
            // A picker that did not close would wait for a user forever.
            if (picker->isVisible()) {
                ADD_FAILURE() << "the picker stayed open";
                picker->reject();
            }
        },
        under);
}

} // namespace TPickerTest
