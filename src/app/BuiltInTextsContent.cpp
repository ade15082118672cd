/*
 * Contributes the content subsystem's share of the built-in texts. Section and key pairs cover the
 * messages for parameters, serial numbers, expressions and data checks. Two lists cover the
 * system-variable captions and the date-code descriptions. BuiltInContentTexts hands back spans
 * over these static arrays for TBuiltInTexts to join.
 */
#include "app/BuiltInTextPart.h"

namespace {

// The same key can appear under different sections, such as sMsgCannotEmpty under ParaList and
// SNList, because lookup uses the section and key together.
constexpr TBuiltInText Texts[] = {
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

// An empty List element means the items stand directly under the section. The date-code list still
// has 26 entries, all empty, until a language file gives them.
constexpr TBuiltInList Lists[] = {
    {u"FmAddSysVar", {}, SysVarCaptions},
    {u"FmAddDateTime", {}, DateCodeDescriptions},
};

} // namespace

// The spans point at constexpr arrays with static storage, so they stay valid for as long as the
// joined table keeps them.
TBuiltInTextPart BuiltInContentTexts() {
    return {Texts, Lists};
}
