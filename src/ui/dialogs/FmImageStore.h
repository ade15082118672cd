#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <optional>

class QListWidget;
class QPushButton;
class TLabelPic;

// The picture library: the built-in icons by category. It ends with an
// icon chosen (OK, or a double click on an icon), with the wish to load a
// picture file instead, or with nothing.
class TFmImageStore : public QDialog {
    Q_OBJECT
public:
    enum class TResult { Cancelled, Icon, File };
    static constexpr int IconSide = 64;

    explicit TFmImageStore(QWidget* parent = nullptr);

    // Shows the icons of category k (from 0).
    void SetCategory(int k);
    int Category() const;
    void SetCurrentIcon(int index);
    // The SVG text of the icon chosen; empty without one.
    QString SelectedSvg() const;
    TResult Result() const { return FResult; }

    // OK takes the current icon; without one it does not close.
    void accept() override;
    void reject() override;
    // Closes asking for a picture file.
    void ChooseFile();

    // The whole use on a picture item: the library, then the icon or the
    // file on the item with an undo step. askFile stands in for the file
    // dialog. False when nothing changed.
    static bool EditPicture(TLabelPic& pic, QWidget* parent,
                            const std::function<std::optional<QString>(QWidget*)>& askFile = AskPictureFile);
    // The icon or the file of a library dialog already answered on a picture
    // item, without an undo step (a new item has its own); false when nothing
    // changed.
    static bool ApplyResult(const TFmImageStore& store, TLabelPic& pic,
                            const std::function<std::optional<QString>(QWidget*)>& askFile, QWidget* parent);
    // The file dialog for a picture: its path, nothing when cancelled.
    static std::optional<QString> AskPictureFile(QWidget* parent);

private:
    void UpdateMsg();

    TResult FResult = TResult::Cancelled;
    QListWidget* ListCategory;
    QListWidget* ListIcon;
    QPushButton *btOK, *btFile, *btCancel;
};
