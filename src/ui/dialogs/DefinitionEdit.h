#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

class QAbstractButton;
class QGridLayout;
class QLabel;
class QPushButton;

// The shared frame of the edit dialogs of one definition: captioned fields
// above OK and Cancel. OK posts the fields; a refused post shows the rule's
// message and keeps the dialog open on the row, so nothing is half-applied.
class TDefinitionEdit : public QDialog {
    Q_OBJECT
public:
    QPushButton* OkButton() const { return FbtOK; }
    void accept() override;

protected:
    // The language section that labels the dialog.
    const QString FSection;

    TDefinitionEdit(const QString& section, const QString& objectName, QWidget* parent);

    // A row of the form: a caption named key and its field.
    QLabel* AddRow(const QString& key, QWidget* field);
    // A field across the whole row.
    void AddWide(QWidget* field);
    // A field under the fields above, without a caption of its own.
    void AddBelow(QWidget* field);
    // A button or check box captioned by its object name.
    void Caption(QAbstractButton* button);
    // Lays out OK and Cancel and labels everything; call once the rows are in.
    void Finish();

    // Stores the fields, or gives the message of the rule they break.
    virtual std::optional<QString> Post() = 0;

private:
    void UpdateMsg();

    QGridLayout* FForm;
    std::vector<std::pair<QLabel*, QString>> FCaptions;
    std::vector<QAbstractButton*> FButtons;
    QPushButton* FbtOK = nullptr;
    QPushButton* FbtCancel = nullptr;
};
