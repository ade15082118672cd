#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QStringView>
#include <optional>

// How element text is written into the system's XML files and what the reader
// accepts besides standard XML.
//
// Most characters are written as themselves; "&", "<", ">" and CR (which a
// reader would otherwise turn into LF) as references. XML 1.0 cannot carry
// some code points at all, not even as references: the C0 controls other than
// TAB, LF and CR (scanned GS1 codes bring GS and EOT), lone UTF-16 surrogates,
// U+FFFE and U+FFFF. Each of these is written as a small element holding its
// code in hexadecimal, <Chr>1D</Chr>, which the reader puts back into its
// parent's text. Since "<" in a text is always escaped, this element can never
// be confused with text, whatever the text holds.
//
// Files written before carried controls as references ("&#x1d;"), which other
// XML tools reject; the reader still accepts them.
class TXmlText {
public:
    static constexpr QStringView CharElement = u"Chr";

    static void AppendEscaped(QByteArray& out, QStringView text, bool binary);
    // The same for text kept as bytes, each byte one Latin-1 character.
    static void AppendEscaped(QByteArray& out, QByteArrayView latin1, bool binary);

    // The code unit a character element stands for; nothing unless its text
    // names one of the code points that only this element can carry.
    static std::optional<char16_t> ParseCharCode(QStringView text);

    // Turns the old references to controls in element text into character
    // elements.
    static void RewriteOldReferences(QByteArray& bytes);

    // Whether UTF-8 bytes hold the code point anywhere, literally or as a
    // character reference.
    static bool Mentions(const QByteArray& bytes, char16_t code);
};
