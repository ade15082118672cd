/*
 * Reads and writes a paper preset as named values of an XML node, with Save2Node writing every key
 * that Load4Node reads, so the two stay paired field by field.
 */
#include "app/PaperItem.h"

#include "platform/XmlNode.h"

void TPaperItem::Load4Node(const TXmlNode& node) {
    // A default-constructed item supplies each fallback, so the defaults stay in the field
    // initialisers of the header.
    const TPaperItem defaults;
    Name = node.ReadString(u"Name");
    PaperWidth = node.ReadFixed4(u"PaperWidth", defaults.PaperWidth);
    PaperHeight = node.ReadFixed4(u"PaperHeight", defaults.PaperHeight);
    Width = node.ReadFixed4(u"Width", defaults.Width);
    Height = node.ReadFixed4(u"Height", defaults.Height);
    AutoWidth = node.ReadBool(u"AutoWidth", defaults.AutoWidth);
    AutoHeight = node.ReadBool(u"AutoHeight", defaults.AutoHeight);
    RowCount = node.ReadInteger(u"RowCount", defaults.RowCount, 0);
    ColumnCount = node.ReadInteger(u"ColumnCount", defaults.ColumnCount, 0);
    Left = node.ReadFixed4(u"Left", defaults.Left);
    Top = node.ReadFixed4(u"Top", defaults.Top);
    ColumnMargin = node.ReadFixed4(u"ColumnMargin", defaults.ColumnMargin);
    RowMargin = node.ReadFixed4(u"RowMargin", defaults.RowMargin);
}

// Every field is written, defaults included, so a later read finds each value present and does not
// fall back to the defaults.
void TPaperItem::Save2Node(TXmlNode& node) const {
    node.WriteString(u"Name", Name);
    node.WriteFixed4(u"PaperWidth", PaperWidth);
    node.WriteFixed4(u"PaperHeight", PaperHeight);
    node.WriteFixed4(u"Width", Width);
    node.WriteFixed4(u"Height", Height);
    node.WriteBool(u"AutoWidth", AutoWidth);
    node.WriteBool(u"AutoHeight", AutoHeight);
    node.WriteInteger(u"RowCount", RowCount);
    node.WriteInteger(u"ColumnCount", ColumnCount);
    node.WriteFixed4(u"Left", Left);
    node.WriteFixed4(u"Top", Top);
    node.WriteFixed4(u"ColumnMargin", ColumnMargin);
    node.WriteFixed4(u"RowMargin", RowMargin);
}
