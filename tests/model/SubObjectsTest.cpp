/*
 * Checks how the label's small persisted objects write themselves to XML nodes and read themselves
 * back. These include parameters, serial numbers, expressions, checks, database and text sources,
 * and scan and search settings. A table of cases gives, for each kind, the elements it writes in
 * order, a non-default text for each, what a missing element reads as, and what the bad number
 * text "x" reads as. Three parameterized tests run every case through LoadSaveOf, which loads an
 * optional source node into a fresh object and saves it. Further tests check that run-time fields
 * stay out of the file, that loading replaces lists, and that the database password goes to a
 * credential store instead of the file.
 */
#include "content/LabelCheck.h"
#include "content/LabelExp.h"
#include "content/LabelPara.h"
#include "content/LabelSN.h"
#include "model/LabelBatchGenNoRepeat.h"
#include "model/LabelPrint.h"
#include "model/LabelSaveItem.h"
#include "model/LabelScanSet.h"
#include "model/LabelScanStrategy.h"
#include "model/LabelSearchSet.h"
#include "model/LabelSql.h"
#include "model/LabelTxtData.h"
#include "platform/CredentialStore.h"
#include "platform/XmlDocument.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>

namespace {

// One value of a persisted object: the text of a non-default value, what a
// missing element reads as, and what the bad text "x" reads as (none for
// strings, which have no bad text). List elements are filled by Fill instead
// and must come back with the same children.
struct TElement {
    QString Name;
    QString Value;
    QString Missing;
    // This is empty for strings, so the bad-number test skips them; for numbers it is the expected
    // text after reading "x".
    std::optional<QString> Bad;
    // This is set only for list elements, where Value and Missing go unused. The element is
    // compared by its whole subtree, or by having no children when defaults are expected.
    std::function<void(TXmlNode*)> Fill;
};

// Holds one persisted kind: the name the test is shown under, its elements in the order it writes
// them, and a function that runs a load and a save on a fresh object.
struct TObjectCase {
    const char* Kind;
    std::vector<TElement> Elements;
    // Creates an object, lets it read in (if any) and write into out.
    std::function<void(const TXmlNode* in, TXmlNode* out)> LoadSave;
};

// Test names show the kind, not the bytes of the case.
void PrintTo(const TObjectCase& c, std::ostream* os) {
    *os << c.Kind;
}

// Wraps a fresh T in the LoadSave shape; a null in skips loading, so the output shows a new
// object's defaults.
template <class T> std::function<void(const TXmlNode*, TXmlNode*)> LoadSaveOf() {
    return [](const TXmlNode* in, TXmlNode* out) {
        T object;
        if (in)
            object.Load4Node(in);
        object.Save2Node(out);
    };
}

// Builds a string element; its missing text defaults to empty, and Bad stays unset so the
// bad-number test passes it by.
TElement Str(const char* name, const QString& value, const QString& missing = QString()) {
    return {QString::fromUtf8(name), value, missing, std::nullopt, {}};
}
// Builds a number element; with no bad text given, "x" is expected to read as a missing element
// does. For example, Int("SNLen", "8", "5") expects "5" for both.
TElement Int(const char* name, const char* value, const char* missing, const char* bad = nullptr) {
    return {QString::fromUtf8(name),
            QString::fromUtf8(value),
            QString::fromUtf8(missing),
            QString::fromUtf8(bad ? bad : missing),
            {}};
}
// Builds a list element; Fill creates the source children, and Value and Missing stay empty.
TElement List(const char* name, std::function<void(TXmlNode*)> fill) {
    return {QString::fromUtf8(name), {}, {}, std::nullopt, std::move(fill)};
}

// A subtree as one text, to compare lists element by element.
QString Dump(const TXmlNode* node) {
    // Each node becomes Name=Text{children}, so an Item holding "a" with no children dumps as
    // Item=a{}. Two trees compare equal only if names, texts and nesting all match in order.
    QString out = node->Name() + u'=' + node->Text() + u'{';
    for (const auto& child : node->Children())
        out += Dump(child.get());
    return out + u'}';
}

// Gives the direct children's names in order, which is how the order an object writes its elements
// is checked.
QStringList ChildNames(const TXmlNode& node) {
    QStringList names;
    for (const auto& child : node.Children())
        names << child->Name();
    return names;
}

void FillSqlLines(TXmlNode* list) {
    list->NodeNew(QStringLiteral("Item"))->SetText(QStringLiteral("select code,"));
    // Leading spaces and the characters < and & must survive the round trip unchanged.
    list->NodeNew(QStringLiteral("Item"))->SetText(QStringLiteral("  name from goods where a < 1 & b"));
}

void FillStrategyItems(TXmlNode* list) {
    // The two items differ in Idx, Len and ParaName, so a lost or merged item would dump
    // differently; item 2 has Len 4 + 2 = 6.
    for (int i = 1; i <= 2; ++i) {
        TXmlNode* item = list->NodeNew(QStringLiteral("TLabelScanStrategyItem"));
        item->NodeNew(QStringLiteral("Idx"))->SetText(QString::number(i));
        item->NodeNew(QStringLiteral("Len"))->SetText(QString::number(4 + i));
        item->NodeNew(QStringLiteral("ParaName"))->SetText(QStringLiteral("P%1").arg(i));
    }
}

// Elements are listed in the order each object writes them, because the first test compares child
// names in sequence. The Sql Password expects empty text because the password is kept out of the
// file. RecStep expects "0" both as its set value and as its bad-text result, while its missing
// value is "1".
std::vector<TObjectCase> Cases() {
    return {
        {"Para", {Str("Name", "Lot"), Str("Value", "A<&>1"), Int("Idx", "3", "0")}, LoadSaveOf<TLabelPara>()},
        {"SN",
         {Str("Name", "序号1"), Str("Prefix", "A"), Str("Suffix", "Z"), Int("SNLen", "8", "5"),
          Str("ValueFirst", "10", "1"), Int("ValueStep", "-2", "1"), Str("ValueLast", "5", "999"),
          Str("ValueCur", "7", "1"), Int("ActionEnd", "1", "0"), Int("LastJump4", "1", "0"),
          Int("Style", "4", "0"), Str("CharsUsed", "XYZ")},
         LoadSaveOf<TLabelSN>()},
        {"Exp",
         {Str("Name", "E1"), Str("CacuAction", "CheckSum_Mod10"), Str("ParaA", "[#%Lot%#]"),
          Str("ParaB", "b"), Str("ParaC", "c"), Str("ParaA_Value", "12345"), Str("ParaB_Value", "bv"),
          Str("ParaC_Value", "cv"), Str("Value", "7"), Str("SonExps", "E2;E3")},
         LoadSaveOf<TLabelExp>()},
        {"Check",
         {Str("Name", "Len13"), Str("CheckAction", "Check_Length"), Str("ParaA", "[#%Lot%#]"),
          Str("MinV", "13"), Str("MaxV", "14"), Str("ParaA_Value", "1234567890123")},
         LoadSaveOf<TLabelCheck>()},
        {"SaveItem",
         {Str("FieldName", "SN_200"), Str("Caption", "Serial"), Str("Text", "[#&SN1&#]")},
         LoadSaveOf<TLabelSaveItem>()},
        {"Sql",
         {Int("DriverID", "2", "0"), Str("Server", "db.example", "127.0.0.1"),
          Str("Database", "Stock", "NorthWind"), Str("UserName", "label", "sa"), Str("Password", ""),
          Int("BeginPos", "1", "0"), Int("RecStep", "0", "1", "0"), Int("EnableWrite", "1", "0"),
          List("SqlRead", FillSqlLines), List("SqlWrite", FillSqlLines)},
         LoadSaveOf<TLabelSql>()},
        {"TxtData",
         {Str("FileName", "/data/codes.txt"), Int("Delimeter", "3", "0"), Int("BeginPos", "1", "0"),
          Int("RecStep", "0", "1", "0"), Int("CurPos", "8", "0")},
         LoadSaveOf<TLabelTxtData>()},
        {"BatchGenNoRepeat",
         {Int("FieldIndex", "4", "0"), Str("Prefix1", "A"), Str("Prefix2", "20240105"), Str("Prefix3", "-"),
          Str("Suffix1", "+"), Str("Suffix2", "05"), Str("Suffix3", "Z"), Int("IsDate1", "1", "0"),
          Int("IsDate2", "1", "0"), Int("DateFmt1", "3", "0"), Int("DateFmt2", "8", "0"),
          Int("SNLen", "6", "5"), Str("ValueFirst", "FF", "1"), Int("ValueStep", "2", "1"),
          Int("Count", "50", "100"), Int("Style", "1", "0"), Str("CharsUsed", "ABC")},
         LoadSaveOf<TLabelBatchGenNoRepeat>()},
        {"ScanSet",
         {Str("ParaName", "Code"), Int("EnableCom", "1", "0"), Int("ComPort", "3", "0"),
          Int("ComBaud", "4", "0"), Int("RepeatCnt", "2", "1"), Str("Prefix", "A-"), Str("Suffix", "-Z"),
          Int("IsSave", "1", "0"), Str("FileName", "scan.txt"), Int("Len", "13", "0"),
          Int("BatchCnt", "3", "1")},
         LoadSaveOf<TLabelScanSet>()},
        {"ScanStrategy",
         {Int("Enable", "1", "0"), Int("DivideCnt", "2", "1"), Int("DivideStyle", "1", "0"),
          Int("DivideSeparator", "2", "0"), List("StrategyItems", FillStrategyItems)},
         LoadSaveOf<TLabelScanStrategy>()},
        {"ScanStrategyItem",
         {Int("Idx", "2", "0"), Int("Len", "10", "0"), Str("ParaName", "Lot")},
         LoadSaveOf<TLabelScanStrategyItem>()},
        {"SearchSet",
         {Int("TableIndex", "1", "0"), Str("FieldName", "字段3"), Int("EnableCom", "1", "0"),
          Int("ComPort", "2", "0"), Int("ComBaud", "1", "0"), Int("RepeatCnt", "5", "1")},
         LoadSaveOf<TLabelSearchSet>()},
    };
}

// Builds the element an object of the case would read: every value
// non-default or, with bad, every number the bad text "x".
TXmlNode Source(const TObjectCase& c, bool bad) {
    TXmlNode node(QStringLiteral("Source"));
    for (const TElement& e : c.Elements) {
        TXmlNode* child = node.NodeNew(e.Name);
        if (e.Fill)
            e.Fill(child);
        else
            child->SetText(bad && e.Bad ? QStringLiteral("x") : e.Value);
    }
    return node;
}

class SubObjectsPersistence : public ::testing::TestWithParam<TObjectCase> {};

TEST_P(SubObjectsPersistence, NonDefaultValuesComeBackInWritingOrder) {
    const TObjectCase& c = GetParam();
    const TXmlNode source = Source(c, false);
    TXmlNode out(QStringLiteral("Out"));
    // The full non-default source is loaded and then saved into a separate node, so anything
    // written out has passed through the object's fields.
    c.LoadSave(&source, &out);

    QStringList expectedNames;
    for (const TElement& e : c.Elements)
        expectedNames << e.Name;
    // The object must write exactly these elements, in this order, with no extra ones.
    EXPECT_EQ(ChildNames(out), expectedNames);
    for (const TElement& e : c.Elements) {
        const TXmlNode* written = out.FindNode(e.Name);
        ASSERT_TRUE(written) << e.Name.toStdString();
        // Lists compare by their whole dumped subtree and other elements by text, so SqlRead must
        // keep both Item children with their exact text.
        const QString expected = e.Fill ? Dump(source.FindNode(e.Name)) : e.Value;
        EXPECT_EQ(e.Fill ? Dump(written) : written->Text(), expected) << e.Name.toStdString();
    }
}

TEST_P(SubObjectsPersistence, AnEmptyElementAndANewObjectGiveTheDefaults) {
    const TObjectCase& c = GetParam();
    // A node with no children stands for a file from which every element is missing.
    const TXmlNode empty(QStringLiteral("Source"));
    TXmlNode loaded(QStringLiteral("Out"));
    c.LoadSave(&empty, &loaded);
    TXmlNode created(QStringLiteral("Out"));
    // A null source skips Load4Node, so this shows the constructor's defaults, which must equal
    // what loading an empty node gives.
    c.LoadSave(nullptr, &created);
    for (const TElement& e : c.Elements) {
        for (const TXmlNode* out : {&loaded, &created}) {
            const TXmlNode* written = out->FindNode(e.Name);
            ASSERT_TRUE(written) << e.Name.toStdString();
            // A default list is written as an element with no children; the count is compared as
            // the text "0" so one check covers both kinds.
            EXPECT_EQ(e.Fill ? QString::number(written->Children().size()) : written->Text(),
                      e.Fill ? QStringLiteral("0") : e.Missing)
                << e.Name.toStdString();
        }
    }
}

TEST_P(SubObjectsPersistence, BadNumbersGiveTheirBadTextDefaults) {
    const TObjectCase& c = GetParam();
    // In this source every number element holds "x".
    const TXmlNode source = Source(c, true);
    TXmlNode out(QStringLiteral("Out"));
    c.LoadSave(&source, &out);
    for (const TElement& e : c.Elements)
        if (e.Bad) {
            // ReadString reads the written text back; for Int("RecStep", "0", "1", "0"), "x" gives
            // "0" where a missing element would give "1".
            EXPECT_EQ(out.ReadString(e.Name), *e.Bad) << e.Name.toStdString();
        }
}

// The fourth argument names each instantiated test by its case's Kind.
INSTANTIATE_TEST_SUITE_P(SubObjects, SubObjectsPersistence, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.Kind); });

