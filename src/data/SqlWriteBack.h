#pragma once

#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QSqlDatabase;
class TSqlResult;

// The write-back statement: its ":name" parameters, each a column of the read
// result, filled from the current row and run once per printed record.
class TSqlWriteBack {
public:
    // The parameter names of the statement lines in order, a name used twice
    // listed twice. The lines are joined each after one blank, so a name
    // never runs on across a line end; a colon inside a literal (12:30)
    // counts as well.
    static QStringList ParamNames(const QStringList& lines);

    // Prepares the statement. Every name must be a column of the result,
    // case counting; otherwise throws EKelvoraError with notExist(name).
    // Throws EKelvoraError with the driver's text when the statement does
    // not prepare.
    void Prepare(QSqlDatabase& db, const QStringList& lines, const TSqlResult& result,
                 const std::function<QString(const QString&)>& notExist);
    // Binds the current row's values (as typed values, or as text) and runs
    // the statement once. Throws EKelvoraError with the driver's text.
    void Execute(const TSqlResult& result, bool asText);

    const QStringList& WriteParas() const { return FWriteParas; }

private:
    QStringList FWriteParas;
    std::optional<QSqlQuery> FQuery;
};
