/*
 * Fixture for document tests. Each test gets a fresh Doc with the item kinds registered, plus
 * helpers to create or add an item of a named kind and to convert millimetres.
 */
#pragma once

#include "items/ItemKinds.h"
#include "model/ItemFactory.h"
#include "model/LabelItem.h"
#include "model/LabelPrint.h"

#include <gtest/gtest.h>
#include <memory>

// A document with the real item kinds registered.
class TDocumentTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterItemKinds(); }

    std::unique_ptr<TLabelItem> Make(const char16_t* kind) {
        auto item = TItemFactory::Create(QStringView(kind), &Doc);
        EXPECT_TRUE(item) << QString::fromUtf16(kind).toStdString();
        return item;
    }
    // Returns the added item, read back as the last entry of Items().
    TLabelItem* Add(const char16_t* kind) {
        Doc.AddItem(Make(kind));
        return Doc.Items().back().get();
    }
    static Fixed4 MM(double mm) { return Fixed4::FromMM(mm); }

    TLabelPrint Doc;
};