TEST(SubObjectsFields, ValuesLandInTheirOwnFieldsAndRunTimeStateStaysOut) {
    // The constructor argument sets Name.
    TLabelSN sn(QStringLiteral("SN1"));
    EXPECT_EQ(sn.Name, QStringLiteral("SN1"));
    sn.Prefix = QStringLiteral("A");
    sn.Suffix = QStringLiteral("Z");
    sn.SNLen = 7;
    sn.ValueFirst = QStringLiteral("2");
    sn.ValueStep = 3;
    sn.ValueLast = QStringLiteral("77");
    sn.ValueCur = QStringLiteral("11");
    sn.ActionEnd = 1;
    sn.LastJump4 = true;
    sn.Style = 2;
    sn.CharsUsed = QStringLiteral("01");
    // ValueCur_o is run-time state: it must not be written, and a loaded object has it empty.
    sn.ValueCur_o = QStringLiteral("saved");
    TXmlNode node(QStringLiteral("TLabelSN"));
    sn.Save2Node(&node);
    EXPECT_FALSE(node.FindNode(u"ValueCur_o"));
    TLabelSN back;
    back.Load4Node(&node);
    EXPECT_EQ(back.Name, QStringLiteral("SN1"));
    EXPECT_EQ(back.Prefix, QStringLiteral("A"));
    EXPECT_EQ(back.Suffix, QStringLiteral("Z"));
    EXPECT_EQ(back.SNLen, 7);
    EXPECT_EQ(back.ValueFirst, QStringLiteral("2"));
    EXPECT_EQ(back.ValueStep, 3);
    EXPECT_EQ(back.ValueLast, QStringLiteral("77"));
    EXPECT_EQ(back.ValueCur, QStringLiteral("11"));
    EXPECT_EQ(back.ActionEnd, 1);
    EXPECT_TRUE(back.LastJump4);
    EXPECT_EQ(back.Style, 2);
    EXPECT_EQ(back.CharsUsed, QStringLiteral("01"));
    EXPECT_EQ(back.ValueCur_o, QString());

    TLabelTxtData txt;
    txt.CurPos = 4;
    // OldPos is run-time state, so it is not saved and loads as 0, while CurPos comes back as 4.
    txt.OldPos = 9;
    TXmlNode txtNode(QStringLiteral("LabelTxtData"));
    txt.Save2Node(&txtNode);
    TLabelTxtData txtBack;
    txtBack.Load4Node(&txtNode);
    EXPECT_EQ(txtBack.CurPos, 4);
    EXPECT_EQ(txtBack.OldPos, 0);

    TLabelSaveItem save;
    // Value holds evaluated text and is not written; only FieldName, Caption and Text appear.
    save.Value = QStringLiteral("evaluated");
    TXmlNode saveNode(QStringLiteral("TLabelSaveItem"));
    save.Save2Node(&saveNode);
    EXPECT_EQ(ChildNames(saveNode), QStringList({"FieldName", "Caption", "Text"}));
}

