#pragma once

#include "platform/Fixed4.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <memory>
#include <utility>
#include <vector>

// One element of the small document model behind every file of the system:
// a name, a text and child elements. Values are the texts of child elements
// named after them; there are no attributes.
//
// The Read* helpers implement the tolerant reading rule: a missing child gives
// the default for a missing value, a child whose text does not convert gives
// the default for bad text. The Write* helpers set the text of the first child
// of that name, creating it when there is none, so writing a value twice keeps
// one element.
class TXmlNode {
public:
    explicit TXmlNode(QString name) : FName(std::move(name)) {}

    const QString& Name() const { return FName; }
    // A text held as ASCII bytes becomes a QString here, on first use.
    const QString& Text() const;
    void SetText(QString text) {
        FText = std::move(text);
        FAsciiText = QByteArray();
    }
    // Text that needs no line-end escaping (Base64 with CR LF breaks).
    void SetBinaryText(QString text) {
        SetText(std::move(text));
        FBinaryText = true;
    }
    bool IsBinaryText() const { return FBinaryText; }
    // Moves the text out of the element, which is left empty.
    QString TakeText();

    // Text of plain ASCII characters kept as bytes: the Base64 text of a data
    // table is tens of megabytes, half of it as bytes, and is turned into
    // bytes again anyway when it is read or written.
    void SetAsciiText(QByteArray text, bool binary) {
        FText = QString();
        FAsciiText = std::move(text);
        FBinaryText = binary;
    }
    bool HasAsciiText() const { return !FAsciiText.isNull(); }
    const QByteArray& AsciiText() const { return FAsciiText; }
    // Moves the ASCII text out of the element, which is left empty; null when
    // the text is not kept as ASCII bytes.
    QByteArray TakeAsciiText();
    // Without turning ASCII bytes into a QString.
    qsizetype TextSize() const { return HasAsciiText() ? FAsciiText.size() : FText.size(); }

    const std::vector<std::unique_ptr<TXmlNode>>& Children() const { return FChildren; }
    TXmlNode* FindNode(QStringView name) const;
    std::vector<TXmlNode*> FindNodes(QStringView name) const;
    TXmlNode* NodeNew(QString name);
    TXmlNode* NodeFindOrCreate(QStringView name);
    void Clear();

    QString ReadString(QStringView name, const QString& missing = QString()) const;
    int32_t ReadInteger(QStringView name, int32_t missing, int32_t bad) const;
    int32_t ReadInteger(QStringView name, int32_t fallback) const {
        return ReadInteger(name, fallback, fallback);
    }
    // A count or length that sizes what a label builds: a value outside
    // lowest..highest is cut to the nearer end, and the load notes say so.
    int32_t ReadBounded(QStringView name, int32_t missing, int32_t lowest, int32_t highest) const {
        return ReadBounded(name, missing, missing, lowest, highest);
    }
    // The same where an unreadable value has a value of its own.
    int32_t ReadBounded(QStringView name, int32_t missing, int32_t bad, int32_t lowest,
                        int32_t highest) const;
    bool ReadBool(QStringView name, bool missing) const;
    Fixed4 ReadFixed4(QStringView name, Fixed4 missing, Fixed4 bad = Fixed4()) const;
    double ReadReal(QStringView name, double missing, double bad) const;
    // The texts of the "Item" children of the named child, in order.
    QStringList ReadStrings(QStringView name) const;

    void WriteString(QStringView name, const QString& value);
    void WriteInteger(QStringView name, int64_t value);
    void WriteBool(QStringView name, bool value);
    void WriteFixed4(QStringView name, Fixed4 value);
    void WriteRealFixed16(QStringView name, double value);
    void WriteRealGeneral15(QStringView name, double value);
    void WriteStrings(QStringView name, const QStringList& values);

private:
    QString FName;
    // At most one of the two holds the text. Text() moves ASCII bytes into
    // FText, which reading a const element may do.
    mutable QString FText;
    mutable QByteArray FAsciiText;
    bool FBinaryText = false;
    std::vector<std::unique_ptr<TXmlNode>> FChildren;
};
