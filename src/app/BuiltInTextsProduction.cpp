/*
 * Contributes the built-in texts of the production windows. These cover scan-and-print, the scan
 * strategy, search-and-print with its field picker, and the print service. The texts are section
 * and key pairs. Its lists are multi-line help texts and combo entries. BuiltInProductionTexts
 * returns spans over these static arrays, and TBuiltInTexts appends them after the other parts.
 */
#include "app/BuiltInTextPart.h"

namespace {

// Sections repeat keys such as ActionSave, Caption and msgErr, and each stays distinct because the
// lookup key is the section and key together. Within the joined table a repeated pair resolves to
// its first entry, so adding a pair already held by an earlier part changes nothing.
constexpr TBuiltInText Texts[] = {
    // Scan-and-print: its settings and its work window.
    {u"FmScanSet", u"Caption", u"扫描打印参数"},
    {u"FmScanSet", u"ActionSave", u"保存"},
    {u"FmScanSet", u"ActionCancel", u"取消"},
    {u"FmScanSet", u"ParaName", u"参数名称"},
    {u"FmScanSet", u"SelectPara", u"选择参数"},
    {u"FmScanSet", u"Copies", u"打印份数"},
    {u"FmScanSet", u"AddPrefix", u"添加前缀"},
    {u"FmScanSet", u"AddSuffix", u"添加后缀"},
    {u"FmScanSet", u"SaveToFile", u"保存扫描记录到文件"},
    {u"FmScanSet", u"FileName", u"文件名"},
    {u"FmScanSet", u"SelectFile", u"选择文件"},
    {u"FmScanSet", u"ClearFile", u"清空文件"},
    {u"FmScanSet", u"EnableCom", u"启用串口扫描"},
    {u"FmScanSet", u"SerialPort", u"扫描串口"},
    {u"FmScanSet", u"Baud", u"串口速率"},
    {u"FmScanSet", u"Len", u"长度"},
    {u"FmScanSet", u"Label_BatchCnt", u"批次数量"},
    {u"FmScanSet", u"MsgFileType", u"文本文件"},
    {u"FmScanWork", u"Caption", u"扫描打印"},
    {u"FmScanWork", u"ActionStart", u"开始"},
    {u"FmScanWork", u"ActionStop", u"停止"},
    {u"FmScanWork", u"ActionSetting", u"参数"},
    {u"FmScanWork", u"ActionExit", u"关闭"},
    {u"FmScanWork", u"Barcode", u"条码"},
    {u"FmScanWork", u"msgErr", u"错误"},
    {u"FmScanWork", u"msgErrOpenCom", u"打开串口错误"},
    {u"FmScanWork", u"msgStopWork", u"请先停止工作"},
    {u"FmScanWork", u"msgLengthCheckFail", u"长度校验失败"},

    // The scan strategy.
    {u"FmScanStrategy", u"Caption", u"扫描策略"},
    {u"FmScanStrategy", u"ActionSave", u"保存"},
    {u"FmScanStrategy", u"ActionCancel", u"取消"},
    {u"FmScanStrategy", u"Check_Enable", u"启用扫描策略"},
    {u"FmScanStrategy", u"Label_DivideCnt", u"拆分数量"},
    {u"FmScanStrategy", u"Label_DivideStyle", u"拆分方式"},
    {u"FmScanStrategy", u"Label_DivideSeparator", u"分隔符"},
    {u"FmScanStrategy", u"ActionAdd", u"新增"},
    {u"FmScanStrategy", u"ActionDelete", u"删除"},
    {u"FmScanStrategy", u"memItemIDX", u"序号"},
    {u"FmScanStrategy", u"memItemLEN", u"长度"},
    {u"FmScanStrategy", u"memItemPARA_NAME", u"对应参数"},

    // Search-and-print: its settings, its field picker and its work window.
    {u"FmSearchSet", u"Caption", u"查询打印参数"},
    {u"FmSearchSet", u"ActionSave", u"保存"},
    {u"FmSearchSet", u"ActionCancel", u"取消"},
    {u"FmSearchSet", u"ActionSelectField", u"选择字段"},
    {u"FmSearchSet", u"DataTable", u"数据表"},
    {u"FmSearchSet", u"SearchField", u"查询字段"},
    {u"FmSearchSet", u"Copies", u"打印份数"},
    {u"FmSearchSet", u"EnableCom", u"启用串口扫描"},
    {u"FmSearchSet", u"SerialPort", u"扫描串口"},
    {u"FmSearchSet", u"Baud", u"串口速率"},
    {u"FmFieldSelect", u"Caption", u"选择数据字段"},
    {u"FmFieldSelect", u"ActionOK", u"确定"},
    {u"FmFieldSelect", u"ActionCancel", u"取消"},
    {u"FmFieldSelect", u"FieldName", u"字段名称"},
    {u"FmFieldSelect", u"Field", u"字段"},
    {u"FmSearchWork", u"Caption", u"查询打印"},
    {u"FmSearchWork", u"ActionStart", u"开始"},
    {u"FmSearchWork", u"ActionStop", u"停止"},
    {u"FmSearchWork", u"ActionSetting", u"参数"},
    {u"FmSearchWork", u"ActionExit", u"关闭"},
    {u"FmSearchWork", u"Barcode", u"条码"},
    {u"FmSearchWork", u"msgErr", u"错误"},
    {u"FmSearchWork", u"msgErrOpenCom", u"打开串口错误"},
    {u"FmSearchWork", u"msgStopWork", u"请先停止工作"},
    {u"FmSearchWork", u"msgNoMatch", u"没有符合的记录"},

    // The print service.
    {u"FmPrintServer", u"Title", u"打印服务器"},
    {u"FmPrintServer", u"Port", u"端口号"},
    {u"FmPrintServer", u"ActionStart", u"开始"},
    {u"FmPrintServer", u"ActionStop", u"结束"},
    {u"FmPrintServer", u"ActionSetting", u"文件简称列表"},
    {u"FmPrintServer", u"AutoRun", u"开机自动启动服务"},
    {u"FmPrintServer", u"sMsgPort1000", u"端口号不能小于1000"},
    {u"FmPrintServer", u"sMsgSNCannotEmpty", u"序列号不能为空"},
    {u"FmPrintServer", u"sMsgSNError", u"序列号存在不合法字符"},
    {u"FmPrintServer", u"sMsgSNOver", u"序列号超出范围"},
    {u"FmPrintServer", u"sMsgSNTooLong", u"序列号长度太长"},
    {u"FmPrintServer", u"sMsgFile", u"文件"},
    {u"FmPrintServer", u"sMsgNotExist", u"不存在"},
    {u"FmPrintServer", u"sMsgNotLabel", u"不是标签文件"},
    {u"FmPrintServer", u"sMsgSN", u"序列号"},
    {u"FmPrintServer", u"sMsgClient", u"客户端"},
    {u"FmPrintServer", u"sMsgConnected", u"连接"},
    {u"FmPrintServer", u"sMsgDisConnected", u"断开"},
    {u"FmPrintServer", u"sMsgRecv", u"收到"},
    {u"FmPrintServer", u"sMsgFormatError", u"数据格式不正确"},
    {u"FmPrintServer", u"sMsgFileNameEmpty", u"FILE_NAME为空"},
    {u"FmPrintServer", u"sMsgStartPrint", u"开始打印"},
    {u"FmPrintServer", u"sMsgPrintCompleted", u"打印完成"},
    {u"FmPrintServer", u"sMsgReadTimeout", u"****读取超时****"},
    {u"FmPrintServer", u"sMsgPeerRefused", u"客户端地址不允许连接"},
    {u"FmPrintServer", u"sMsgServiceStopped", u"打印服务已停止，请求未执行"},
};

// Help lines for the scan settings window, kept in display order. They are listed directly under
// FmScanSet, with no List element.
constexpr QStringView FmScanSetItems[] = {
    u"扫描打印工作机制：",
    u"1. 将扫描到的条码内容赋值给一个参数",
    u"2. 所有引用该参数的打印元素的内容会同时改变",
    u"3. 触发打印动作",
    u"键盘口或USB转键盘口的枪，以回车符判断条码是否结束。",
    u"如果扫描的内容含有多行数据(含有多个回车符)，则需要使用串口的扫描枪。",
};

// Combo entries for how a scanned code is split; the entries keep this order in the list.
constexpr QStringView FmScanStrategyCombo_DivideStyle[] = {
    u"按分隔符拆分",
    u"按长度拆分",
};

// Combo entries for the separator used when splitting by separator.
constexpr QStringView FmScanStrategyCombo_DivideSeparator[] = {
    u"逗号(,)",
    u"TAB(0x09)",
    u"分号(;)",
};

// Help lines for the search settings window, with the same layout as the scan help.
constexpr QStringView FmSearchSetItems[] = {
    u"查询打印工作机制：",
    u"1. 将扫描到的条码内容在数据表中的对应字段进行查询",
    u"2. 如果找到对应记录，所有引用该数据表的打印元素的内容会立即改变，并触发打印",
    u"3. 如果没有找到对应记录，报警提示，不做任何打印作业",
    u"键盘口或USB转键盘口的枪，以回车符判断条码是否结束。",
    u"如果扫描的内容含有多行数据(含有多个回车符)，则需要使用串口的扫描枪。",
};

// The two kinds of table that search-and-print can query.
constexpr QStringView FmSearchSetTableItem[] = {
    u"数据表",
    u"数据库表",
};

// FindList looks lists up by section and List element. That lets FmScanStrategy hold two lists and
// FmSearchSet hold one list with an empty element and one named TableItem.
constexpr TBuiltInList Lists[] = {
    {u"FmScanSet", {}, FmScanSetItems},
    {u"FmScanStrategy", u"Combo_DivideStyle", FmScanStrategyCombo_DivideStyle},
    {u"FmScanStrategy", u"Combo_DivideSeparator", FmScanStrategyCombo_DivideSeparator},
    {u"FmSearchSet", {}, FmSearchSetItems},
    {u"FmSearchSet", u"TableItem", FmSearchSetTableItem},
};

} // namespace

// The spans point at constexpr arrays with static storage, so they stay valid after the call.
TBuiltInTextPart BuiltInProductionTexts() {
    return {Texts, Lists};
}