TEST(SubObjectsFields, ReadingReplacesListsInsteadOfAppending) {
    TLabelSql sql;
    // Both lists and RecNo are set beforehand to show what loading overwrites.
    sql.SqlRead = QStringList{QStringLiteral("old")};
    sql.SqlWrite = QStringList{QStringLiteral("old")};
    sql.RecNo = 5;
    TXmlNode node(QStringLiteral("LabelSql"));
    // The node holds only SqlRead. Loading replaces SqlRead, empties SqlWrite because its element
    // is missing, and leaves RecNo at 5.
    node.WriteStrings(u"SqlRead", {QStringLiteral("select 1"), QStringLiteral("from t")});
    sql.Load4Node(&node);
    EXPECT_EQ(sql.SqlRead, QStringList({"select 1", "from t"}));
    EXPECT_TRUE(sql.SqlWrite.isEmpty());
    EXPECT_EQ(sql.RecNo, 5);

    TLabelScanStrategy strategy;
    // This existing item must be dropped by loading, not kept in front of the two items read.
    strategy.StrategyItems.push_back(std::make_unique<TLabelScanStrategyItem>());
    TXmlNode withItems(QStringLiteral("LabelScanStrategy"));
    FillStrategyItems(withItems.NodeNew(QStringLiteral("StrategyItems")));
    strategy.Load4Node(&withItems);
    ASSERT_EQ(strategy.StrategyItems.size(), 2u);
    EXPECT_EQ(strategy.StrategyItems[1]->Idx, 2);
    EXPECT_EQ(strategy.StrategyItems[1]->Len, 6);
    EXPECT_EQ(strategy.StrategyItems[1]->ParaName, QStringLiteral("P2"));
    // Loading a node without StrategyItems empties the list.
    strategy.Load4Node(&node);
    EXPECT_TRUE(strategy.StrategyItems.empty());
}

