/*
 * Fixture base for content tests: each test owns one TLabelPrint document, and the helpers push
 * owned parameters, serial numbers, expressions, checks and items into its lists. Each helper
 * returns a raw pointer into that list, so a test can adjust a member after adding it; the pointer
 * lives as long as Doc. Eval evaluates text against everything added so far through GetTextValue.
 */
#pragma once

#include "content/LabelCheck.h"
#include "content/LabelExp.h"
#include "content/LabelPara.h"
#include "content/LabelSN.h"
#include "items/ItemKinds.h"
#include "model/ItemFactory.h"
#include "model/LabelPrint.h"

#include <gtest/gtest.h>
#include <memory>

// A label document to evaluate texts against, with helpers to give it
// parameters, serial numbers, expressions, checks and items.
class TContentTest : public ::testing::Test {
protected:
    // Runs before every test body, so the factory call in Item can build the kinds it is asked for
    // by name.
    void SetUp() override { RegisterItemKinds(); }

    TLabelPara* Para(const QString& name, const QString& value) {
        auto para = std::make_unique<TLabelPara>();
        para->Name = name;
        para->Value = value;
        Doc.FParas.push_back(std::move(para));
        return Doc.FParas.back().get();
    }
    TLabelSN* SN(const QString& name) {
        Doc.FSNs.push_back(std::make_unique<TLabelSN>(name));
        return Doc.FSNs.back().get();
    }
    TLabelExp* Exp(const QString& name, const QString& action, const QString& paraA) {
        auto exp = std::make_unique<TLabelExp>();
        exp->Name = name;
        exp->CacuAction = action;
        exp->ParaA = paraA;
        Doc.FExpItems.push_back(std::move(exp));
        return Doc.FExpItems.back().get();
    }
    TLabelCheck* Check(const QString& name, const QString& action, const QString& paraA) {
        auto check = std::make_unique<TLabelCheck>();
        check->Name = name;
        check->CheckAction = action;
        check->ParaA = paraA;
        Doc.FCheckItems.push_back(std::move(check));
        return Doc.FCheckItems.back().get();
    }
    // An item of the kind whose text uses the given tokens (so that usage
    // queries see them).
    TLabelItem* Item(const char16_t* kind, const QString& text) {
        // The item gets the document as its argument and is added through AddItem, so its text can
        // use Doc's parameters and expressions.
        auto item = TItemFactory::Create(QStringView(kind), &Doc);
        item->SetText(text);
        Doc.AddItem(std::move(item));
        return Doc.Items().back().get();
    }
    // isGS1 is passed through unchanged; ExpressionsTest shows the flag reaching expression
    // arguments.
    QString Eval(const QString& text, bool isGS1 = false) { return Doc.GetTextValue(text, isGS1); }

    TLabelPrint Doc;
};
