#pragma once

#include "app/PaperItem.h"
#include "platform/Fixed4.h"

#include <QString>
#include <QStringView>
#include <optional>
#include <vector>

// A maker's label sheet: a rectangle label laid out in one grid on a sheet,
// offered as a read-only preset beside the user's and the built-in papers.
struct TSheetTemplate {
    QString Brand;
    QString Part;
    QString Description;
    // The sheet's name ("A4", "US-Letter"), or "Other" for a size of its own.
    QString PaperId;
    // Named "maker part"; auto width and height off.
    TPaperItem Paper;

    // "Avery L7160 - Address labels (63.5 x 38.1 mm, 3 x 7, A4)".
    QString Caption() const;
    // Whether every blank-separated word of filter occurs, in any case, in
    // the caption.
    bool Matches(const QString& filter) const;
};

// The label-sheet templates a desktop's template library installs: XML
// files of "Template" elements, each with a maker, a part number, a sheet
// size and its labels. Only rectangle labels in a single grid fit a label
// here; round, elliptic and disc labels and sheets of several grids are left
// out. A template that names an equivalent takes that one's layout.
class TSheetTemplates {
public:
    // The installed library's folder, empty when there is none.
    static QString InstalledFolder();
    // Every template of the folder's "*-templates.xml" files, sorted by maker
    // and part; sheet names resolve through "paper-sizes.xml" beside them.
    // Files that do not parse are skipped.
    static std::vector<TSheetTemplate> Read(const QString& folder);
    // A length such as "63.5mm", "8.5in", "207pt", "1.2 cm" or "2pc"; a bare
    // number counts points. Nothing for any other text.
    static std::optional<Fixed4> Length(QStringView text);
};