// Restores the process-wide default password after a test changed it.
class SubObjectsSqlPassword : public ::testing::Test {
protected:
    // The saved default is put back so a changed default cannot reach other tests.
    void TearDown() override { TLabelSql::DefaultPassword() = FSaved; }
    // The default is captured when the fixture is built, before the test body runs.
    QString FSaved = TLabelSql::DefaultPassword();
};

TEST_F(SubObjectsSqlPassword, IsKeptOutOfTheFileAndComesBackThroughTheStore) {
    TLabelSql sql;
    sql.DriverID = 2;
    sql.Server = QStringLiteral("10.0.0.5");
    sql.Database = QStringLiteral("Stock");
    sql.UserName = QStringLiteral("label");
    // The password contains XML special characters, to show it is neither written raw nor damaged
    // on its way back.
    sql.Password = QStringLiteral("s3cr&t<pw>");
    TXmlDocument doc(QStringLiteral("LablePrint"));
    sql.Save2Node(doc.Root()->NodeNew(QStringLiteral("LabelSql")));
    const TXmlNode* written = doc.Root()->FindNode(u"LabelSql");
    // The Password element is still written, but empty; the fallback text would appear if it were
    // missing.
    ASSERT_TRUE(written->FindNode(u"Password"));
    EXPECT_EQ(written->ReadString(u"Password", QStringLiteral("missing")), QString());
    const QByteArray bytes = doc.SaveToBytes();
    // The saved bytes must contain no part of the password.
    EXPECT_FALSE(bytes.contains("s3cr")) << bytes.constData();

    TXmlDocument reread;
    ASSERT_TRUE(reread.LoadFromBytes(bytes));
    TLabelSql back;
    // Loading gets the password back through the credential store.
    back.Load4Node(reread.Root()->FindNode(u"LabelSql"));
    EXPECT_EQ(back.Password, QStringLiteral("s3cr&t<pw>"));
    // The store's key joins the driver, server, database and user name with "|".
    EXPECT_EQ(TCredentialStore::Lookup(QStringLiteral("2|10.0.0.5|Stock|label")),
              QStringLiteral("s3cr&t<pw>"));

    // The same file pointing at another server knows no password.
    TXmlNode other(QStringLiteral("LabelSql"));
    // A new server gives a new key, so loading under it finds no entry.
    back.Server = QStringLiteral("10.0.0.6");
    back.Password.clear();
    back.Save2Node(&other);
    TLabelSql stranger;
    stranger.Load4Node(&other);
    EXPECT_EQ(stranger.Password, QString());

    // Clearing the password forgets the stored one.
    sql.Password.clear();
    TXmlNode cleared(QStringLiteral("LabelSql"));
    sql.Save2Node(&cleared);
    // Saving with an empty password removes the entry under this object's key.
    EXPECT_EQ(TCredentialStore::Lookup(sql.CredentialKey()), QString());
}

