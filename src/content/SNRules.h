#pragma once

#include <QString>
#include <cstdint>
#include <optional>

class TLabelContent;
class TLabelSN;

// What the serial-number dialogs let through: the pre-filled new serial
// number, the rules a definition must keep, and when one may go. Messages
// come in the UI language.
class TSNRules {
public:
    // A serial number as the edit dialog holds it, numbers as typed.
    struct TFields {
        QString Name, Prefix, Suffix, SNLen, ValueFirst, ValueStep, ValueLast, ValueCur;
        int32_t ActionEnd = 0;
        bool LastJump4 = false;
        int32_t Style = 0;
        QString CharsUsed;

        static TFields From(const TLabelSN& sn);
        // Writes fields that passed Check into sn, with the alphabet of the
        // style as its CharsUsed.
        void ApplyTo(TLabelSN& sn) const;
    };

    // The serial number a dialog holding count of them adds: "序号" followed
    // by count + 1, counting from 1 to 99999 in five decimal digits.
    static TLabelSN NewSN(qsizetype count);

    // The rules in their order; the message of the first one broken, or
    // nothing. An empty current value first becomes the start value, and a
    // custom alphabet is kept normalised. A number that does not convert
    // counts as empty.
    static std::optional<QString> Check(TFields& fields);
    // A serial number that a text of the label uses cannot be deleted.
    static std::optional<QString> CheckDelete(const TLabelContent& label, const QString& name);
};
