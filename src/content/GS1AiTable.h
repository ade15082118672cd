#pragma once

#include <QString>
#include <vector>

// The GS1 application identifiers a user can pick when inserting GS1 data
// into a text, with the sample data that follows the AI once inserted.
class TGS1AiTable {
public:
    struct TGS1AiRow {
        // A trailing "n" stands for the decimal-point digit the user still
        // has to put in ("310n").
        QString AI;
        QString REMARK;
        // Empty where the identifier has no format of its own.
        QString FMT;
        // "FUC1" when the data is of variable length and needs FNC1 after it
        // unless it ends the symbol; else empty.
        QString FUC1;
        QString DEMO;
        QString REMARK_E;
    };

    static const std::vector<TGS1AiRow>& Rows();
    // The AI token, the sample, and the FNC1 variable where the row needs it.
    static QString InsertText(const TGS1AiRow& row);
};