TEST_F(SubObjectsSqlPassword, PlainPasswordsAndMissingElementsFromOlderFilesAreRead) {
    // DefaultPassword is a process-wide value that every new object starts with.
    TLabelSql::DefaultPassword() = QStringLiteral("dflt");
    EXPECT_EQ(TLabelSql().Password, QStringLiteral("dflt"));

    TXmlNode legacy(QStringLiteral("LabelSql"));
    // Older files hold the password as plain text, and that text is loaded as it is.
    legacy.WriteString(u"Password", QStringLiteral("plain"));
    TLabelSql sql;
    sql.Load4Node(&legacy);
    EXPECT_EQ(sql.Password, QStringLiteral("plain"));

    TXmlNode without(QStringLiteral("LabelSql"));
    without.WriteString(u"Server", QStringLiteral("db"));
    sql.Load4Node(&without);
    // With no Password element, loading falls back to the default instead of keeping the earlier
    // plain value.
    EXPECT_EQ(sql.Password, QStringLiteral("dflt"));
}

TEST(SubObjectsCredentialStore, KeepsEntriesApartAndTheFileOwnerOnly) {
    // The key contains XML special characters and quotes, and its value holds a line break, to
    // show that entries stay apart and values are kept exactly.
    const QString oddKey = QStringLiteral("0|<host>&|db|\"sa\"");
    EXPECT_EQ(TCredentialStore::Lookup(oddKey), QString());
    EXPECT_TRUE(TCredentialStore::Store(oddKey, QStringLiteral("a\r\nb<&>")));
    EXPECT_TRUE(TCredentialStore::Store(QStringLiteral("k2"), QStringLiteral("two")));
    // Storing the same key again overwrites its value.
    EXPECT_TRUE(TCredentialStore::Store(QStringLiteral("k2"), QStringLiteral("second")));
    EXPECT_EQ(TCredentialStore::Lookup(oddKey), QStringLiteral("a\r\nb<&>"));
    EXPECT_EQ(TCredentialStore::Lookup(QStringLiteral("k2")), QStringLiteral("second"));
    namespace fs = std::filesystem;
    // The store file is readable and writable by its owner only, with no group or other permission
    // bits.
    EXPECT_EQ(fs::status(TCredentialStore::FileName().toStdString()).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);

    // Storing an empty value removes that key and leaves the others alone.
    EXPECT_TRUE(TCredentialStore::Store(oddKey, QString()));
    EXPECT_EQ(TCredentialStore::Lookup(oddKey), QString());
    EXPECT_EQ(TCredentialStore::Lookup(QStringLiteral("k2")), QStringLiteral("second"));
}

} // namespace

