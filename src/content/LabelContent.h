#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TLabelCheck;
class TLabelExp;
class TLabelPara;
class TLabelSN;

// Everything of a label that its content tokens read: the named parameters,
// serial numbers, expressions and checks, the counters of a running print
// job and the label's GUID, with the operations that evaluate texts against
// them. The label document derives from it and supplies what lies outside
// this layer (the data sources and the texts of its items).
class TLabelContent {
public:
    TLabelContent();
    virtual ~TLabelContent();
    TLabelContent(const TLabelContent&) = delete;
    TLabelContent& operator=(const TLabelContent&) = delete;

    std::vector<std::unique_ptr<TLabelPara>> FParas;
    std::vector<std::unique_ptr<TLabelSN>> FSNs;
    std::vector<std::unique_ptr<TLabelExp>> FExpItems;
    std::vector<std::unique_ptr<TLabelCheck>> FCheckItems;
    // Serial numbers may be reset.
    bool FAllowResetSN = false;
    // Text of a GUID without braces; renewed by NextGUID.
    QString LabelGuid;
    // Number and 1-based index of the record, of its copy and of the page
    // during a print or preview run.
    int32_t gDataCnt = 1, gDataIdx = 1, gRepeatCnt = 1, gRepeatIdx = 1, gPageCnt = 1, gPageIdx = 1;

    // --- Values from outside this layer --------------------------------
    // The named column of the current record of the label's data table;
    // throws EKelvoraError for a name that is no column.
    virtual QString GetFieldValue(const QString& FieldName) = 0;
    virtual QString GetSqlFieldValue(const QString& FieldName) = 0;
    virtual QString GetTxtDataFieldValue(int index) = 0;
    // Calls visit with every text of the label that may hold tokens (the texts
    // of the items, the non-empty print-record field texts and the non-empty
    // first arguments of the expressions) until visit returns true.
    virtual bool AnyContentText(const std::function<bool(const QString&)>& visit) const = 0;
    // Rewrites the parameter tokens of sOldName in those same texts.
    virtual void RenameParaAll(const QString& sOldName, const QString& sNewName) = 0;

    // --- Token substitution ---------------------------------------------
    QString GetTextValue(const QString& sTxt, bool IsGS1);
    QString ReplaceControlChar(const QString& sTxt);
    QString ReplaceDateChar(const QString& sTxt);
    QString ReplaceParaChar(const QString& sTxt);
    QString ReplaceSNChar(const QString& sTxt);
    QString ReplaceTableFieldChar(const QString& sTxt);
    QString ReplaceSqlFieldChar(const QString& sTxt);
    QString ReplaceSysVarChar(const QString& sTxt, bool IsGS1);
    QString ReplaceTxtFieldChar(const QString& sTxt);
    QString ReplaceAiChar(const QString& sTxt);
    QString ReplaceExpChar(const QString& sTxt, bool IsGS1);
    static bool IsUseControlChar(QStringView sTxt);
    static bool IsUseDateChar(QStringView sTxt);
    static bool IsUseParaChar(QStringView sTxt);
    static bool IsUseSNChar(QStringView sTxt);
    static bool IsUseTableFieldChar(QStringView sTxt);
    static bool IsUseSqlFieldChar(QStringView sTxt);
    static bool IsUseSysVarChar(QStringView sTxt);
    static bool IsUseTxtFieldChar(QStringView sTxt);
    static bool IsUseAiChar(QStringView sTxt);
    bool IsUseData() const;
    bool IsUseSqlData() const;
    bool IsUseTxtData() const;
    bool IsUsePara(const QString& ParaName) const;
    bool IsUseSN(const QString& SNName) const;
    bool IsUseSNAny() const;
    static QString RenamePara(const QString& sTxt, const QString& sOldName, const QString& sNewName);
    // The expression names a text refers to, each once, in order of appearance.
    static void GetSonExps(QString sTxt, QStringList& listExp);
    void GetSonExpsFromExp(const QString& sExp, QStringList& listExp) const;
    void GetSonExpsFromSon(const QStringList& listSons, QStringList& listExp) const;
    // Re-evaluates the expressions (their arguments and values) and the
    // checks' arguments; the document adds its items and print-record fields.
    void UpdateExpValues();
    void UpdateCheckValues();

    // --- Date codes and system variables ----------------------------------
    // The value of a date code at the present moment of the clock.
    static QString GetDateCodeValue(const QString& code);
    QString GetSysVarValue(const QString& name, bool IsGS1);
    void NextGUID();

    // --- Parameters -------------------------------------------------------
    void AddPara(std::unique_ptr<TLabelPara> item);
    void DelPara(TLabelPara* item);
    QString GetParaValue(const QString& ParaName) const;
    // Throws EKelvoraError "参数 [name] 不存在!" for an unknown name.
    void SetParaValue(const QString& ParaName, const QString& ParaValue);
    bool IsParaExist(const QString& ParaName) const;
    TLabelPara* FindPara(const QString& name) const;

    // --- Serial numbers ---------------------------------------------------
    void AddSN(std::unique_ptr<TLabelSN> item);
    void DelSN(TLabelSN* item);
    TLabelSN* FindSN(const QString& name) const;
    QString GetSNValue(const QString& SNName) const;
    QString GetSNCur(const QString& SNName) const;
    // Throws EKelvoraError "无此序列号" or "序列号的值不符合规范".
    void SetSNCur(const QString& SNName, const QString& sCur);
    void NextSN(bool& IsEnd);
    void NextSN_2(bool& IsEnd, int64_t nCnt);
    int64_t SNGetLeftMin();
    void ResetAllSNCur();
    void SaveSNs();
    void LoadSNs();

    // --- Expressions and checks -------------------------------------------
    QString GetExpValue(const QString& ExpName, bool IsGS1);
    // Runs the checks in order; false with the first failure's message.
    bool CheckValues(QString& sErr) const;

private:
    // The expressions whose values are being computed, innermost last.
    QStringList FExpEvaluating;
    int FExpBudget = 0;
};
