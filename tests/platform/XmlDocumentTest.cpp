/*
 * Checks TXmlDocument and TXmlNode both ways. It covers the exact bytes written: declaration, CR
 * LF, tab indents and escapes. Every text must come back as written, including control characters,
 * while the file stays XML 1.0. It also covers reading the older control references and the
 * character element, and refusing damaged input without touching the loaded document. The rest
 * checks the typed readers' defaults, saves that replace a file whole, and long texts reading the
 * same on the reader's fast path as off it.
 */
#include "platform/XmlDocument.h"

#include "common/XmlChecks.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(XmlDocument, WritesDeclarationTabsAndEscapesAndReadsBack) {
    TXmlDocument doc(QStringLiteral("LablePrint"));
    TXmlNode* global = doc.Root()->NodeNew(QStringLiteral("Global"));
    global->WriteString(u"Name", QStringLiteral("a<b>&c\r\nd\te"));
    global->WriteString(u"Empty", QString());
    global->WriteString(u"Name", QStringLiteral("again a<b>&c\r\nd\te")); // sets the same element
    const QByteArray bytes = doc.SaveToBytes();
    EXPECT_TRUE(bytes.startsWith(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<LablePrint>\r\n\t<Global>\r\n\t\t<Name>"));
    // Writing the same name twice leaves one element, holding the later value.
    EXPECT_EQ(bytes.count("<Name>"), 1);

    TXmlDocument back;
    ASSERT_TRUE(back.LoadFromBytes(bytes));
    const TXmlNode* g = back.Root()->FindNode(u"Global");
    ASSERT_TRUE(g);
    EXPECT_EQ(g->ReadString(u"Name"), QStringLiteral("again a<b>&c\r\nd\te"));
    // An element that exists but is empty reads as empty, not as the default; only a missing
    // element gives the default.
    EXPECT_EQ(g->ReadString(u"Empty", QStringLiteral("default")), QString());
    EXPECT_EQ(g->ReadString(u"Missing", QStringLiteral("default")), QStringLiteral("default"));
    // Loading and saving again gives identical bytes, so the written form is stable.
    EXPECT_EQ(back.SaveToBytes(), bytes);
}

// Each text beside a long Base64 text, which takes the reader's fast path
// unless the document holds that path's marker.
TEST(XmlDocument, EveryCodePointSurvivesAndTheFileStaysXml10) {
    // Each half is 4800 characters. The CR LF between them can come back as a newline, so the
    // comparison below drops line ends on both sides and only the Base64 characters must match.
    const QString base64 = QStringLiteral("QUJD").repeated(1200) + QStringLiteral("\r\n") +
                           QStringLiteral("RUZH").repeated(1200);
    QStringList texts = AwkwardTexts();
    // A NUL is added, which XML 1.0 cannot hold even as a character reference.
    texts << QStringLiteral("a") + QChar(0) + QStringLiteral("b");
    for (const QString& text : texts) {
        TXmlDocument doc(QStringLiteral("R"));
        // The same text is written before and after the long Base64 element, so it is read on both
        // sides of the fast path.
        doc.Root()->WriteString(u"V", text);
        doc.Root()->NodeNew(QStringLiteral("B"))->SetBinaryText(base64);
        doc.Root()->WriteString(u"W", text);
        const QByteArray bytes = doc.SaveToBytes();
        // When installed, xmllint must raise no complaint, showing that the escaping stays within
        // XML 1.0.
        if (HasXmlLint())
            EXPECT_EQ(XmlLintComplaints(bytes), QString()) << bytes.left(200).toStdString();
        TXmlDocument back;
        QString error;
        ASSERT_TRUE(back.LoadFromBytes(bytes, &error)) << error.toStdString();
        EXPECT_EQ(back.Root()->ReadString(u"V"), text) << bytes.left(200).toStdString();
        EXPECT_EQ(back.Root()->ReadString(u"W"), text);
        EXPECT_EQ(back.Root()->ReadString(u"B").remove(u'\n'), QString(base64).remove(u'\r').remove(u'\n'));
    }
    // The skip comes after the loop, so the round trips still run and are checked without xmllint.
    if (!HasXmlLint())
        GTEST_SKIP() << "xmllint is not installed; the files were not checked by another XML tool";
}

// Files written before carried controls as character references.
TEST(XmlDocument, ReadsTheOldControlReferences) {
    TXmlDocument doc;
    QString error;
    // Hex and decimal references, an upper-case X and zero padding all give the control
    // characters. Inside CDATA, comments, processing instructions and attributes, the same
    // reference text is left alone.
    ASSERT_TRUE(
        doc.LoadFromBytes("<r><v>(01)1&#x1d;(10)A&#29;&#X1E;&#x4;</v><w>&#x0001;\xEF\x9C\x81&#xF701;</w>"
                          "<c><![CDATA[&#x1d;]]></c><!-- &#x1d; --><?pi &#x1d;?><t a=\"&#x1d;>\">x</t></r>",
                          &error))
        << error.toStdString();
    const TXmlNode* r = doc.Root();
    EXPECT_EQ(r->ReadString(u"v"),
              QStringLiteral("(01)1\x1D(10)A") + QChar(0x1D) + QChar(0x1E) + QChar(0x04));
    EXPECT_EQ(r->ReadString(u"w"), QString(QChar(0x01)) + QChar(0xF701) + QChar(0xF701));
    // Inside CDATA a reference stays literal text.
    EXPECT_EQ(r->ReadString(u"c"), QStringLiteral("&#x1d;"));
    EXPECT_EQ(r->ReadString(u"t"), QStringLiteral("x"));
    // A reference without its ";" is no reference and stays an error.
    EXPECT_FALSE(doc.LoadFromBytes("<r><e>&#x1d</e></r>"));
}

// The character element carries only what nothing else can; anything else
// in it is a damaged file.
TEST(XmlDocument, RefusesDamagedCharacterElements) {
    // Each body must be refused: a code plain text can carry, an empty element, a 0x prefix, a
    // leading space, five digits, a child element, U+F8FF and a minus sign.
    for (const char* body :
         {"<Chr>41</Chr>", "<Chr/>", "<Chr>0x1D</Chr>", "<Chr> 1D</Chr>", "<Chr>1001D</Chr>",
          "<Chr>1D<i/></Chr>", "<Chr>F8FF</Chr>", "<Chr>D</Chr>", "<Chr>-1</Chr>"}) {
        TXmlDocument doc(QStringLiteral("Kept"));
        QString error;
        EXPECT_FALSE(doc.LoadFromBytes(QByteArray("<r><v>a") + body + "b</v></r>", &error)) << body;
        EXPECT_FALSE(error.isEmpty());
        // A failed load keeps the root loaded before it.
        EXPECT_EQ(doc.Root()->Name(), QStringLiteral("Kept"));
    }
    TXmlDocument doc;
    // Lower-case chr is an ordinary child element, while Chr takes lower-case hex and carries the
    // lone surrogate DFFF.
    ASSERT_TRUE(doc.LoadFromBytes("<r><v>a<chr>1d</chr><Chr>1d</Chr><Chr>DFFF</Chr></v></r>"));
    EXPECT_EQ(doc.Root()->ReadString(u"v"), QStringLiteral("a") + QChar(0x1D) + QChar(0xDFFF));
    EXPECT_EQ(doc.Root()->FindNode(u"v")->Children().size(), 1u) << "names are case-sensitive";
}

TEST(XmlDocument, ReadsABomAndRejectsBrokenTextWithoutChangingItself) {
    TXmlDocument doc(QStringLiteral("Kept"));
    QString error;
    EXPECT_FALSE(doc.LoadFromBytes("<a><b></a>", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(doc.Root()->Name(), QStringLiteral("Kept"));
    EXPECT_FALSE(doc.LoadFromBytes("", &error));
    // Three hundred nested <a> elements closed only once do not form a complete document and are
    // refused.
    EXPECT_FALSE(doc.LoadFromBytes(QByteArray(300, 'x').replace('x', "<a>").append("</a>"), &error));

    // A leading UTF-8 byte order mark is skipped. Whitespace between elements does not become the
    // root's text, but the spaces inside v are kept.
    ASSERT_TRUE(doc.LoadFromBytes("\xEF\xBB\xBF<r>\n  <v> 1 </v>\n</r>"));
    EXPECT_EQ(doc.Root()->Text(), QString());
    EXPECT_EQ(doc.Root()->ReadString(u"v"), QStringLiteral(" 1 "));
}

TEST(XmlDocument, TypedValuesFollowTheTolerantRules) {
    TXmlDocument doc;
    ASSERT_TRUE(
        doc.LoadFromBytes("<r><i>12</i><bad>x</bad><b>1</b><t>true</t><f>2.5</f><l><Item>a</Item><Other/>"
                          "<Item>b</Item></l></r>"));
    const TXmlNode* r = doc.Root();
    // The second value is returned when the element is missing and the third when its text does
    // not parse: "x" gives 8, and no element gives 7.
    EXPECT_EQ(r->ReadInteger(u"i", 7, 8), 12);
    EXPECT_EQ(r->ReadInteger(u"bad", 7, 8), 8);
    EXPECT_EQ(r->ReadInteger(u"none", 7, 8), 7);
    EXPECT_TRUE(r->ReadBool(u"b", false));
    // "1" reads as true, and "true" reads as false even with a default of true.
    EXPECT_FALSE(r->ReadBool(u"t", true));
    EXPECT_TRUE(r->ReadBool(u"none", true));
    // 2.5 mm is 25000 counts.
    EXPECT_EQ(r->ReadFixed4(u"f", Fixed4()).Count(), 25000);
    EXPECT_EQ(r->ReadFixed4(u"bad", 1_mm, 2_mm), 2_mm);
    // Only the Item children of l are listed, in order; Other is skipped.
    EXPECT_EQ(r->ReadStrings(u"l"), QStringList({QStringLiteral("a"), QStringLiteral("b")}));
}

TEST(XmlDocument, SavingReplacesTheFileWhole) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.xml"));
    TXmlDocument doc(QStringLiteral("R"));
    // The second save overwrites the first file, and the entry count below shows no second file is
    // left beside it.
    ASSERT_TRUE(doc.SaveToFile(path));
    doc.Root()->WriteString(u"V", QStringLiteral("2"));
    ASSERT_TRUE(doc.SaveToFile(path));
    TXmlDocument back;
    ASSERT_TRUE(back.LoadFromFile(path));
    EXPECT_EQ(back.Root()->ReadString(u"V"), QStringLiteral("2"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
    QString error;
    // A missing parent folder is not created; the save fails and fills the error.
    EXPECT_FALSE(doc.SaveToFile(dir.filePath(QStringLiteral("missing/a.xml")), &error));
    EXPECT_FALSE(error.isEmpty());
}

// Long texts take a faster path through the reader; what comes out must be
// exactly what the reader itself gives.
TEST(XmlDocument, LongTextsReadTheSameWhicheverPathTheyTake) {
    // 8000 Base64 bytes; the next two lines build mixed CR, LF and CR LF line ends and non-ASCII
    // UTF-8 text.
    const QByteArray run = QByteArray("QUJD").repeated(2000);
    const QByteArray lines = QByteArray("QUJD\r\nRUZH\rSElK\n").repeated(500);
    const QByteArray latin = QByteArray("\xC3\xA9t\xC3\xA9 ").repeated(1500);
    struct Case {
        QByteArray body;
        QString a, b;
    } cases[] = {
        {"<a>" + run + "</a><b>x</b>", QString::fromLatin1(run), QStringLiteral("x")},
        {"<a>" + lines + "</a><b/>",
         QString::fromLatin1(lines)
             .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
             .replace(QChar(u'\r'), QChar(u'\n')),
         QString()},
        {"<a>" + latin + "</a><b>" + run + "</b>", QString::fromUtf8(latin), QString::fromLatin1(run)},
        {"<a>" + run + "<i/>" + run + "</a><b>&amp;" + run + "</b>", QString::fromLatin1(run + run),
         "&" + QString::fromLatin1(run)},
        {"<!-- > " + run + " < --><a>" + run + "</a><b><![CDATA[" + run + "]]></b>", QString::fromLatin1(run),
         QString::fromLatin1(run)},
        {"<a>" + QByteArray(5000, ' ') + "<i/></a><b>" + QString(QChar(0xF8FF)).toUtf8() + "0" +
             QString(QChar(0xF8FF)).toUtf8() + "</b>",
         QString(), QString(QChar(0xF8FF)) + u'0' + QChar(0xF8FF)},
        // The marker of the fast path in the document itself, literally or as
        // a reference, beside a text that would take that path.
        {"<a>" + run + "</a><b>" + QString(QChar(0xF8FF)).toUtf8() + "0" + QString(QChar(0xF8FF)).toUtf8() +
             "</b>",
         QString::fromLatin1(run), QString(QChar(0xF8FF)) + u'0' + QChar(0xF8FF)},
        {"<a>" + run + "</a><b>&#xf8ff;0&#63743;</b>", QString::fromLatin1(run),
         QString(QChar(0xF8FF)) + u'0' + QChar(0xF8FF)},
        {"<a>" + run + "</a><b>&#x0000F8FF;1&#xF8FF;</b>", QString::fromLatin1(run),
         QString(QChar(0xF8FF)) + u'1' + QChar(0xF8FF)},
    };
    // Each case is read with and without a declaration. Split runs join, line ends become LF,
    // whitespace-only text before a child reads as empty, and U+F8FF, literal or as a reference,
    // comes back as itself.
    for (const auto& c : cases) {
        for (const QByteArray& declaration :
             {QByteArray(), QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n")}) {
            TXmlDocument doc;
            ASSERT_TRUE(doc.LoadFromBytes(declaration + "<r>" + c.body + "</r>"));
            EXPECT_EQ(doc.Root()->ReadString(u"a"), c.a);
            EXPECT_EQ(doc.Root()->ReadString(u"b"), c.b);
        }
    }
    // A broken long text is still refused.
    TXmlDocument doc;
    // A mismatched end tag after a long run is still refused.
    EXPECT_FALSE(doc.LoadFromBytes("<r><a>" + run + "</b></r>"));
    // A 0x01 byte inside a long run is refused, since XML 1.0 does not allow it as a raw
    // character.
    EXPECT_FALSE(doc.LoadFromBytes("<r><a>" + run + "\x01</a></r>"));
}

TEST(XmlDocument, AsciiTextIsWrittenAsTextAndReadBackAsBytes) {
    // Kept as bytes, escaped on writing like any text.
    const QByteArray run = QByteArray("QUJD&<>\r\n").repeated(1000);
    TXmlDocument doc(QStringLiteral("r"));
    // a, set with false, reads back with its CR LF intact; b, set with true, reads back with LF
    // line ends.
    doc.Root()->NodeNew(QStringLiteral("a"))->SetAsciiText(run, false);
    doc.Root()->NodeNew(QStringLiteral("b"))->SetAsciiText(QByteArray("QUJD\r\n").repeated(1000), true);
    doc.Root()->NodeNew(QStringLiteral("c"))->SetAsciiText(QByteArray(""), false);
    // Read from bytes the caller keeps, which stay as they were, and from
    // bytes handed over.
    const QByteArray bytes = doc.SaveToBytes();
    // A deep copy, so the check that loading left the caller's bytes unchanged compares against
    // separate memory.
    const QByteArray kept = QByteArray(bytes.constData(), bytes.size());
    TXmlDocument shared;
    ASSERT_TRUE(shared.LoadFromBytes(bytes));
    EXPECT_EQ(bytes, kept);
    EXPECT_EQ(shared.Root()->FindNode(u"b")->AsciiText(), QByteArray("QUJD\n").repeated(1000));
    TXmlDocument back;
    // QByteArray(kept) is a temporary, so this load gets bytes that no other variable holds.
    ASSERT_TRUE(back.LoadFromBytes(QByteArray(kept)));
    EXPECT_EQ(back.Root()->ReadString(u"a"), QString::fromLatin1(run));
    EXPECT_TRUE(back.Root()->FindNode(u"c")->Text().isEmpty());
    // A long plain text comes back as bytes, line ends as the reader gives them.
    TXmlNode* b = back.Root()->FindNode(u"b");
    ASSERT_TRUE(b->HasAsciiText());
    // 5000 is 1000 repeats of the five bytes "QUJD\n". TakeAsciiText moves them out, after which
    // Text is empty.
    EXPECT_EQ(b->TextSize(), 5000);
    EXPECT_EQ(b->TakeAsciiText(), QByteArray("QUJD\n").repeated(1000));
    EXPECT_TRUE(b->Text().isEmpty());
}
