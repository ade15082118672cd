#pragma once

#include <QString>

class TXmlNode;

// A named computation on an argument text (check digits, scrambling) that
// item texts insert with expression tokens. The evaluated fields are caches
// of the last evaluation; loading a label evaluates them again.
class TLabelExp {
public:
    QString Name;
    QString CacuAction;
    QString ParaA;
    QString ParaB;
    QString ParaC;
    QString ParaA_Value;
    QString ParaB_Value;
    QString ParaC_Value;
    QString Value;
    // Every expression this one depends on, directly or not, joined with ";".
    QString SonExps;

    // Computes Value from ParaA_Value; an unknown function gives the empty
    // text. The arguments must have been evaluated first.
    void DoAction();

    void Save2Node(TXmlNode* node) const;
    void Load4Node(const TXmlNode* node);
};
