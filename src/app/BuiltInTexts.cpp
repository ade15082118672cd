#include "app/BuiltInTexts.h"

namespace {

constexpr TBuiltInText Texts[] = {
    // Messages shared by several parts of the program.
    {u"GLang", u"sMsgPara", u"参数"},
    {u"GLang", u"sMsgField", u"字段"},
    {u"GLang", u"sMsgNotExist", u"不存在"},
    {u"GLang", u"sMsgFileNotExist", u"文件不存在"},
    {u"GLang", u"sMsgRecPrinted", u"该笔记录已打印"},
    {u"GLang", u"sMsgSnEnd", u"序列号已到达终点"},
    {u"GLang", u"sMsgTextFileNameCannotEmpty", u"记事本文件名不能为空"},
    {u"GLang", u"sMsgTextFileNotExist", u"记事本文件不存在"},
    {u"GLang", u"sMsgTextFileNameIsEmpty", u"记事本文件为空"},
    {u"GLang", u"sMsgTextFilePrintComplete", u"记事本已打印完成"},
    {u"GLang", u"sMsgConnectToSqlError", u"无法和数据库建立连接"},
    {u"GLang", u"sMsgSqlDataIsEmpty", u"数据库数据为空"},
    {u"GLang", u"sMsgPrinterNotExist", u"指定的打印机不存在"},
    {u"GLang", u"sMsgBarcodeContentError", u"条码内容错误"},
    {u"GLang", u"sMsgFromCannot0", u"请输入读取位置"},
    {u"GLang", u"sMsgStartPrint", u"开始打印"},
    {u"GLang", u"sMsgNoData", u"数据为空"},
    {u"GLang", u"sMsgDefaultPrinter", u"默认打印机"},
    {u"GLang", u"sMsgTableNameCannotEmpty", u"表名不能为空"},
    {u"GLang", u"sMsgTableExist", u"表已存在"},
    {u"GLang", u"sMsgNoLabelOnSheet", u"标签的行数和列数必须大于0"},
    {u"GLang", u"sMsgNoSuchSheet", u"打印任务只有 %1 页"},
    {u"GLang", u"sMsgFewerRecords", u"数据记录少于要打印的数量"},

    {u"Main", u"FormTitle", u"条码打印软件"},

    // Parameters.
    {u"ParaList", u"memDataNAME", u"参数名称"},
    {u"ParaList", u"sMsgCannotEmpty", u"不能为空"},
    {u"ParaList", u"sMsgParaIsUsed", u"参数已被使用,不能删除"},
    {u"FmParaRename", u"sMsgNameCannotEmpty", u"参数名不能为空"},
    {u"FmParaRename", u"sMsgNameSame", u"新旧参数名相同"},
    {u"FmParaRename", u"sMsgNameExist", u"该参数名已存在"},
    {u"FmParaRename", u"sMsgNameIllegal", u"参数名含非法字符"},

    // Serial numbers.
    {u"SNList", u"sMsgCannotEmpty", u"不能为空"},
    {u"SNList", u"memDataNAME", u"名称"},
    {u"SNList", u"memDataSNLen", u"长度"},
    {u"SNList", u"memDataValueFirst", u"起始值"},
    {u"SNList", u"memDataValueStep", u"增量"},
    {u"SNList", u"memDataValueLast", u"结束值"},
    {u"SNList", u"sMsgCharsCannotEmpty", u"字符序列不能为空"},
    {u"SNList", u"sMsgCharsTooFew", u"字符序列字符数量不能小于2"},
    {u"SNList", u"sMsgFirstIllegal", u"起始值存在不合法字符"},
    {u"SNList", u"sMsgLastIllegal", u"结束值存在不合法字符"},
    {u"SNList", u"sMsgCurIllegal", u"当前值存在不合法字符"},
    {u"SNList", u"sMsgStepCannot0", u"每次增加值不能为0"},
    {u"SNList", u"sMsgUpFirstAfterLast", u"当每次增加值大于0时, 起始值不能大于结束值"},
    {u"SNList", u"sMsgUpCurAfterLast", u"当每次增加值大于0时, 当前值不能大于结束值"},
    {u"SNList", u"sMsgUpFirstAfterCur", u"当每次增加值大于0时, 起始值不能大于当前值"},
    {u"SNList", u"sMsgDownFirstBeforeLast", u"当每次增加值小于0时, 起始值不能小于结束值"},
    {u"SNList", u"sMsgDownCurBeforeLast", u"当每次增加值小于0时, 当前值不能小于结束值"},
    {u"SNList", u"sMsgDownFirstBeforeCur", u"当每次增加值小于0时, 起始值不能小于当前值"},
    {u"SNList", u"sMsgFirstTooLong", u"起始值长度不能大于序列号长度"},
    {u"SNList", u"sMsgLastTooLong", u"结束值长度不能大于序列号长度"},
    {u"SNList", u"sMsgCurTooLong", u"当前值长度不能大于序列号长度"},
    {u"SNList", u"sMsgSNIsUsed", u"该序号已被使用,无法删除"},

    // Expressions and data checks; a new one is named after its list's title.
    {u"FmLabelExpList", u"Caption", u"表达式"},
    {u"FmLabelExpEdit", u"sMsgNameCannotEmpty", u"名称不能为空"},
    {u"FmLabelExpEdit", u"sMsgCircularRef", u"不能回环引用"},
    {u"FmLabelCheckList", u"Caption", u"数据校验"},
    {u"FmLabelCheckEdit", u"sMsgNameCannotEmpty", u"名称不能为空"},
    {u"FmLabelCheckEdit", u"sMsgParaCannotEmpty", u"参数不能为空"},
};

// The system variables' captions, in the picker's order.
constexpr QStringView SysVarCaptions[] = {
    u"打印数据笔数", u"当前是第几笔数据", u"打印份数",        u"打印的总页数(数据笔数*打印份数",
    u"当前是第几页", u"随机唯一码",       u"GS1-128的功能符",
};

// The date codes' descriptions, one per code of the picker: none is built
// in, a language file alone gives them.
constexpr QStringView DateCodeDescriptions[26] = {};

constexpr TBuiltInList Lists[] = {
    {u"FmAddSysVar", {}, SysVarCaptions},
    {u"FmAddDateTime", {}, DateCodeDescriptions},
};

} // namespace

std::span<const TBuiltInText> TBuiltInTexts::Texts() {
    return ::Texts;
}

std::span<const TBuiltInList> TBuiltInTexts::Lists() {
    return ::Lists;
}

const TBuiltInText* TBuiltInTexts::FindText(QStringView section, QStringView key) {
    for (const TBuiltInText& text : ::Texts)
        if (text.Key == key && text.Section == section)
            return &text;
    return nullptr;
}

const TBuiltInList* TBuiltInTexts::FindList(QStringView section, QStringView list) {
    for (const TBuiltInList& entry : ::Lists)
        if (entry.List == list && entry.Section == section)
            return &entry;
    return nullptr;
}
