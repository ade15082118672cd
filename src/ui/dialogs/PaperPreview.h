#pragma once

// moc cannot read the standard library's concepts that lengths bring; it
// needs none of them.
#ifndef Q_MOC_RUN
#include "app/PaperItem.h"
#endif

#include <QWidget>

// The sheet scaled to fit, silver with a black outline, each label on it a
// white rectangle at its place.
class TPaperPreview : public QWidget {
    Q_OBJECT
public:
    explicit TPaperPreview(QWidget* parent = nullptr);

    void SetSheet(const TPaperItem& sheet);
    const TPaperItem& Sheet() const { return FSheet; }
    // How many labels the last paint drew: those that start on the sheet.
    int LabelsDrawn() const { return FLabelsDrawn; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TPaperItem FSheet;
    int FLabelsDrawn = 0;
};