// Labels saved one after another, as a user saves two labels that read the
// same or different databases: no save may take away another's password.
TEST_F(SubObjectsSqlPassword, SavingOneLabelNeverRemovesAnotherLabelsPassword) {
    // The labels differ only in database and password, so labels on the same database share one
    // credential key.
    const auto labelFor = [](const QString& database, const QString& password) {
        auto label = std::make_unique<TLabelPrint>();
        label->LabelSql->DriverID = 2;
        label->LabelSql->Database = database;
        label->LabelSql->Password = password;
        return label;
    };
    const auto stored = [](const TLabelPrint& label) { return TCredentialStore::Lookup(label.LabelSql->CredentialKey()); };

    auto a = labelFor(QStringLiteral("Shared"), QStringLiteral("pw-a"));
    const QString fileA = a->SaveToString();
    // A new label on the same connection, its password not typed in.
    auto b = labelFor(QStringLiteral("Shared"), QString());
    // b shares a's key but has an empty password; saving it leaves a's stored password in place.
    b->SaveToString();
    EXPECT_EQ(stored(*a), QStringLiteral("pw-a"));

    // Another database: each label's password survives the other's saves.
    auto c = labelFor(QStringLiteral("Other"), QStringLiteral("pw-c"));
    c->SaveToString();
    // Saving a after c, which uses another key, keeps both entries.
    a->SaveToString();
    EXPECT_EQ(stored(*c), QStringLiteral("pw-c"));
    EXPECT_EQ(stored(*a), QStringLiteral("pw-a"));

    // Reopened and saved unchanged, and moved to another server with its
    // password left empty: the stored entries stay.
    TLabelPrint reopened;
    ASSERT_TRUE(reopened.LoadFromString(fileA));
    // Reopening the file reads the password back from the store.
    EXPECT_EQ(reopened.LabelSql->Password, QStringLiteral("pw-a"));
    reopened.SaveToString();
    reopened.LabelSql->Server = QStringLiteral("10.9.9.9");
    reopened.LabelSql->Password.clear();
    // Saving under a new server with an empty password changes neither a's nor c's entry.
    reopened.SaveToString();
    EXPECT_EQ(stored(*a), QStringLiteral("pw-a"));
    EXPECT_EQ(stored(*c), QStringLiteral("pw-c"));
}
