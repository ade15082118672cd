/*
 * Tests document parameters: lookup, setting and deleting on the document, and the naming, rename
 * and deletion rules of TParaRules. It also covers how a rename rewrites "[#%Name...%#]" tokens in
 * items. ErrorOf turns an EKelvoraError into its message, so refusals can be compared as text. The
 * last test loads a language file to show that messages come from it.
 */
#include "ContentTestSupport.h"

#include "app/GLang.h"
#include "app/KelvoraApp.h"
#include "content/ParaRules.h"
#include "platform/HomeFolder.h"
#include "platform/KelvoraError.h"

#include <QFile>

namespace {

class ParametersTest : public TContentTest {};

// Returns the literal "no error" when nothing is thrown. Exceptions of other types pass through
// and fail the test.
QString ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const EKelvoraError& e) {
        return e.Message();
    }
    return QStringLiteral("no error");
}

TEST_F(ParametersTest, LookupsFindTheFirstOfAnExactName) {
    TLabelPara* first = Para(QStringLiteral("Lot"), QStringLiteral("A12"));
    // Both parameters stay in FParas, so the lookups below show which of the two a name reaches.
    Para(QStringLiteral("Lot"), QStringLiteral("B34")); // adding does not refuse a duplicate
    EXPECT_EQ(Doc.GetParaValue(QStringLiteral("Lot")), QStringLiteral("A12"));
    // Lookups are case-sensitive, and an unknown name gives an empty string rather than an error.
    EXPECT_EQ(Doc.GetParaValue(QStringLiteral("lot")), QString());
    EXPECT_TRUE(Doc.IsParaExist(QStringLiteral("Lot")));
    EXPECT_FALSE(Doc.IsParaExist(QStringLiteral("LOT")));

    // Only the first "Lot" changes; the second keeps "B34".
    Doc.SetParaValue(QStringLiteral("Lot"), QStringLiteral("C56"));
    EXPECT_EQ(first->Value, QStringLiteral("C56"));
    EXPECT_EQ(Doc.FParas[1]->Value, QStringLiteral("B34"));
    // ",1" starts the value at offset 1 with no length, so "C56" gives "56".
    EXPECT_EQ(Eval(QStringLiteral("[#%Lot,1%#]")), QStringLiteral("56"));

    // Setting an unknown name throws instead of adding a parameter, and leaves the existing values
    // as they were.
    EXPECT_EQ(ErrorOf([&] { Doc.SetParaValue(QStringLiteral("lot"), QStringLiteral("x")); }),
              QStringLiteral("参数 [lot] 不存在!"));
    EXPECT_EQ(first->Value, QStringLiteral("C56"));
}

TEST_F(ParametersTest, DeletingRemovesOnlyThatParameter) {
    TLabelPara* a = Para(QStringLiteral("A"), QStringLiteral("1"));
    Para(QStringLiteral("B"), QStringLiteral("2"));
    // Neither a null pointer nor a parameter outside the list removes anything.
    Doc.DelPara(nullptr);
    TLabelPara stranger;
    Doc.DelPara(&stranger);
    ASSERT_EQ(Doc.FParas.size(), 2u);
    Doc.DelPara(a);
    ASSERT_EQ(Doc.FParas.size(), 1u);
    EXPECT_FALSE(Doc.IsParaExist(QStringLiteral("A")));
    EXPECT_EQ(Doc.GetParaValue(QStringLiteral("B")), QStringLiteral("2"));
}

TEST_F(ParametersTest, NewParametersAreNumberedAfterTheList) {
    // The argument is the current count: 2 gives name number 3 and Idx 3, with a default sample
    // value.
    const auto para = TParaRules::NewPara(2);
    EXPECT_EQ(para->Name, QStringLiteral("参数3"));
    EXPECT_EQ(para->Value, QStringLiteral("1234567890"));
    EXPECT_EQ(para->Idx, 3);
    EXPECT_EQ(TParaRules::NewParaName(0), QStringLiteral("参数1"));
    EXPECT_EQ(TParaRules::CheckName(QString()), QStringLiteral("参数名称不能为空"));
    EXPECT_EQ(TParaRules::CheckName(QStringLiteral("Lot")), std::nullopt);
}

