// The data layer as the print engine reaches it: the sources a label uses
// join the run, and the data table's record cursor walks the rows.
#include "data/DataLayer.h"
#include "DataTestSupport.h"
#include "app/GLang.h"
#include "items/ItemKinds.h"
#include "model/LabelPrint.h"
#include "platform/KelvoraError.h"
#include "print/PrintJob.h"
#include "print/PrintTestSupport.h"

#include <QDateTime>
#include <gtest/gtest.h>

using namespace TPrintTest;

namespace {

class DataLayerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        RegisterItemKinds();
        RegisterDataSources();
    }
    static void TearDownTestSuite() { TDataSources::Install(nullptr); }

    static QStringList PrintFields(TLabelPrint& label, int records) {
        return TDataTest::Print(label, *TDataTest::AddProbe(label, QStringLiteral("[#(Field1)#]")), records);
    }
};

// A run from the current record prints at most the rows left, never the
// last row again.
TEST_F(DataLayerTest, ARunFromTheCurrentRecordPrintsTheRowsLeft) {
    auto label = MakeSheet(30, 20, 1, 1);
    FillTable(*label, {"A", "B", "C", "D"});
    label->dataPrintPos1 = 1;
    label->DataTable.SetRecNo(3);
    EXPECT_EQ(PrintFields(*label, 5), QStringList({"C", "D"}));
    EXPECT_EQ(label->DataTable.IntValue(0, TLabelDataTable::ColPrintCnt), 0);
    EXPECT_EQ(label->DataTable.IntValue(3, TLabelDataTable::ColPrintCnt), 1);
}

TEST_F(DataLayerTest, AnEmptyTableFailsTheRunWithItsMessage) {
    auto label = MakeSheet(30, 20, 1, 1);
    try {
        PrintFields(*label, 1);
        FAIL() << "printed without data";
    } catch (const EKelvoraError& e) {
        EXPECT_EQ(e.Message(), TGLang().sMsgNoData);
    }
}

} // namespace
