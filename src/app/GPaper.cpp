/*
 * Loads the user paper presets from their settings file and saves them back. ReadSetting builds
 * one TPaperItem per root child, and WriteSetting writes each one as a TPaperItem element. The
 * constructor runs both in turn, so the file exists in its saved form from the start.
 */
#include "app/GPaper.h"

#include "app/SettingsDocument.h"

namespace {
const QString RootName = QStringLiteral("UserPaper");
}

TGPaper::TGPaper(QString fileName) : sFileName(std::move(fileName)) {
    ReadSetting();
    WriteSetting();
}

void TGPaper::ReadSetting() {
    const TXmlDocument doc = LoadSettingsDocument(sFileName, RootName);
    PaperItems.clear();
    for (const auto& node : doc.Root()->Children()) {
        auto item = std::make_unique<TPaperItem>();
        item->Load4Node(*node);
        PaperItems.push_back(std::move(item));
    }
}

void TGPaper::WriteSetting() const {
    TXmlDocument doc(RootName);
    for (const auto& item : PaperItems)
        item->Save2Node(*doc.Root()->NodeNew(QStringLiteral("TPaperItem")));
    SaveSettingsDocument(doc, sFileName);
}
