#pragma once

#include <QString>
#include <vector>

class TLabelDataTable;

// The data view's row filter: conditions on columns, each "the column's text
// contains this text" ignoring case; a row passes when it meets all of them.
// The label keeps the filter as hexadecimal text (two upper-case digits per
// byte of its serialised form).
class TDataFilter {
public:
    struct TCondition {
        int Column = 0; // a TLabelDataTable column
        QString Text;
    };

    bool IsEmpty() const { return FConditions.empty(); }
    const std::vector<TCondition>& Conditions() const { return FConditions; }
    // Replaces the condition on the column; an empty text removes it.
    void SetCondition(int column, const QString& text);
    QString Condition(int column) const;
    void Clear() { FConditions.clear(); }

    bool Accepts(const TLabelDataTable& table, int row) const;
    // The rows that pass, ascending.
    std::vector<int> ViewRows(const TLabelDataTable& table) const;

    // Empty text for an empty filter.
    QString ToHexText() const;
    // A text that does not decode gives the empty filter.
    static TDataFilter FromHexText(const QString& hex);

private:
    std::vector<TCondition> FConditions;
};
