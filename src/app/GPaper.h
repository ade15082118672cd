#pragma once

#include "app/PaperItem.h"

#include <QString>
#include <memory>
#include <vector>

// The user paper list, kept in "Paper.ini" (an XML document with the root
// "UserPaper"). The label properties dialog offers its presets.
class TGPaper {
public:
    // Stores the path, reads the file and writes it back at once.
    // Throws EKelvoraError (TErrorKind::File) when the file cannot be written.
    explicit TGPaper(QString fileName);

    TGPaper(const TGPaper&) = delete;
    TGPaper& operator=(const TGPaper&) = delete;

    // Every child of the root, whatever its name, is one preset. A missing
    // file is created empty; an empty or foreign one holds no presets.
    void ReadSetting();
    // Throws EKelvoraError (TErrorKind::File) with the file system's message.
    void WriteSetting() const;

    QString sFileName;
    std::vector<std::unique_ptr<TPaperItem>> PaperItems;
};
