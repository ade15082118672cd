// Date-code and system-variable values of a label, and the data of
// the system-variable picker.
#include "content/DateCodes.h"
#include "content/LabelContent.h"

#include "app/GLang.h"
#include "platform/Clock.h"

#include <QUuid>

QString TLabelContent::GetDateCodeValue(const QString& code) {
    return TDateCodes::Evaluate(code, TClock::Now(), QLocale::system());
}

// Names are compared exactly: "Guid" is no variable and gives nothing.
QString TLabelContent::GetSysVarValue(const QString& name, bool IsGS1) {
    if (name == u"DataCnt")
        return QString::number(gDataCnt);
    if (name == u"DataIdx")
        return QString::number(gDataIdx);
    if (name == u"RepeatCnt")
        return QString::number(gRepeatCnt);
    if (name == u"RepeatIdx")
        return QString::number(gRepeatIdx);
    if (name == u"PageCnt")
        return QString::number(gPageCnt);
    if (name == u"PageIdx")
        return QString::number(gPageIdx);
    if (name == u"GUID") {
        if (LabelGuid.isEmpty())
            NextGUID();
        return LabelGuid;
    }
    if (name == u"FUC1")
        return IsGS1 ? QStringLiteral("&1;") : QString();
    return QString();
}

// 36 characters: upper-case hexadecimal digits and four hyphens, no braces.
void TLabelContent::NextGUID() {
    LabelGuid = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

QList<TSysVarPickerRow> TDateCodes::SysVarPickerRows() {
    static constexpr QStringView Names[] = {u"DataCnt", u"DataIdx", u"RepeatCnt", u"PageCnt",
                                            u"PageIdx", u"GUID",    u"FUC1"};
    const QStringList captions = TGLang::Current().List(u"FmAddSysVar", {});
    QList<TSysVarPickerRow> rows;
    for (qsizetype i = 0; i < qsizetype(std::size(Names)); ++i)
        rows.append({Names[i].toString(), captions.value(i)});
    return rows;
}
