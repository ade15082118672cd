#include "app/BuiltInTexts.h"

#include "app/BuiltInTextPart.h"

#include <QHash>
#include <utility>
#include <vector>

namespace {

using TTextKey = std::pair<QStringView, QStringView>;

// The parts joined once, with an index by section and key: the windows ask
// for several hundred texts each time the language changes.
struct TJoinedTable {
    std::vector<TBuiltInText> Texts;
    std::vector<TBuiltInList> Lists;
    QHash<TTextKey, qsizetype> TextIndex;
    QHash<TTextKey, qsizetype> ListIndex;

    TJoinedTable() {
        for (const TBuiltInTextPart& part : {BuiltInFrameTexts(), BuiltInContentTexts(), BuiltInPanelTexts(),
                                             BuiltInDataTexts(), BuiltInProductionTexts()}) {
            Texts.insert(Texts.end(), part.Texts.begin(), part.Texts.end());
            Lists.insert(Lists.end(), part.Lists.begin(), part.Lists.end());
        }
        TextIndex.reserve(qsizetype(Texts.size()));
        // The first entry of a section and key wins, as a language file's does.
        for (qsizetype i = qsizetype(Texts.size()) - 1; i >= 0; --i)
            TextIndex.insert({Texts[size_t(i)].Section, Texts[size_t(i)].Key}, i);
        for (qsizetype i = qsizetype(Lists.size()) - 1; i >= 0; --i)
            ListIndex.insert({Lists[size_t(i)].Section, Lists[size_t(i)].List}, i);
    }
};

const TJoinedTable& Table() {
    static const TJoinedTable table;
    return table;
}

} // namespace

std::span<const TBuiltInText> TBuiltInTexts::Texts() {
    return Table().Texts;
}

std::span<const TBuiltInList> TBuiltInTexts::Lists() {
    return Table().Lists;
}

const TBuiltInText* TBuiltInTexts::FindText(QStringView section, QStringView key) {
    const TJoinedTable& table = Table();
    const auto it = table.TextIndex.constFind({section, key});
    return it == table.TextIndex.cend() ? nullptr : &table.Texts[size_t(*it)];
}

const TBuiltInList* TBuiltInTexts::FindList(QStringView section, QStringView list) {
    const TJoinedTable& table = Table();
    const auto it = table.ListIndex.constFind({section, list});
    return it == table.ListIndex.cend() ? nullptr : &table.Lists[size_t(*it)];
}
