#pragma once

#include <QString>

// Process-wide values created first at start-up.
class TGVar {
public:
    // The clipboard format of copied label items: a MIME type of our own,
    // carrying the item clipboard XML as text.
    static constexpr QStringView LabelItemMimeType = u"application/x-kelvora-labelitem";

    TGVar();

    QString ftLabelItem;
};
