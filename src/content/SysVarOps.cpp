// Date-code and system-variable values of a label, and the data of
// the system-variable picker.
#include "content/DateCodes.h"
#include "content/LabelContent.h"

#include "app/GLang.h"
#include "app/KelvoraApp.h"
#include "platform/Clock.h"
#include "platform/XmlNode.h"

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
    QList<TSysVarPickerRow> rows = {
        {QStringLiteral("DataCnt"), QStringLiteral("打印数据笔数")},
        {QStringLiteral("DataIdx"), QStringLiteral("当前是第几笔数据")},
        {QStringLiteral("RepeatCnt"), QStringLiteral("打印份数")},
        {QStringLiteral("PageCnt"), QStringLiteral("打印的总页数(数据笔数*打印份数")},
        {QStringLiteral("PageIdx"), QStringLiteral("当前是第几页")},
        {QStringLiteral("GUID"), QStringLiteral("随机唯一码")},
        {QStringLiteral("FUC1"), QStringLiteral("GS1-128的功能符")},
    };
    const TGLang* lang = TKelvoraApp::GLang();
    const TXmlNode* section = lang ? lang->FindNode(u"FmAddSysVar") : nullptr;
    if (!section)
        return rows;
    const QStringList captions = TGLang::ListItems(*section);
    for (qsizetype i = 0; i < rows.size() && i < captions.size(); ++i)
        rows[i].Caption = captions[i];
    return rows;
}