TEST_F(ParametersTest, RenameRulesRefuseInTheirOrder) {
    Para(QStringLiteral("Lot"), QStringLiteral("A12"));
    Para(QStringLiteral("Batch"), QString());
    const struct {
        const char* name;
        const char* error; // nullptr: accepted
    } cases[] = {
        {"", "参数名不能为空"},
        {" \t ", "参数名不能为空"},
        {"Lot", "新旧参数名相同"},
        {" Lot ", "新旧参数名相同"}, // taken trimmed
        {"Batch", "该参数名已存在"},
        {" Batch", "该参数名已存在"},
        {"Batch,1", "参数名含非法字符"},
        {"lot", nullptr}, // names are case-sensitive
        {" Lot2 ", nullptr},
        {"批号-1_x/y", nullptr},
    };
    // Checks run in a fixed order: blank name, then same as the old name, then a taken name, then
    // illegal characters. The new name is trimmed before comparing, so " Batch" is taken.
    // "Batch,1" passes the taken-name check and fails only on the comma.
    for (const auto& c : cases) {
        const std::optional<QString> error =
            TParaRules::CheckRename(Doc, QStringLiteral("Lot"), QString::fromUtf8(c.name));
        if (c.error)
            EXPECT_EQ(error, QString::fromUtf8(c.error)) << c.name;
        else
            EXPECT_EQ(error, std::nullopt) << c.name;
    }
    const QString reserved = QStringLiteral(",;.!~@#$%^&*()[]{}<>");
    // Guards the count, so a reserved character dropped from the literal would show.
    ASSERT_EQ(reserved.size(), 20);
    for (QChar c : reserved)
        EXPECT_EQ(TParaRules::CheckRename(Doc, QStringLiteral("Lot"), QStringLiteral("a") + c + u'b'),
                  QStringLiteral("参数名含非法字符"))
            << QString(c).toStdString();
}

TEST_F(ParametersTest, RenamingRewritesTheTokensAndTheParameter) {
    Para(QStringLiteral("A"), QStringLiteral("vwxyz"));
    Para(QStringLiteral("AB"), QStringLiteral("ab"));
    TLabelItem* text = Item(u"TLabelText", QStringLiteral("[#%A,1,2%#]/[#%AB%#]"));

    // Renaming onto an existing name is refused before any token is touched.
    EXPECT_EQ(TParaRules::Rename(Doc, QStringLiteral("A"), QStringLiteral("AB")),
              QStringLiteral("该参数名已存在"));
    EXPECT_EQ(text->Text(), QStringLiteral("[#%A,1,2%#]/[#%AB%#]")); // refused: nothing changed

    EXPECT_EQ(TParaRules::Rename(Doc, QStringLiteral("A"), QStringLiteral(" X ")), std::nullopt);
    // Only the whole name A is rewritten. The token for AB keeps its name although it starts with
    // A, and the ",1,2" arguments stay.
    EXPECT_EQ(text->Text(), QStringLiteral("[#%X,1,2%#]/[#%AB%#]"));
    EXPECT_EQ(Doc.FParas[0]->Name, QStringLiteral("X"));
    // ",1,2" takes two characters from offset 1, so "vwxyz" gives "wx".
    EXPECT_EQ(text->TextValue(), QStringLiteral("wx/ab"));
}

TEST_F(ParametersTest, AParameterInUseCannotBeDeleted) {
    Para(QStringLiteral("Lot"), QStringLiteral("A12"));
    EXPECT_EQ(TParaRules::CheckDelete(Doc, QStringLiteral("Lot")), std::nullopt);
    // Used only in a cut form, it is in use all the same.
    Exp(QStringLiteral("E"), QString(), QStringLiteral("x[#%Lot,0,2%#]"));
    EXPECT_EQ(TParaRules::CheckDelete(Doc, QStringLiteral("Lot")), QStringLiteral("参数已被使用,不能删除"));
}

TEST_F(ParametersTest, MessagesFollowTheLanguageFile) {
    // The app is created with a Chinese locale; the file written next then replaces some of its
    // messages.
    const TKelvoraApp app(QLocale(QLocale::Chinese, QLocale::China));
    const QString file = THomeFolder::FilePath(QStringLiteral("lang.txt"));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // The file gives only some message keys. A message it lacks keeps its built-in text, as the
    // final check shows.
    out.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Language>"
              "<GLang><sMsgPara>Parameter</sMsgPara><sMsgNotExist>does not exist</sMsgNotExist></GLang>"
              "<ParaList><sMsgParaIsUsed>In use</sMsgParaIsUsed></ParaList>"
              "<FmParaRename><sMsgNameSame>Same name</sMsgNameSame></FmParaRename></Language>");
    out.close();
    ASSERT_TRUE(TKelvoraApp::GLang()->LoadFile(file));
    // Called after LoadFile so that the checks below see the loaded texts.
    TKelvoraApp::GLang()->UpdateMsg();

    Para(QStringLiteral("Lot"), QString());
    Item(u"TLabelText", QStringLiteral("[#%Lot%#]"));
    // The not-exist message is built from two entries, sMsgPara and sMsgNotExist, placed around
    // the bracketed name.
    EXPECT_EQ(ErrorOf([&] { Doc.SetParaValue(QStringLiteral("Qty"), QString()); }),
              QStringLiteral("Parameter [Qty] does not exist!"));
    // New names take the loaded sMsgPara text as their prefix, so 1 gives "Parameter2".
    EXPECT_EQ(TParaRules::NewParaName(1), QStringLiteral("Parameter2"));
    EXPECT_EQ(TParaRules::CheckDelete(Doc, QStringLiteral("Lot")), QStringLiteral("In use"));
    EXPECT_EQ(TParaRules::CheckRename(Doc, QStringLiteral("Lot"), QStringLiteral("Lot")),
              QStringLiteral("Same name"));
    EXPECT_EQ(TParaRules::CheckRename(Doc, QStringLiteral("Lot"), QString()),
              QStringLiteral("参数名不能为空"));
}

} // namespace
