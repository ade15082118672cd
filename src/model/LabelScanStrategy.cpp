/*
 * Writes the scan strategy's settings and its list of pieces to an XML node, and reads them back.
 * Each piece becomes its own child element under StrategyItems.
 */
#include "model/LabelScanStrategy.h"

#include "platform/XmlNode.h"

void TLabelScanStrategy::Save2Node(TXmlNode* node) const {
    node->WriteBool(u"Enable", Enable);
    node->WriteInteger(u"DivideCnt", DivideCnt);
    node->WriteInteger(u"DivideStyle", DivideStyle);
    node->WriteInteger(u"DivideSeparator", DivideSeparator);
    // Written even when empty, so a reader sees the list was saved empty.
    TXmlNode* list = node->NodeFindOrCreate(u"StrategyItems");
    // Clearing first means saving twice into the same node does not repeat the pieces.
    list->Clear();
    for (const auto& item : StrategyItems)
        item->Save2Node(list->NodeNew(QStringLiteral("TLabelScanStrategyItem")));
}

void TLabelScanStrategy::Load4Node(const TXmlNode* node) {
    Enable = node->ReadBool(u"Enable", false);
    DivideCnt = node->ReadInteger(u"DivideCnt", 1);
    DivideStyle = node->ReadInteger(u"DivideStyle", 0);
    DivideSeparator = node->ReadInteger(u"DivideSeparator", 0);
    // Loading replaces the list; a node without StrategyItems leaves it empty. Every child of the
    // list becomes a piece, whatever its element name.
    StrategyItems.clear();
    if (const TXmlNode* list = node->FindNode(u"StrategyItems"))
        for (const auto& child : list->Children()) {
            auto item = std::make_unique<TLabelScanStrategyItem>();
            item->Load4Node(child.get());
            StrategyItems.push_back(std::move(item));
        }
}
