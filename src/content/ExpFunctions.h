#pragma once

#include <QString>
#include <QStringView>
#include <span>

// The functions an expression applies to its evaluated argument: check
// characters and the reversible scrambling of codes. None of them fails: a
// short or malformed argument gives a result text that says so.
class TExpFunctions {
public:
    using TFunction = QString (*)(const QString&);
    struct TInfo {
        QStringView Name;
        // What the definition dialog shows beside the name, in Chinese and
        // in English for the other languages.
        QStringView Description;
        QStringView DescriptionEnglish;
        TFunction Function;
    };
    // The functions in the order the dialog offers them.
    static std::span<const TInfo> Functions();
    // The result of the function of that exact name; the empty text for any
    // other name.
    static QString Calculate(QStringView action, const QString& text);

    // The GS1 modulo-10 check digit of the text (characters other than
    // decimal digits count as 0).
    static QString CheckSum_Mod10(const QString& text);
    // A check letter for an 18-character code; a shorter text gives its length.
    static QString JFCheckSum(const QString& text);
    static QString JFEncode(const QString& text);
    static QString JFDecode(const QString& text);
    // A check character over the 34 digits and capitals without I and O;
    // "error" for a text with any other character.
    static QString CheckSum_Mod34(const QString& text);

    // The characters the scrambling works on. It holds no "#", so a
    // scrambled code can never form or break a content token.
    static constexpr QStringView CipherAlphabet =
        u"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz+-*/=.:_()";
    // The two characters that end every scrambled text.
    static constexpr QStringView CipherMarker = u"KV";
};
