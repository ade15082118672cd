/*
 * Holds the UI text table: built-in defaults from TBuiltInTexts, overridden by a loaded XML
 * language document. SharedMessages pairs each shared-message field with its key through a member
 * pointer, so the constructor and UpdateMsg fill every field in one loop. ApplyLanguage picks a
 * language row, loads its file when present and refreshes the shared messages. Text, List, Relabel
 * and RelabelList then read from whatever document is loaded and fall back to the built-in text.
 */
#include "app/GLang.h"

#include "app/BuiltInTexts.h"
#include "app/KelvoraApp.h"
#include "platform/HomeFolder.h"

#include <QDir>
#include <QFileInfo>

namespace {

struct TSharedMessage {
    // A pointer to a QString member of TGLang, assigned through this->*Field.
    QString TGLang::*Field;
    const char16_t* Key;
};

// The 21 fields here match the 21 shared-message members of the class. A member missing from this
// table would stay empty, neither built-in nor translated.
constexpr TSharedMessage SharedMessages[] = {
    {&TGLang::sMsgPara, u"sMsgPara"},
    {&TGLang::sMsgField, u"sMsgField"},
    {&TGLang::sMsgNotExist, u"sMsgNotExist"},
    {&TGLang::sMsgFileNotExist, u"sMsgFileNotExist"},
    {&TGLang::sMsgRecPrinted, u"sMsgRecPrinted"},
    {&TGLang::sMsgSnEnd, u"sMsgSnEnd"},
    {&TGLang::sMsgTextFileNameCannotEmpty, u"sMsgTextFileNameCannotEmpty"},
    {&TGLang::sMsgTextFileNotExist, u"sMsgTextFileNotExist"},
    {&TGLang::sMsgTextFileNameIsEmpty, u"sMsgTextFileNameIsEmpty"},
    {&TGLang::sMsgTextFilePrintComplete, u"sMsgTextFilePrintComplete"},
    {&TGLang::sMsgConnectToSqlError, u"sMsgConnectToSqlError"},
    {&TGLang::sMsgSqlDataIsEmpty, u"sMsgSqlDataIsEmpty"},
    {&TGLang::sMsgSqlControlChar, u"sMsgSqlControlChar"},
    {&TGLang::sMsgPrinterNotExist, u"sMsgPrinterNotExist"},
    {&TGLang::sMsgBarcodeContentError, u"sMsgBarcodeContentError"},
    {&TGLang::sMsgFromCannot0, u"sMsgFromCannot0"},
    {&TGLang::sMsgStartPrint, u"sMsgStartPrint"},
    {&TGLang::sMsgNoData, u"sMsgNoData"},
    {&TGLang::sMsgDefaultPrinter, u"sMsgDefaultPrinter"},
    {&TGLang::sMsgTableNameCannotEmpty, u"sMsgTableNameCannotEmpty"},
    {&TGLang::sMsgTableExist, u"sMsgTableExist"},
};

QString BuiltIn(QStringView section, QStringView key) {
    const TBuiltInText* text = TBuiltInTexts::FindText(section, key);
    // In debug builds an unknown key stops at the assert. In release builds the key itself is
    // shown as the text.
    Q_ASSERT_X(text, "TGLang::Text", "a text the built-in table does not hold");
    return text ? text->Text.toString() : key.toString();
}

} // namespace

TGLang::TGLang() {
    for (const TSharedMessage& message : SharedMessages)
        this->*message.Field = BuiltIn(u"GLang", message.Key);
}

const TGLang& TGLang::Current() {
    if (const TGLang* lang = TKelvoraApp::GLang())
        return *lang;
    // Built on first use when no application exists. Once an application's table exists, it is
    // returned instead, because the check runs on every call.
    static const TGLang builtIn;
    return builtIn;
}

const TLanguageRow& TGLang::LanguageRow(QStringView setting) {
    for (const TLanguageRow& row : Languages)
        if (row.Setting == setting)
            return row;
    // Languages[0] is CHINESE, so any unknown word falls back to Chinese.
    return Languages[0];
}

QString TGLang::LanguageFolder() {
    return THomeFolder::FilePath(QStringLiteral("Language/"));
}

bool TGLang::LoadFile(const QString& FileName) {
    return FDoc.LoadFromFile(FileName);
}

const TXmlNode* TGLang::FindNode(QStringView Name) const {
    return FDoc.Root() ? FDoc.Root()->FindNode(Name) : nullptr;
}

QString TGLang::Text(QStringView section, QStringView key, const QString& Default) const {
    const TXmlNode* node = FindNode(section);
    return node ? node->ReadString(key, Default) : Default;
}

QString TGLang::Text(QStringView section, QStringView key) const {
    // The built-in text is looked up even when the document holds the key, because it is passed in
    // as the default.
    return Text(section, key, BuiltIn(section, key));
}

QStringList TGLang::List(QStringView section, QStringView listName) const {
    const TBuiltInList* list = TBuiltInTexts::FindList(section, listName);
    Q_ASSERT_X(list, "TGLang::List", "a list the built-in table does not hold");
    QStringList entries;
    if (list)
        for (QStringView item : list->Items)
            entries << item.toString();
    // When the section or the list element is missing, the built-in entries are returned
    // unchanged.
    return RelabelList(section, listName, entries).value_or(entries);
}

QStringList TGLang::ListItems(const TXmlNode& list) {
    QStringList items;
    for (const TXmlNode* item : list.FindNodes(u"Item"))
        items << item->Text();
    return items;
}

std::optional<QStringList> TGLang::Relabel(QStringView section, std::span<const TLangKey> keys) const {
    const TXmlNode* node = FindNode(section);
    if (!node)
        return std::nullopt;
    QStringList texts;
    texts.reserve(qsizetype(keys.size()));
    for (const TLangKey& key : keys)
        texts << node->ReadString(key.Key, key.Default);
    return texts;
}

std::optional<QStringList> TGLang::RelabelList(QStringView section, QStringView listName,
                                               const QStringList& entries) const {
    const TXmlNode* node = FindNode(section);
    const TXmlNode* list = node && !listName.isEmpty() ? node->FindNode(listName) : node;
    if (!list)
        return std::nullopt;
    const QStringList items = ListItems(*list);
    QStringList result = entries;
    // For example, three entries and two items give the two items followed by the third entry.
    // Five items give only the first three.
    for (qsizetype i = 0; i < result.size() && i < items.size(); ++i)
        result[i] = items[i];
    return result;
}

void TGLang::UpdateMsg() {
    const TXmlNode* node = FindNode(u"GLang");
    if (!node)
        return;
    for (const TSharedMessage& message : SharedMessages)
        this->*message.Field = node->ReadString(message.Key, BuiltIn(u"GLang", message.Key));
}

const TLanguageRow& TGLang::ApplyLanguage(QStringView setting, const QString& folder) {
    const TLanguageRow& row = LanguageRow(setting);
    langID = row.LangID;
    const QString fileName = QDir(folder).filePath(row.FileName.toString());
    if (QFileInfo::exists(fileName))
        LoadFile(fileName);
    // This runs even when no file was found, so the shared messages follow whichever document is
    // still loaded.
    UpdateMsg();
    return row;
}
