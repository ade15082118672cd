#pragma once

#include "platform/XmlDocument.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>
#include <span>

// One row of the language table: the setting word, the language file in the
// language folder and the language identifier passed to message boxes.
struct TLanguageRow {
    QStringView Setting;
    QStringView FileName;
    int LangID;
};

// A translatable text of a window: its key in the window's section and the
// built-in (Chinese) text used when the key is missing.
struct TLangKey {
    QString Key;
    QString Default;
};

// The UI text table. Every text has a built-in Simplified Chinese default,
// held in one place (TBuiltInTexts); a language file (XML in spite of its
// ".txt" extension) overrides it. Under the root, one element per section (a
// window's name, or "GLang" for the shared messages); under a section, one
// element per key holding the translation, and for a list one element named
// after the list holding an "Item" per entry.
class TGLang {
public:
    // The shared messages hold their built-in texts.
    TGLang();

    // The application's table, or one holding only the built-in texts where
    // no application exists (tests, tools); the one way every layer asks.
    static const TGLang& Current();

    static constexpr TLanguageRow Languages[] = {
        {u"CHINESE", u"chinese.txt", 2052},         {u"ENGLISH", u"english.txt", 1033},
        {u"PORTUGAL", u"portugal.txt", 2070},       {u"KOREAN", u"Korean.txt", 1042},
        {u"TRADITIONAL", u"Traditional.txt", 1028},
    };
    // The row of a setting word; any word not in the table is Chinese.
    static const TLanguageRow& LanguageRow(QStringView setting);
    // The home folder's "Language/" folder.
    static QString LanguageFolder();

    // Replaces the document with the parsed file. A file that cannot be read
    // or does not parse leaves the previous document and gives false.
    bool LoadFile(const QString& FileName);
    bool IsLoaded() const { return FDoc.Root() != nullptr; }

    // The section of that exact name among the root's direct children (the
    // first match), or none when no document is loaded or there is none.
    const TXmlNode* FindNode(QStringView Name) const;

    // The text of the section's key; the default when the section or the key
    // is missing. A key whose element is empty gives the empty text.
    QString Text(QStringView section, QStringView key, const QString& Default) const;
    // The same with the built-in text as the default. Asking for a key the
    // built-in table does not hold is a programming error.
    QString Text(QStringView section, QStringView key) const;
    // A built-in list translated entry by entry, as RelabelList does.
    QStringList List(QStringView section, QStringView listName) const;
    // The texts of the "Item" children of a list element, in document order.
    static QStringList ListItems(const TXmlNode& list);

    // Re-labelling for a window: the texts of the keys in their order, each
    // the translation or its default. Nothing when the section is missing, so
    // the window keeps what it shows.
    std::optional<QStringList> Relabel(QStringView section, std::span<const TLangKey> keys) const;
    // A list's entries translated one by one: only as many as the list has,
    // entries without an "Item" keep their text, surplus items are ignored.
    // Nothing when the section or its list element is missing. An empty list
    // name takes the "Item" elements directly under the section.
    std::optional<QStringList> RelabelList(QStringView section, QStringView listName,
                                           const QStringList& entries) const;

    // Loads the shared messages from the "GLang" section; a missing key gives
    // the built-in text, a missing section keeps the current values.
    void UpdateMsg();

    // Applies a language setting, at start-up or when it changes: chooses the
    // row, sets langID, loads the row's file from the folder when it exists
    // (otherwise the document loaded before stays), then UpdateMsg.
    const TLanguageRow& ApplyLanguage(QStringView setting, const QString& folder = LanguageFolder());

    int langID = Languages[0].LangID;

    // The shared messages of the "GLang" section.
    QString sMsgPara;
    QString sMsgField;
    QString sMsgNotExist;
    QString sMsgFileNotExist;
    QString sMsgRecPrinted;
    QString sMsgSnEnd;
    QString sMsgTextFileNameCannotEmpty;
    QString sMsgTextFileNotExist;
    QString sMsgTextFileNameIsEmpty;
    QString sMsgTextFilePrintComplete;
    QString sMsgConnectToSqlError;
    QString sMsgSqlDataIsEmpty;
    QString sMsgSqlControlChar;
    QString sMsgPrinterNotExist;
    QString sMsgBarcodeContentError;
    QString sMsgFromCannot0;
    QString sMsgStartPrint;
    QString sMsgNoData;
    QString sMsgDefaultPrinter;
    QString sMsgTableNameCannotEmpty;
    QString sMsgTableExist;

private:
    TXmlDocument FDoc;
};
